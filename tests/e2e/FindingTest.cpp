// The finding stages at the end of the chain: count matching and bonus matching, their result
// layout, the choice between them, and their failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

const std::string DRAW = "03 07 12 19 25 31 36 05 22 ";

// The default name and ID here are the ones nameId repeats, so a one-line entry matches the header
// of its post.
std::string header(int number, const std::string& name = "名無し") {
  return sjis(std::to_string(number) + " ：" + name + " ：2013/05/08(水) 12:34:56.78 ID:abcdefgh");
}
std::string nameId(const std::string& name = "名無し") {
  return sjis("　" + name + " ID:abcdefgh");
}
// Opens a one-line entry: a newline, ">>N", then a full-width blank before the pick.
std::string anchor(int number) { return sjis("\n>>" + std::to_string(number) + "　"); }

// Runs the finding stage alone on `thread` (written as who.txt) and returns the result file.
std::string findAlone(ScratchDir& dir, const std::string& thread, std::vector<std::string> words,
                      RunResult* run = nullptr) {
  dir.write("who.txt", thread);
  words.insert(words.begin(), {"who.txt", "-p-"});
  RunResult result = dir.run(words);
  if (run) *run = result;
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  std::smatch name;
  // The whole standard output must be one name such as who12-3-4.txt and a newline. Anything else
  // fails here and returns an empty string, so the caller's comparison fails too.
  if (!std::regex_match(result.out, name, std::regex(R"((who\d+-\d+-\d+\.txt)\n)"))) {
    ADD_FAILURE() << "no result name printed: " << result.out;
    return std::string();
  }
  return dir.read(name[1]);
}

}  // namespace

TEST(CountMatching, AOnePickPostInOneLineAndATwoPickPostAsABlock) {
  ScratchDir dir;
  dir.prepare();
  std::string thread = DRAW + "\n" + header(1) + "\n03 07 12 19 01 02 04\nALL QP\n" + header(2) +
                       "\n03 07 12 19 33 34 35\n07 12 19 25 01 02 04\n01 02 04 06 08 09 10\n";
  // Post 1 has one matching pick, so it takes the one-line form with its name. Post 2 has two, so
  // it becomes a block under ">>" and its header. Its third pick matches nothing and is left out.
  EXPECT_EQ(findAlone(dir, thread, {"-c4"}),
            ">>\n" + anchor(1) + "03 07 12 19 01 02 04  QP" + nameId() + "\n\n>>" + header(2) +
                "\n03 07 12 19 33 34 35 \n07 12 19 25 01 02 04 \n");
}

TEST(CountMatching, EntriesTakeTheOneLineOrTheBlockForm) {
  ScratchDir dir;
  dir.prepare();
  std::string thread = DRAW + "\n" +
                       "03 07 12 19 01 02 04 before any header\n" +  // listed in the opening part
                       header(1) + "\n03 07 12 19 25 02 04\n" +      // five: not listed with -c4
                       header(2) + "\n03,07,12,19,01,02,33\n" +      // one pick: one line
                       header(3) + "\n03 07 12 19 01 02 04\n03 07 12 19 01 02 05 ALL QP\n" +
                       header(4) + "\n03 07 12 19 01 02 04\n";
  // With no -c word the count is four, and post 1's pick of five matches is not listed, so a count
  // matches exactly. The picks found before any header follow the first ">>" line with no anchor.
  EXPECT_EQ(findAlone(dir, thread, {}),
            ">>\n03 07 12 19 01 02 04 \n" + anchor(2) + "03 07 12 19 01 02 33 " + nameId() +
                "\n\n>>" + header(3) + "\n03 07 12 19 01 02 04 \n03 07 12 19 01 02 05 " +
                sjis("　") + "ALL QP\n" + anchor(4) + "03 07 12 19 01 02 04 " + nameId());
  // Without splitting every listed post is a block.
  EXPECT_EQ(findAlone(dir, thread, {"-s-"}),
            ">>\n03 07 12 19 01 02 04 \n\n>>" + header(2) + "\n03 07 12 19 01 02 33 \n\n>>" +
                header(3) + "\n03 07 12 19 01 02 04 \n03 07 12 19 01 02 05 " + sjis("　") +
                "ALL QP\n\n>>" + header(4) + "\n03 07 12 19 01 02 04 \n");
}

