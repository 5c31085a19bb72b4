// Fields of CSV tables as RFC 4180 writes them: a field that holds a comma, a double quote or a
// line break stands between double quotes, each of its own double quotes doubled; any other
// field stands as it is.
#ifndef TAVU_BYTES_CSVFIELD_H
#define TAVU_BYTES_CSVFIELD_H

#include <initializer_list>
#include <string>
#include <string_view>

// True when `text` holds a byte that makes a field be quoted: a comma, a double quote or a
// line break. No trail byte of a Shift-JIS character is one of those bytes, so a byte test is
// safe.
bool holdsQuotedByte(std::string_view text);

// Writes the field made of `pieces` at `to`, which has room for twice their bytes and two
// more: as it stands, or, when it holds a byte that makes a field be quoted, quoted. Without
// `mayQuote` the caller knows that it holds none. Returns the end of the field.
char* csvFieldAt(std::initializer_list<std::string_view> pieces, char* to, bool mayQuote);

// Appends `field` to `out` as a field.
void appendCsvField(std::string& out, std::string_view field);
// Appends the field made of `pieces` to `out`, as one field.
void appendCsvField(std::string& out, std::initializer_list<std::string_view> pieces);

#endif
