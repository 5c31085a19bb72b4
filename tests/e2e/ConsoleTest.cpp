// What the console tells the user when a run cannot do its work: the error text, why, and what
// to do; and a run whose standard output cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

const std::string DRAW = "03 07 12 19 25 31 36 05 22 ";

// Why a file that is not there cannot be read, in the system's words: those of the C library,
// or Windows's, in the user's language (English, as the tests run it).
std::string notFound() {
  return windowsProgram() ? "File not found." : "No such file or directory";
}

}  // namespace

TEST(Console, ErrorsSayWhyAndWhatToDo) {
  static const struct {
    const char* what;
    std::vector<std::string> words;
    // who.txt's text, a post after it unless it holds line breaks alone; nullptr: no who.txt
    const char* input;
    std::string err;
  } cases[] = {
      {"the thread's file missing",
       {"who.txt"},
       nullptr,
       "tavu: e21: ifstream in( who.txt )\n"
       "tavu: who.txt: " +
           notFound() +
           "\n"
           "tavu: paste the thread's text into who.txt, or name the file that holds it: tavu "
           "THREAD.txt\n"},
      {"an option word first",
       {"-c5", "who.txt"},
       "03 07 12 19 25 31 36 05 22 \n",
       "tavu: e21: ifstream in( -c5 )\n"
       "tavu: -c5: " +
           notFound() +
           "\n"
           "tavu: \"-c5\" was taken as the name of the thread's file, since the first word that is "
           "no option word names it; name the file first: tavu who.txt -c5\n"},
      {"an unknown word",
       {"who.txt", "--verbose"},
       "03 07 12 19 25 31 36 05 22 \n",
       "tavu: e24: ifstream in( --verbose )\n"
       "tavu: --verbose: " +
           notFound() +
           "\n"
           "tavu: \"--verbose\" is no option word, so it was taken as the name of the exclusion "
           "list; tavu --help lists the option words\n"},
      {"the draw without its last blank",
       {"who.txt"},
       "03 07 12 19 25 31 36 05 22\n",
       "tavu: e9: ADD THE DRAW TO LINE-1 OF WHO.TXT\n"
       "tavu: line 1 of who.txt lacks the blank after the last bonus number: every number, the "
       "last one too, is followed by one blank; write line 1 like this: " +
           DRAW + "\n"},
      {"a letter O for a zero",
       {"who.txt", "-p-"},
       "O3 07 12 19 25 31 36 05 22 \n",
       "tavu: e43(Line-1): draw field 1 holds \"O3 \" instead of a number from 01 to 37 and a "
       "blank\n"
       "tavu: line 1 of who.txt has a number of one digit: write every number with two digits (5 "
       "as 05); write line 1 like this: " +
           DRAW + "\n"},
      {"an empty thread",
       {"who.txt"},
       "",
       "tavu: e22(Line-1): in.getline(c, BUFFER_SIZE) \n"
       "tavu: who.txt is empty: paste the thread's text into it, with the draw on line 1, like "
       "this: 05 11 17 23 29 32 37 01 02 \n"},
      {"a thread of blank lines",
       {"who.txt"},
       "\n\n\n",
       "tavu: e16(Line-1): in.getline(c, BUFFER_SIZE) \n"
       "tavu: who.txt holds nothing but blank lines: paste the thread's text into it, with the "
       "draw on line 1, like this: 05 11 17 23 29 32 37 01 02 \n"},
      {"the marking run's input missing",
       {"thread.txt", "-m"},
       nullptr,
       "tavu: e6: ifstream in( thread.txt )\n"
       "tavu: thread.txt: " +
           notFound() +
           "\n"
           "tavu: paste the thread's text into thread.txt, or name the file that holds it: tavu "
           "THREAD.txt\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.prepare();
    if (c.input) {
      std::string text = c.input;
      bool breaks = text.find_first_not_of('\n') == std::string::npos;
      dir.write("who.txt", breaks ? text : text + "1 :N 2013/05/08 12:00 ID:a\n");
    }
    RunResult run = dir.run(c.words);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, c.err);
    // error.txt holds the error text alone.
    EXPECT_EQ(dir.read("error.txt"), linesOf(run.err)[0].substr(6) + "\n");
  }
}

TEST(Console, AThreadFileThatIsADirectorySaysSo) {
  ScratchDir dir;
  dir.prepare();
  ::mkdir(dir.at("who.txt").c_str(), 0755);
  RunResult run = dir.run({"who.txt"});
  EXPECT_EQ(run.err,
            "tavu: e21: ifstream in( who.txt )\n"
            "tavu: who.txt: Is a directory\n"
            "tavu: paste the thread's text into who.txt, or name the file that holds it: tavu "
            "THREAD.txt\n");
}

TEST(Console, StandardOutputThatCannotBeWrittenEndsTheRunWithTwo) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", DRAW + "\n");
  static const struct {
    const char* redirection;
    const char* reason;
  } cases[] = {
      {">/dev/full", "No space left on device"},
      {">&-", "Bad file descriptor"},  // no standard output at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirection);
    RunResult run = dir.shell(std::string("tavu who.txt ") + c.redirection);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, std::string("tavu: standard output could not be written (") + c.reason +
                           "): the names of the files written are not shown\n");
  }
  // The files were written all the same, and the next run goes on as ever.
  EXPECT_EQ(dir.run({"who.txt"}).exitCode, 0);
}

