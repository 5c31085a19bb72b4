#include "bytes/CsvField.h"

#include <cstdint>
#include <cstring>

#include "bytes/ByteScan.h"

bool holdsQuotedByte(std::string_view text) {
  for (size_t start = 0; start < text.size(); start += bytescan::Window::SIZE) {
    uint64_t found[4];
    bytescan::Window(text, start).equalEach<',', '"', '\r', '\n'>(found);
    if ((found[0] | found[1] | found[2] | found[3]) != 0) return true;
  }
  return false;
}

char* csvFieldAt(std::initializer_list<std::string_view> pieces, char* to, bool mayQuote) {
  // The bytes that make a field be quoted, looked up in a table of every byte.
  static const struct Special {
    unsigned char is[256] = {};
    Special() {
      for (unsigned char b : {',', '"', '\r', '\n'}) is[b] = 1;
    }
  } special;
  unsigned char seen = 0;
  if (mayQuote) {
    for (std::string_view piece : pieces) {
      for (char c : piece) seen |= special.is[static_cast<unsigned char>(c)];
    }
  }
  if (seen == 0) {
    for (std::string_view piece : pieces) {
      // An empty piece may have no bytes at all to point at, which memcpy must not be given.
      if (piece.empty()) continue;
      std::memcpy(to, piece.data(), piece.size());
      to += piece.size();
    }
    return to;
  }
  *to++ = '"';
  for (std::string_view piece : pieces) {
    for (char c : piece) {
      if (c == '"') *to++ = '"';
      *to++ = c;
    }
  }
  *to++ = '"';
  return to;
}

void appendCsvField(std::string& out, std::string_view field) { appendCsvField(out, {field}); }

void appendCsvField(std::string& out, std::initializer_list<std::string_view> pieces) {
  size_t most = 2;
  for (std::string_view piece : pieces) most += 2 * piece.size();
  size_t at = out.size();
  out.resize(at + most);
  char* end = csvFieldAt(pieces, &out[at], true);
  out.resize(static_cast<size_t>(end - out.data()));
}
