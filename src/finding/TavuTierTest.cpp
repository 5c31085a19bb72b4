// The tier rule, and the tier run's three texts and console lines made from a thread without
// files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sjis.h"
#include "TierPageCheck.h"
#include "finding/TavuTier.h"
#include "finding/TierPage.h"
#include "thread/BallColorSet.h"

namespace {

const std::string DRAW = "03 07 12 19 25 31 36 05 22 ";

std::string header(int number, const std::string& name, const std::string& time = "12:34:56.78") {
  return std::to_string(number) + " ：" + name + " ：2013/05/08(水) " + time + " ID:abcdefgh";
}

// The tier run over a thread given as readable lines (converted to Shift-JIS), line 1 first.
struct Tiers {
  std::string list;
  std::string table;
  std::string page;
  std::vector<std::string> summary;
  std::vector<std::string> notices;
};

Tiers tiersOf(const std::vector<std::string>& lines) {
  std::string text = lines.at(0) + "\n";
  for (size_t i = 1; i < lines.size(); ++i) text += sjis(lines[i]) + "\n";
  TavuTier tiers(OutputNaming{});
  EXPECT_TRUE(tiers.transforming(text, "tier1-2-3.txt")) << tiers.inquiry();
  Tiers t;
  t.list = utf8(tiers.listText());
  // The table's rows end with CR LF on every system; the tests read them with "\n".
  for (char c : utf8(tiers.tableText())) {
    if (c == '\n') {
      EXPECT_TRUE(!t.table.empty() && t.table.back() == '\r');
      if (!t.table.empty()) t.table.pop_back();
    }
    t.table.push_back(c);
  }
  t.page = tiers.pageText();
  for (const std::string& line : tiers.summary()) t.summary.push_back(utf8(line));
  t.notices = tiers.notices();
  return t;
}

// One pick of every tier, and the picks that come near one without winning it.
const std::vector<std::string> EVERY_TIER = {
    DRAW,
    "03 07 12 19 25 31 33 before any header",  // six: 3等, of no post
    header(1, "一等"),
    "03 07 12 19 25 31 36",  // seven: 1等
    header(2, "二等"),
    "03 07 12 19 25 31 05",  // six and the bonus number 05: 2等
    "03 07 12 19 25 31 06",  // six and 06, beside the bonus number 05: 3等
    "03 07 12 19 25 31 21",  // six and 21, beside the bonus number 22: 3等
    header(3, "四等"),
    "ALL QP",
    "03 07 12 19 25 01 02",  // five: 4等
    "03 07 12 19 25 05 22",  // five and both bonus numbers: still 4等
    header(4, "五等"),
    "03 07 12 19 01 02 04",  // four: 5等
    "03 07 12 19 05 01 02",  // four and a bonus number: still 5等
    header(5, "六等"),
    "03 07 12 05 01 02 04",  // three and a bonus number: 6等
    "03 07 12 05 22 01 02",  // three and both bonus numbers: 6等
    "03 07 12 01 02 04 06",  // three without a bonus number: nothing
    "03 07 05 22 01 02 04",  // two and both bonus numbers: nothing
};

}  // namespace

TEST(PrizeTier, EveryCountOfWinningAndBonusNumbers) {
  // By the winning numbers a pick holds (0 to 7), the tier without a bonus number, with one
  // and with both.
  static const int tiers[8][3] = {
      {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 6, 6}, {5, 5, 5}, {4, 4, 4}, {3, 2, 2}, {1, 1, 1},
  };
  for (int winning = 0; winning <= 7; ++winning) {
    for (int bonus = 0; bonus <= 2; ++bonus) {
      SCOPED_TRACE(std::to_string(winning) + " and " + std::to_string(bonus));
      EXPECT_EQ(prizeTier(winning, bonus), tiers[winning][bonus]);
    }
  }
}

