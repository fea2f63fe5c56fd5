#pragma once
// Building a page's address from a directory's address and a path such as "/submit.php".
#include <QString>

namespace AddressJoin {

// `address` followed by `path`, with one slash where the address ends in one and the path
// starts with one ("http://a.test/" + "/submit.php" is "http://a.test/submit.php").
QString withPath(const QString &address, const QString &path);

} // namespace AddressJoin
