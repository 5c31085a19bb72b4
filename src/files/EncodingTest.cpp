// The encoding edge: a text judged UTF-8 or Shift-JIS, the conversions both ways in every
// processor form, and the user-defined codes given to characters CP932 lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EachForms.h"
#include "Sjis.h"
#include "bytes/ByteScan.h"
#include "files/Encoding.h"
#include "os/System.h"

namespace {

const std::string BOM(UTF8_BOM);
const std::string FFFD = "\xEF\xBF\xBD";  // U+FFFD, the replacement character

std::string utf8Of(char32_t character) {
  std::string out;
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | character >> 6);
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    out += static_cast<char>(0xE0 | character >> 12);
    out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | character >> 18);
    out += static_cast<char>(0x80 | (character >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
  return out;
}

std::string cp932Of(uint16_t code) {
  return code < 0x100 ? std::string(1, static_cast<char>(code))
                      : std::string{static_cast<char>(code >> 8), static_cast<char>(code)};
}

bool isUserCode(const std::string& bytes) {
  return bytes.size() == 2 && static_cast<unsigned char>(bytes[0]) >= 0xF0 &&
         static_cast<unsigned char>(bytes[0]) <= 0xF9;
}

std::string readSample(const std::string& name) {
  std::ifstream in(std::string(TAVU_SOURCE_DIR) + "/sample/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The judgement on `text` fed in pieces cut at `cuts` (ascending positions).
Encoding judged(const std::string& text, const std::vector<size_t>& cuts) {
  EncodingDetector detector;
  size_t from = 0;
  for (size_t cut : cuts) {
    detector.feed(std::string_view(text).substr(from, cut - from));
    from = cut;
  }
  detector.feed(std::string_view(text).substr(from));
  return detector.encoding();
}

// `text` converted by a `Converter` in pieces cut at `cuts`: the CP932 form of UTF-8 text, or
// the UTF-8 form of CP932 text.
template <class Converter, class Map>
std::string inPieces(const std::string& text, const std::vector<size_t>& cuts, Map& map) {
  Converter converter(map);
  std::string out;
  size_t from = 0;
  for (size_t cut : cuts) {
    converter.append(std::string_view(text).substr(from, cut - from), out);
    from = cut;
  }
  converter.append(std::string_view(text).substr(from), out);
  converter.finish(out);
  return out;
}

// Every way of cutting `text` into two pieces, and into single bytes.
std::vector<std::vector<size_t>> cutsOf(const std::string& text) {
  std::vector<std::vector<size_t>> all = {{}};
  for (size_t at = 0; at <= text.size(); ++at) all.push_back({at});
  std::vector<size_t> bytes;
  for (size_t at = 1; at < text.size(); ++at) bytes.push_back(at);
  all.push_back(bytes);
  return all;
}

// `text` converted by `converter` in random pieces, and what it counted invalid.
template <class Converter, class Map>
std::pair<std::string, size_t> inRandomPieces(const std::string& text, Map& map,
                                              std::mt19937& random) {
  Converter converter(map);
  std::string out;
  for (size_t at = 0; at < text.size();) {
    size_t piece = random() % 3 == 0 ? text.size() : 1 + random() % (random() % 2 ? 70 : 700);
    converter.append(std::string_view(text).substr(at, piece), out);
    at += piece;
  }
  converter.finish(out);
  return {out, converter.invalid()};
}

}  // namespace

TEST(EncodingDetector, JudgesUtf8OnlyWhenEveryHighByteFormsValidUtf8) {
  static const struct {
    const char* name;
    std::string text;
    Encoding expected;
  } cases[] = {
      {"empty", "", Encoding::ShiftJis},
      {"ASCII, as it always was", "05 11 17 23 28 31 36 02 19\r\nQP\n", Encoding::ShiftJis},
      {"byte-order mark alone", BOM, Encoding::Utf8},
      {"byte-order mark and ASCII", BOM + "05 11\n", Encoding::Utf8},
      {"byte-order mark wins over an invalid byte", BOM + "a\xFF", Encoding::Utf8},
      {"Japanese", "今週も当てるぞ　０５\n", Encoding::Utf8},
      {"after a long ASCII run", std::string(100, 'x') + "♡", Encoding::Utf8},
      {"two-byte characters", "caf\xC3\xA9 \xCE\xB1", Encoding::Utf8},
      {"four-byte character", "\xF0\x9F\x98\x80", Encoding::Utf8},
      {"U+10FFFF, the last", "\xF4\x8F\xBF\xBF", Encoding::Utf8},
      {"Shift-JIS Japanese", sjis("今週も当てるぞ　０５\n"), Encoding::ShiftJis},
      {"Shift-JIS half-width kana", sjis("ｱﾀﾘ"), Encoding::ShiftJis},
      {"one invalid byte at the end", "今週も当てるぞ\xFF", Encoding::ShiftJis},
      {"a continuation byte alone", "今週\x80も", Encoding::ShiftJis},
      {"a lead byte before ASCII",
       "今週\xE3"
       "a",
       Encoding::ShiftJis},
      {"overlong two bytes", "\xC0\xAF", Encoding::ShiftJis},
      {"overlong three bytes", "\xE0\x80\xAF", Encoding::ShiftJis},
      {"overlong four bytes", "\xF0\x80\x80\xAF", Encoding::ShiftJis},
      {"surrogate", "\xED\xA0\x80", Encoding::ShiftJis},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", Encoding::ShiftJis},
      {"no lead byte above F4", "\xF5\x80\x80\x80", Encoding::ShiftJis},
      {"cut off by the end", "今週\xE3\x82", Encoding::ShiftJis},
      {"byte-order mark cut off", "\xEF\xBB", Encoding::ShiftJis},
  };
  for (const auto& c : cases) {
    for (const std::vector<size_t>& cuts : cutsOf(c.text)) {
      SCOPED_TRACE(std::string(c.name) + ", pieces " + std::to_string(cuts.size() + 1) +
                   (cuts.empty() ? "" : " first cut " + std::to_string(cuts[0])));
      EXPECT_EQ(judged(c.text, cuts), c.expected);
    }
  }
}

TEST(EncodingDetector, JudgesLongTextsInAnyPiecesAsAReadingOneCharacterAtATime) {
  // Random texts long enough for the block-wise pass, with at most one bad sequence, given in
  // random pieces, against a reading one sequence at a time that collects the characters.
  static const char32_t characters[] = {'a',     ' ',    '\n',   0xE9,   0x3B1,   0x3042,
                                        0x65E5,  0xFF10, 0xD7FF, 0x800,  0x1F600, 0x10FFFF,
                                        0x10000, 0xE000, 0xE123, 0xE757, 0xE758,  0xEFFF};
  static const char* const bad[] = {"\x80",         "\xC0\xAF",         "\xE0\x80\xAF",
                                    "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF",
                                    "\xE3\x81",     "\xF0\x9F\x98"};
  std::mt19937 random(589);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    std::vector<char32_t> read;
    size_t length = random() % 400;
    bool ascii = random() % 5 == 0;
    while (text.size() < length) {
      char32_t character =
          ascii ? 'x' : characters[random() % (sizeof characters / sizeof *characters)];
      read.push_back(character);
      text += utf8Of(character);
    }
    bool valid = random() % 2 == 0;
    if (!valid) {
      size_t at = text.empty() ? 0 : random() % text.size();
      while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
      text.insert(at, bad[random() % (sizeof bad / sizeof *bad)]);
    }
    bool high = false;
    UserAreaCodes natural;
    for (char32_t character : read) {
      high = high || character >= 0x80;
      if (character >= 0xE000 && character < 0xE000 + USER_AREA_CODES)
        natural.set(character - 0xE000);
    }
    Encoding expected = valid && high ? Encoding::Utf8 : Encoding::ShiftJis;
    EncodingDetector detector;
    for (size_t at = 0; at < text.size();) {
      size_t piece = 1 + random() % (random() % 2 ? 8 : 300);
      detector.feed(std::string_view(text).substr(at, piece));
      at += piece;
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(detector.encoding(), expected);
    if (expected == Encoding::Utf8) {
      ASSERT_EQ(detector.naturalCodes(), natural);
    }
  }
}

TEST(EncodingDetector, TellsTheByteOrderMarkAndSettlesShiftJisEarly) {
  EncodingDetector marked;
  marked.feed("\xEF\xBB");
  EXPECT_FALSE(marked.byteOrderMark());
  marked.feed("\xBF\xFF");
  EXPECT_TRUE(marked.byteOrderMark());
  EXPECT_FALSE(marked.settled());  // marked files are UTF-8, invalid bytes or not

  EncodingDetector plain;
  plain.feed("05 11 17\n");
  EXPECT_FALSE(plain.settled());
  plain.feed(sjis("名無しさん"));
  EXPECT_TRUE(plain.settled());
  plain.feed("日本");  // valid UTF-8 changes nothing once settled
  EXPECT_EQ(plain.encoding(), Encoding::ShiftJis);
}

TEST(EncodingDetector, JudgesTheSampleThreadsAndTheyConvertIntoEachOther) {
  std::string shiftJis = readSample("who.txt");
  std::string utf8 = readSample("who.utf8.txt");
  ASSERT_FALSE(shiftJis.empty());
  ASSERT_FALSE(utf8.empty());
  EncodingDetector detectorSjis, detectorUtf8;
  detectorSjis.feed(shiftJis);
  detectorUtf8.feed(utf8);
  EXPECT_EQ(detectorSjis.encoding(), Encoding::ShiftJis);
  EXPECT_EQ(detectorUtf8.encoding(), Encoding::Utf8);
  // And the UTF-8 twin, converted, is the Shift-JIS thread, and the other way round.
  CharacterMap map;
  EXPECT_TRUE(utf8FromCp932(shiftJis, map) == utf8);
  EXPECT_EQ(convertToCp932(utf8, map), Encoding::Utf8);
  EXPECT_TRUE(utf8 == shiftJis);
  EXPECT_EQ(map.handedOut(), 0u);
}

TEST(EncodingDetector, NotesTheUserDefinedCharactersOfTheText) {
  // U+E000, U+E001 and U+E757 are the area's natural characters; U+E758, just past it, is not.
  std::string text = "a" + utf8Of(0xE000) + utf8Of(0xE001) + "b" + utf8Of(0xE757) + utf8Of(0xE758) +
                     utf8Of(0xE001);
  for (const std::vector<size_t>& cuts : cutsOf(text)) {
    EncodingDetector detector;
    size_t from = 0;
    for (size_t cut : cuts) {
      detector.feed(std::string_view(text).substr(from, cut - from));
      from = cut;
    }
    detector.feed(std::string_view(text).substr(from));
    UserAreaCodes expected;
    expected.set(0).set(1).set(USER_AREA_CODES - 1);
    EXPECT_EQ(detector.naturalCodes(), expected);
  }
}

TEST(Cp932Tables, AgreeWithTheSystemConverterCodeByCode) {
  // The reference: the system's converter asked about one code, and one character, at a time.
  os::CharacterConverter decoder(os::CharacterConverter::Direction::Cp932ToUtf8);
  os::CharacterConverter encoder(os::CharacterConverter::Direction::Utf8ToCp932);
  auto convert = [](os::CharacterConverter& converter, std::string text, std::string& out) {
    out.clear();
    size_t converted;
    return converter.convert(text, out, converted);
  };
  CharacterMap map;
  ASSERT_TRUE(map.ready()) << map.inquiry();
  std::vector<uint16_t> codes;
  for (unsigned byte = 0; byte < 0x100; ++byte) codes.push_back(static_cast<uint16_t>(byte));
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead < 0xE0) continue;  // half-width kana and unused bytes lead nothing
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      codes.push_back(static_cast<uint16_t>(lead << 8 | trail));
    }
  }
  size_t characters = 0, ownCodes = 0;
  for (uint16_t code : codes) {
    std::string bytes = cp932Of(code), character, back;
    SCOPED_TRACE(code);
    if (!convert(decoder, bytes, character)) {
      // Not CP932 (or a lead byte alone): no character, and U+FFFD for each byte read alone.
      EXPECT_EQ(map.characterOf(code), CharacterMap::NO_CHARACTER);
      continue;
    }
    ++characters;
    EXPECT_EQ(utf8FromCp932(bytes, map), character);
    if (isUserCode(bytes)) continue;  // the map's own; tested below
    // A character keeps a code of its own exactly when the system's code for it gives it back.
    bool givesBack =
        convert(encoder, character, back) && convert(decoder, back, back) && back == character;
    std::string mapped = cp932FromUtf8(character, map);
    if (givesBack) {
      ++ownCodes;
      std::string systemCode;
      convert(encoder, character, systemCode);
      EXPECT_EQ(mapped, systemCode);
    } else {
      EXPECT_TRUE(isUserCode(mapped));
    }
    EXPECT_EQ(utf8FromCp932(mapped, map), character);
  }
  // CP932: 191 single bytes; 7,724 pairs, JIS X 0208's 6,879 and the NEC and IBM extensions;
  // 1,880 user-defined codes.
  EXPECT_EQ(characters, 191u + 7724u + USER_AREA_CODES);
  EXPECT_EQ(map.handedOut(), 0u);
  EXPECT_GT(ownCodes, 0u);
}

