// The byte scans in every processor form this machine runs, each held to a byte-by-byte
// reading: bytes found and counted, blocks and windows marked, UTF-8 stretches, needle starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bytes/ByteScan.h"

TEST(ByteScan, HoldsFindsTheByteAtEveryPositionOfEveryLength) {
  // Lengths around the sixteen-byte chunks, the byte at each position in turn.
  for (size_t length = 0; length <= 50; ++length) {
    std::string text(length, '0');
    EXPECT_FALSE(bytescan::holds(text, '/')) << length;
    for (size_t at = 0; at < length; ++at) {
      text[at] = '/';
      EXPECT_TRUE(bytescan::holds(text, '/')) << length << " " << at;
      text[at] = '\xAF';  // the same low bits, another byte
      EXPECT_FALSE(bytescan::holds(text, '/')) << length << " " << at;
      text[at] = '0';
    }
  }
}

TEST(ByteScan, HoldsAnyFindsEachByteOfTheSet) {
  // Sets of one to five bytes (the last kind read byte by byte), texts of lengths around the
  // sixteen-byte chunks and the short reads below them, each byte of the set at each place.
  for (std::string_view set : {"/", "/|", "\xCAI", "ab\x80\xFF", "abcde"}) {
    for (size_t length = 0; length <= 40; ++length) {
      std::string text(length, '0');
      EXPECT_FALSE(bytescan::holdsAny(text, set)) << set << " " << length;
      for (size_t at = 0; at < length; ++at) {
        for (char byte : set) {
          text[at] = byte;
          EXPECT_TRUE(bytescan::holdsAny(text, set)) << set << " " << length << " " << at;
        }
        text[at] = '0';
      }
    }
  }
}

TEST(ByteScan, NthPositionCountsTheOccurrencesInOrder) {
  for (size_t length = 0; length <= 50; ++length) {
    // A blank at every third byte, and in the last byte.
    std::string text(length, '0');
    std::vector<size_t> blanks;
    for (size_t at = 0; at < length; ++at) {
      if (at % 3 == 2 || at + 1 == length) {
        text[at] = ' ';
        blanks.push_back(at);
      }
    }
    for (size_t n = 1; n <= blanks.size() + 1; ++n) {
      size_t expected = n <= blanks.size() ? blanks[n - 1] : std::string_view::npos;
      EXPECT_EQ(bytescan::nthPosition(text, ' ', n), expected) << length << " " << n;
    }
  }
}

TEST(ByteScan, EveryFormOfMarkBlocksMarksTheSameBytes) {
  // Every byte value at every position of a block, among random bytes, in every form this
  // processor runs, against a byte-by-byte reading; three blocks at once, the byte in the
  // middle one.
  std::vector<bytescan::Forms> forms = bytescan::formsHere();
  ASSERT_FALSE(forms.empty());
  unsigned state = 589;
  for (int value = 0; value < 256; ++value) {
    for (size_t at = 0; at < 64; ++at) {
      char blocks[3 * 64];
      for (char& b : blocks) {
        state = state * 1103515245u + 12345u;
        b = "09/:\nQ\x81 a\xB0"[(state >> 16) % 10];
      }
      blocks[64 + at] = static_cast<char>(value);
      bytescan::BlockMarks expected[3];
      for (size_t i = 0; i < sizeof blocks; ++i) {
        char b = blocks[i];
        bytescan::BlockMarks& e = expected[i / 64];
        e.breaks |= uint64_t(b == '\n') << i % 64;
        e.masks.digits |= uint64_t(b >= '0' && b <= '9') << i % 64;
        e.masks.first |= uint64_t(b == 'Q') << i % 64;
        e.masks.second |= uint64_t(b == '/') << i % 64;
      }
      for (const bytescan::Forms& form : forms) {
        bytescan::BlockMarks marks[3];
        form.markBlocks(blocks, 3, 'Q', '/', marks);
        for (int k = 0; k < 3; ++k) {
          SCOPED_TRACE(std::string(form.name) + " " + std::to_string(value) + " " +
                       std::to_string(at) + " block " + std::to_string(k));
          ASSERT_EQ(marks[k].breaks, expected[k].breaks);
          ASSERT_EQ(marks[k].masks.digits, expected[k].masks.digits);
          ASSERT_EQ(marks[k].masks.first, expected[k].masks.first);
          ASSERT_EQ(marks[k].masks.second, expected[k].masks.second);
        }
      }
    }
  }
}

TEST(ByteScan, AWindowMarksTheBytesOfTheTextFromItsPositionAndNoMore) {
  // Windows wholly inside a text and running past its end (read from a copy), at every
  // position of texts around 64 bytes, against a byte-by-byte reading.
  std::mt19937 random(589);
  for (size_t length = 0; length <= 140; ++length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text.push_back("09/Q \x82"[random() % 6]);
    for (size_t from = 0; from <= length + 1; ++from) {
      uint64_t digits = 0, slashes = 0, letterQ = 0;
      for (size_t i = from; i < length && i < from + 64; ++i) {
        digits |= uint64_t(text[i] >= '0' && text[i] <= '9') << (i - from);
        slashes |= uint64_t(text[i] == '/') << (i - from);
        letterQ |= uint64_t(text[i] == 'Q') << (i - from);
      }
      bytescan::LineMasks masks = bytescan::masksAt(text, from, 'Q', '/');
      SCOPED_TRACE(std::to_string(length) + " from " + std::to_string(from));
      ASSERT_EQ(masks.digits, digits);
      ASSERT_EQ(masks.first, letterQ);
      ASSERT_EQ(masks.second, slashes);
    }
  }
}

