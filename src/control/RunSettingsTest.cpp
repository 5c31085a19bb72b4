// The settings of a run as manage.txt and the words settle them: the count of balls brought
// into 1 to 7, the row limit of a short manage.txt, and how the stages name their outputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/RunSettings.h"

namespace {

const std::vector<std::string> FULL_MANAGE = {"who.txt", "exclude.txt", "4", "1", "0",
                                              "1",       "5000",        "1", "0", "0"};

// The settings of a manage.txt holding `manage` and the command line `words`.
RunSettings settled(const std::vector<std::string>& manage, const std::vector<std::string>& words) {
  ManageLines lines = defaultManageLines();
  for (size_t n = 0; n < manage.size(); ++n) lines[n + 1] = manage[n];
  RunSettings run = settingsFromManage(lines, manage.size());
  for (const std::string& word : words) examineWord(word, run);
  wordsExamined(run);
  return run;
}

// How a case reads in a failure's trace: line 3 of manage.txt and the words.
std::string shown(const std::vector<std::string>& manage, const std::vector<std::string>& words) {
  std::string text = manage.size() >= 3 ? "balls " + manage[2] + ":" : "short:";
  for (const std::string& word : words) text += " " + word;
  return text;
}

// FULL_MANAGE with line `n` replaced by `text`.
std::vector<std::string> manageWith(size_t n, const std::string& text) {
  std::vector<std::string> manage = FULL_MANAGE;
  manage[n - 1] = text;
  return manage;
}

}  // namespace

TEST(RunSettings, BallsOutsideOneToSevenBecomeFour) {
  static const struct {
    std::vector<std::string> manage;
    std::vector<std::string> words;
    int balls;
    bool withBonus;
  } cases[] = {
      {FULL_MANAGE, {}, 4, false},
      {manageWith(3, "7 balls"), {}, 7, false},
      {manageWith(3, "9"), {"who.txt"}, 4, false},
      {manageWith(3, "0"), {"who.txt"}, 4, false},
      {manageWith(3, "-3"), {"who.txt"}, 4, false},
      {FULL_MANAGE, {"who.txt", "-c7"}, 7, false},
      {FULL_MANAGE, {"who.txt", "-c8"}, 4, false},
      {FULL_MANAGE, {"who.txt", "-c0"}, 4, false},
      {FULL_MANAGE, {"who.txt", "-b9"}, 4, true},
      {FULL_MANAGE, {"who.txt", "-c3b"}, 3, true},
      // A rejected word puts back what manage.txt gave, and that is settled too.
      {manageWith(3, "12"), {"who.txt", "-c5", "x-c5"}, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(shown(c.manage, c.words));
    RunSettings run = settled(c.manage, c.words);
    EXPECT_EQ(run.balls, c.balls);
    EXPECT_EQ(run.withBonus, c.withBonus);
  }
}

TEST(RunSettings, TheRowLimitOfAShortManageTextIsOne) {
  EXPECT_EQ(settled(FULL_MANAGE, {}).rowCount, 5000);
  EXPECT_EQ(settled(manageWith(7, "12abc"), {}).rowCount, 12);
  EXPECT_EQ(settled(manageWith(7, "0"), {}).rowCount, 0);
  for (size_t lines : {0, 3, 6}) {
    std::vector<std::string> manage(FULL_MANAGE.begin(), FULL_MANAGE.begin() + lines);
    EXPECT_EQ(settled(manage, {}).rowCount, 1) << lines << " lines";
  }
}

TEST(RunSettings, OneNamingForEveryStage) {
  static const struct {
    std::vector<std::string> manage;
    std::vector<std::string> words;
    bool whoText;
    bool serialNumber;
  } cases[] = {
      {FULL_MANAGE, {}, true, true},  // no input word: the stages write over who.txt
      {FULL_MANAGE, {"-a"}, true, true},
      {FULL_MANAGE, {"who.txt"}, false, true},
      {FULL_MANAGE, {"who.txt", "-o"}, true, true},
      {manageWith(9, "1"), {"who.txt"}, true, true},  // overwrite from manage.txt
      {manageWith(8, "0"), {"who.txt"}, false, false},
      {{"who.txt", "exclude.txt", "4"}, {"who.txt"}, false, true},  // a short manage.txt
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(shown(c.manage, c.words));
    RunSettings run = settled(c.manage, c.words);
    EXPECT_EQ(run.naming.whoText, c.whoText);
    EXPECT_EQ(run.naming.serialNumber, c.serialNumber);
  }
}
