#include "RowByRow.h"

bool rowByRow(std::string& text, const std::vector<std::string>& drafts,
              const std::vector<std::string>& formals, size_t cap) {
  for (size_t r = 0; r < drafts.size() && r < formals.size(); ++r) {
    if (drafts[r].empty()) return false;  // it would match everywhere
    std::string out;
    size_t from = 0, at;
    while ((at = text.find(drafts[r], from)) != std::string::npos) {
      out += text.substr(from, at - from) + formals[r];
      from = at + drafts[r].size();
    }
    text = out + text.substr(from);
    if (text.size() > cap) return false;
  }
  return true;
}