TEST(CharacterMap, FoldedCharactersAndCharactersOutsideCp932GetCodesOfTheirOwn) {
  CharacterMap map;
  // The system writes U+301C WAVE DASH as 0x8160, whose character is U+FF5E; likewise U+2016
  // and U+2225, U+2212 and U+FF0D, U+00A5 and "\". The second of each pair keeps its code.
  static const struct {
    char32_t folded;
    char32_t kept;
    uint16_t code;
  } pairs[] = {{0x301C, 0xFF5E, 0x8160},
               {0x2016, 0x2225, 0x8161},
               {0x2212, 0xFF0D, 0x817C},
               {0x00A5, 0x005C, 0x005C},
               {0x2014, 0x2015, 0x815C}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(static_cast<unsigned>(p.folded));
    EXPECT_EQ(map.codeOf(p.kept), p.code);
    uint16_t code = map.codeOf(p.folded);
    EXPECT_TRUE(isUserCode(cp932Of(code)));
    EXPECT_EQ(map.characterOf(code), p.folded);
  }
  // NEC and IBM duplicates: both codes give the character; it is written with the one the
  // system chooses.
  EXPECT_EQ(map.characterOf(0x8790), 0x2252u);  // ≒ in the NEC row
  EXPECT_EQ(map.characterOf(0x81E0), 0x2252u);
  EXPECT_EQ(map.codeOf(0x2252), 0x81E0);
  EXPECT_EQ(map.characterOf(0xEEF9), 0xFFE2u);  // ￢ among the NEC-selected IBM codes
  EXPECT_EQ(map.codeOf(0xFFE2), 0x81CA);
}

