#pragma once
// Views that show web addresses. Addresses of one site differ at their end, so a long address is
// shortened in the middle, keeping its start and its end ("http://..." alone would stand for
// every row), and the user widens a column by dragging the edge of its title.
class QAbstractItemView;

namespace AddressColumns {

void showAddresses(QAbstractItemView *view);

} // namespace AddressColumns
