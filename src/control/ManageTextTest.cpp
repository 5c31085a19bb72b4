// The settings file's helpers: a switch line, and the split of a path into drive, directory and
// base.
#include <gtest/gtest.h>

#include "control/ManageText.h"

TEST(ManageText, OnlyZeroTurnsASwitchOff) {
  EXPECT_FALSE(switchOf("0"));
  for (const char* line : {"1", "", "false", "no", "00", " 0", "0 "})
    EXPECT_TRUE(switchOf(line)) << line;
}

TEST(ManageText, DriveDirectoryBaseSplitsAtTheFirstSeparatorFound) {
  static const struct {
    const char* path;
    const char* drive;
    const char* directory;
    const char* base;
    const char* separator;
  } cases[] = {
      {"C:\\work\\loto", "C:\\", "work\\", "loto", "\\"},
      {"/home/u/loto", "/", "home/u/", "loto", "/"},
      {"/", "/", "", "", "/"},
      {"C:\\", "C:\\", "", "", "\\"},
      {"/a//b", "/", "a/", "/b", "/"},      // the byte after a separator is not examined
      {"/a/b\\c", "/", "a/", "b\\c", "/"},  // only the first separator kind counts
      {"loto", "", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    NAMES names = driveDirectoryBase(c.path);
    EXPECT_EQ(names.drive, c.drive);
    EXPECT_EQ(names.directory, c.directory);
    EXPECT_EQ(names.base, c.base);
    EXPECT_EQ(names.separator, c.separator);
    EXPECT_EQ(names.whole, std::string(*c.separator ? c.path : ""));
  }
}