TEST(TavuTier, EveryTierAndItsNearMissesInTheListTheTableAndTheConsole) {
  Tiers t = tiersOf(EVERY_TIER);
  const std::string id = " ID:abcdefgh";
  EXPECT_EQ(t.list, DRAW +
                        "\n"
                        "\n1等 1件"
                        "\n>>1　03 07 12 19 25 31 36 　一等" +
                        id +
                        "\n"
                        "\n2等 1件"
                        "\n>>2　03 07 12 19 25 31 05 　二等" +
                        id +
                        "\n"
                        "\n3等 3件"
                        "\n>>　03 07 12 19 25 31 33 "
                        "\n>>2　03 07 12 19 25 31 06 　二等" +
                        id + "\n>>2　03 07 12 19 25 31 21 　二等" + id +
                        "\n"
                        "\n4等 2件"
                        "\n>>3　03 07 12 19 25 01 02  QP　四等" +
                        id + "\n>>3　03 07 12 19 25 05 22  QP　四等" + id +
                        "\n"
                        "\n5等 2件"
                        "\n>>4　03 07 12 19 01 02 04 　五等" +
                        id + "\n>>4　03 07 12 19 05 01 02 　五等" + id +
                        "\n"
                        "\n6等 2件"
                        "\n>>5　03 07 12 05 01 02 04 　六等" +
                        id + "\n>>5　03 07 12 05 22 01 02 　六等" + id + "\n");
  const std::string at = ",ID:abcdefgh,2013/05/08(水) 12:34:56.78,";
  EXPECT_EQ(t.table,
            "等級,レス番号,名前,ID,日時,数字,本数字一致,ボーナス数字一致\n"
            "3等,,,,,03 07 12 19 25 31 33,6,0\n"
            "1等,1,一等" +
                at + "03 07 12 19 25 31 36,7,0\n" + "2等,2,二等" + at +
                "03 07 12 19 25 31 05,6,1\n" + "3等,2,二等" + at + "03 07 12 19 25 31 06,6,0\n" +
                "3等,2,二等" + at + "03 07 12 19 25 31 21,6,0\n" + "4等,3,四等" + at +
                "03 07 12 19 25 01 02,5,0\n" + "4等,3,四等" + at + "03 07 12 19 25 05 22,5,2\n" +
                "5等,4,五等" + at + "03 07 12 19 01 02 04,4,0\n" + "5等,4,五等" + at +
                "03 07 12 19 05 01 02,4,1\n" + "6等,5,六等" + at + "03 07 12 05 01 02 04,3,1\n" +
                "6等,5,六等" + at + "03 07 12 05 22 01 02,3,2\n");
  EXPECT_EQ(t.summary, (std::vector<std::string>{"1等 1件: >>1", "2等 1件: >>2",
                                                 "3等 3件: (no post number) >>2", "4等 2件: >>3",
                                                 "5等 2件: >>4", "6等 2件: >>5"}));
  EXPECT_TRUE(t.notices.empty());
}

TEST(TavuTier, ThePageDrawsEveryWinningPickWithWhatItMatched) {
  Tiers t = tiersOf(EVERY_TIER);
  TierPageReading page = readTierPage(t.page);
  ASSERT_TRUE(page.wellFormed) << page.fault;
  // Line 1 names no set: the draw's balls in the one fill of a draw without colours.
  ASSERT_EQ(page.draw.size(), 9u);
  const char* drawn[] = {"03", "07", "12", "19", "25", "31", "36", "05", "22"};
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(page.draw[i].text, drawn[i]);
    EXPECT_EQ(page.draw[i].fill, TierPage::DRAW_FILL.css());
  }
  const char* counts[] = {"1", "1", "3", "2", "2", "2"};
  for (int tier = 1; tier <= 6; ++tier) {
    SCOPED_TRACE(tier);
    EXPECT_EQ(page.tableCounts[tier - 1], std::string(counts[tier - 1]) + "件");
    EXPECT_EQ(page.titles[tier - 1],
              std::to_string(tier) + "等 " + std::string(counts[tier - 1]) + "件");
  }
  // The picks in tier order, each ball filled as what it matched.
  static const struct {
    int tier;
    const char* who;
    const char* matches;  // by ball: w winning, b bonus, - other
    const char* numbers;
  } picks[] = {
      {1, ">>1 一等", "wwwwwww", "03 07 12 19 25 31 36"},
      {2, ">>2 二等", "wwwwwwb", "03 07 12 19 25 31 05"},
      {3, " ", "wwwwww-", "03 07 12 19 25 31 33"},
      {3, ">>2 二等", "wwwwww-", "03 07 12 19 25 31 06"},
      {3, "", "wwwwww-", "03 07 12 19 25 31 21"},  // the post's next pick, under its lines
      {4, ">>3 四等 QP", "wwwww--", "03 07 12 19 25 01 02"},
      {4, "", "wwwwwbb", "03 07 12 19 25 05 22"},
      {5, ">>4 五等", "wwww---", "03 07 12 19 01 02 04"},
      {5, "", "wwwwb--", "03 07 12 19 05 01 02"},
      {6, ">>5 六等", "wwwb---", "03 07 12 05 01 02 04"},
      {6, "", "wwwbb--", "03 07 12 05 22 01 02"},
  };
  ASSERT_EQ(page.picks.size(), std::size(picks));
  for (size_t i = 0; i < std::size(picks); ++i) {
    SCOPED_TRACE(picks[i].numbers);
    const TierPagePick& pick = page.picks[i];
    EXPECT_EQ(pick.tier, picks[i].tier);
    EXPECT_EQ(pick.who, picks[i].who);
    bool withPost = pick.who.size() > 1;
    EXPECT_EQ(pick.meta, withPost ? "ID:abcdefgh2013/05/08(水) 12:34:56.78" : "");
    std::string numbers, matches;
    for (const TierPageBall& ball : pick.balls) {
      numbers += (numbers.empty() ? "" : " ") + ball.text;
      matches += ball.match == "winning" ? 'w' : ball.match == "bonus" ? 'b' : '-';
      EXPECT_EQ(ball.fill, ball.match == "winning" ? TierPage::WINNING_FILL.css()
                           : ball.match == "bonus" ? TierPage::BONUS_FILL.css()
                                                   : TierPage::OTHER_FILL.css());
    }
    EXPECT_EQ(numbers, picks[i].numbers);
    EXPECT_EQ(matches, picks[i].matches);
  }
}