TEST(CharacterMap, GivesACharacterTheSameCodeInEveryFile) {
  CharacterMap map;
  std::string first = cp932FromUtf8("♡ 😀 ♡", map);
  std::string second = cp932FromUtf8("😀♡", map);
  ASSERT_EQ(first.size(), 8u);
  std::string heart = first.substr(0, 2), smile = first.substr(3, 2);
  EXPECT_TRUE(isUserCode(heart));
  EXPECT_TRUE(isUserCode(smile));
  EXPECT_NE(heart, smile);
  EXPECT_EQ(first, heart + " " + smile + " " + heart);
  EXPECT_EQ(second, smile + heart);
  EXPECT_EQ(map.handedOut(), 2u);
}

TEST(CharacterMap, KeepsTheUserDefinedCodesATextUses) {
  // A text holds two emoji, then every user-defined character but the one of code number 700:
  // the first emoji gets the one free code, the second "〓".
  std::string text = "😀\n🎯\n";
  for (char32_t i = 0; i < USER_AREA_CODES; ++i) {
    if (i != 700) text += utf8Of(0xE000 + i);
  }
  CharacterMap map;
  std::string cp932 = text;
  ASSERT_EQ(convertToCp932(cp932, map), Encoding::Utf8);
  std::string expected =
      "\xF3\xC9\n\x81\xAC\n";  // 700 = 3 * 188 + 136: lead 0xF3, trail 0x41 + 136
  for (size_t i = 0; i < USER_AREA_CODES; ++i) {
    if (i == 700) continue;
    unsigned trail = static_cast<unsigned>(i % 188);
    expected += static_cast<char>(0xF0 + i / 188);
    expected += static_cast<char>(trail + (trail < 0x3F ? 0x40 : 0x41));
  }
  EXPECT_EQ(cp932.substr(0, 6), expected.substr(0, 6));
  EXPECT_TRUE(cp932 == expected);
  EXPECT_EQ(map.handedOut(), 1u);
  EXPECT_EQ(map.replaced(), 1u);
  EXPECT_TRUE(utf8FromCp932(cp932, map) == "😀\n〓\n" + text.substr(10));
}