TEST(CountMatching, LineLengthsAndLineEnds) {
  ScratchDir dir;
  dir.prepare();
  std::string longComment(3000, 'x');
  std::string thread =
      DRAW + "\r\n" + header(1) + "\r\n" + "03 07 12 19 1 2 4\r\n" +  // 17 bytes: not examined
      "03 07 12 19 01 02 04\r\n" +                                    // 20 bytes: examined
      longComment + " 03 07 12 19 " + longComment + "\r\n" +          // a long line is a line
      "short\r\n" + header(2) + "\r\n03 07 12 19 33 34 35\r\n";
  // CRLF line ends come out as plain newlines. The long line keeps only its digit runs, four
  // winning numbers, and is listed as "03 07 12 19 ". Two listed picks make post 1 a block.
  EXPECT_EQ(findAlone(dir, thread, {}), ">>\n\n>>" + header(1) +
                                            "\n03 07 12 19 01 02 04 \n03 07 12 19 \n" + anchor(2) +
                                            "03 07 12 19 33 34 35 " + nameId());
}

TEST(CountMatching, BallCountsOutsideOneToSevenBecomeFour) {
  ScratchDir dir;
  dir.prepare();
  std::string thread = DRAW + "\n" + header(1) + "\n03 07 12 19 01 02 04\n03 07 12 01 02 04 06\n";
  std::string four = ">>\n" + anchor(1) + "03 07 12 19 01 02 04 " + nameId();
  // -c9 and -c0 both give the result of a count of four, while -c3 lists only the pick with three
  // winners.
  EXPECT_EQ(findAlone(dir, thread, {"-c9"}), four);
  EXPECT_EQ(findAlone(dir, thread, {"-c0"}), four);
  EXPECT_EQ(findAlone(dir, thread, {"-c3"}),
            ">>\n" + anchor(1) + "03 07 12 01 02 04 06 " + nameId());
}

TEST(BonusMatching, NeedsTheCountAndABonusNumber) {
  ScratchDir dir;
  dir.prepare();
  std::string thread = DRAW + "\n" + header(1) + "\n" +
                       "03 07 12 19 25 31 01\n" +        // six, no bonus number
                       "03 07 12 19 25 31 05\n" +        // six and a bonus number, 20 bytes
                       "03 07 12 19 25 31 36 05 22\n" +  // seven: not six
                       header(2) + "\n03 07 12 19 25 31 05 22 both bonus numbers\n" + header(3) +
                       "\n03 07 12 22 01 02 04\n";  // three and a bonus number
  // Only picks with exactly six winning main numbers and at least one bonus number are listed. The
  // pick with seven is not, and neither is the pick of six with no bonus number.
  EXPECT_EQ(findAlone(dir, thread, {"-c6b"}), ">>\n" + anchor(1) + "03 07 12 19 25 31 05 " +
                                                  nameId() + anchor(2) +
                                                  "03 07 12 19 25 31 05 22 " + nameId());
  std::string three = ">>\n" + anchor(3) + "03 07 12 22 01 02 04 " + nameId();
  EXPECT_EQ(findAlone(dir, thread, {"-c3b"}), three);
  // "-b3" gives the same result as "-c3b".
  EXPECT_EQ(findAlone(dir, thread, {"-b3"}), three);
  EXPECT_EQ(findAlone(dir, thread, {"-c3b", "-c5"}), ">>\n");  // five balls, still with a bonus
}