TEST(TavuTier, ThePageColoursTheDrawInTheSetLineOneNames) {
  Tiers t = tiersOf({"05 11 17 23 28 31 36 02 19 -C -589", header(1, "a"), "05 11 17 23 01 02 03"});
  TierPageReading page = readTierPage(t.page);
  ASSERT_TRUE(page.wellFormed) << page.fault;
  EXPECT_EQ(page.heading, "第589回 Cセット");
  // In set C: 05 purple, 11 navy blue, 17 blue, 23 green, 28 yellow, 31 blue, 36 beige; the
  // bonus numbers 02 green and 19 purple.
  const int colours[] = {6, 5, 4, 3, 1, 4, 2, 3, 6};
  ASSERT_EQ(page.draw.size(), 9u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(page.draw[i].fill, ballFill(colours[i]).css()) << i;
}

TEST(TavuTier, APostThatRepeatsAnEarlierOneCountsOnce) {
  std::vector<std::string> copy = {
      "ロト7 予想スレ 第589回", header(1, "a"),         "03 07 12 19 01 02 04",
      header(2, "b"),           "03 07 12 19 25 31 36", "03 07 12 05 01 02 04",
  };
  std::vector<std::string> lines = {DRAW};
  // The thread pasted three times: each copy's title lines end the copy before's last post.
  for (int k = 0; k < 3; ++k) lines.insert(lines.end(), copy.begin(), copy.end());
  // Not repeats: the same number and ID at another time, and the same header with another pick.
  lines.insert(lines.end(), {header(2, "b", "13:00:00.00"), "03 07 12 19 25 31 36", header(1, "a"),
                             "03 07 12 19 01 02 06"});
  Tiers t = tiersOf(lines);
  EXPECT_EQ(t.summary, (std::vector<std::string>{"1等 2件: >>2 >>2", "2等 0件", "3等 0件",
                                                 "4等 0件", "5等 2件: >>1 >>1", "6等 1件: >>2"}));
  EXPECT_EQ(t.notices, (std::vector<std::string>{
                           "4 posts repeat earlier ones (the same header and winning picks, as in "
                           "a thread pasted twice) and were set aside: each pick counts once"}));
  EXPECT_EQ(std::count(t.table.begin(), t.table.end(), '\n'), 6);  // the header row and five
}

TEST(TavuTier, TheConsoleNamesEachPostOnceAndThePageShowsTheFirstPicksOfALargeTier) {
  std::vector<std::string> lines = {DRAW};
  const size_t posts = TierPage::SHOWN_PICKS + 1;
  for (size_t n = 1; n <= posts; ++n) {
    lines.push_back(header(static_cast<int>(n), "n"));
    lines.push_back("03 07 12 19 01 02 04");  // 5等, twice in each post
    lines.push_back("03 07 12 19 01 02 06");
  }
  Tiers t = tiersOf(lines);
  std::string fifth = "5等 " + std::to_string(2 * posts) + "件:";
  for (int n = 1; n <= 30; ++n) fifth += " >>" + std::to_string(n);
  EXPECT_EQ(t.summary.at(4), fifth + " ...");
  TierPageReading page = readTierPage(t.page);
  ASSERT_TRUE(page.wellFormed) << page.fault;
  EXPECT_EQ(page.picks.size(), TierPage::SHOWN_PICKS);
  EXPECT_EQ(page.titles[4], "5等 " + std::to_string(2 * posts) + "件");
  EXPECT_NE(std::find(page.notes.begin(), page.notes.end(),
                      "ほか " + std::to_string(2 * posts - TierPage::SHOWN_PICKS) +
                          "件: tier1-2-3.txt, tier1-2-3.csv"),
            page.notes.end());
}
