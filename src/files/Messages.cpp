#include "files/Messages.h"

namespace messages {

namespace {

// `text` with each placeholder replaced by its value, appended to `out`: the parts between
// them go through `literal(part, out)`, which answers false when it cannot take one.
template <class Literal>
bool filling(std::string_view text, std::initializer_list<Value> values, std::string& out,
             Literal literal) {
  size_t at = 0;
  while (at < text.size()) {
    size_t open = text.find('{', at);
    size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) break;
    if (!literal(text.substr(at, open - at), out)) return false;
    std::string_view name = text.substr(open + 1, close - open - 1);
    const Value* value = nullptr;
    for (const Value& given : values) {
      if (name == given.name) value = &given;
    }
    if (value != nullptr) {
      out += value->text;
    } else if (!literal(text.substr(open, close + 1 - open), out)) {
      return false;
    }
    at = close + 1;
  }
  return literal(text.substr(at), out);
}

// `text` (UTF-8) as CP932 bytes appended to `out`; false when it has a character CP932 lacks.
bool appendingCp932(std::string_view text, std::string& out) {
  static os::CharacterConverter converter(os::CharacterConverter::Direction::Utf8ToCp932);
  size_t done = 0;
  return converter.ready() && converter.convert(text, out, done);
}

bool appendingAsItIs(std::string_view text, std::string& out) {
  out += text;
  return true;
}

}  // namespace

std::string said(const char* english) { return said(english, {}); }

std::string said(const char* english, std::initializer_list<Value> values) {
  // The text in the user's language is UTF-8, its placeholders found there, where no byte of
  // a character is a brace (the second byte of a Shift-JIS character may be one); each part
  // between them is then converted.
  std::string out;
  std::string text = os::translated(english);
  if (!text.empty() && filling(text, values, out, appendingCp932)) return out;
  out.clear();
  filling(english, values, out, appendingAsItIs);
  return out;
}

}  // namespace messages
