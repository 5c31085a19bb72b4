#include <gtest/gtest.h>

#include <cstdlib>
#ifdef _WIN32
#include <windows.h>
#endif

#include "Sjis.h"
#include "os/OSSpecific.h"

using Direction = os::CharacterConverter::Direction;

TEST(CharacterConverter, ConvertsBothWaysAndStopsWhereAFormIsMissing) {
  os::CharacterConverter toCp932(Direction::Utf8ToCp932);
  os::CharacterConverter toUtf8(Direction::Cp932ToUtf8);
  ASSERT_TRUE(toCp932.ready());
  ASSERT_TRUE(toUtf8.ready());
  std::string out = "kept:";
  size_t converted = 99;
  EXPECT_TRUE(toCp932.convert("当選 05", out, converted));
  EXPECT_EQ(out, "kept:" + sjis("当選 05"));
  EXPECT_EQ(converted, std::string("当選 05").size());

  static const struct {
    const char* name;
    Direction direction;
    std::string in;
    std::string out;
    size_t converted;
  } stops[] = {
      {"no CP932 form", Direction::Utf8ToCp932, "当選♡", sjis("当選"), 6},
      {"invalid UTF-8", Direction::Utf8ToCp932, "a\xFF", "a", 1},
      {"cut-off UTF-8", Direction::Utf8ToCp932, "a\xE3\x81", "a", 1},
      {"invalid CP932", Direction::Cp932ToUtf8, sjis("当") + "\x85\x40", "当", 2},
      {"a lead byte alone", Direction::Cp932ToUtf8, "ab\x82", "ab", 2},
      // Bytes the code page leaves undefined, and the characters Windows's own tables pass
      // them through as (U+0080; U+F8F0 for 0xA0), are no characters of it.
      {"an undefined byte", Direction::Cp932ToUtf8, "a\x80", "a", 1},
      {"U+0080", Direction::Utf8ToCp932, "a\xC2\x80", "a", 1},
      {"U+F8F0", Direction::Utf8ToCp932, "a\xEF\xA3\xB0", "a", 1},
  };
  for (const auto& s : stops) {
    SCOPED_TRACE(s.name);
    os::CharacterConverter converter(s.direction);
    out.clear();
    EXPECT_FALSE(converter.convert(s.in, out, converted));
    EXPECT_EQ(out, s.out);
    EXPECT_EQ(converted, s.converted);
    // Nothing is carried over to the next call.
    out.clear();
    EXPECT_TRUE(converter.convert("ok", out, converted));
    EXPECT_EQ(out, "ok");
  }
}

#ifdef _WIN32
TEST(ConsoleTakesUtf8, FollowsTheOutputCodePageOfTheConsole) {
  // Each answer is asked once in a process: the child processes of death tests ask afresh.
  // Output to a file or a pipe goes to no console, and takes the bytes as they are.
  EXPECT_EXIT(
      {
        FreeConsole();
        std::exit(os::consoleTakesUtf8() ? 0 : 1);
      },
      ::testing::ExitedWithCode(1), "");
  if (!AllocConsole()) GTEST_SKIP() << "no console can be made here (Wine without a display)";
  FreeConsole();
  for (UINT codePage : {65001u, 932u}) {
    EXPECT_EXIT(
        {
          FreeConsole();
          AllocConsole();
          SetConsoleOutputCP(codePage);
          std::exit(os::consoleTakesUtf8() ? 0 : 1);
        },
        ::testing::ExitedWithCode(codePage == 65001 ? 0 : 1), "");
  }
}
#else
TEST(ConsoleTakesUtf8, FollowsTheCharacterSetOfTheLocale) {
  // Each answer is asked once in a process: the child processes of death tests ask afresh.
  EXPECT_EXIT(
      {
        setenv("LC_ALL", "C.UTF-8", 1);
        std::exit(os::consoleTakesUtf8() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        setenv("LC_ALL", "C", 1);
        std::exit(os::consoleTakesUtf8() ? 0 : 1);
      },
      ::testing::ExitedWithCode(1), "");
}
#endif
