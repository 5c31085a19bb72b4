// The needle set: the first needle in list order that occurs in a line, in every processor form
// (the portable one reads with the automaton, the wide ones compare at the places they mark),
// held to the searches needle by needle.
#include <gtest/gtest.h>

#include <random>

#include "EachForms.h"
#include "bytes/ByteScan.h"
#include "bytes/NeedleSet.h"

namespace {

// The answer as it is defined: the needles searched for one by one.
size_t literalFirst(const std::vector<std::string>& needles, const std::string& text, size_t from) {
  for (size_t i = from; i < needles.size(); ++i) {
    if (text.find(needles[i]) != std::string::npos) return i;
  }
  return NeedleSet::npos;
}

// The drafts of the default replacement table, and a Shift-JIS one.
const std::vector<std::string> DRAFTS = {
    "&#160;",  "&nbsp;", "a",    "l",   "p",   "q",   ",",     ".",
    "      ",  "     ",  "    ", "   ", "  ",  " 1 ", " 2 ",   " 3 ",
    " 4 ",     " 5 ",    " 6 ",  " 7 ", " 8 ", " 9 ", "ALLQP", "|",
    "\x81\x40"  // 　
};

}  // namespace

TEST(NeedleSet, FindsTheFirstNeedleInListOrderNotInLineOrder) {
  EachForms forms;
  const NeedleSet set({"/", "|", " ID:", "\x82\xCA\x82\xE9\x82\xDB", "ID", "D:"});
  static const struct {
    const char* text;
    size_t from;
    size_t expected;
  } cases[] = {
      {"01 02|03/04", 0, 0},  // "/" is first in the list
      {"01 02|03/04", 1, 1},
      {"01 02 03", 0, NeedleSet::npos},
      {">>5 ID:Mn1b", 0, 2},  // " ID:" and the needles inside it
      {">>5 ID:Mn1b", 3, 4},
      {">>5 ID:Mn1b", 5, 5},
      {"IID:", 0, 4},  // a needle found after a false start ("I", "II")
      {"\x82\x82\xCA\x82\xE9\x82\xDB!", 0, 3},
      {"", 0, NeedleSet::npos},
      {"/", 6, NeedleSet::npos},
  };
  for (const bytescan::Forms& form : forms.all) {
    bytescan::useForms(form);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(form.name) + " " + c.text);
      EXPECT_EQ(set.firstOccurring(c.text, c.from), c.expected);
    }
    EXPECT_EQ(NeedleSet({"x", ""}).firstOccurring("abc"), 1u);  // an empty needle is everywhere
    EXPECT_EQ(NeedleSet({"x", "", "b"}).firstOccurring("abc", 2), 2u);
    EXPECT_EQ(NeedleSet().firstOccurring("abc"), NeedleSet::npos);
  }
}

TEST(NeedleSet, FindsNeedlesAtTheEdgesOfTheLineAndOfTheBlocksReadAtOnce) {
  // Every needle of the list at every place of lines of every length around the 16, 32 and
  // 64 bytes read at once, among bytes that begin no needle, in every form.
  EachForms forms;
  const std::vector<std::string> needles = {"&#160;",
                                            "  ",
                                            " 7 ",
                                            "a",
                                            "|",
                                            "\x82\xCA\x82\xE9\x82\xDB",  // ぬるぽ
                                            "\x81\x40",                  // 　
                                            "\xFF",
                                            "Q\xA0",
                                            std::string("\0z", 2)};
  const NeedleSet set(needles);
  for (const bytescan::Forms& form : forms.all) {
    bytescan::useForms(form);
    for (size_t length : {1, 2, 3, 15, 16, 17, 31, 32, 33, 34, 35, 63, 64, 65, 66, 67, 130}) {
      for (size_t i = 0; i < needles.size(); ++i) {
        if (needles[i].size() > length) continue;
        for (size_t at = 0; at + needles[i].size() <= length; ++at) {
          std::string text(length, '0');
          text.replace(at, needles[i].size(), needles[i]);
          ASSERT_EQ(set.firstOccurring(text), i)
              << form.name << " needle " << i << " at " << at << " of " << length;
          ASSERT_EQ(set.firstOccurring(text, i + 1), NeedleSet::npos)
              << form.name << " needle " << i << " at " << at << " of " << length;
        }
      }
      // A needle cut off by the end of the line is not there.
      std::string cut = std::string(length - 1, '0') + "&";
      ASSERT_EQ(set.firstOccurring(cut), NeedleSet::npos) << form.name << " " << length;
    }
  }
}

