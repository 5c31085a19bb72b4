#include "finding/PostWalk.h"

#include "bytes/ByteScan.h"

bool allQuickPickAnywhere(const Line& line) {
  // "Q" is rare in a thread, and "P" after it rare in IDs: a line is compared only where the
  // two stand, its "Q" bytes found 64 bytes at a time.
  constexpr size_t Q_AT = 4;  // in "ALL QP"
  std::string_view bytes = line.bytes;
  for (size_t start = 0; start < bytes.size(); start += bytescan::Window::SIZE) {
    uint64_t letterQ =
        start == 0 && line.marked ? line.letterQ() : bytescan::Window(bytes, start).equal('Q');
    for (; letterQ != 0; letterQ &= letterQ - 1) {
      size_t q = start + static_cast<size_t>(__builtin_ctzll(letterQ));
      if (q + 1 < bytes.size() && bytes[q + 1] == 'P' && q >= Q_AT &&
          bytes.substr(q - Q_AT, ALL_QP.size()) == ALL_QP) {
        return true;
      }
    }
  }
  return false;
}
