// Threads in UTF-8, as a browser copies them: read as they are, every file of the run written
// in UTF-8, every character given back as it was; and the other files judged each on its own.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

std::string sample(const char* name) {
  ScratchDir reading;
  reading.shell(std::string("cp ") + TAVU_SOURCE_DIR + "/sample/" + name + " copy");
  return reading.readBytes("copy");
}

// The files a run wrote, by what their names hold but the clock: the prefix and the serial
// number ("who13", "see4", "tier5"), and the extension.
std::map<std::string, std::string> writtenFiles(const ScratchDir& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : dir.list()) {
    size_t dash = name.find('-');
    size_t dot = name.rfind('.');
    size_t digit = name.find_first_of("0123456789");
    bool numbered = dash != std::string::npos && dot != std::string::npos &&
                    digit != std::string::npos && digit > 0 && digit < dash;
    // The pages are written as their bytes; the others are text files of the system.
    bool page = name.compare(dot, std::string::npos, ".html") == 0;
    if (numbered) {
      files[name.substr(0, dash) + name.substr(dot)] = page ? dir.readBytes(name) : dir.read(name);
    }
  }
  return files;
}

}  // namespace

TEST(Utf8Threads, EveryModeWritesTheUtf8FormOfTheShiftJisFiles) {
  const std::string shiftJis = sample("who.txt");
  const std::string utf8Twin = sample("who.utf8.txt");
  ASSERT_EQ(utf8(shiftJis), utf8Twin);
  static const std::vector<std::vector<std::string>> modes = {
      {}, {"-a"}, {"-c6b"}, {"-3"}, {"-m", "-be17"}, {"-q"}, {"-t"}};
  for (const std::vector<std::string>& words : modes) {
    SCOPED_TRACE(words.empty() ? "the default chain" : words[0]);
    ScratchDir sjisDir, utf8Dir;
    sjisDir.prepare();
    utf8Dir.prepare();
    sjisDir.write("who.txt", shiftJis);
    utf8Dir.write("who.txt", utf8Twin);
    std::vector<std::string> run = {"who.txt", "-r-"};
    run.insert(run.end(), words.begin(), words.end());
    RunResult s = sjisDir.run(run);
    RunResult u = utf8Dir.run(run);
    EXPECT_EQ(u.exitCode, 0);
    EXPECT_EQ(u.err, s.err);
    std::map<std::string, std::string> sjisFiles = writtenFiles(sjisDir);
    std::map<std::string, std::string> utf8Files = writtenFiles(utf8Dir);
    ASSERT_FALSE(sjisFiles.empty());
    ASSERT_EQ(utf8Files.size(), sjisFiles.size());
    for (const auto& file : sjisFiles) {
      SCOPED_TRACE(file.first);
      ASSERT_EQ(utf8Files.count(file.first), 1u);
      std::string expected = file.first.find(".html") != std::string::npos ? file.second
                             : file.first.find(".csv") != std::string::npos
                                 ? "\xEF\xBB\xBF" + utf8(file.second)  // a UTF-8 table says so
                                 : utf8(file.second);
      EXPECT_TRUE(utf8Files[file.first] == expected);
    }
  }
}

TEST(Utf8Threads, EveryCharacterComesBackAsItWas) {
  // A byte-order mark, CRLF line ends, characters CP932 does not have (an emoji, a heart, the
  // wave dash U+301C that CP932 folds onto another), and a character of the user-defined area
  // the text itself uses, in a name, a comment and an excluded post.
  const std::string odd = "\xF0\x9F\x98\x80\xE2\x99\xA1\xE3\x80\x9C\xEE\x80\x80";  // 😀♡〜
  const std::string header1 = "1 ：" + odd + "さん ：2024/08/30(金) 18:02:11.45 ID:Qw3eRt5y";
  const std::string header2 = "2 ：名無しさん ：2024/08/30(金) 18:05:11.45 ID:Zx8cVb2n";
  const std::string thread = "05 11 17 23 28 31 36 02 19 -C -589\r\n" + header1 + "\r\n" +
                             "05 11 17 23 01 02 03 " + odd + "\r\n" + header2 + "\r\n" + "ぬるぽ " +
                             odd + "\r\n";
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", "\xEF\xBB\xBF" + thread);
  RunResult edited = dir.run({"who.txt", "-q"});
  EXPECT_EQ(edited.err, "");
  // The exclusion stage's output: the thread without the post that holds "ぬるぽ", byte for
  // byte but for the line ends and the byte-order mark, which a stage's file does not repeat.
  EXPECT_EQ(dir.read(named(edited, "-e: ")), "05 11 17 23 28 31 36 02 19 -C -589\n\n" + header1 +
                                                 "\n" + "05 11 17 23 01 02 03 " + odd + "\n\n");
  RunResult found = dir.run({"who.txt"});
  EXPECT_EQ(found.err, "");
  EXPECT_EQ(dir.read(linesOf(found.out).back()),
            ">>\n\n>>1　05 11 17 23 01 02 03 　" + odd + "さん ID:Qw3eRt5y");
}

