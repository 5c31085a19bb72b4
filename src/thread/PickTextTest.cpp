#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Sjis.h"
#include "thread/PickText.h"

namespace {

// The numbers of `line`, each followed by a blank.
std::string numbersOf(const std::string& line) {
  std::string numbers;
  pickText::NumberRuns runs(line);
  std::string_view number;
  while (runs.next(number)) numbers.append(number).push_back(' ');
  return numbers;
}

// The text of `line` from where its pick begins; "(none)" when it holds no digit.
std::string fromPickStart(const std::string& line) {
  size_t start = pickText::pickStart(line);
  return start == pickText::npos ? "(none)" : line.substr(start);
}

}  // namespace

TEST(PickText, AQuoteBeginsWithAMarkThatNoPostNumberFollows) {
  static const struct {
    const char* line;
    bool quote;
  } cases[] = {
      {"> 03 09 14 21 26 11 12", true},
      {">03 09 14 21 26 11 12", false},  // ">3" names post 3
      {">> 03 09 14 21 26 11 12", true},
      {">>12 03 09 14 21 26 30", false},
      {"＞ 03 09 14 21 26 11 12", true},
      {"＞＞１２ 03 09 14 21 26 30", false},
      {"＞＞12　03 09 14 21 26 30", false},
      {"　> 03 09 14 21 26 11 12", true},  // blanks in front
      {"  >>", true},
      {">それな", true},
      {"03 09 14 21 26 > 11 12", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(pickText::quoting(sjis(c.line)), c.quote);
  }
}

TEST(PickText, NumbersAreWholeRunsThatNoMarkMakesALabelAnAmountADateOrATime) {
  static const struct {
    const char* line;
    const char* numbers;
  } cases[] = {
      {"03 09 14 21 26 30 18", "03 09 14 21 26 30 18 "},
      // Labels in front of a pick.
      {"2口目 03 09 14 21 26 30 18", "03 09 14 21 26 30 18 "},
      {"1枚目 03 09", "03 09 "},
      {"3番 03 09", "03 09 "},
      {"1) 03 09", "03 09 "},
      {"(12)03 09", "03 09 "},
      {"【1】03 09", "03 09 "},
      {"1. 03 09", "03 09 "},
      {"12: 03 09", "03 09 "},
      {"12：　03 09", "03 09 "},
      {">>1 03 09", "03 09 "},
      {"＞＞12 03 09", "03 09 "},
      {"第590回 03 09", "03 09 "},
      {"No.3 03 09", "03 09 "},
      {"#3 03 09", "03 09 "},
      {"① 03 09", "03 09 "},
      {"A: 03 09 B: 11 12", "03 09 11 12 "},
      // A dot or a colon makes a label only of a line's first number, before a blank.
      {"03 09 14 21 26 30 35.", "03 09 14 21 26 30 35 "},
      {"03.09.14.21.26.30.35", "03 09 14 21 26 30 35 "},
      {"03 09 12. 13", "03 09 12 13 "},
      // Amounts and counts.
      {"03 09 14 21 01 02 04 買った 300円", "03 09 14 21 01 02 04 "},
      {"03 09 x5 X12 ×3 *2 ＊4", "03 09 "},
      {"03 09 5口 10口 200円×3 12万", "03 09 "},
      {"03 09 50% 3等", "03 09 "},
      // Dates, times, telephone numbers.
      {"2024/09/05(木) 18:04 に買った", ""},
      {"次は 09/06 18:30 締切", ""},
      {"09/06(金) の抽選", ""},
      {"09/06 に買う", ""},
      {"18時30分 9月6日", ""},
      {"090-1234-5678 03-1234-5678", ""},
      {"24/09/05(木) 03 09", "03 09 "},
      // Numbers joined into picks.
      {"02/09/14/21/30/33/37", "02 09 14 21 30 33 37 "},
      {"03-09-14-21-26-30-35", "03 09 14 21 26 30 35 "},
      {"01 02 03 04 05 06 07/08 09", "01 02 03 04 05 06 07 08 09 "},
      {"05/11 17", "05 11 17 "},
      {"1,5,9,13", "1 5 9 13 "},
      // A run of digits is one number, never a few.
      {"0312 2024 1234", "0312 2024 1234 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(utf8(numbersOf(sjis(c.line))), c.numbers);
  }
}

TEST(PickText, APickBeginsAfterTheLabelsInFrontOfIt) {
  static const struct {
    const char* line;
    const char* pick;
  } cases[] = {
      {"03 09 14", "03 09 14"},
      {"買い目 03 09 14", "03 09 14"},
      {"2口目 03 09 14", "03 09 14"},
      {">>1 2) 03 09 14", "03 09 14"},
      {"1. 03 09 14", "03 09 14"},
      {"第590回 03 09 14", "03 09 14"},
      {"5口", "5口"},                    // a label names a pick that follows it
      {"今週も7つ 03 09", "7つ 03 09"},  // no label: the text in front of its first digit
      {"text", "(none)"},
      {"   ", "(none)"},
      {"", "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(utf8(fromPickStart(sjis(c.line))), c.pick);
  }
}

// The quick path of the pick's start answers as the walk over labels does, from every place of
// a line (a cutter asks from where its last piece ended).
TEST(PickText, ThePickStartFromAnyPlaceIsTheOneTheLabelsLeave) {
  const std::vector<std::string> pieces = {
      "0",        "1", "09", "12", " ", " ", " ", ".", ")", ">", "x", "\x81\x40",  // 　
      "\x8C\xFB",                                                                  // 口
      "\x91\xE6",                                                                  // 第
  };
  std::mt19937 random(7);
  for (int round = 0; round < 5000; ++round) {
    std::string line;
    for (int n = static_cast<int>(random() % 12); n > 0; --n)
      line += pieces[random() % pieces.size()];
    for (size_t from = 0; from <= line.size(); ++from) {
      ASSERT_EQ(pickText::pickStart(line, from), pickText::pickStartAt(line, from))
          << line << " from " << from;
    }
  }
}

TEST(PickText, TheLabelsThatBeginALineAreKeptWithTheBlankAfterThem) {
  static const struct {
    const char* line;
    const char* labels;
  } cases[] = {
      {"1. 03 09 14", "1. "},
      {"  2口目  03 09", "  2口目 "},
      {">>12 3) 03 09", ">>12 3) "},
      {"1)03 09", "1)"},
      {"第590回 03 09", "第590回 "},
      {"No.3 03 09", "No.3 "},
      {"＞＞4 03 09", "＞＞4 "},
      {"03 09 14", ""},
      {"買い目 1. 03 09", ""},  // not at the start
      {"5口", ""},              // no number follows
      {"(1) 03", ""},           // "(" is no mark of a label's start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = sjis(c.line);
    EXPECT_EQ(utf8(line.substr(0, pickText::leadingLabelsEnd(line))), c.labels);
  }
}

// A run looked at on its own, or with the other runs of a short line, is a number exactly when
// the walk over the line hands it out, on lines made of digits, blanks, joiners and marks in
// every order.
TEST(PickText, ARunLookedAtAloneIsANumberAsTheWalkReadsIt) {
  const std::vector<std::string> pieces = {
      "0",        "1", "2", "3",     "09",    "12",       " ",        " ", " ",
      "/",        "-", "-", "18:30", "09/06", "24/09/06", "2024",     ".", ":",
      ")",        ">", "x", "(",     "#",     "No.",      "\x81\x40",  // 　
      "\x8C\xFB",                                                      // 口
      "\x89\x7E",                                                      // 円
      "\x91\xE6",                                                      // 第
      "\x81\x84",                                                      // ＞
      "\x96\xD8",                                                      // 木
  };
  std::mt19937 random(37);
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    for (int n = 1 + static_cast<int>(random() % 24); n > 0; --n)
      line += pieces[random() % pieces.size()];
    std::vector<bool> handedOut(line.size() + 1, false);
    pickText::NumberRuns runs(line);
    std::string_view number;
    while (runs.next(number)) handedOut[static_cast<size_t>(number.data() - line.data())] = true;
    uint64_t starts = 0, numbers = 0;
    for (size_t at = 0; at < line.size(); ++at) {
      bool runStart = line[at] >= '0' && line[at] <= '9' &&
                      (at == 0 || line[at - 1] < '0' || line[at - 1] > '9');
      if (!runStart) continue;
      ASSERT_EQ(pickText::numberAt(line, at), handedOut[at]) << line << " at " << at;
      if (at < 64) {
        starts |= uint64_t(1) << at;
        if (handedOut[at]) numbers |= uint64_t(1) << at;
      }
    }
    ASSERT_EQ(pickText::numberStarts(line, starts), numbers) << line;
  }
}
