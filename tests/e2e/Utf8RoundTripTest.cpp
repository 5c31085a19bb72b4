// A UTF-8 thread takes the round trip through iconv that the README shows.
#include <gtest/gtest.h>

#include "RunTavu.h"

TEST(Utf8RoundTrip, TheReadmeCommandsFindTheWinners) {
  ScratchDir dir;
  dir.prepare();
  dir.shell(std::string("cp ") + TAVU_SOURCE_DIR + "/tests/fixtures/roundtrip.utf8.txt thread.txt");
  RunResult run = dir.shell(
      "iconv -f UTF-8 -t CP932 thread.txt > who.txt && "
      "tavu who.txt > names && "
      "iconv -f CP932 -t UTF-8 \"$(tail -n 1 names)\"");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The result file, as iconv converted it: its line ends are the program's.
  EXPECT_EQ(run.out, withLineEnds(">>\n"
                                  "\n>>1　05 11 17 23 01 02 03 　名無しさん ID:Qw3eRt5y"
                                  "\n>>3　05 11 17 23 29 32 37 　当選祈願 ID:Lk9jHg7f",
                                  dir.lineEnd()));
}