TEST(CharacterMap, MovesALaterFilesUserCharacterOffACodeHandedOut) {
  CharacterMap map;
  std::string heart = cp932FromUtf8("♡", map);
  ASSERT_TRUE(isUserCode(heart));
  // The user-defined character whose natural code the heart took, in a later file.
  unsigned lead = static_cast<unsigned char>(heart[0]),
           trail = static_cast<unsigned char>(heart[1]);
  char32_t natural = 0xE000 + (lead - 0xF0) * 188 + trail - (trail < 0x80 ? 0x40 : 0x41);
  std::string later = utf8Of(natural) + "♡" + utf8Of(0xE000);
  std::string cp932 = later;
  ASSERT_EQ(convertToCp932(cp932, map), Encoding::Utf8);
  ASSERT_EQ(cp932.size(), 6u);
  EXPECT_TRUE(isUserCode(cp932.substr(0, 2)));
  EXPECT_NE(cp932.substr(0, 2), heart);
  EXPECT_EQ(cp932.substr(2, 2), heart);
  EXPECT_EQ(cp932.substr(4, 2), "\xF0\x40");  // U+E000 keeps its own
  EXPECT_EQ(utf8FromCp932(cp932, map), later);
  EXPECT_EQ(utf8FromCp932(heart, map), "♡");
}

