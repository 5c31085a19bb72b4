// POSIX implementation of the character-set operations: the conversion between CP932 and UTF-8
// (iconv) and the character set of the console. They touch no file, so the in-memory platform
// of the fuzz targets (InMemory.cpp) uses them as they are.
#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>

#include "os/System.h"

namespace os {

struct CharacterConverter::State {
  iconv_t descriptor = reinterpret_cast<iconv_t>(-1);
};

CharacterConverter::CharacterConverter(Direction direction) : state_(new State) {
  // glibc's CP932 is Windows's code page 932: the NEC and IBM extensions, the user-defined area
  // as U+E000 to U+E757, 0x8160 as U+FF5E.
  state_->descriptor = direction == Direction::Cp932ToUtf8 ? iconv_open("UTF-8", "CP932")
                                                           : iconv_open("CP932", "UTF-8");
}

CharacterConverter::~CharacterConverter() {
  if (ready()) iconv_close(state_->descriptor);
}

bool CharacterConverter::ready() const {
  return state_->descriptor != reinterpret_cast<iconv_t>(-1);
}

bool CharacterConverter::convert(std::string_view in, std::string& out, size_t& converted) {
  converted = 0;
  if (!ready()) return false;
  iconv(state_->descriptor, nullptr, nullptr, nullptr, nullptr);  // a fresh start
  // iconv takes a non-const input pointer but does not write through it.
  char* from = const_cast<char*>(in.data());
  size_t fromLeft = in.size();
  size_t kept = out.size();
  // Room for the form of a short input, which may stop early; more as it is needed.
  out.resize(kept + std::min<size_t>(2 * in.size() + 16, 4096));
  for (;;) {
    char* to = &out[kept];
    size_t toLeft = out.size() - kept;
    size_t result = iconv(state_->descriptor, &from, &fromLeft, &to, &toLeft);
    kept = static_cast<size_t>(to - out.data());
    converted = in.size() - fromLeft;
    if (result != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) {
      out.resize(kept);
      return false;
    }
    out.resize(out.size() * 2);
  }
  out.resize(kept);
  return true;
}

namespace {

bool utf8Name(const char* codeset) {
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

// The locale the environment names for the character set, as setlocale() takes it.
const char* namedLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace

ConsoleCharset consoleCharset() {
  static const ConsoleCharset charset = [] {
    // The environment's character set is learnt by taking the user's locale for a moment; the
    // process keeps the "C" locale it runs in, so that no byte test changes its answers.
    const char* current = setlocale(LC_CTYPE, nullptr);
    std::string kept = current != nullptr ? current : "C";
    if (setlocale(LC_CTYPE, "") == nullptr) {
      // A locale named but not made on this machine (no locale-gen): its name still says how
      // the terminal was set up, "ja_JP.UTF-8" or "ja_JP.utf8".
      std::string name = namedLocale();
      size_t dot = name.find('.');
      if (dot == std::string::npos) return ConsoleCharset::Unknown;
      std::string codeset = name.substr(dot + 1, name.find('@', dot) - dot - 1);
      return utf8Name(codeset.c_str()) ? ConsoleCharset::Utf8 : ConsoleCharset::Other;
    }
    const char* codeset = nl_langinfo(CODESET);
    ConsoleCharset answer = ConsoleCharset::Other;
    if (codeset == nullptr || strcasecmp(codeset, "ANSI_X3.4-1968") == 0) {
      answer = ConsoleCharset::Unknown;  // the "C" locale: plain ASCII, nothing known
    } else if (utf8Name(codeset)) {
      answer = ConsoleCharset::Utf8;
    }
    setlocale(LC_CTYPE, kept.c_str());
    return answer;
  }();
  return charset;
}

}  // namespace os