TEST(FindingStages, FailuresGoToTheErrorFileAndTheExitCodeStaysZero) {
  ScratchDir dir;
  dir.prepare();
  static const struct {
    const char* name;
    const char* content;  // nullptr: no such file
    const char* extra;
    const char* error;
  } cases[] = {
      {"none.txt", nullptr, "-c4", "e25: ifstream in( none.txt )"},
      {"none.txt", nullptr, "-c6b", "e4: ifstream in( none.txt )"},
      {"empty.txt", "", "-c4", "e6(Line-1): in.getline(c, TO_BUFFER_SIZE) "},
      {"short.txt", "01 02 03 04 05 06 07\n", "-c4",
       "e5(Line-1): strlen(c) <= STANDARD_LINE_LENGTH"},
      {"short.txt", "01 02 03 04 05 06 07\n", "-b3",
       "e5(Line-1): strlen(c) <= STANDARD_LINE_LENGTH"},
  };
  // For each failure the exit code stays 0, nothing is printed, and error.txt holds exactly the
  // message and a newline. The same message goes to standard error after "tavu: ".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    if (c.content) dir.write(c.name, c.content);
    RunResult run = dir.run({c.name, "-p-", c.extra});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(dir.read("error.txt"), std::string(c.error) + "\n");
    EXPECT_EQ(errorLine(run), "tavu: " + std::string(c.error));
  }
  // The longest line 1 that is read: a draw and a remark after its "-".
  dir.write("long.txt", DRAW + "-" + std::string(383 - DRAW.size() - 1, '1') + "\n");
  EXPECT_EQ(dir.run({"long.txt", "-p-"}).err, "");
  EXPECT_FALSE(dir.exists("error.txt"));
  // One byte more, a 384-byte line, makes getline fail with the same e6 as an empty file.
  dir.write("long.txt", DRAW + "-" + std::string(384 - DRAW.size() - 1, '1') + "\n");
  dir.run({"long.txt", "-p-"});
  EXPECT_EQ(dir.read("error.txt"), "e6(Line-1): in.getline(c, TO_BUFFER_SIZE) \n");
}

TEST(FindingStages, OverwritingWhoTxtPrintsNoNameAndRefusesAReadOnlyTarget) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", DRAW + "\n03 07 12 19 01 02 04\n");
  RunResult run = dir.run({"-p-"});  // no input word: the result goes over who.txt
  EXPECT_EQ(run.out, "");
  // The result replaces the thread in who.txt, with each listed pick ending in a blank.
  EXPECT_EQ(dir.read("who.txt"), ">>\n03 07 12 19 01 02 04 \n");

  dir.write("who.txt", DRAW + "\n03 07 12 19 01 02 04\n");
  ::chmod(dir.at("who.txt").c_str(), 0444);
  dir.run({"who.txt", "-o", "-p-"});
  EXPECT_EQ(dir.read("error.txt"), "e3: ofstream saveFile( who.txt )\n");
  EXPECT_EQ(dir.read("who.txt"), DRAW + "\n03 07 12 19 01 02 04\n");
  dir.run({"who.txt", "-o", "-p-", "-c3b"});
  EXPECT_EQ(dir.read("error.txt"), "e14: ofstream saveFile( who.txt )\n");
}

TEST(FindingStages, QuitBeforeFindingWritesNoResult) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", DRAW + "\n03 07 12 19 01 02 04\n");
  // With -q the run stops before finding, so no serial.txt is created and nothing is printed.
  RunResult run = dir.run({"who.txt", "-q", "-p-"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(dir.exists("serial.txt"));
}

// A pick whose last number has one digit is given its two digits before it is examined: the
// four winning numbers of "11,17,23,29,3,4,6" are found through the whole chain.
TEST(CountMatching, APickEndingInASingleDigitIsFound) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", "01 07 11 17 23 29 36 05 22 \n" + header(1) + "\n11,17,23,29,3,4,6\n");
  // Without -p- every stage runs, and the last name printed is the final result.
  RunResult run = dir.run({"who.txt"});
  EXPECT_EQ(run.err, "");
  std::vector<std::string> names = linesOf(run.out);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(dir.read(names.back()), ">>\n" + anchor(1) + "11 17 23 29 03 04 06 " + nameId());
}
