/*
 * Converts between UTF-8 and CP932 for fixtures and messages: on Windows through the program's own
 * os::CharacterConverter, elsewhere with iconv. Text that cannot be converted is reported as a
 * test failure with the offset of the byte where conversion stopped, and the call still returns a
 * string.
 */
#include "Sjis.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "os/System.h"
#else
#include <iconv.h>

#include <cerrno>
#include <vector>
#endif

namespace {

#ifdef _WIN32
// Windows has no iconv: the system's own converter, through the program's OS layer.
std::string convert(const std::string& text, os::CharacterConverter::Direction direction,
                    const char* to) {
  os::CharacterConverter converter(direction);
  std::string out;
  size_t converted = 0;
  if (!converter.convert(text, out, converted)) {
    ADD_FAILURE() << "no " << to << " form for the text at byte " << converted;
  }
  return out;
}
#else
// iconv_open() takes the target encoding first, so sjis() passes "CP932", "UTF-8".
std::string convert(const std::string& text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
    return std::string();
  }
  // iconv() takes a non-const char**, hence the copy into a writable buffer.
  std::vector<char> in(text.begin(), text.end());
  std::string out;
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char buffer[4096];
  // E2BIG only means the 4096-byte buffer filled: its output is kept and the loop goes on. Any
  // other error stops the loop, and in.size() - inLeft is the offset of the first byte not
  // converted. Empty input returns "".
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
#endif

}  // namespace

#ifdef _WIN32
std::string sjis(const std::string& text) {
  return convert(text, os::CharacterConverter::Direction::Utf8ToCp932, "CP932");
}
std::string utf8(const std::string& text) {
  return convert(text, os::CharacterConverter::Direction::Cp932ToUtf8, "UTF-8");
}
#else
std::string sjis(const std::string& text) { return convert(text, "CP932", "UTF-8"); }
std::string utf8(const std::string& text) { return convert(text, "UTF-8", "CP932"); }
#endif
