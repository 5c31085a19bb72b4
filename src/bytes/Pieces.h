// Texts put together from pieces, as the outputs are: the pieces are copied in with one growth
// of the text instead of an append each.
#ifndef TAVU_BYTES_PIECES_H
#define TAVU_BYTES_PIECES_H

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

inline void appendPieces(std::string& out, std::initializer_list<std::string_view> pieces) {
  size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  if (size == 0) return;
  size_t at = out.size();
  out.resize(at + size);
  char* to = &out[at];
  for (std::string_view piece : pieces) {
    if (piece.empty()) continue;
    std::memcpy(to, piece.data(), piece.size());
    to += piece.size();
  }
}

#endif