namespace {

// The end of the whole, valid UTF-8 sequences at the start of `text`, none led by 0xEE: read
// one sequence at a time, as the standard describes them.
size_t validUtf8End(const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    unsigned lead = static_cast<unsigned char>(text[at]);
    size_t size = lead < 0x80   ? 1
                  : lead < 0xC2 ? 0
                  : lead < 0xE0 ? 2
                  : lead < 0xF0 ? 3
                  : lead < 0xF5 ? 4
                                : 0;
    if (size == 0 || lead == 0xEE || at + size > text.size()) return at;
    uint32_t value = size == 1 ? lead : lead & (0x7F >> size);
    for (size_t i = 1; i < size; ++i) {
      unsigned next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return at;
      value = value << 6 | (next & 0x3F);
    }
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[size] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) return at;
    at += size;
  }
  return at;
}

}  // namespace

TEST(ByteScan, EveryFormOfUtf8StretchStopsBeforeTheFirstBadSequence) {
  // Random texts of valid characters of every length, some with one bad sequence among them,
  // against a reading one sequence at a time.
  static const char* const pieces[] = {"a",
                                       "0",
                                       "\n",
                                       " ",
                                       "\xC3\xA9",
                                       "\xCE\xB1",
                                       "\xE3\x81\x82",
                                       "\xE6\x97\xA5",
                                       "\xEF\xBC\x90",
                                       "\xED\x9F\xBF",
                                       "\xE0\xA0\x80",
                                       "\xF0\x9F\x98\x80",
                                       "\xF4\x8F\xBF\xBF",
                                       "\xF0\x90\x80\x80"};
  static const char* const bad[] = {"\x80",
                                    "\xBF",
                                    "\xC0\xAF",
                                    "\xC1\xBF",
                                    "\xE0\x80\xAF",
                                    "\xE0\x9F\xBF",
                                    "\xED\xA0\x80",
                                    "\xED\xBF\xBF",
                                    "\xF0\x8F\xBF\xBF",
                                    "\xF4\x90\x80\x80",
                                    "\xF5\x80\x80\x80",
                                    "\xFF",
                                    "\xE3\x81",
                                    "\xE3"
                                    "a",
                                    "\xF0\x9F\x98",
                                    "\xC3",
                                    "\xEE\x80\x80",
                                    "\xC3\xA9\xA9"};
  std::vector<bytescan::Forms> forms = bytescan::formsHere();
  std::mt19937 random(589);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    size_t length = random() % 300;
    bool ascii = random() % 4 == 0;
    while (text.size() < length) {
      text += ascii ? "x" : pieces[random() % (sizeof pieces / sizeof *pieces)];
    }
    if (random() % 3 != 0) {
      // A bad sequence at a place between characters, or anywhere.
      size_t at = validUtf8End(text.substr(0, random() % (text.size() + 1)));
      if (random() % 4 == 0) at = random() % (text.size() + 1);
      text.insert(at, bad[random() % (sizeof bad / sizeof *bad)]);
    }
    size_t end = validUtf8End(text);
    for (const bytescan::Forms& form : forms) {
      size_t stretch = form.utf8Stretch(text.data(), text.size());
      SCOPED_TRACE(std::string(form.name) + " round " + std::to_string(round));
      ASSERT_LE(stretch, end);
      ASSERT_EQ(validUtf8End(text.substr(0, stretch)), stretch);  // whole sequences
      // A wide form checks a block at a time (32 bytes, or 64 with AVX-512) and stops at the
      // block the bad sequence ends in, or at the last lead byte before it.
      if (std::string(form.name) != "portable") {
        ASSERT_LT(end - stretch, std::string(form.name) == "avx512" ? 68u : 36u);
      }
    }
  }
}

TEST(ByteScan, EveryFormOfNeedleStartsMarksThePlacesThatPassTheTables) {
  // Random tables of eight groups over texts of every length to past two windows of 64
  // bytes, read from each window as a set of needles reads them, against a byte-by-byte
  // reading where the bytes past the text are zeros.
  std::mt19937 random(589);
  std::vector<bytescan::Forms> forms = bytescan::formsHere();
  const std::string alphabet("09 /Q\x82\x40\xE0\xFF\0", 10);
  for (int round = 0; round < 300; ++round) {
    bytescan::NeedleTables tables;
    for (int k = 0; k < 3; ++k) {
      for (int half = 0; half < 16; ++half) {
        // About a third of the places pass some group.
        tables.low[k][half] = static_cast<uint8_t>(random() | random());
        tables.high[k][half] = static_cast<uint8_t>(random());
      }
    }
    size_t length = random() % 140;
    std::string text;
    for (size_t i = 0; i < length; ++i) text.push_back(alphabet[random() % alphabet.size()]);
    for (size_t at = 0; at < std::max<size_t>(length, 1); at += 64) {
      uint64_t places = 0;
      uint8_t groups[64] = {};
      for (size_t p = 0; p < 64 && at + p < length; ++p) {
        uint8_t passed = 0xFF;
        for (size_t k = 0; k < 3; ++k) {
          unsigned char b = at + p + k < length ? static_cast<unsigned char>(text[at + p + k]) : 0;
          passed &= tables.low[k][b & 15] & tables.high[k][b >> 4];
        }
        groups[p] = passed;
        places |= uint64_t(passed != 0) << p;
      }
      for (const bytescan::Forms& form : forms) {
        if (form.needleStarts == nullptr) continue;
        uint8_t found[64];
        SCOPED_TRACE(std::string(form.name) + " round " + std::to_string(round) + " at " +
                     std::to_string(at));
        ASSERT_EQ(form.needleStarts(text.data() + at, length - at, tables, found), places);
        for (uint64_t left = places; left != 0; left &= left - 1) {
          size_t p = static_cast<size_t>(__builtin_ctzll(left));
          ASSERT_EQ(found[p], groups[p]) << p;
        }
      }
    }
  }
}
