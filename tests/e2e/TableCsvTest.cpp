// CSV tables ("-a"): the two tables a run writes, the names it prints, the row limit from
// manage.txt and every error of the stage.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "CsvReader.h"
#include "RunTavu.h"
#include "Sjis.h"

namespace {

const char* const DRAW = "03 07 12 19 25 31 36 05 22 ";
const char* const MANAGE_ROWS_0 = "who.txt\nexclude.txt\n4\n1\n0\n1\n0\n1\n0\n0\n";
const char* const MANAGE_SIX_LINES = "who.txt\nexclude.txt\n4\n1\n0\n1\n";

// A thread of two posts with picks before the first header, in the order the rows come.
std::string thread() {
  return std::string(DRAW) + "\n" +
         sjis(
             "03 07 12 19 25 31 36 \n"
             "12 ：Alice ：2013/05/08(水) 12:34:56.78 ID:abcdefgh\n"
             "03 07 12 01 02 04 06 \n"
             "03 07 12 19 25 31 36\n"
             "345 ：Bob ：2013/05/09(木) 21:00:00.00 ID:zyxwvuts\n"
             "07 12 19 01 02 04 06 ALL QP\n"
             "01 02 04 06 08 09 10 \n"
             "03 07 12 19 01 02 04 \n");
}
const std::string ALICE_FIELDS = ",2013/05/08(Wed) 12:34:56.78,ID:abcdefgh,  12,Alice,\n";
const std::string BOB_FIELDS = ",ALL QP,2013/05/09(Thu) 21:00:00.00,ID:zyxwvuts, 345,Bob,\n";
const std::string ROW_1 = "3,03 07 12 01 02 04 06 ," + ALICE_FIELDS;
const std::string ROW_2 = "7,03 07 12 19 25 31 36 ," + ALICE_FIELDS;
const std::string ROW_3 = "3,07 12 19 01 02 04 06 " + BOB_FIELDS;
const std::string ROW_4 = "4,03 07 12 19 01 02 04 " + BOB_FIELDS;

// The names a run printed, checked to be two distinct fresh CSV names.
std::vector<std::string> tableNames(const RunResult& r) {
  std::vector<std::string> names = linesOf(r.out);
  EXPECT_EQ(names.size(), 2u) << r.out;
  names.resize(2);
  static const std::regex fresh("who[0-9]+-[0-9]+-[0-9]+\\.csv");
  for (const std::string& name : names) EXPECT_TRUE(std::regex_match(name, fresh)) << name;
  EXPECT_NE(names[0], names[1]);
  return names;
}

void expectNoError(const ScratchDir& dir, const RunResult& r) {
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(dir.exists("error.txt"));
}

}  // namespace

TEST(TableCsvRun, WritesTheRowsAndTheSortedTableAndPrintsBothNames) {
  // Either word asks for the tables, and they win over bonus matching.
  for (const char* word : {"-a", "--csv"}) {
    for (bool withBonus : {false, true}) {
      SCOPED_TRACE(std::string(word) + (withBonus ? " -c6b" : ""));
      ScratchDir dir;
      dir.prepare();
      dir.write("who.txt", thread());
      std::vector<std::string> words = {"who.txt", word, "-p-"};
      if (withBonus) words.push_back("-c6b");
      RunResult r = dir.run(words);
      expectNoError(dir, r);
      std::vector<std::string> names = tableNames(r);
      EXPECT_EQ(dir.read(names[0]), ROW_1 + ROW_2 + ROW_3 + ROW_4);
      EXPECT_EQ(dir.read(names[1]), ROW_2 + ROW_4 + ROW_3 + ROW_1);
      EXPECT_EQ(dir.read("who.txt"), thread());
    }
  }
}

