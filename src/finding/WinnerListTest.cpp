// The quick-pick mark of a post: the shortcut that looks further only where a "Q" stands before
// a "P", held to a plain search for "ALL QP" on lines as the reader marks them, in every form.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EachForms.h"
#include "files/LineReader.h"
#include "finding/WinnerList.h"

namespace {

// The answer as it is defined: "ALL QP" anywhere in the line.
bool literalAllQuickPick(std::string_view line) { return line.find("ALL QP") != line.npos; }

// Lines of every length up to three windows, built from pieces of the mark and its look-alikes,
// so that marks stand across the ends of the 64-byte windows and "Q"s with and without a "P".
std::string randomLines(std::mt19937& random, int count) {
  static const char* const PIECES[] = {"ALL QP", "ALL Q", "LL QP",    "ALLQP",    "QP",
                                       "Q",      "P",     "ALL ",     " ",        "01 ",
                                       "x",      "QQP",   "\x82\x51", "\x81\x40", "\xE0Q"};
  std::string text;
  for (int n = 0; n < count; ++n) {
    size_t length = random() % 4 == 0 ? random() % 200 : random() % 70;
    std::string line;
    while (line.size() < length) line += PIECES[random() % (sizeof PIECES / sizeof PIECES[0])];
    text += line + (random() % 8 == 0 ? "\r\n" : "\n");
  }
  return text;
}

}  // namespace

TEST(WinnerList, QuickPickShortcutEqualsThePlainSearch) {
  EachForms forms;
  std::mt19937 random(589);
  for (int round = 0; round < 40; ++round) {
    std::string text = randomLines(random, 200);
    for (const bytescan::Forms& form : forms.all) {
      bytescan::useForms(form);
      SCOPED_TRACE(form.name);
      // Line by line, and in marked stretches as the finding stages walk a thread.
      LineReader lines(text);
      Line line;
      while (lines.next(line)) {
        ASSERT_EQ(allQuickPick(line), literalAllQuickPick(line.bytes)) << line.bytes;
        Line unmarked;
        unmarked.bytes = line.bytes;
        ASSERT_EQ(allQuickPick(unmarked), literalAllQuickPick(line.bytes)) << line.bytes;
      }
      LineReader(text).eachLine([](const Line& each) {
        ASSERT_EQ(allQuickPick(each), literalAllQuickPick(each.bytes)) << each.bytes;
      });
    }
  }
}
