// Large and strange threads: a thread of a gigabyte, one line of a hundred megabytes, ten
// million empty lines, NUL bytes, lead bytes at line ends, lines of only blanks or digits.
// Each run must end normally with the winners the rules give. The full sizes run when the
// build sets TAVU_LARGE_INPUTS; other builds run the same tests on smaller sizes.
#include <gtest/gtest.h>

#include <fstream>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

#ifdef TAVU_LARGE_INPUTS
constexpr size_t SCALE = 1;
#else
constexpr size_t SCALE = 64;
#endif

const std::string DRAW = "03 07 12 19 25 31 36 05 22 ";
const std::string WINNER = "03 07 12 19 01 02 04";  // four winning numbers
const std::string LOSER = "01 02 04 06 08 09 10";   // none

std::string header(int number) {
  return sjis(std::to_string(number) + " ：名無し ：2013/05/08(水) 12:34:56.78 ID:abcdefgh");
}
std::string nameId() { return sjis("　名無し ID:abcdefgh"); }
std::string anchor(int number) { return sjis("\n>>" + std::to_string(number) + "　"); }
// The one-line entry of a post whose only winner is WINNER.
std::string entry(int number) { return anchor(number) + WINNER + " " + nameId(); }

// Appends `text` to the file `count` times, a megabyte at a time.
void appendRepeated(const ScratchDir& dir, const std::string& name, const std::string& text,
                    size_t count) {
  std::ofstream out(dir.at(name), std::ios::binary | std::ios::app);
  size_t perChunk = std::max<size_t>(1, (1 << 20) / text.size());
  std::string chunk;
  for (size_t i = 0; i < perChunk; ++i) chunk += text;
  for (size_t done = 0; done < count; done += perChunk) {
    if (count - done < perChunk) chunk.resize((count - done) * text.size());
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
  if (!out) ADD_FAILURE() << "cannot write " << name;
}

void append(const ScratchDir& dir, const std::string& name, const std::string& text) {
  appendRepeated(dir, name, text, 1);
}

// Runs the default chain over who.txt with every stage writing over it, and returns the
// result it leaves there.
std::string findOverWhoTxt(const ScratchDir& dir) {
  RunResult run = dir.run({"who.txt", "-o"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.signalled);
  EXPECT_EQ(run.err, "");
  return dir.read("who.txt");
}

}  // namespace

// Winners at the start, in the middle and at the end of a gigabyte of losing picks.
TEST(LargeInput, GigabyteThread) {
  ScratchDir dir;
  dir.prepare();
  const size_t fillers = (size_t(1) << 30) / (LOSER.size() + 1) / SCALE / 2;
  dir.write("who.txt", DRAW + "\n" + header(1) + "\n" + WINNER + "\n");
  appendRepeated(dir, "who.txt", LOSER + "\n", fillers);
  append(dir, "who.txt", header(2) + "\n" + WINNER + "\n");
  appendRepeated(dir, "who.txt", LOSER + "\n", fillers);
  append(dir, "who.txt", header(3) + "\n" + WINNER + "\n");
  EXPECT_EQ(findOverWhoTxt(dir), ">>\n" + entry(1) + entry(2) + entry(3));
}

// A hundred megabytes of picks on one line: cut into one pick per line, every pick a winner.
TEST(LargeInput, HundredMegabyteLine) {
  ScratchDir dir;
  dir.prepare();
  const std::string pick = WINNER + " ";
  const size_t picks = (size_t(100) << 20) / pick.size() / SCALE;
  dir.write("who.txt", DRAW + "\n" + header(1) + "\n");
  appendRepeated(dir, "who.txt", pick, picks);
  append(dir, "who.txt", "\n" + header(2) + "\n" + WINNER + "\n");
  std::string block;
  block.reserve(picks * (pick.size() + 1));
  for (size_t i = 0; i < picks; ++i) block += pick + "\n";
  EXPECT_EQ(findOverWhoTxt(dir), ">>\n\n>>" + header(1) + "\n" + block + entry(2));
}

TEST(LargeInput, TenMillionEmptyLines) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", DRAW + "\n" + header(1) + "\n");
  appendRepeated(dir, "who.txt", "\n", 10000000 / SCALE);
  append(dir, "who.txt", WINNER + "\n" + header(2) + "\n");
  appendRepeated(dir, "who.txt", "\r\n", 10000000 / SCALE);
  append(dir, "who.txt", WINNER + "\n");
  EXPECT_EQ(findOverWhoTxt(dir), ">>\n" + entry(1) + entry(2));
}

// Strange bytes among the lines: the picks are still found from their digit runs, and
// nothing else is taken for a pick or a header.
TEST(LargeInput, StrangeBytes) {
  const std::string nul(1, '\0');
  static const struct {
    const char* what;
    std::string body;    // the lines of post 1
    std::string winner;  // the pick the result lists for it
  } cases[] = {
      {"NUL bytes",
       nul + "\n" + "03" + nul + "07" + nul + "12" + nul + "19" + nul + "01" + nul + "02" + nul +
           "04\n" + "a" + nul + nul + "b\n",
       "03 07 12 19 01 02 04 "},
      {"lead bytes at line ends", WINNER + "\x81\n\x82\n" + "abc\x81\r\n" + "\x9f\x81\n",
       "03 07 12 19 01 02 04 "},
      {"only blanks",
       " \n" + std::string(30, ' ') + "\n" + std::string(3000, ' ') + "\n" + WINNER + "\n",
       "03 07 12 19 01 02 04 "},
      // A number counts only as a whole run of digits: a line of digits alone holds none.
      {"only digits",
       "0\n1234\n" + std::string(30, '9') + "\n" + std::string(3000, '1') + "\n" +
           "03071219010204050607\n" + WINNER + "\n",
       "03 07 12 19 01 02 04 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.prepare();
    dir.write("who.txt",
              DRAW + "\n" + header(1) + "\n" + c.body + header(2) + "\n" + WINNER + "\n");
    EXPECT_EQ(findOverWhoTxt(dir), ">>\n" + anchor(1) + c.winner + nameId() + entry(2));
  }
}

// Found while fuzzing the conversion: replacement rows that feed each other made a line grow
// until the memory ran out and the run died.
TEST(LargeInput, SelfFeedingReplacementRowsAreReportedNotACrash) {
  ScratchDir dir;
  dir.prepare();
  std::string doubling;
  for (int i = 0; i < 40; ++i) doubling += "a,AA,\nA,aa,\n";
  dir.write("drafo.csv", doubling);
  dir.write("who.txt", DRAW + "\n" + header(1) + "\na\n" + WINNER + "\n");
  RunResult run = dir.run({"who.txt"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.signalled);
  const std::string error =
      "replaceDraftWithFormal( drafo.csv ): the rows make the text grow without bound";
  EXPECT_EQ(errorLine(run), "tavu: " + error);
  EXPECT_EQ(dir.read("error.txt"), error + "\n");
}