TEST(Utf8Threads, TheListsAreJudgedEachOnItsOwn) {
  const std::string thread =
      "05 11 17 23 28 31 36 02 19 \n"
      "1 ：名無し ：2024/08/30(金) 18:02:11.45 ID:Qw3eRt5y\n"
      "05 11 17 23 01 02 03 がんばる\n"
      "2 ：名無し ：2024/08/30(金) 18:05:11.45 ID:Zx8cVb2n\n"
      "05 11 17 23 01 02 04 ぬるぽ\n";
  for (bool threadInUtf8 : {true, false}) {
    SCOPED_TRACE(threadInUtf8 ? "a UTF-8 thread, a Shift-JIS list" : "the other way round");
    ScratchDir dir;
    dir.prepare();
    dir.write("who.txt", threadInUtf8 ? thread : sjis(thread));
    dir.write("exclude.txt", threadInUtf8 ? sjis("ぬるぽ\n") : std::string("ぬるぽ\n"));
    RunResult run = dir.run({"who.txt"});
    std::string result = dir.read(linesOf(run.out).back());
    if (!threadInUtf8) result = utf8(result);
    EXPECT_NE(result.find("05 11 17 23 01 02 03"), std::string::npos) << result;
    EXPECT_EQ(result.find("05 11 17 23 01 02 04"), std::string::npos) << result;
  }
}

