// The tier run ("-t", "--tiers"): the editing chain, then every pick sorted into its prize
// tier, written as the tier list, the tier page and the tier table, with a line per tier on the
// console; a thread pasted twice counted once; the files cleaned up as every result is.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "CsvReader.h"
#include "RunTavu.h"
#include "Sjis.h"
#include "TierPageCheck.h"
#include "finding/TierPage.h"

namespace {

const std::string DRAW = "03 07 12 19 25 31 36 05 22 ";

std::string header(int number, const std::string& name, const std::string& id) {
  return std::to_string(number) + " ：" + name + " ：2013/05/08(水) 12:3" + std::to_string(number) +
         ":56.78 ID:" + id;
}

// The posts of a thread with a pick of every tier and the picks that come near one, written as
// people write them (full-width digits, commas, one digit, two picks on a line), before the
// editing chain makes them regular. The name of post 4 holds a comma and a double quote.
const std::string POSTS =
    header(1, "一等", "abcdefgh") +
    "\n"
    "０３ ０７ １２ １９ ２５ ３１ ３６\n" +  // seven: 1等
    header(2, "二等", "bcdefghi") +
    "\n"
    "03 07 12 19 25 31 05\n"                           // six and the bonus number 05: 2等
    "03 07 12 19 25 31 06 / 03 07 12 19 25 31 21\n" +  // six and a bonus number's neighbour: 3等
    header(3, "四等", "cdefghij") +
    "\n"
    "ALL QP\n"
    "03,07,12,19,25,01,02\n"    // five: 4等
    "03 07 12 19 25 05 22\n" +  // five and both bonus numbers: 4等
    header(4, "五,\"等", "defghijk") +
    "\n"
    "3 7 12 19 1 2 4\n"         // four: 5等
    "03 07 12 19 05 01 02\n" +  // four and a bonus number: 5等
    header(5, "六等", "efghijkl") +
    "\n"
    "03 07 12 05 01 02 04\n"   // three and a bonus number: 6等
    "03 07 12 05 22 01 02\n"   // three and both bonus numbers: 6等
    "03 07 12 01 02 04 06\n"   // three without a bonus number: nothing
    "03 07 05 22 01 02 04\n";  // two and both bonus numbers: nothing

// The thread: the draw, a pick before the first post (3等), the posts.
std::string thread() {
  return DRAW + "\n" + sjis("03 07 12 19 25 31 33 before any header\n" + POSTS);
}

// The tier list, as the winners list shows each pick.
std::string expectedList() {
  auto entry = [](int post, const std::string& pick, const std::string& name, const std::string& id,
                  const std::string& qp = "") {
    return ">>" + std::to_string(post) + "　" + pick + " " + qp + "　" + name + " ID:" + id + "\n";
  };
  return DRAW + "\n\n1等 1件\n" + entry(1, "03 07 12 19 25 31 36", "一等", "abcdefgh") +
         "\n2等 1件\n" + entry(2, "03 07 12 19 25 31 05", "二等", "bcdefghi") +
         "\n3等 3件\n>>　03 07 12 19 25 31 33 \n" +
         entry(2, "03 07 12 19 25 31 06", "二等", "bcdefghi") +
         entry(2, "03 07 12 19 25 31 21", "二等", "bcdefghi") + "\n4等 2件\n" +
         entry(3, "03 07 12 19 25 01 02", "四等", "cdefghij", " QP") +
         entry(3, "03 07 12 19 25 05 22", "四等", "cdefghij", " QP") + "\n5等 2件\n" +
         entry(4, "03 07 12 19 01 02 04", "五,\"等", "defghijk") +
         entry(4, "03 07 12 19 05 01 02", "五,\"等", "defghijk") + "\n6等 2件\n" +
         entry(5, "03 07 12 05 01 02 04", "六等", "efghijkl") +
         entry(5, "03 07 12 05 22 01 02", "六等", "efghijkl");
}

// The tier table's records after its header row, in thread order.
std::vector<std::vector<std::string>> expectedRecords() {
  auto row = [](const char* tier, int post, const std::string& name, const std::string& id,
                const char* pick, const char* winning, const char* bonus) {
    return std::vector<std::string>{tier,
                                    std::to_string(post),
                                    name,
                                    "ID:" + id,
                                    "2013/05/08(水) 12:3" + std::to_string(post) + ":56.78",
                                    pick,
                                    winning,
                                    bonus};
  };
  return {
      {"3等", "", "", "", "", "03 07 12 19 25 31 33", "6", "0"},
      row("1等", 1, "一等", "abcdefgh", "03 07 12 19 25 31 36", "7", "0"),
      row("2等", 2, "二等", "bcdefghi", "03 07 12 19 25 31 05", "6", "1"),
      row("3等", 2, "二等", "bcdefghi", "03 07 12 19 25 31 06", "6", "0"),
      row("3等", 2, "二等", "bcdefghi", "03 07 12 19 25 31 21", "6", "0"),
      row("4等", 3, "四等", "cdefghij", "03 07 12 19 25 01 02", "5", "0"),
      row("4等", 3, "四等", "cdefghij", "03 07 12 19 25 05 22", "5", "2"),
      row("5等", 4, "五,\"等", "defghijk", "03 07 12 19 01 02 04", "4", "0"),
      row("5等", 4, "五,\"等", "defghijk", "03 07 12 19 05 01 02", "4", "1"),
      row("6等", 5, "六等", "efghijkl", "03 07 12 05 01 02 04", "3", "1"),
      row("6等", 5, "六等", "efghijkl", "03 07 12 05 22 01 02", "3", "2"),
  };
}

const std::vector<std::string> SUMMARY = {
    "1等 1件: >>1", "2等 1件: >>2", "3等 3件: (no post number) >>2",
    "4等 2件: >>3", "5等 2件: >>4", "6等 2件: >>5"};

// The three names a tier run printed first, checked to be one name with the three extensions.
std::vector<std::string> tierNames(const RunResult& run) {
  std::vector<std::string> lines = linesOf(run.out);
  EXPECT_GE(lines.size(), 3u) << run.out;
  lines.resize(3);
  std::smatch name;
  EXPECT_TRUE(std::regex_match(lines[0], name, std::regex(R"((tier\d+-\d+-\d+)\.txt)"))) << run.out;
  EXPECT_EQ(lines[1], name[1].str() + ".html");
  EXPECT_EQ(lines[2], name[1].str() + ".csv");
  return lines;
}

// The lines a run printed after the names.
std::vector<std::string> summaryOf(const RunResult& run) {
  std::vector<std::string> lines = linesOf(run.out);
  return lines.size() > 3 ? std::vector<std::string>(lines.begin() + 3, lines.end())
                          : std::vector<std::string>();
}

}  // namespace

