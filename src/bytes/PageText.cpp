#include "bytes/PageText.h"

#include <charconv>
#include <cstdio>

namespace {

const char* const REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none.
size_t sequenceLength(std::string_view text) {
  unsigned char lead = static_cast<unsigned char>(text[0]);
  size_t length;
  unsigned char low = 0x80;   // the range of the second byte, narrowed for the lead bytes
  unsigned char high = 0xBF;  // that would otherwise allow overlong forms or surrogates
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    unsigned char next = static_cast<unsigned char>(text[i]);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

// A control character that HTML text should not carry: C0 but the tab and line feed, DEL, C1.
bool isControl(std::string_view sequence) {
  unsigned char lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return (lead < 0x20 && lead != '\t' && lead != '\n') || lead == 0x7F;
  return lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

// True for a byte that is shown as it stands: printable ASCII other than the five characters
// that mean something in markup.
bool plain(char c) {
  return c >= ' ' && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

// Appends `value` in decimal.
void appendNumber(std::string& out, int value) {
  char digits[16];
  std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<size_t>(written.ptr - digits));
}

}  // namespace

std::string htmlEscaped(std::string_view text) {
  std::string out;
  appendHtmlEscaped(out, text);
  return out;
}

void appendHtmlEscaped(std::string& out, std::string_view text) {
  // Most texts of a page (numbers, IDs, times) need nothing.
  size_t kept = 0;
  while (kept < text.size() && plain(text[kept])) ++kept;
  out.append(text.substr(0, kept));
  text.remove_prefix(kept);
  while (!text.empty()) {
    size_t length = sequenceLength(text);
    if (length == 0) {
      out += REPLACEMENT_CHARACTER;
      text.remove_prefix(1);
      continue;
    }
    std::string_view sequence = text.substr(0, length);
    text.remove_prefix(length);
    if (isControl(sequence)) {
      out += REPLACEMENT_CHARACTER;
      continue;
    }
    switch (sequence[0]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += sequence;
    }
  }
}

std::string Rgb::css() const {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", red & 0xFF, green & 0xFF, blue & 0xFF);
  return text;
}

void Svg::text(int x, int y, const char* style, std::string_view content, std::string_view extra) {
  out += "<text x=\"";
  appendNumber(out, x);
  out += "\" y=\"";
  appendNumber(out, y);
  out += "\" class=\"";
  out += style;
  out += '"';
  out += extra;
  out += '>';
  appendHtmlEscaped(out, content);
  out += "</text>\n";
}

void Svg::circle(int x, int y, int radius, std::string_view attributes) {
  out += "<circle cx=\"";
  appendNumber(out, x);
  out += "\" cy=\"";
  appendNumber(out, y);
  out += "\" r=\"";
  appendNumber(out, radius);
  out += '"';
  out += attributes;
  out += "/>\n";
}

std::string fillOf(const Rgb& colour) { return " fill=\"" + colour.css() + "\""; }
