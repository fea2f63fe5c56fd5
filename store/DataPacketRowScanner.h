#pragma once
// A fast reader for the rows of a data packet. Packets put every row on one plain element,
// <ROW name="value" .../>, and a 100,000-row table would otherwise cost a full XML tree of
// millions of attributes just to copy the values out.
#include <functional>
#include <string_view>
#include <vector>

namespace datapacket {

// One attribute of a ROW as it stands in the file: the value without its quotes, escapes as
// written.
struct ScannedAttribute
{
    std::string_view name;
    std::string_view value;
};

using RowCallback = std::function<void(const std::vector<ScannedAttribute> &attributes)>;

// `text` starts at "<ROWDATA" and runs to the end of the document. Calls `onRow` for every ROW
// in order. Returns false, having called `onRow` for some rows perhaps, when the text is not in
// the plain form (comments, CDATA, other elements, text between rows, a cut-off end ...): the
// caller then reads the document with the full XML parser, which also reports real errors.
bool scanRows(std::string_view text, const RowCallback &onRow);

// Where the ROWDATA element of a packet starts, or npos. Only the first occurrence counts; it
// cannot stand inside an attribute value, where '<' is not allowed.
size_t findRowData(std::string_view document);

} // namespace datapacket