TEST(CharacterMap, ReplacesWhatFindsNoFreeCodeAndCountsTheCharacters) {
  CharacterMap map;
  // Characters of the supplementary ideographs, none of them in CP932: one per code.
  for (char32_t i = 0; i < USER_AREA_CODES; ++i) {
    EXPECT_TRUE(isUserCode(cp932Of(map.codeOf(0x20000 + i))));
  }
  EXPECT_EQ(map.handedOut(), USER_AREA_CODES);
  EXPECT_EQ(map.replaced(), 0u);
  EXPECT_EQ(cp932FromUtf8("♡a♡😀", map),
            "\x81\xAC"
            "a\x81\xAC\x81\xAC");
  EXPECT_EQ(map.replaced(), 2u);  // two characters, met three times
  // Every character that got a code still comes back as it was.
  for (char32_t i = 0; i < USER_AREA_CODES; ++i) {
    ASSERT_EQ(map.characterOf(map.codeOf(0x20000 + i)), 0x20000 + i);
  }
  // CP932's own characters and the natural user-defined ones are untouched, but a
  // user-defined character whose code went elsewhere has no free code either.
  EXPECT_EQ(cp932FromUtf8("日", map), sjis("日"));
  EXPECT_EQ(cp932FromUtf8(utf8Of(0xE000), map), "\x81\xAC");
}

TEST(Utf8Conversion, RoundTripsEveryTextByteForByte) {
  static const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"thread lines, CRLF", "05 11 17 23 28 31 36 02 19\r\n1 ：名無しさん ：2024/08/30(金)\r\n"},
      {"emoji and hearts", "当たれ😀♡♡🎯\n"},
      {"user-defined and beyond", utf8Of(0xE000) + utf8Of(0xE757) + utf8Of(0xE758) + "\n"},
      {"folded characters", "〜‖−¥—\n"},
      {"half-width kana and Latin", "ｱﾀﾘ café αβγ §\n"},
      {"a zero-width no-break space within",
       "a\xEF\xBB\xBF"
       "b"},
      {"no line break at the end", "終わり"},
      {"NUL and controls", std::string("a\0b\x1F\x7F", 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterMap map;
    std::string cp932 = cp932FromUtf8(c.text, map);
    EXPECT_EQ(utf8FromCp932(cp932, map), c.text);
    // With the byte-order mark, the same CP932 text; in pieces cut anywhere, the same bytes.
    EXPECT_EQ(cp932FromUtf8(BOM + c.text, map), cp932);
    for (const std::vector<size_t>& cuts : cutsOf(BOM + c.text)) {
      ASSERT_EQ(inPieces<Utf8ToCp932>(BOM + c.text, cuts, map), cp932);
    }
    for (const std::vector<size_t>& cuts : cutsOf(cp932)) {
      ASSERT_EQ(inPieces<Cp932ToUtf8>(cp932, cuts, std::as_const(map)), c.text);
    }
  }
}

TEST(Utf8Conversion, CharactersCp932HasTakeTheirShiftJisBytes) {
  CharacterMap map;
  std::string text = "1 ：名無しさん ：2024/08/30(金) 18:02:11.45 ID:Qw3eRt5y\r\n０５　ｱ①ⅰ髙\n";
  EXPECT_EQ(cp932FromUtf8(text, map), sjis(text));
  EXPECT_EQ(utf8FromCp932(sjis(text), map), text);
  EXPECT_EQ(map.handedOut(), 0u);
}

