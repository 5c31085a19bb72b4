// A strict reader of the see page for the tests: it accepts only the HTML the page is made of
// (a doctype, elements with double-quoted attributes, every element closed or self-closed but
// the void ones, text with the five references the page uses, well-formed UTF-8) and gives the
// elements in document order, so that a test can look at the balls and cells it holds.
#ifndef TAVU_TESTS_PAGECHECK_H
#define TAVU_TESTS_PAGECHECK_H

#include <map>
#include <string>
#include <vector>

struct PageElement {
  std::string name;
  std::map<std::string, std::string> attributes;  // references decoded
  std::string text;                               // the text directly inside, decoded
  int parent = -1;                                // index in the page's elements
  std::vector<int> children;

  // The attribute's value, "" when it is missing.
  std::string attribute(const std::string& key) const;
  // True when the class attribute holds `word`.
  bool hasClass(const std::string& word) const;
};

struct ParsedPage {
  bool wellFormed = false;
  std::string fault;  // what broke the reading, with the byte offset
  std::vector<PageElement> elements;

  // The elements named `name` that have the class `word` ("" for any), in document order.
  std::vector<const PageElement*> all(const std::string& name,
                                      const std::string& word = std::string()) const;
  // The first child of `element` named `name`; nullptr when there is none.
  const PageElement* child(const PageElement& element, const std::string& name) const;
};

ParsedPage parsePage(const std::string& html);

// True when `text` is well-formed UTF-8.
bool wellFormedUtf8(const std::string& text);

// The text the page shows for the set and draw number: the text of the heading.
std::string pageHeading(const ParsedPage& page);

#endif
