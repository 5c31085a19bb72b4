#include "Sjis.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {
std::string convert(const std::string& text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
    return std::string();
  }
  std::vector<char> in(text.begin(), text.end());
  std::string out;
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr - buffer);
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      ADD_FAILURE() << "no " << to << " form for the text at byte " << (in.size() - inLeft);
      break;
    }
  }
  iconv_close(cd);
  return out;
}
}  // namespace

std::string sjis(const std::string& text) { return convert(text, "CP932", "UTF-8"); }
std::string utf8(const std::string& text) { return convert(text, "UTF-8", "CP932"); }
