#include <gtest/gtest.h>

#include <string>

#include "bytes/PageText.h"

TEST(PageText, EscapedTexts) {
  static const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"19", "19"},
      {"<b>&\"'", "&lt;b&gt;&amp;&quot;&#39;"},
      {"&amp;", "&amp;amp;"},
      {"\xE7\xAC\xAC", "\xE7\xAC\xAC"},          // 第 stays
      {"\xF0\x9F\x8E\xB1", "\xF0\x9F\x8E\xB1"},  // a four-byte character stays
      {"a\tb\nc", "a\tb\nc"},                    // tab and line feed stay
      {"\x82\x50", "\xEF\xBF\xBDP"},             // Shift-JIS "１": a stray byte, then "P"
      {"\xE7\xAC", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // a character cut short
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // an overlong "/"
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
      {"a\x01"
       "b\x7F"
       "c",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c"},                         // control characters
      {"\xC2\x85", "\xEF\xBF\xBD"},  // a C1 control
      {"\xC2\xA0", "\xC2\xA0"},      // no-break space stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(htmlEscaped(c.text), c.shown);
  }
  EXPECT_EQ(htmlEscaped(std::string("a\0b", 3)),
            "a\xEF\xBF\xBD"
            "b");
}
