// The catalogue carried inside the Windows program: a message found by its English text in a
// catalogue as msgfmt lays it out, in either byte order, and nothing found in a broken one.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "os/MessageCatalogue.h"

namespace {

// A catalogue of `messages` (sorted, the header's empty one first) in msgfmt's layout.
std::string catalogue(const std::vector<std::pair<std::string, std::string>>& messages,
                      bool bigEndian) {
  auto word = [&](std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      int shift = bigEndian ? 24 - 8 * i : 8 * i;
      out += static_cast<char>((value >> shift) & 0xFF);
    }
  };
  uint32_t count = static_cast<uint32_t>(messages.size());
  uint32_t originals = 28, translations = originals + 8 * count, strings = translations + 8 * count;
  std::string head, tables, texts;
  word(head, 0x950412de);
  word(head, 0);
  word(head, count);
  word(head, originals);
  word(head, translations);
  word(head, 0);
  word(head, 0);
  std::string originalTable, translationTable;
  for (int table = 0; table < 2; ++table) {
    for (const auto& message : messages) {
      const std::string& text = table == 0 ? message.first : message.second;
      word(table == 0 ? originalTable : translationTable, static_cast<uint32_t>(text.size()));
      word(table == 0 ? originalTable : translationTable,
           strings + static_cast<uint32_t>(texts.size()));
      texts += text + '\0';
    }
  }
  return head + originalTable + translationTable + texts;
}

}  // namespace

TEST(MessageCatalogue, FindsAMessageByItsEnglishText) {
  const std::vector<std::pair<std::string, std::string>> messages = {
      {"", "Content-Type: text/plain; charset=UTF-8\n"},
      {"out of memory", "\xE3\x83\xA1\xE3\x83\xA2\xE3\x83\xAA\xE3\x83\xBC"},  // メモリー
      {"{file} is empty", "{file} \xE3\x81\xAF\xE7\xA9\xBA"},                 // は空
      {"{names}, {name}", "{names}\xE3\x80\x81{name}"},                       // 、
  };
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    std::string data = catalogue(messages, bigEndian);
    MessageCatalogue found(data);
    EXPECT_EQ(found.size(), 3u);
    for (size_t i = 1; i < messages.size(); ++i) {
      EXPECT_EQ(found.find(messages[i].first), messages[i].second);
    }
    EXPECT_EQ(found.find("out of"), "");
    EXPECT_EQ(found.find("zzz"), "");
    EXPECT_EQ(found.find(""), "");  // the header is no message
  }
}

TEST(MessageCatalogue, ABrokenCatalogueHoldsNoMessage) {
  std::string data = catalogue({{"", "h"}, {"out of memory", "x"}}, false);
  std::string wrongMagic = data;
  wrongMagic[0] = 0;
  std::string tablesOutside = data;
  tablesOutside[12] = static_cast<char>(0xF0);  // the originals' table far past the end
  std::string stringOutside = data;
  stringOutside[28 + 8 + 4] = static_cast<char>(0xF0);  // the second original's offset
  for (const std::string& broken :
       {std::string(), data.substr(0, 20), wrongMagic, tablesOutside, stringOutside}) {
    MessageCatalogue found(broken);
    EXPECT_EQ(found.find("out of memory"), "");
  }
}