TEST(Utf8Threads, AFileWithOneInvalidSequenceIsReadAsShiftJis) {
  // UTF-8 text but for one byte: judged Shift-JIS, read and written as its bytes stand.
  const std::string thread =
      "05 11 17 23 28 31 36 02 19 \n"
      "1 ：名無し ：2024/08/30(金) 18:02:11.45 ID:Qw3eRt5y\n"
      "05 11 17 23 01 02 03 \xFF\n";
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", thread);
  RunResult run = dir.run({"who.txt", "-q"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(dir.read(named(run, "-e: ")),
            "05 11 17 23 28 31 36 02 19 \n\n" + thread.substr(thread.find('\n') + 1));
}

TEST(Utf8Threads, TheConsoleSpeaksUtf8WhereTheLocaleDoes) {
  // A labelled line that cannot be expanded is shown on the console: in UTF-8 where the
  // locale's character set is UTF-8 (on Windows: where the console's code page is 65001), as
  // the thread's Shift-JIS bytes otherwise.
  const std::string line = "予想 01 02 03 04 05 06 07 8to7";
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", sjis("05 11 17 23 28 31 36 02 19 \n" + line + "\n"));
  const std::string notice = "tavu: before the first post, the line \"";
  RunResult inUtf8 = dir.runInUtf8Console({"who.txt", "-q"});
  EXPECT_EQ(inUtf8.err.find(notice + line + "\""), 0u) << inUtf8.err;
  RunResult plain = dir.shell("LC_ALL=C tavu who.txt -q");
  EXPECT_EQ(plain.err.find(notice + sjis(line) + "\""), 0u) << plain.err;
  // On Linux: a locale named but not made on the machine is judged by its name.
  if (windowsProgram()) return;
  RunResult named = dir.shell("LC_ALL=xx_TAVU.UTF-8 tavu who.txt -q");
  EXPECT_EQ(named.err.find(notice + line + "\""), 0u) << named.err;
  // The "C" locale says nothing of the terminal: the console speaks as the thread does.
  ScratchDir utf8Dir;
  utf8Dir.prepare();
  utf8Dir.write("who.txt", "05 11 17 23 28 31 36 02 19 \n" + line + "\n");
  RunResult utf8Thread = utf8Dir.shell("LC_ALL=C tavu who.txt -q");
  EXPECT_EQ(utf8Thread.err.find(notice + line + "\""), 0u) << utf8Thread.err;
}

TEST(Utf8Threads, CharactersBeyondTheFreeCodesBecomeGetaAndAreCounted) {
  // 1,882 distinct characters CP932 does not have, two more than its user-defined area holds.
  std::string odd;
  for (char32_t c = 0x20000; c < 0x20000 + 1882; ++c) {
    odd += static_cast<char>(0xF0 | (c >> 18));
    odd += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    odd += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    odd += static_cast<char>(0x80 | (c & 0x3F));
  }
  ScratchDir dir;
  dir.prepare();
  // The replacement rows and the separators work on bytes: when every code is handed out,
  // some have a second byte one of them meets ("|" among them), and a character's code cut in
  // two would count as one more character CP932 lacks.
  dir.write("drafo.csv", "");
  dir.write("separate.txt", "");
  dir.write("who.txt", "05 11 17 23 28 31 36 02 19 \n" + odd + "\n");
  RunResult run = dir.runInUtf8Console({"who.txt", "-q"});
  EXPECT_EQ(run.err,
            "tavu: 2 characters that Shift-JIS lacks were written as 〓: no code of their own "
            "was left for them\n");
  std::string excluded = dir.read(named(run, "-e: "));
  EXPECT_EQ(excluded, "05 11 17 23 28 31 36 02 19 \n\n" + odd.substr(0, odd.size() - 8) + "〓〓\n");
}

TEST(Utf8Threads, AThreadShiftJisOnlyPastItsFirstQuarterMegabyteIsReadAsShiftJis) {
  // Judged UTF-8 from its first piece, the thread proves to be Shift-JIS at its last post: the
  // run goes again, and writes what a run that judged it Shift-JIS from its first bytes (the
  // other thread, with a Shift-JIS comment in its first post) writes, with the same serial numbers
  // and no error; the last post's name comes out as its Shift-JIS bytes. With an emoji in the
  // first post, the first code handed out judges the rest of the thread before the reading
  // gets there.
  std::string posts;
  for (int post = 1; posts.size() < 300000; ++post) {
    std::string number = std::to_string(post);
    posts += number + " ：名無しさん ：2024/08/30(金) 18:02:11.45 ID:Qw3eRt5y\n" +
             (post % 50 == 0 ? "05 11 17 23 01 02 03\n" : "01 02 03 04 06 07 08\n") + "がんばる " +
             number + "\n";
  }
  const std::string lastPost =
      sjis("9999 ：ぬるぽ ：2024/08/30(金) 18:09:11.45 ID:Zx8cVb2n\n05 11 17 23 01 02 03\n");
  const std::string draw = "05 11 17 23 28 31 36 02 19 \n";
  for (bool emoji : {false, true}) {
    SCOPED_TRACE(emoji ? "an emoji in the first post" : "no emoji");
    std::string start = emoji ? "\xF0\x9F\x98\x80\n" : "";
    std::string late = draw + start + posts + lastPost;
    size_t firstHeaderEnd = posts.find('\n') + 1;
    std::string early = draw + start + posts.substr(0, firstHeaderEnd) + sjis("がんばる") + "\n" +
                        posts.substr(firstHeaderEnd) + lastPost;
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{"who.txt", "-p-", "-r-"}, {"who.txt", "-r-"}}) {
      SCOPED_TRACE(words.size() == 3 ? "the finding stage" : "the default chain");
      ScratchDir lateDir, earlyDir;
      lateDir.prepare();
      earlyDir.prepare();
      lateDir.write("who.txt", late);
      earlyDir.write("who.txt", early);
      RunResult lateRun = lateDir.run(words);
      RunResult earlyRun = earlyDir.run(words);
      EXPECT_EQ(lateRun.exitCode, 0);
      EXPECT_EQ(lateRun.err, earlyRun.err);
      EXPECT_FALSE(lateDir.exists("error.txt"));
      std::vector<std::string> lateNames = linesOf(lateRun.out);
      std::vector<std::string> earlyNames = linesOf(earlyRun.out);
      ASSERT_FALSE(lateNames.empty());
      ASSERT_EQ(lateNames.size(), earlyNames.size());
      // The same serial numbers: the names differ at most in the clock.
      for (size_t i = 0; i < lateNames.size(); ++i) {
        EXPECT_EQ(lateNames[i].substr(0, lateNames[i].find('-')),
                  earlyNames[i].substr(0, earlyNames[i].find('-')));
      }
      std::string list = lateDir.readBytes(lateNames.back());
      EXPECT_TRUE(list == earlyDir.readBytes(earlyNames.back()));
      EXPECT_NE(list.find(sjis("ぬるぽ")), std::string::npos) << list.substr(list.size() - 200);
    }
  }
}