TEST(NeedleSet, FindsTheDraftsOfTheReplacementTableInPickLines) {
  EachForms forms;
  const NeedleSet set(DRAFTS);
  static const struct {
    const char* line;
    size_t from;
    size_t expected;
  } cases[] = {
      {" 01 02 03 04 05 06 07 ", 0, NeedleSet::npos},
      {" 01 12 23 34 05 16 37 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 ", 0,
       NeedleSet::npos},
      {" 3 13 23 25 27 36 37 ", 0, 15},
      {" 03 13 23 25 27 36 37 ", 16, NeedleSet::npos},
      {" 01 02 03 04 05 06 7 ", 0, 19},  // at the end of the line
      {" 01  02 03 04 05 06 07 ", 0, 12},
      {" 01 02 03 04 05 06 07      ", 0, 8},
      {" 01 02 03 04 05 06 07      ", 9, 9},
      {" 01 02 03 04 05 06 07 QP ", 0, NeedleSet::npos},
      {" 01 02 03 04 05 06 07 ALLQP ", 0, 22},
      {" 01 02 03 04 05 06 07 ALLQP a ", 0, 2},
      {" 01&nbsp;02 ", 0, 1},
      {" 01.02,03 ", 0, 6},
      {" 01\x81\x40"
       "02 ",
       0, 24},                             // 　
      {" \x82\x50 ", 0, NeedleSet::npos},  // １: a lead byte and a digit are no draft
  };
  for (const bytescan::Forms& form : forms.all) {
    bytescan::useForms(form);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(form.name) + " [" + c.line + "]");
      EXPECT_EQ(set.firstOccurring(c.line, c.from), c.expected);
      EXPECT_EQ(literalFirst(DRAFTS, c.line, c.from), c.expected);
    }
  }
}

TEST(NeedleSet, EveryFormEqualsTheSearchesNeedleByNeedle) {
  EachForms forms;
  std::mt19937 random(589);
  // A small alphabet, so that needles overlap often, with bytes of Shift-JIS characters and
  // zero; blanks and digits make up pick lines, which are told apart by the needles' shapes.
  const std::string bytes = std::string("ab /\x82\x40\xE0\0", 8) + "1 2";
  const std::string pickBytes = " 12";
  auto text = [&](size_t length) {
    const std::string& from = random() % 2 ? bytes : pickBytes;
    std::string s;
    for (size_t i = 0; i < length; ++i) s.push_back(from[random() % from.size()]);
    return s;
  };
  // Short lists (one automaton) and one of more needles than it takes; lines below and
  // beyond one block of 64 bytes, and long ones.
  for (size_t count : {1, 3, 24, 64, 80}) {
    for (int list = 0; list < 20; ++list) {
      std::vector<std::string> needles;
      for (size_t i = 0; i < count; ++i) needles.push_back(text(random() % 6));
      NeedleSet set(needles);
      for (int t = 0; t < 100; ++t) {
        std::string line = text(t % 10 == 0 ? random() % 400 : random() % 70);
        size_t from = random() % (count + 1);
        size_t expected = literalFirst(needles, line, from);
        for (const bytescan::Forms& form : forms.all) {
          bytescan::useForms(form);
          ASSERT_EQ(set.firstOccurring(line, from), expected)
              << form.name << " needles " << count << " line " << line << " from " << from;
        }
      }
    }
  }
}

TEST(NeedleSet, ALineOfPlacesWhereManyNeedlesMayBeginGetsTheSameAnswer) {
  // Long needles alike up to their last byte, over a line of their common bytes: every place
  // may begin one of them, and comparing them all there would take long; the answer stays,
  // wherever the needle stands.
  EachForms forms;
  std::vector<std::string> needles;
  for (char last : std::string("bcdefgh")) needles.push_back(std::string(40, 'a') + last);
  needles.push_back("aab");
  const NeedleSet set(needles);
  for (const bytescan::Forms& form : forms.all) {
    bytescan::useForms(form);
    for (size_t at = 0; at + 41 <= 1000; ++at) {
      std::string line(1000, 'a');
      line[at + 40] = 'g';
      ASSERT_EQ(set.firstOccurring(line), 5u) << form.name << " " << at;
      ASSERT_EQ(set.firstOccurring(line, 6), NeedleSet::npos) << form.name << " " << at;
      line[at + 40] = 'b';
      ASSERT_EQ(set.firstOccurring(line, 1), 7u) << form.name << " " << at;
    }
    EXPECT_EQ(set.firstOccurring(std::string(1000, 'a')), NeedleSet::npos);
  }
}
