#include "DataPacketRowScanner.h"

#include <cstring>

namespace datapacket {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The characters the XML parser takes in names: a letter, '_', ':' or any byte from 0x80 first,
// then digits, '-' and '.' as well. A name with any other character is a damaged packet, which
// only the parser may report.
bool isNameStart(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_' ||
           byte == ':' || byte >= 0x80;
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

class Cursor
{
public:
    explicit Cursor(std::string_view text) : m_text(text) {}
    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    void skipSpaces()
    {
        while (!atEnd() && isSpace(m_text[m_pos]))
            ++m_pos;
    }
    bool take(std::string_view literal)
    {
        if (m_text.substr(m_pos, literal.size()) != literal)
            return false;
        m_pos += literal.size();
        return true;
    }
    // An element name ends at a space, '/', '>' or '='.
    bool takeName(std::string_view name)
    {
        if (!take(name))
            return false;
        const char next = peek();
        return isSpace(next) || next == '/' || next == '>';
    }
    // An attribute name; empty when none starts here.
    std::string_view attributeName()
    {
        const size_t start = m_pos;
        if (atEnd() || !isNameStart(m_text[m_pos]))
            return {};
        while (!atEnd() && isNameChar(m_text[m_pos]))
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }
    // A quoted value; false when it is not closed, holds '<' (which XML does not allow) or a
    // zero byte (where the parser takes the document to end).
    bool quotedValue(std::string_view &value)
    {
        const char quote = peek();
        if (quote != '"' && quote != '\'')
            return false;
        const char *begin = m_text.data() + m_pos + 1;
        const size_t rest = m_text.size() - m_pos - 1;
        const void *close = std::memchr(begin, quote, rest);
        if (!close)
            return false;
        const size_t length = size_t(static_cast<const char *>(close) - begin);
        value = std::string_view(begin, length);
        if (value.find('<') != std::string_view::npos || value.find('\0') != std::string_view::npos)
            return false;
        m_pos += length + 2;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

// Reads the attributes of an element up to "/>" (empty) or ">" (then "</ROW>" must follow).
bool readAttributes(Cursor &cursor, std::vector<ScannedAttribute> &attributes)
{
    attributes.clear();
    for (;;) {
        const bool spaced = [&] {
            const char before = cursor.peek();
            cursor.skipSpaces();
            return isSpace(before);
        }();
        if (cursor.take("/>"))
            return true;
        if (cursor.take(">")) {
            cursor.skipSpaces();
            return cursor.take("</ROW") && (cursor.skipSpaces(), cursor.take(">"));
        }
        if (!spaced)
            return false; // attributes must be separated by white space
        ScannedAttribute attribute;
        attribute.name = cursor.attributeName();
        if (attribute.name.empty())
            return false;
        cursor.skipSpaces();
        if (!cursor.take("="))
            return false;
        cursor.skipSpaces();
        if (!cursor.quotedValue(attribute.value))
            return false;
        attributes.push_back(attribute);
    }
}

} // namespace

size_t findRowData(std::string_view document)
{
    return document.find("<ROWDATA");
}

bool scanRows(std::string_view text, const RowCallback &onRow)
{
    Cursor cursor(text);
    if (!cursor.takeName("<ROWDATA"))
        return false;
    cursor.skipSpaces();
    std::vector<ScannedAttribute> attributes;
    if (!cursor.take("/>")) {
        if (!cursor.take(">"))
            return false;
        for (;;) {
            cursor.skipSpaces();
            if (cursor.take("</ROWDATA"))
                break;
            if (!cursor.takeName("<ROW") || !readAttributes(cursor, attributes))
                return false;
            onRow(attributes);
        }
        cursor.skipSpaces();
        if (!cursor.take(">"))
            return false;
    }
    cursor.skipSpaces();
    if (!cursor.take("</DATAPACKET"))
        return false;
    cursor.skipSpaces();
    if (!cursor.take(">"))
        return false;
    cursor.skipSpaces();
    return cursor.atEnd();
}

} // namespace datapacket
