#include "RowByRow.h"

#include <algorithm>

bool rowByRow(std::string& text, const std::vector<std::string>& drafts,
              const std::vector<std::string>& formals, size_t cap) {
  for (size_t r = 0; r < drafts.size() && r < formals.size(); ++r) {
    const std::string& draft = drafts[r];
    if (draft.empty()) return false;  // it would match everywhere
    // Byte by byte, as plainly as it can be said.
    auto at = std::search(text.begin(), text.end(), draft.begin(), draft.end());
    if (at != text.end()) {
      std::string out(text.begin(), at);
      auto from = at;
      do {
        out += formals[r];
        from = at + static_cast<long>(draft.size());
        at = std::search(from, text.end(), draft.begin(), draft.end());
        out.append(from, at);
        if (out.size() > cap) return false;  // past it already, and only growing
      } while (at != text.end());
      text.swap(out);
    }
    if (text.size() > cap) return false;
  }
  return true;
}
