/*
 * Parses the page in one left-to-right pass of Reader, whose cursor `at` every helper advances and
 * every fault message reports. Elements go into one flat vector in the order their start tags
 * appear. Parents and children refer to each other by index, and a stack of indices of unclosed
 * elements decides where text and new children belong. The query methods of PageElement and
 * ParsedPage then read that vector, and pageHeading is built on all().
 */
#include "PageCheck.h"

#include <cstring>
#include <set>

namespace {

// Void elements never go on the open stack, so they need no end tag.
const std::set<std::string> VOID_ELEMENTS = {"meta"};
// Elements whose content is raw text up to their end tag.
const std::set<std::string> RAW_TEXT = {"style"};

bool nameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == ':';
}

class Reader {
 public:
  explicit Reader(const std::string& html) : html(html) {}

  ParsedPage read() {
    ParsedPage page;
    if (!wellFormedUtf8(html)) return fail(page, "not UTF-8");
    const char* doctype = "<!DOCTYPE html>\n";
    // The doctype must match these bytes exactly, newline included.
    if (html.compare(0, std::strlen(doctype), doctype) != 0) return fail(page, "no doctype");
    at = std::strlen(doctype);
    std::vector<int> open;
    while (at < html.size()) {
      if (html[at] == '<') {
        if (at + 1 < html.size() && html[at + 1] == '/') {
          at += 2;
          std::string name = readName();
          if (name.empty() || !expect('>')) return fail(page, "bad end tag");
          // An end tag closes only the innermost open element; no element is ever closed
          // implicitly.
          if (open.empty() || page.elements[open.back()].name != name) {
            return fail(page, "end tag </" + name + "> closes nothing open");
          }
          open.pop_back();
          continue;
        }
        ++at;
        PageElement element;
        element.name = readName();
        if (element.name.empty()) return fail(page, "bad tag");
        if (!open.empty()) element.parent = open.back();
        bool selfClosed = false;
        for (;;) {
          // Each attribute follows exactly one blank and has its value in double quotes; the tag
          // ends at ">" or "/>".
          if (expect('>')) break;
          if (html.compare(at, 2, "/>") == 0) {
            at += 2;
            selfClosed = true;
            break;
          }
          if (!expect(' ')) return fail(page, "attributes of <" + element.name + ">");
          std::string key = readName();
          if (key.empty() || !expect('=') || !expect('"')) return fail(page, "bad attribute");
          size_t end = html.find('"', at);
          if (end == std::string::npos) return fail(page, "unclosed attribute");
          std::string value;
          if (!decode(html.substr(at, end - at), value)) return fail(page, "attribute " + key);
          // emplace keeps the first value and reports false for a repeated key.
          if (!element.attributes.emplace(key, value).second) return fail(page, "twice " + key);
          at = end + 1;
        }
        // Elements are referred to by index because push_back may move them. The new element's
        // index is the vector's current size, and it is registered with its parent before the
        // push.
        int index = static_cast<int>(page.elements.size());
        if (element.parent >= 0) page.elements[element.parent].children.push_back(index);
        bool raw = RAW_TEXT.count(element.name) > 0;
        bool isVoid = VOID_ELEMENTS.count(element.name) > 0;
        page.elements.push_back(element);
        // Raw text is taken up to the first matching end tag without decoding. The element never
        // goes on the open stack, because its end tag is consumed here.
        if (raw) {
          std::string end = "</" + element.name + ">";
          size_t close = html.find(end, at);
          if (close == std::string::npos) return fail(page, "unclosed raw text");
          page.elements.back().text = html.substr(at, close - at);
          if (page.elements.back().text.find('<') != std::string::npos) {
            return fail(page, "markup in raw text");
          }
          at = close + end.size();
        } else if (!selfClosed && !isVoid) {
          open.push_back(index);
        }
        continue;
      }
      size_t next = html.find('<', at);
      if (next == std::string::npos) next = html.size();
      std::string raw = html.substr(at, next - at);
      if (raw.find('>') != std::string::npos) return fail(page, "raw > in text");
      std::string text;
      if (!decode(raw, text)) return fail(page, "text");
      // Outside every element, only line ends may stand between tags.
      if (open.empty()) {
        if (text.find_first_not_of('\n') != std::string::npos) return fail(page, "stray text");
      } else {
        page.elements[open.back()].text += text;
      }
      at = next;
    }
    // The fault names the innermost element still open.
    if (!open.empty()) return fail(page, "<" + page.elements[open.back()].name + "> unclosed");
    page.wellFormed = true;
    return page;
  }

