// What a run does for the files of the user's: the pasted thread kept when who.txt is
// replaced, and runs in one directory taking turns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

const std::string DRAW = "03 07 12 19 25 31 36 05 22 ";

// A thread; with `posts` 3, a third post besides.
std::string thread(int posts = 2) {
  std::string text = DRAW + "\n" + sjis("1 ：名無し ：2013/05/08(水) 12:34:56.78 ID:abcdefgh\n") +
                     "03 07 12 19 01 02 04\n" +
                     sjis("2 ：名無し ：2013/05/08(水) 12:35:56.78 ID:abcdefgh\n") +
                     sjis("０３　０７　１２　１９　３３　３４　３５\n");
  if (posts == 3)
    text += sjis("3 ：名無し ：2013/05/08(水) 12:36:56.78 ID:b\n03 07 12 19 10 11 13\n");
  return text;
}

}  // namespace

TEST(UserFiles, ThePastedThreadIsNeverLost) {
  ScratchDir dir;
  dir.prepare();
  const std::string pasted = thread();
  dir.write("who.txt", pasted);
  // No input word: every stage writes over who.txt; the text the user gave is kept.
  RunResult plain = dir.run({});
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(dir.read("who.txt.bak"), pasted);
  const std::string result = dir.read("who.txt");
  EXPECT_NE(result, pasted);
  EXPECT_EQ(dir.read("remove_e.txt").find("who.txt.bak"), std::string::npos);

  // Run again, the result is no thread: the run fails, leaves who.txt as it found it, and keeps
  // the thread in who.txt.bak, since the program wrote what who.txt held.
  RunResult again = dir.run({});
  EXPECT_NE(errorLine(again), "");
  // The console says where the thread is, not how to mend the result's line 1.
  const std::string whereTheThreadIs =
      "tavu: who.txt holds the result of an earlier tavu run, not a thread; the thread you "
      "pasted is kept in who.txt.bak: copy who.txt.bak to who.txt and run tavu again";
  EXPECT_EQ(linesOf(again.err), (std::vector<std::string>{errorLine(again), whereTheThreadIs}));
  EXPECT_EQ(dir.read("who.txt"), result);
  EXPECT_EQ(dir.read("who.txt.bak"), pasted);
  dir.run({});
  EXPECT_EQ(dir.read("who.txt.bak"), pasted);

  // What the user changes in who.txt is the user's: the next run keeps it. The name proves
  // nothing, only what the file holds.
  const std::string edited = result + "note\n";
  dir.write("who.txt", edited);
  RunResult onEdited = dir.run({});
  EXPECT_EQ(onEdited.err.find("result of an earlier tavu run"), std::string::npos) << onEdited.err;
  EXPECT_EQ(dir.read("who.txt.bak"), edited);
  EXPECT_EQ(dir.read("who.txt"), edited);  // the run failed on it

  // A new thread pasted over the result.
  const std::string second = thread(3);
  dir.write("who.txt", second);
  EXPECT_EQ(dir.run({}).err, "");
  EXPECT_EQ(dir.read("who.txt.bak"), second);

  // A run that does not replace who.txt leaves the kept text alone, as the clean-up does.
  dir.write("in.txt", pasted);
  dir.run({"in.txt"});
  EXPECT_EQ(dir.read("who.txt.bak"), second);
  // "-o" writes over who.txt although an input file was named: over a result, the kept thread
  // stays; over a text the user gave, that text is kept.
  EXPECT_EQ(dir.run({"in.txt", "-o"}).err, "");
  EXPECT_EQ(dir.read("who.txt.bak"), second);
  dir.write("who.txt", pasted);
  EXPECT_EQ(dir.run({"in.txt", "-o"}).err, "");
  EXPECT_EQ(dir.read("who.txt.bak"), pasted);
  EXPECT_NE(dir.read("who.txt"), pasted);

  // A thread whose line 1 is wrong: the failing run keeps it in both.
  const std::string flawed = "5 11 17 23 29 32 37 1 2\n" + pasted.substr(pasted.find('\n') + 1);
  dir.write("who.txt", flawed);
  EXPECT_NE(errorLine(dir.run({})), "");
  EXPECT_EQ(dir.read("who.txt"), flawed);
  EXPECT_EQ(dir.read("who.txt.bak"), flawed);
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
