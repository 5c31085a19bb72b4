// Every error code written as the system writes its text, with the file it names and the detail
// of a draw field, and marked as reading, writing or about line 1 as its text says.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "thread/Failure.h"

namespace {

constexpr FileAccess NONE = FileAccess::NONE;
constexpr FileAccess READING = FileAccess::READING;
constexpr FileAccess WRITING = FileAccess::WRITING;
constexpr bool LINE_1 = true;
constexpr bool ELSEWHERE = false;

}  // namespace

TEST(Failure, EveryCodeHasTheSystemsText) {
  static const struct {
    ErrorCode code;
    const char* file;  // the failure's file, "" for none
    const char* text;
    FileAccess access;
    bool aboutLine1;
  } cases[] = {
      {ErrorCode::E1_COMBO_SAVE, "who5-7-5.txt", "e1: ofstream saveFile( who5-7-5.txt )", WRITING,
       ELSEWHERE},
      {ErrorCode::E2_NEWLINES_LIST, "separate.txt", "e2: ifstream in( separate.txt )", READING,
       ELSEWHERE},
      {ErrorCode::E3_MASK_SAVE, "who.txt", "e3: ofstream saveFile( who.txt )", WRITING, ELSEWHERE},
      {ErrorCode::E4_BONUS_IN, "who6-7-5.txt", "e4: ifstream in( who6-7-5.txt )", READING,
       ELSEWHERE},
      {ErrorCode::E5_LINE1_SHORT, "", "e5(Line-1): strlen(c) <= STANDARD_LINE_LENGTH", NONE,
       LINE_1},
      {ErrorCode::E6_INPUT, "thread.txt", "e6: ifstream in( thread.txt )", READING, ELSEWHERE},
      {ErrorCode::E6_LINE1_READ, "", "e6(Line-1): in.getline(c, TO_BUFFER_SIZE) ", NONE, LINE_1},
      {ErrorCode::E7_CSV_SAVE, "who9-7-5.csv", "e7: who9-7-5.csv )", WRITING, ELSEWHERE},
      {ErrorCode::E8_COMBO_IN, "who3-7-5.txt", "e8: ifstream in( who3-7-5.txt )", READING,
       ELSEWHERE},
      {ErrorCode::E9_COMBO_NO_DRAW, "", "e9: ADD THE DRAW TO LINE-1 OF WHO.TXT", NONE, LINE_1},
      {ErrorCode::E10_COMBO_GAPS, "", "e10: TOO FEW GAPS", NONE, LINE_1},
      {ErrorCode::E10_CSV_LINE1_SHORT, "", "e10(Line-1): strlen(c) <= STANDARD_LINE_LENGTH", NONE,
       LINE_1},
      {ErrorCode::E11_COMBO_LINE1, "", "e11(Line-1): in.getline(c, BUFFER_SIZE )", NONE, LINE_1},
      {ErrorCode::E11_CSV_LINE1, "", "e11(Line-1): in.getline(c, TO_BUFFER_SIZE) ", NONE, LINE_1},
      {ErrorCode::E12_NEWLINES_SAVE, "who.txt", "e12: ofstream saveFile( who.txt )", WRITING,
       ELSEWHERE},
      {ErrorCode::E13_FORM_SAVE, "who.txt", "e13: ofstream saveFile( who.txt )", WRITING,
       ELSEWHERE},
      {ErrorCode::E14_BONUS_SAVE, "who.txt", "e14: ofstream saveFile( who.txt )", WRITING,
       ELSEWHERE},
      {ErrorCode::E15_DRAFO_IN, "who.txt", "e15: ifstream in( who.txt )", READING, ELSEWHERE},
      {ErrorCode::E16_MARK_LINE1, "", "e16: in.getline(buffer, BUFFER_SIZE )", NONE, LINE_1},
      {ErrorCode::E16_DRAFO_LINE1, "", "e16(Line-1): in.getline(c, BUFFER_SIZE) ", NONE, LINE_1},
      {ErrorCode::E17_DRAFO_SAVE, "who.txt", "e17: ofstream saveFile( who.txt )", WRITING,
       ELSEWHERE},
      {ErrorCode::E18_DRAFO_TABLE, "drafo.csv", "e18: ifstream in( drafo.csv )", READING,
       ELSEWHERE},
      // The full path of the settings file, with nothing after it.
      {ErrorCode::E19_MANAGE, "/home/u/loto/manage.txt",
       "e19: ifstream in( /home/u/loto/manage.txt", READING, ELSEWHERE},
      {ErrorCode::E21_EXCLUDE_IN, "who.txt", "e21: ifstream in( who.txt )", READING, ELSEWHERE},
      {ErrorCode::E22_EXCLUDE_LINE1, "", "e22(Line-1): in.getline(c, BUFFER_SIZE) ", NONE, LINE_1},
      {ErrorCode::E22_CSV_IN, "who.txt", "e22: ifstream in( who.txt )", READING, ELSEWHERE},
      {ErrorCode::E23_EXCLUDE_SAVE, "who.txt", "e23: ofstream saveFile( who.txt )", WRITING,
       ELSEWHERE},
      {ErrorCode::E24_EXCLUDE_LIST, "exclude.txt", "e24: ifstream in( exclude.txt )", READING,
       ELSEWHERE},
      {ErrorCode::E25_MASK_IN, "who.txt", "e25: ifstream in( who.txt )", READING, ELSEWHERE},
      {ErrorCode::E26_CSV_READBACK, "who9-7-5.csv", "e26: ifstream in( who9-7-5.csv )", READING,
       ELSEWHERE},
      {ErrorCode::E27_FORM_IN, "who.txt", "e27: ifstream in( who.txt )", READING, ELSEWHERE},
      {ErrorCode::E28_FORM_LINE1, "", "e28(Line-1): in.getline(c, BUFFER_SIZE )", NONE, LINE_1},
      {ErrorCode::E29_NEWLINES_IN, "who.txt", "e29: ifstream in( who.txt )", READING, ELSEWHERE},
      {ErrorCode::E30_NEWLINES_NO_DRAW, "", "e30: ADD THE DRAW TO LINE-1 OF WHO.TXT", NONE, LINE_1},
      {ErrorCode::E31_NEWLINES_GAPS, "", "e31: TOO FEW GAPS", NONE, LINE_1},
      {ErrorCode::E32_NEWLINES_LINE1, "", "e32(Line-1): in.getline(c, BUFFER_SIZE )", NONE, LINE_1},
      {ErrorCode::E33_WRONG_BALL, "", "e33: wrongBall()", NONE, ELSEWHERE},
      // An expansion file that cannot be written: the failure knows the file, the text does not
      // name it.
      {ErrorCode::E34_NO_LABEL, "cmb4-7-5.txt", "e34: s == ball[i]", WRITING, ELSEWHERE},
      {ErrorCode::E35_COMBO_LOTO6, "", "e35: LOTO6", NONE, LINE_1},
      {ErrorCode::E36_COMBO_MINILOTO, "", "e36: MINILOTO", NONE, LINE_1},
      {ErrorCode::E37_NEWLINES_LOTO6, "", "e37: LOTO6", NONE, LINE_1},
      {ErrorCode::E38_NEWLINES_MINILOTO, "", "e38: MINILOTO", NONE, LINE_1},
      {ErrorCode::E39_MARK_NO_DRAW, "", "e39: ADD THE DRAW TO LINE-1 OF WHO.TXT", NONE, LINE_1},
      {ErrorCode::E40_MARK_LOTO6, "", "e40: LOTO6", NONE, LINE_1},
      {ErrorCode::E41_MARK_MINILOTO, "", "e41: MINILOTO", NONE, LINE_1},
      {ErrorCode::E42_MARK_GAPS, "", "e42: TOO FEW GAPS", NONE, LINE_1},
      {ErrorCode::E43_NO_DRAW, "", "e43(Line-1): no Loto 7 draw of nine numbers on line 1", NONE,
       LINE_1},
      {ErrorCode::REMOVE_LIST_UNWRITABLE, "", "ofstream remove_e(REMOVE_ERROR_TEXT)", NONE,
       ELSEWHERE},
      {ErrorCode::DRAFO_OVERGROWN, "drafo.csv",
       "replaceDraftWithFormal( drafo.csv ): the rows make the text grow without bound", NONE,
       ELSEWHERE},
      {ErrorCode::SEE_SAVE, "see1-7-5.html", "ofstream saveFile( see1-7-5.html )", WRITING,
       ELSEWHERE},
  };
  // Codes met in the table, for the check after the loop that none is left out.
  std::set<ErrorCode> seen;
  for (const auto& c : cases) {
    // Labels any failed expectation with the row's text, so a broken row is found without counting
    // rows.
    SCOPED_TRACE(c.text);
    // Made by of() as the stages make it; a reading or writing code also takes a system reason,
    // which errorText does not use, so the comparison does not depend on it.
    Failure failure = Failure::of(c.code, c.file);
    EXPECT_EQ(errorText(failure), c.text);
    // Checked apart from the text: E34_NO_LABEL counts as writing though its text names no file,
    // and DRAFO_OVERGROWN names a file though it counts as neither reading nor writing.
    EXPECT_EQ(failure.kind().access, c.access);
    EXPECT_EQ(failure.kind().aboutLine1, c.aboutLine1);
    // The number the text begins with, for what is chosen by it.
    std::string number = std::string(c.text).substr(0, std::string(c.text).find_first_of(":("));
    // The number is the text up to its first ":" or "(": "e5(Line-1): ..." gives "e5", matching
    // number 5. For "ofstream remove_e(...)" the cut gives "ofstream remove_e", which does not
    // begin with "e", so its number must be 0.
    EXPECT_EQ(failure.kind().number == 0 ? "" : "e" + std::to_string(failure.kind().number),
              number[0] == 'e' ? number : "");
    seen.insert(c.code);
  }
  // Every code but the draw field's, which the next test writes with its detail.
  for (int i = 1; i < ERROR_CODES; ++i) {
    // The walk from 1 leaves out NONE and casts each number up to SEE_SAVE back to a code, so a
    // code added to the enum ahead of SEE_SAVE without a row here fails below.
    ErrorCode code = static_cast<ErrorCode>(i);
    if (code == ErrorCode::E43_DRAW_FIELD) continue;
    // Names the missing code by its number, since no row's trace text exists for it.
    EXPECT_EQ(seen.count(code), 1u) << "code " << i;
  }
  // A default Failure has code NONE and must give no text at all.
  EXPECT_EQ(errorText(Failure()), "");
}

// E43_DRAW_FIELD is left out of the first test: its text is made from the field, the bytes found
// and sameAs, not from a file.
TEST(Failure, ADrawFieldSaysWhatItHoldsAndWhichRuleItBreaks) {
  static const struct {
    int field;
    const char* found;
    int sameAs;
    const char* text;
  } cases[] = {
      {1, "O5 ", 0,
       "e43(Line-1): draw field 1 holds \"O5 \" instead of a number from 01 to 37 and a blank"},
      {9, "2", 0,
       "e43(Line-1): draw field 9 holds \"2\" instead of a number from 01 to 37 and a blank"},
      {5, "17 ", 3, "e43(Line-1): draw field 5 holds \"17 \", the number of field 3"},
  };
  for (const auto& c : cases) {
    // sameAs 0 gives the rule that the field holds no number from 01 to 37 and a blank; otherwise
    // the text names the earlier field with the same number, as the third row shows with fields 5
    // and 3.
    Failure failure = Failure::drawField(c.field, c.found, c.sameAs);
    // The found bytes are quoted as given, a trailing blank included, so "O5 " and "2" appear
    // exactly as passed.
    EXPECT_EQ(errorText(failure), c.text);
    EXPECT_TRUE(failure.kind().aboutLine1);
  }
}
