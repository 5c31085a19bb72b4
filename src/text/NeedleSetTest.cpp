#include <gtest/gtest.h>

#include <random>

#include "text/NeedleSet.h"

namespace {

// The answer as it is defined: the needles searched for one by one.
size_t literalFirst(const std::vector<std::string>& needles, const std::string& text, size_t from) {
  for (size_t i = from; i < needles.size(); ++i) {
    if (text.find(needles[i]) != std::string::npos) return i;
  }
  return NeedleSet::npos;
}

}  // namespace

TEST(NeedleSet, FindsTheFirstNeedleInListOrderNotInLineOrder) {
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(set.firstOccurring(c.text, c.from), c.expected);
  }
  EXPECT_EQ(NeedleSet({"x", ""}).firstOccurring("abc"), 1u);  // an empty needle is everywhere
  EXPECT_EQ(NeedleSet().firstOccurring("abc"), NeedleSet::npos);
}

TEST(NeedleSet, OnePassEqualsTheSearchesNeedleByNeedle) {
  std::mt19937 random(589);
  // A small alphabet, so that needles overlap often; blanks and digits make up pick lines,
  // which are told apart by the needles' shapes before any search.
  const std::string bytes =
      "ab /\x82\x40"
      "1 2";
  const std::string pickBytes = " 12";
  auto text = [&](size_t length) {
    const std::string& from = random() % 2 ? bytes : pickBytes;
    std::string s;
    for (size_t i = 0; i < length; ++i) s.push_back(from[random() % from.size()]);
    return s;
  };
  // Short lists (one automaton) and one of more needles than it takes.
  for (size_t count : {1, 3, 24, 64, 80}) {
    for (int list = 0; list < 20; ++list) {
      std::vector<std::string> needles;
      for (size_t i = 0; i < count; ++i) needles.push_back(text(random() % 6));
      NeedleSet set(needles);
      for (int t = 0; t < 100; ++t) {
        std::string line = text(random() % 70);
        size_t from = random() % (count + 1);
        ASSERT_EQ(set.firstOccurring(line, from), literalFirst(needles, line, from))
            << "needles " << count << " line " << line << " from " << from;
      }
    }
  }
}