TEST(Utf8Conversion, InvalidSequencesOfAMarkedFileBecomeReplacementCharacters) {
  // One U+FFFD for each maximal part of a sequence: a lead byte with the continuation bytes
  // that fit it.
  static const struct {
    std::string text;
    std::string expected;
    size_t invalid;
  } cases[] = {
      {"a\xFF"
       "b",
       "a" + FFFD + "b", 1},
      {"a\xE3\x81"
       "b",
       "a" + FFFD + "b", 1},
      {"\xE3\x81\xE3\x81\x82", FFFD + "あ", 1},
      {"\xC0\xAF", FFFD + FFFD, 2},
      {"\xED\xA0\x80", FFFD + FFFD + FFFD, 3},
      {"\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD, 4},
      {"ok\xF0\x9F\x98", "ok" + FFFD, 1},  // cut off by the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    for (const std::vector<size_t>& cuts : cutsOf(BOM + c.text)) {
      CharacterMap map;
      Utf8ToCp932 converter(map);
      std::string cp932;
      size_t from = 0;
      std::string marked = BOM + c.text;
      for (size_t cut : cuts) {
        converter.append(std::string_view(marked).substr(from, cut - from), cp932);
        from = cut;
      }
      converter.append(std::string_view(marked).substr(from), cp932);
      converter.finish(cp932);
      EXPECT_EQ(converter.invalid(), c.invalid);
      ASSERT_EQ(utf8FromCp932(cp932, map), c.expected);
    }
  }
}

TEST(Cp932Conversion, InvalidBytesBecomeReplacementCharactersAndSwallowNothing) {
  static const struct {
    const char* name;
    std::string cp932;
    std::string expected;
    size_t invalid;
  } cases[] = {
      {"a lead byte at the end", sjis("当") + "\x82", "当" + FFFD, 1},
      {"a lead byte before a line break", "\x82\n" + sjis("当") + "\r\n", FFFD + "\n当\r\n", 1},
      {"a lead byte before ASCII no pair",
       "\x82\x41"
       "b",
       FFFD + "Ab", 1},
      {"bytes CP932 does not use", "\x80\xA0\xFD\xFE\xFF", FFFD + FFFD + FFFD + FFFD + FFFD, 5},
      {"an empty row, then a pair", "\x85" + sjis("あ"), FFFD + "あ", 1},
      {"a lead byte of an empty row before another", "\x85\x85", FFFD + FFFD, 2},
      {"a user-defined pair with a bad trail", "\xF0\x7F", FFFD + "\x7F", 1},
  };
  CharacterMap map;
  for (const auto& c : cases) {
    for (const std::vector<size_t>& cuts : cutsOf(c.cp932)) {
      SCOPED_TRACE(std::string(c.name) + ", pieces " + std::to_string(cuts.size() + 1));
      Cp932ToUtf8 converter(map);
      std::string out;
      size_t from = 0;
      for (size_t cut : cuts) {
        converter.append(std::string_view(c.cp932).substr(from, cut - from), out);
        from = cut;
      }
      converter.append(std::string_view(c.cp932).substr(from), out);
      converter.finish(out);
      EXPECT_EQ(out, c.expected);
      EXPECT_EQ(converter.invalid(), c.invalid);
    }
  }
}

TEST(Utf8Conversion, AShiftJisTextIsLeftAsItIs) {
  CharacterMap map;
  std::string text = sjis("1 ：名無しさん\n") + "\xF0\x40\n";
  std::string kept = text;
  EXPECT_EQ(convertToCp932(text, map), Encoding::ShiftJis);
  EXPECT_EQ(text, kept);
}