// The same errors for a user whose language is Japanese and for one whose language is not:
// error.txt holds the same text, and the console gives the program's own lines in Japanese.
TEST(Console, SpeaksTheUsersLanguage) {
  if (!windowsProgram() && japaneseLocales().empty()) {
    GTEST_SKIP() << "the locale ja_JP.UTF-8 cannot be made here (apt-get install locales)";
  }
  static const struct {
    const char* what;
    std::vector<std::string> words;
    const char* input;  // who.txt's text
    const char* english;
    const char* japanese;  // UTF-8
  } cases[] = {
      {"an empty thread",
       {"who.txt"},
       "",
       "tavu: e22(Line-1): in.getline(c, BUFFER_SIZE) \n"
       "tavu: who.txt is empty: paste the thread's text into it, with the draw on line 1, like "
       "this: 05 11 17 23 29 32 37 01 02 \n",
       "tavu: e22(Line-1): in.getline(c, BUFFER_SIZE) \n"
       "tavu: who.txt は空です。掲示板のスレッドの文章を貼り付け、1行目に当せん番号を次のように"
       "書いてください: 05 11 17 23 29 32 37 01 02 \n"},
      {"numbers of one digit",
       {"who.txt"},
       "3 7 12 19 25 31 36 5 22 \n1 :N 2013/05/08 12:00 ID:a\n",
       "tavu: e9: ADD THE DRAW TO LINE-1 OF WHO.TXT\n"
       "tavu: line 1 of who.txt has a number of one digit: write every number with two digits (5 "
       "as 05); write line 1 like this: 03 07 12 19 25 31 36 05 22 \n",
       "tavu: e9: ADD THE DRAW TO LINE-1 OF WHO.TXT\n"
       "tavu: who.txt の1行目に1桁の数字があります。数字はすべて2桁で書いてください（5は05）。"
       "1行目を次のように書き直してください: 03 07 12 19 25 31 36 05 22 \n"},
      {"a -z pair of no ball of the draw",
       {"who.txt", "-z40-7"},
       "03 07 12 19 25 31 36 05 22 -C -9\n",
       "tavu: -z: 40 is not one of the seven winning numbers of line 1; -z takes a winning number "
       "first, then the bonus number that takes its place (as in -z19-27)\n"
       "tavu: -z: 7 is not one of the two bonus numbers of line 1 (05 and 22); -z takes a "
       "winning number first, then the bonus number that takes its place (as in -z19-27)\n",
       "tavu: -z: 40 は1行目の本数字7個のどれでもありません。-z には、先に本数字、次にその代わ"
       "りになるボーナス数字を書きます（-z19-27 のように）\n"
       "tavu: -z: 7 は1行目のボーナス数字2個（05 と 22）のどちらでもありません。-z には、先に"
       "本数字、次にその代わりになるボーナス数字を書きます（-z19-27 のように）\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.prepare();
    dir.write("who.txt", c.input);
    RunResult english = dir.run(c.words);
    EXPECT_EQ(english.err, c.english);
    std::string errorText = dir.exists("error.txt") ? dir.read("error.txt") : "";
    // A Windows program gets the ANSI code page's bytes where no console takes UTF-8.
    RunResult japanese = dir.runInLanguage(c.words, "ja_JP.UTF-8");
    EXPECT_EQ(japanese.err, windowsProgram() ? sjis(c.japanese) : std::string(c.japanese));
    EXPECT_EQ(dir.exists("error.txt") ? dir.read("error.txt") : "", errorText);
    if (windowsProgram()) continue;
    // A Shift-JIS console gets Shift-JIS.
    RunResult shiftJis = dir.runInLanguage(c.words, "ja_JP.SJIS");
    EXPECT_EQ(shiftJis.err, sjis(c.japanese));
  }
}

// The first runs in a directory without the thread say, in the user's language, how to make it.
TEST(Console, TheFirstRunsSayHowToPasteTheThread) {
  if (!windowsProgram() && japaneseLocales().empty()) {
    GTEST_SKIP() << "the locale ja_JP.UTF-8 cannot be made here (apt-get install locales)";
  }
  ScratchDir dir;
  RunResult first = dir.runInLanguage({}, "ja_JP.UTF-8");
  EXPECT_EQ(first.exitCode, 1);
  std::string expected =
      "tavu: drafo.csv、exclude.txt、separate.txt を初期の内容で作りました。続けるには、もう一度 "
      "tavu を実行してください\n"
      "tavu: who.txt はまだありません。ブラウザーでスレッドの文章をコピーし、このフォルダーに "
      "who.txt という名前のテキストファイルを作って貼り付け、1行目に当せん番号を書いてから、もう一"
      "度 tavu を実行してください\n";
  EXPECT_EQ(first.err, windowsProgram() ? sjis(expected) : expected);
}