 private:
  // The page goes back with the elements read so far and the offset where reading stopped.
  ParsedPage fail(ParsedPage& page, const std::string& why) {
    page.wellFormed = false;
    page.fault = why + " at byte " + std::to_string(at);
    return page;
  }

  std::string readName() {
    size_t start = at;
    while (at < html.size() && nameByte(html[at])) ++at;
    return html.substr(start, at - start);
  }

  bool expect(char c) {
    if (at < html.size() && html[at] == c) {
      ++at;
      return true;
    }
    return false;
  }

  // Decodes the references of text or an attribute value; false on a bare "&", a reference
  // the page does not use, or a "<" or '"' that should have been one.
  static bool decode(const std::string& raw, std::string& out) {
    static const std::pair<const char*, char> REFERENCES[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    // References are matched against the table in order, so "&amp;" becomes "&" and "a&nbsp;"
    // fails. `out` is appended to, not cleared.
    for (size_t i = 0; i < raw.size();) {
      if (raw[i] == '<' || raw[i] == '"') return false;
      if (raw[i] != '&') {
        out += raw[i++];
        continue;
      }
      bool known = false;
      for (const auto& reference : REFERENCES) {
        size_t length = std::strlen(reference.first);
        if (raw.compare(i, length, reference.first) == 0) {
          out += reference.second;
          i += length;
          known = true;
          break;
        }
      }
      if (!known) return false;
    }
    return true;
  }

  // This is held by reference, so the Reader must not outlive the string; parsePage meets this by
  // using a temporary.
  const std::string& html;
  size_t at = 0;
};

}  // namespace

std::string PageElement::attribute(const std::string& key) const {
  auto found = attributes.find(key);
  return found == attributes.end() ? std::string() : found->second;
}

bool PageElement::hasClass(const std::string& word) const {
  // Padding with blanks matches whole words only: class "ball big" holds "big" but not "bi".
  std::string classes = " " + attribute("class") + " ";
  return classes.find(" " + word + " ") != std::string::npos;
}

std::vector<const PageElement*> ParsedPage::all(const std::string& name,
                                                const std::string& word) const {
  std::vector<const PageElement*> found;
  for (const PageElement& element : elements) {
    if (element.name == name && (word.empty() || element.hasClass(word))) {
      found.push_back(&element);
    }
  }
  return found;
}

const PageElement* ParsedPage::child(const PageElement& element, const std::string& name) const {
  // Children are kept in document order, so the earliest such child wins.
  for (int index : element.children) {
    if (elements[index].name == name) return &elements[index];
  }
  return nullptr;
}

ParsedPage parsePage(const std::string& html) { return Reader(html).read(); }

// Takes each sequence's length from its lead byte and assembles the code point six bits per
// continuation byte. It rejects overlong forms, values past 0x10FFFF and surrogates. For example,
// C0 80 gives 0, below the 0x80 a two-byte form needs.
bool wellFormedUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra;
    if (lead < 0x80) {
      extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
    } else {
      return false;
    }
    unsigned long code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      // This catches a sequence cut off by the end of the text.
      if (i + k >= text.size()) return false;
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static const unsigned long SMALLEST[] = {0, 0x80, 0x800, 0x10000};
    if (code < SMALLEST[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string pageHeading(const ParsedPage& page) {
  std::vector<const PageElement*> headings = page.all("text", "heading");
  // Empty when there is no heading or more than one.
  return headings.size() == 1 ? headings[0]->text : std::string();
}