TEST(TierRun, EveryTierAndItsNearMissesInTheListThePageTheTableAndTheConsole) {
  for (const char* word : {"-t", "--tiers"}) {
    SCOPED_TRACE(word);
    ScratchDir dir;
    dir.prepare();
    dir.write("who.txt", thread());
    RunResult run = dir.runInUtf8Console({"who.txt", word});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> names = tierNames(run);
    EXPECT_EQ(summaryOf(run), SUMMARY);

    EXPECT_EQ(utf8(dir.read(names[0])), expectedList());

    // The table: Shift-JIS as the thread, no byte-order mark, RFC 4180 with CR LF.
    std::string table = dir.readBytes(names[2]);
    EXPECT_NE(table.compare(0, 3, "\xEF\xBB\xBF"), 0);
    CsvTable csv = readCsv(utf8(table));
    ASSERT_TRUE(csv.wellFormed) << csv.fault;
    ASSERT_FALSE(csv.records.empty());
    EXPECT_EQ(csv.records[0], (std::vector<std::string>{"等級", "レス番号", "名前", "ID", "日時",
                                                        "数字", "本数字一致", "ボーナス数字一致"}));
    EXPECT_EQ(std::vector<std::vector<std::string>>(csv.records.begin() + 1, csv.records.end()),
              expectedRecords());

    // The page: every pick of the table drawn, its winning and bonus numbers filled as the
    // table counts them, each tier counted as the table has rows of it.
    TierPageReading page = readTierPage(dir.readBytes(names[1]));
    ASSERT_TRUE(page.wellFormed) << page.fault;
    std::vector<std::vector<std::string>> records = expectedRecords();
    int rows[6] = {};
    for (const auto& record : records) ++rows[record[0][0] - '1'];
    for (int tier = 1; tier <= 6; ++tier) {
      EXPECT_EQ(page.tableCounts[tier - 1], std::to_string(rows[tier - 1]) + "件");
    }
    ASSERT_EQ(page.picks.size(), records.size());
    size_t shown = 0;
    for (int tier = 1; tier <= 6; ++tier) {
      for (const auto& record : records) {
        if (record[0][0] - '0' != tier) continue;
        SCOPED_TRACE(record[5]);
        const TierPagePick& pick = page.picks[shown++];
        EXPECT_EQ(pick.tier, tier);
        std::string numbers;
        int winning = 0, bonus = 0;
        for (const TierPageBall& ball : pick.balls) {
          numbers += (numbers.empty() ? "" : " ") + ball.text;
          winning += ball.match == "winning" && ball.fill == TierPage::WINNING_FILL.css();
          bonus += ball.match == "bonus" && ball.fill == TierPage::BONUS_FILL.css();
        }
        EXPECT_EQ(numbers, record[5]);
        EXPECT_EQ(std::to_string(winning), record[6]);
        EXPECT_EQ(std::to_string(bonus), record[7]);
      }
    }
  }
}

