// Output names from the serial number, the minute and the second: numbers drawn from
// serial.txt, an unreadable file counting from zero, no name repeated by one object.
#include <gtest/gtest.h>

#include <regex>

#include "InScratchDir.h"
#include "files/TimeName.h"

namespace {
// Runs each test in a scratch directory, since serial.txt lives in the current directory.
class TimeNameTest : public InScratchDir {};

bool nameLike(const std::string& name, const std::string& pattern) {
  return std::regex_match(name, std::regex(pattern));
}
}  // namespace

TEST_F(TimeNameTest, FreshNamesDrawSerialNumbersFromTheFile) {
  EXPECT_TRUE(
      nameLike(TimeName("who", ".txt").temporaryName(true), R"(who1-\d{1,2}-\d{1,2}\.txt)"));
  EXPECT_EQ(dir.read("serial.txt"), "1\n");
  dir.write("serial.txt", "41\n");
  std::string prefix = "who";
  EXPECT_TRUE(
      nameLike(TimeName(prefix, ".txt").temporaryName(true), R"(who42-\d{1,2}-\d{1,2}\.txt)"));
  EXPECT_TRUE(
      nameLike(TimeName("cmb", ".txt").temporaryName(true), R"(cmb43-\d{1,2}-\d{1,2}\.txt)"));
  EXPECT_EQ(dir.read("serial.txt"), "43\n");
  EXPECT_TRUE(nameLike(TimeName("who", ".csv").temporaryName(false), R"(who\d{1,2}-\d{1,2}\.csv)"));
  EXPECT_EQ(dir.read("serial.txt"), "43\n");
}

TEST_F(TimeNameTest, UnreadableSerialFilesCountFromZero) {
  dir.write("serial.txt", "many\n");
  EXPECT_TRUE(nameLike(TimeName("who", ".txt").temporaryName(true), R"(who1-.*)"));
  dir.write("serial.txt", "");
  TimeName("who", ".txt");
  EXPECT_EQ(dir.read("serial.txt"), "0\n");
  dir.write("serial.txt", "2147483647\n");
  EXPECT_TRUE(nameLike(TimeName("who", ".txt").temporaryName(true), R"(who1-.*)"));
}

TEST_F(TimeNameTest, AnObjectNeverRepeatsItsLastName) {
  TimeName name("who", ".txt");
  std::string first = name.temporaryName(false);
  std::string second = name.temporaryName(false);
  EXPECT_NE(first, second);  // within the same second the second name draws a number
  EXPECT_EQ((OutputNaming{true, true}.outputName(".csv")), "who.txt");
}