TEST(Utf8Conversion, EveryFormConvertsLongTextsAsThePortableOne) {
  // Long texts mostly of ASCII and Japanese (the characters a block form takes whole), with
  // every other kind of character and sequence among them at times, and stretches of ASCII
  // longer than a block, in random pieces: every
  // set of forms gives the bytes the portable reading gives, and hands out the same codes in
  // the same order, with a map of its own.
  static const std::string common[] = {"a",  "0",  " ",  "\n", "\r\n", "：", "あ", "ア",
                                       "日", "髙", "０", "　", "ー",   "①",  "〓", "￥"};
  static const std::string other[] = {"ｱ",
                                      "ﾟ",
                                      "é",
                                      "α",
                                      "§",
                                      "×",
                                      "♡",
                                      "〜",
                                      "😀",
                                      "\xEF\xBB\xBF",
                                      utf8Of(0xE000),
                                      utf8Of(0xE757),
                                      "\xEF\xBF\xBD",
                                      "\xE0\x80\xAF",
                                      "\xE0\xA0\x80",
                                      "\xED\xA0\x80",
                                      "\xED\x9F\xBF",
                                      "\x80",
                                      "\xFF",
                                      "\xE3\x81",
                                      "\xF0\x9F\x98",
                                      "\xC3",
                                      std::string(1, '\0'),
                                      std::string(70, ' ')};
  EachForms forms;
  std::mt19937 random(589);
  for (int round = 0; round < 400; ++round) {
    std::string text = random() % 4 == 0 ? BOM : "";
    size_t length = random() % 3000;
    unsigned odd = random() % 3 == 0 ? 0 : 1 + random() % 60;  // one in `odd` is another kind
    while (text.size() < length) {
      text += odd != 0 && random() % odd == 0 ? other[random() % (sizeof other / sizeof *other)]
                                              : common[random() % (sizeof common / sizeof *common)];
    }
    uint32_t seed = static_cast<uint32_t>(random());
    std::pair<std::string, size_t> portable;
    for (const bytescan::Forms& form : forms.all) {
      SCOPED_TRACE(std::string(form.name) + " round " + std::to_string(round));
      bytescan::useForms(form);
      CharacterMap map;
      std::mt19937 pieces(seed);
      std::pair<std::string, size_t> converted = inRandomPieces<Utf8ToCp932>(text, map, pieces);
      if (&form == &forms.all.front()) {
        portable = converted;
        continue;
      }
      ASSERT_EQ(converted, portable);
    }
  }
}

TEST(Cp932Conversion, EveryFormConvertsLongTextsAsThePortableOne) {
  // Long CP932 texts mostly of ASCII and double-byte characters (whose second byte may be an
  // ASCII byte), with half-width katakana, user-defined codes, pairs CP932 does not use, lone
  // lead bytes, bytes CP932 does not use and stretches of ASCII longer than a block among them
  // at times, in random pieces.
  CharacterMap map;
  cp932FromUtf8("♡😀", map);  // two codes handed out: F9FC and F9FB
  static const std::string common[] = {"a",        "0",        " ",        "\n",
                                       "\r\n",     "\x81\x46", "\x82\xA0", "\x83\x41",
                                       "\x93\xFA", "\x81\x5B", "\x82\x4F", "\x81\x40",
                                       "\x87\x40", "\xFB\xFC", "\x81\x5C", "\xEA\xA4"};
  static const std::string other[] = {"\xB1",
                                      "\xDF",
                                      "\xF9\xFC",
                                      "\xF9\xFB",
                                      "\xF0\x40",
                                      "\x85\x40",
                                      "\x81\x7F",
                                      "\x81\xFD",
                                      "\x82",
                                      "\x80",
                                      "\xA0",
                                      "\xFD",
                                      "\xFF",
                                      "\x82\n",
                                      std::string(1, '\0'),
                                      std::string(70, ' ')};
  EachForms forms;
  std::mt19937 random(589);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    size_t length = random() % 3000;
    unsigned odd = random() % 3 == 0 ? 0 : 1 + random() % 60;
    while (text.size() < length) {
      if (odd != 0 && random() % odd == 0) {
        text += random() % 4 == 0 ? std::string{static_cast<char>(0x81 + random() % 0x1F),
                                                static_cast<char>(0x40 + random() % 0xBD)}
                                  : other[random() % (sizeof other / sizeof *other)];
      } else {
        text += common[random() % (sizeof common / sizeof *common)];
      }
    }
    uint32_t seed = static_cast<uint32_t>(random());
    std::pair<std::string, size_t> portable;
    for (const bytescan::Forms& form : forms.all) {
      SCOPED_TRACE(std::string(form.name) + " round " + std::to_string(round));
      bytescan::useForms(form);
      std::mt19937 pieces(seed);
      std::pair<std::string, size_t> converted = inRandomPieces<Cp932ToUtf8>(text, map, pieces);
      if (&form == &forms.all.front()) {
        portable = converted;
        continue;
      }
      ASSERT_EQ(converted, portable);
    }
  }
}