TEST(TableCsvRun, RowLimitFromManageText) {
  static const struct {
    const char* manage;
    std::string second;
  } cases[] = {
      {MANAGE_ROWS_0, ""},
      // Fewer than seven lines: the chain's row limit is 1.
      {MANAGE_SIX_LINES, ROW_1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.manage);
    ScratchDir dir;
    dir.prepare();
    dir.write("manage.txt", c.manage);
    dir.write("who.txt", thread());
    RunResult r = dir.run({"who.txt", "-a", "-p-"});
    expectNoError(dir, r);
    std::vector<std::string> names = tableNames(r);
    EXPECT_EQ(dir.read(names[0]), ROW_1 + ROW_2 + ROW_3 + ROW_4);
    EXPECT_EQ(dir.read(names[1]), c.second);
  }
}

TEST(TableCsvRun, OverWhoTextTheSortedTableReplacesTheFirst) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", thread());
  RunResult r = dir.run({"who.txt", "--csv", "-p-", "-o"});
  expectNoError(dir, r);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(dir.read("who.txt"), ROW_2 + ROW_4 + ROW_3 + ROW_1);
}

TEST(TableCsvRun, ErrorsGoToErrorTextAndStandardError) {
  const std::string longLine1 = std::string(DRAW) + std::string(384 - 27, ' ');
  const struct {
    const char* input;  // the file the run names
    std::string text;
    std::string error;
  } cases[] = {
      {"absent.txt", "", "e22: ifstream in( absent.txt )"},
      {"who.txt", "", "e11(Line-1): in.getline(c, TO_BUFFER_SIZE) "},
      {"who.txt", longLine1 + "\n", "e11(Line-1): in.getline(c, TO_BUFFER_SIZE) "},
      {"who.txt", "03 07 12 19 25 31 36\n", "e10(Line-1): strlen(c) <= STANDARD_LINE_LENGTH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    ScratchDir dir;
    dir.prepare();
    dir.write("who.txt", c.text);
    RunResult r = dir.run({c.input, "-a", "-p-"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(errorLine(r), "tavu: " + c.error);
    EXPECT_EQ(dir.read("error.txt"), c.error + "\n");
    for (const std::string& name : dir.list()) {
      EXPECT_FALSE(name.rfind("who", 0) == 0 && name.find(".csv") != std::string::npos) << name;
    }
  }
}

TEST(TableCsvRun, AFirstTableThatCannotBeWrittenFailsTheStage) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", thread());
  chmod(dir.at("who.txt").c_str(), 0444);
  RunResult r = dir.run({"who.txt", "-a", "-p-", "-o"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(errorLine(r), "tavu: e7: who.txt )");
  EXPECT_EQ(dir.read("error.txt"), "e7: who.txt )\n");
  EXPECT_EQ(dir.read("who.txt"), thread());
}

TEST(TableCsvRun, ASecondTableThatCannotBeWrittenFailsTheStage) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", thread());
  // The serial number is 41, so the tables are named who42-M-S.csv and who43-M-S.csv; every
  // name the second could get, whatever the clock, is taken by a read-only file.
  dir.write("serial.txt", "41\n");
  for (int minute = 0; minute < 60; ++minute) {
    for (int second = 0; second <= 60; ++second) {
      std::string name = "who43-" + std::to_string(minute) + "-" + std::to_string(second) + ".csv";
      dir.write(name, "");
      chmod(dir.at(name).c_str(), 0444);
    }
  }
  RunResult r = dir.run({"who.txt", "-a", "-p-"});
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> names = linesOf(r.out);
  ASSERT_EQ(names.size(), 2u) << r.out;
  EXPECT_EQ(names[0].rfind("who42-", 0), 0u) << names[0];
  EXPECT_EQ(names[1].rfind("who43-", 0), 0u) << names[1];
  EXPECT_EQ(dir.read(names[0]), ROW_1 + ROW_2 + ROW_3 + ROW_4);
  EXPECT_EQ(dir.read(names[1]), "");
  std::string error = "e7: " + names[1] + " )";
  EXPECT_EQ(errorLine(r), "tavu: " + error);
  EXPECT_EQ(dir.read("error.txt"), error + "\n");
}

// The rows of one post are written as they are made: a post of many picks, whose rows are far
// larger than the memory the run may take, is tabled whole.
TEST(TableCsvRun, APostWhoseRowsOutgrowTheMemoryIsTabled) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  if (windowsProgram()) GTEST_SKIP() << NO_MEMORY_LIMIT_ON_WINDOWS;
  const size_t picks = 1000000;  // 22 MB of picks, 85 MB of rows
  ScratchDir dir;
  dir.prepare();
  std::string text =
      std::string(DRAW) + "\n" + sjis("12 ：Alice ：2013/05/08(水) 12:34:56.78 ID:abcdefgh\n");
  text.reserve(text.size() + picks * 22);
  for (size_t i = 0; i < picks; ++i) text += "03 07 12 01 02 04 06 \n";
  dir.write("who.txt", text);
  text = std::string();
  RunResult r = dir.run({"who.txt", "-a", "-p-"}, -1, 80L << 20);
  expectNoError(dir, r);
  std::vector<std::string> names = tableNames(r);
  struct stat status;
  ASSERT_EQ(stat(dir.at(names[0]).c_str(), &status), 0);
  EXPECT_EQ(static_cast<size_t>(status.st_size), picks * ROW_1.size());
  std::string sorted = dir.read(names[1]);
  EXPECT_EQ(sorted.size(), 5000 * ROW_1.size());  // the default row limit
  EXPECT_EQ(sorted.substr(0, ROW_1.size()), ROW_1);
}

TEST(TableCsvRun, AFieldHoldingACommaOrAQuoteIsQuotedAndReadsBackWhole) {
  ScratchDir dir;
  dir.prepare();
  // The third header is a rebuilt line, which gives no fields: it fills the header part.
  dir.write("who.txt", std::string(DRAW) + "\n" +
                           sjis("12 ：Smith, J \"Jo\" ：2013/05/08(水) 12:34:56.78 ID:ab,cd\n"
                                "03 07 12 01 02 04 06 \n"
                                "345 ：Bob ：2013/05/09(木) 21:00:00.00 ID:zyxwvuts\n"
                                "07 12 19 01 02 04 06 \n"
                                "12   ^ 2013/05/08(Wed) 12:34:56.78 ID:ab,cdefg 名無し\"さん\n"
                                "ALL QP\n"
                                "03 07 12 19 01 02 06 \n"));
  RunResult r = dir.run({"who.txt", "-a", "-p-"});
  expectNoError(dir, r);
  std::vector<std::string> names = tableNames(r);
  const std::string rebuilt = sjis(
      "4,03 07 12 19 01 02 06 ,\"ALL QP12   ^ 2013/05/08(Wed) 12:34:56.78 ID:ab,cdefg "
      "名無し\"\"さん\"\n");
  EXPECT_EQ(dir.read(names[0]),
            "3,03 07 12 01 02 04 06 ,,2013/05/08(Wed) 12:34:56.78,\"ID:ab,cd   \",  12,"
            "\"Smith, J \"\"Jo\"\"\",\n"
            "3,07 12 19 01 02 04 06 ,,2013/05/09(Thu) 21:00:00.00,ID:zyxwvuts, 345,Bob,\n" +
                rebuilt);
  std::vector<std::vector<std::string>> rows;
  for (const std::string& name : names) {
    CsvTable csv = readCsv(dir.readBytes(name), dir.lineEnd());
    ASSERT_TRUE(csv.wellFormed) << name << ": " << csv.fault;
    ASSERT_EQ(csv.records.size(), 3u) << name;
    for (const std::vector<std::string>& row : csv.records) {
      // Eight columns from a header's fields; three when a line fills the header part.
      EXPECT_EQ(row.size(), row[0] == "4" ? 3u : 8u) << name;
    }
    if (rows.empty()) rows = csv.records;
  }
  EXPECT_EQ(rows[0][4], "ID:ab,cd   ");
  EXPECT_EQ(rows[0][6], "Smith, J \"Jo\"");
  EXPECT_EQ(rows[2][2], sjis("ALL QP12   ^ 2013/05/08(Wed) 12:34:56.78 ID:ab,cdefg 名無し\"さん"));
}
