// What a run does for the files of the user's: the pasted thread kept when who.txt is
// replaced, and runs in one directory taking turns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

const std::string DRAW = "03 07 12 19 25 31 36 05 22 ";

std::string thread() {
  return DRAW + "\n" + sjis("1 ：名無し ：2013/05/08(水) 12:34:56.78 ID:abcdefgh\n") +
         "03 07 12 19 01 02 04\n" + sjis("2 ：名無し ：2013/05/08(水) 12:35:56.78 ID:abcdefgh\n") +
         sjis("０３　０７　１２　１９　３３　３４　３５\n");
}

}  // namespace

TEST(UserFiles, APlainRunKeepsThePastedThreadAsWhoTxtBak) {
  ScratchDir dir;
  dir.prepare();
  const std::string pasted = thread();
  dir.write("who.txt", pasted);
  // No input word: every stage writes over who.txt; the text it held is kept once.
  RunResult plain = dir.run({});
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(dir.read("who.txt.bak"), pasted);
  EXPECT_NE(dir.read("who.txt"), pasted);
  EXPECT_EQ(dir.read("remove_e.txt").find("who.txt.bak"), std::string::npos);

  // The next run keeps what who.txt held before it: one generation.
  const std::string result = dir.read("who.txt");
  dir.run({});
  EXPECT_EQ(dir.read("who.txt.bak"), result);

  // A run that does not replace who.txt leaves the kept text alone, as the clean-up does.
  dir.write("who.txt", pasted);
  dir.run({"who.txt"});
  dir.run({"who.txt"});
  EXPECT_EQ(dir.read("who.txt.bak"), result);
  // "-o" writes over who.txt although an input file was named.
  dir.run({"who.txt", "-o"});
  EXPECT_EQ(dir.read("who.txt.bak"), pasted);
}

TEST(UserFiles, WhoTxtIsNotReplacedWhenItsTextCannotBeKept) {
  ScratchDir dir;
  dir.prepare();
  const std::string pasted = thread();
  dir.write("who.txt", pasted);
  ::mkdir(dir.at("who.txt.bak").c_str(), 0755);
  RunResult run = dir.run({});
  EXPECT_EQ(errorLine(run), "tavu: e23: ofstream saveFile( who.txt )");
  EXPECT_EQ(dir.read("who.txt"), pasted);
}

TEST(UserFiles, EightRunsStartedTogetherAllSucceed) {
  // A lone run's result, then eight runs of the same words started at once in one directory
  // ("-r-", so that no run takes away another's result).
  ScratchDir lone;
  lone.prepare();
  lone.write("who.txt", thread());
  RunResult alone = lone.run({"who.txt", "-r-"});
  const std::string expected = lone.read(linesOf(alone.out).back());

  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", thread());
  RunResult all = dir.shell(
      "for i in 1 2 3 4 5 6 7 8; do (tavu who.txt -r- >out$i 2>err$i; echo $? >code$i) & done; "
      "wait");
  ASSERT_EQ(all.exitCode, 0);
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    const std::string n = std::to_string(i);
    EXPECT_EQ(dir.readBytes("code" + n), "0\n");
    // A run that had to wait says so once; nothing else goes to standard error.
    std::string err = dir.readBytes("err" + n);
    EXPECT_TRUE(err.empty() ||
                err ==
                    "tavu: another tavu run is working in this directory; waiting for it to "
                    "end\n")
        << err;
    std::vector<std::string> names = linesOf(dir.readBytes("out" + n));
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(dir.read(names.back()), expected);
  }
  EXPECT_FALSE(dir.exists("error.txt"));
}