TEST(TierRun, AThreadPastedTwiceCountsEveryPostOnce) {
  ScratchDir once, twice;
  once.prepare();
  twice.prepare();
  const std::string title = sjis("ロト7 予想スレ 第589回\n");
  once.write("who.txt", DRAW + "\n" + title + sjis(POSTS));
  // The second copy's title ends the first copy's last post, as a paste gives it.
  twice.write("who.txt", DRAW + "\n" + title + sjis(POSTS) + title + sjis(POSTS));
  RunResult one = once.run({"who.txt", "-t"});
  RunResult two = twice.run({"who.txt", "-t"});
  EXPECT_EQ(one.err, "");
  EXPECT_EQ(two.err,
            "tavu: 5 posts repeat earlier ones (the same header and winning picks, as in a thread "
            "pasted twice) and were set aside: each pick counts once\n");
  EXPECT_EQ(summaryOf(two), summaryOf(one));
  EXPECT_EQ(twice.read(tierNames(two)[0]), once.read(tierNames(one)[0]));
  EXPECT_EQ(twice.readBytes(tierNames(two)[2]), once.readBytes(tierNames(one)[2]));
}

TEST(TierRun, AUtf8ThreadGivesTheTiersOfItsShiftJisTwin) {
  ScratchDir sjisDir, utf8Dir;
  sjisDir.prepare();
  utf8Dir.prepare();
  sjisDir.write("who.txt", thread());
  utf8Dir.write("who.txt", utf8(thread()));
  // A console that does not take UTF-8 gets the Shift-JIS bytes.
  RunResult s = sjisDir.shell("LC_ALL=C tavu who.txt -t");
  RunResult u = utf8Dir.runInUtf8Console({"who.txt", "-t"});
  EXPECT_EQ(u.exitCode, 0);
  std::vector<std::string> sjisNames = tierNames(s), utf8Names = tierNames(u);
  std::vector<std::string> sjisSummary;
  for (const std::string& line : SUMMARY) sjisSummary.push_back(sjis(line));
  EXPECT_EQ(summaryOf(s), sjisSummary);
  // The console says the same in UTF-8; the list is the Shift-JIS list in UTF-8, the table too,
  // after a byte-order mark; the page is the same page.
  EXPECT_EQ(summaryOf(u), SUMMARY);
  EXPECT_EQ(utf8Dir.read(utf8Names[0]), utf8(sjisDir.read(sjisNames[0])));
  EXPECT_EQ(utf8Dir.readBytes(utf8Names[2]),
            "\xEF\xBB\xBF" + utf8(sjisDir.readBytes(sjisNames[2])));
  EXPECT_EQ(utf8Dir.readBytes(utf8Names[1]), sjisDir.readBytes(sjisNames[1]));
}

TEST(TierRun, TheFilesAreCleanedUpByTheNextRunAndKeptWithNoRemoving) {
  ScratchDir dir;
  dir.prepare();
  // No input word: the stages write over who.txt, and the tier files are named all the same.
  dir.write("who.txt", thread());
  std::vector<std::string> first = tierNames(dir.run({"-t"}));
  std::string listed = dir.read("remove_e.txt");
  for (const std::string& name : first) {
    EXPECT_TRUE(dir.exists(name)) << name;
    EXPECT_NE(listed.find(name + "\n"), std::string::npos) << name;
  }
  dir.write("who.txt", thread());
  std::vector<std::string> kept = tierNames(dir.run({"who.txt", "-t", "-r-"}));
  for (const std::string& name : first) EXPECT_TRUE(dir.exists(name)) << name;
  dir.run({"who.txt", "-t"});
  for (const std::string& name : first) EXPECT_FALSE(dir.exists(name)) << name;
  for (const std::string& name : kept) EXPECT_FALSE(dir.exists(name)) << name;
}
