// The encoding edge. Every stage works on Shift-JIS (CP932) bytes; a file the program reads may
// be UTF-8 instead. This unit judges which of the two a file is, keeps the run's map between
// Unicode characters and CP932 codes, and converts text both ways in pieces of any size, so
// that a file is converted as it is read or written without being held whole.
//
// A character CP932 does not have (an emoji, "♡", another script) gets, for the run, a code of
// its own in CP932's user-defined area, 0xF040 to 0xF9FC, which a stage sees as one unknown
// double-byte character; written back to UTF-8 it is the character it came from, so a UTF-8
// text read and written again comes out byte for byte (without its byte-order mark).
//
// A file is judged whole before it is converted: its pieces go to an EncodingDetector until
// settled() (a Shift-JIS text is settled within its first characters) or the end. A UTF-8
// file's user-defined codes are then reserved in CharacterMap::ofRun(), and the file is read
// again through a Utf8ToCp932. A file written for a UTF-8 thread goes through a Cp932ToUtf8,
// finished before the file is closed.
#ifndef TAVU_FILES_ENCODING_H
#define TAVU_FILES_ENCODING_H

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class Encoding { ShiftJis, Utf8 };

// The UTF-8 byte-order mark, which a CSV table written for a UTF-8 thread starts with.
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// CP932's user-defined area: lead bytes 0xF0 to 0xF9, each with the 188 trail bytes 0x40 to
// 0x7E and 0x80 to 0xFC. Code number i (from 0) is the natural code of U+E000 + i.
constexpr size_t USER_AREA_CODES = 1880;
using UserAreaCodes = std::bitset<USER_AREA_CODES>;

// What a character without a code left becomes: "〓".
constexpr uint16_t REPLACEMENT_CODE = 0x81AC;

// Judges one file from its bytes, given in pieces in order. The file is UTF-8 when it starts
// with the byte-order mark, or when it holds bytes above 0x7F and all of them form valid UTF-8
// sequences (no overlong form, no surrogate, nothing above U+10FFFF, no sequence cut off by the
// end of the file); otherwise it is Shift-JIS. ASCII text is the same in both and is judged
// Shift-JIS. A Japanese Shift-JIS text meets an invalid sequence within its first characters.
class EncodingDetector {
 public:
  // Looks at the next piece of the file; nothing of the piece is kept.
  void feed(std::string_view piece);

  // True when the file is Shift-JIS whatever follows: it does not start with the byte-order
  // mark and an invalid sequence was met. The rest of the file need not be fed.
  bool settled() const { return invalid_ && !bomPossible_; }

  // The judgement on the bytes fed so far, taken as the whole file: a sequence still unfinished
  // counts as cut off.
  Encoding encoding() const;

  // True when the bytes fed so far start with the byte-order mark.
  bool byteOrderMark() const { return bomPossible_ && fed_ >= UTF8_BOM.size(); }
  // True when the bytes fed so far, taken as the start of the file, make it UTF-8: they start
  // with the byte-order mark, or they hold bytes above 0x7F and no invalid sequence (one may
  // be unfinished).
  bool utf8SoFar() const { return byteOrderMark() || (high_ && !invalid_); }

  // The natural codes of the user-defined characters (U+E000 to U+E757) met in the file read as
  // UTF-8, for CharacterMap::reserve. Complete only when every piece was fed and encoding() is
  // Utf8.
  const UserAreaCodes& naturalCodes() const { return naturalCodes_; }

 private:
  size_t fed_ = 0;
  bool bomPossible_ = true;  // the first bytes fed are those of the byte-order mark
  bool high_ = false;        // a byte above 0x7F was met
  bool invalid_ = false;     // an invalid sequence was met
  unsigned char carried_[4] = {};
  size_t carriedSize_ = 0;  // the start of a sequence the next piece finishes
  UserAreaCodes naturalCodes_;
};

// The map of a run between Unicode characters and CP932 codes. CP932's own characters keep
// their codes; every other character gets, at first sight, a free code of the user-defined
// area, which it keeps for the rest of the run, in every file. A free code is one neither
// handed out nor reserved: the user-defined characters that a UTF-8 file holds keep their
// natural codes when the file's detector has reserved them before the file is converted.
//
// A code below 0x100 is one byte; a larger code is two, its lead byte being the high byte.
// The tables of CP932 are made from the system's converter (os::CharacterConverter) the first
// time a map is made in the process, and shared by every map. A character whose CP932 form
// decodes to another character (U+301C WAVE DASH, which glibc writes as 0x8160, the code of
// U+FF5E) counts as one CP932 does not have, so that it comes back as it was.
class CharacterMap {
 public:
  // A map in which no code is handed out or reserved. The first in a process reads the
  // system's tables, about 1.5 ms of which a third is opening the system's converter; the
  // others cost nothing more.
  CharacterMap();

  // The map of this run, made the first time it is asked for and kept until the process ends.
  static CharacterMap& ofRun();
  // Forgets every code handed out or reserved, as for a new run; the tables stay.
  void clear();

  // False when the system gave no CP932 tables, or tables this unit cannot use; inquiry() then
  // says why. The map then knows ASCII alone, and a UTF-8 file cannot be read faithfully.
  bool ready() const;
  std::string inquiry() const;

  // Keeps the codes in `codes` (a UTF-8 file's EncodingDetector::naturalCodes()) for their
  // natural characters, so that no such code is handed to another character afterwards. A code
  // already handed to another character stays with it; its natural character, when met, gets a
  // free code of its own.
  void reserve(const UserAreaCodes& codes);

  // The code of the Unicode scalar value `character` in this run. A character CP932 does not
  // have is handed the next free code at its first sight; when none is left it gets
  // REPLACEMENT_CODE, and is counted by replaced(). Never fails; a value that is no scalar
  // value (a surrogate, or beyond U+10FFFF) is taken as one more character CP932 does not have.
  uint16_t codeOf(char32_t character);

  // The character the code `code` stands for in this run: a handed-out code gives back the
  // character it was handed to, a free or reserved user-defined code its natural character.
  // NO_CHARACTER for a code that is not CP932 (an invalid byte or pair, or a lead byte alone).
  static constexpr char32_t NO_CHARACTER = 0xFFFFFFFF;
  char32_t characterOf(uint16_t code) const;

  // The codes handed out so far, and the distinct characters that became "〓" because no free
  // code was left (the console says how many).
  size_t handedOut() const { return handedOut_; }
  size_t replaced() const { return replaced_; }

  // Calls `hook` once, before the next code is handed to a character CP932 lacks; nullptr for
  // none. The hook may reserve codes.
  void beforeHandingOut(void (*hook)()) { beforeHandingOut_ = hook; }

 private:
  friend class Utf8ToCp932;
  friend class Cp932ToUtf8;
  // codeOf() for a character the shared table has no plain code for.
  uint16_t codeOutsideTable(char32_t character);
  // The character the user-defined code number `index` holds: its natural character while it
  // is free.
  char32_t userCharacter(size_t index) const {
    return userArea_[index] != 0 ? userArea_[index] : 0xE000 + static_cast<char32_t>(index);
  }

  // The character each user-defined code holds, 0 while it is free.
  char32_t userArea_[USER_AREA_CODES] = {};
  // The characters handed a code (or REPLACEMENT_CODE), with their codes: a table of open
  // addressing in one block, so that a map that handed out many codes is copied and cleared
  // at once rather than a character at a time. A power of two places, at most three quarters
  // of them used, or none.
  struct Given {
    char32_t character;
    uint16_t code;
    bool used;
  };
  std::vector<Given> given_;
  size_t givenCount_ = 0;
  // The code given to `character`, or nullptr.
  const uint16_t* givenCode(char32_t character) const;
  void giving(char32_t character, uint16_t code);
  // Codes are handed out in a fixed order (see the .cpp): first those whose second byte is no
  // ASCII byte, which no ASCII draft of the replacement table can meet, each lead byte from
  // the top of the area down, then the others. Every code before place nextPlace_ of that
  // order is taken.
  size_t nextPlace_ = 0;
  size_t handedOut_ = 0;
  size_t replaced_ = 0;
  void (*beforeHandingOut_)() = nullptr;
};

// Converts a UTF-8 text, given in pieces in order, to CP932 through a run's map. A byte-order
// mark at the start of the text is dropped. A sequence cut at the end of a piece is kept and
// finished by the next piece. An invalid sequence (only a file that starts with the byte-order
// mark is read as UTF-8 with one) becomes the code of U+FFFD, one for each maximal part of a
// sequence, as Unicode recommends; invalid() counts them. The map must outlive the converter.
class Utf8ToCp932 {
 public:
  explicit Utf8ToCp932(CharacterMap& map) : map_(map) {}

  // The most bytes that convert() writes for a piece of `size` bytes, and finish() for 0.
  static constexpr size_t bound(size_t size) { return 2 * size + 8; }

  // Converts `piece` into `out`, which has room for bound(piece.size()) bytes; returns the
  // number of bytes written.
  size_t convert(std::string_view piece, char* out);
  // Ends the text: a sequence left unfinished becomes the code of U+FFFD. Returns the number of
  // bytes written into `out` (room for bound(0)). The converter may then start a new text.
  size_t finish(char* out);

  // The same, appending to `out`.
  void append(std::string_view piece, std::string& out);
  void finish(std::string& out);

  size_t invalid() const { return invalid_; }

 private:
  // Writes the code of one decoded character.
  char* put(char32_t character, char* out);

  CharacterMap& map_;
  bool atStart_ = true;
  unsigned char carried_[4] = {};
  size_t carriedSize_ = 0;
  size_t invalid_ = 0;
};

// Converts a CP932 text, given in pieces in order, to UTF-8 through a run's map: every code is
// given back as the character it stands for in this run. A byte that is not CP932, and a lead
// byte that forms no character with the byte after it (a stage that cuts bytes may leave a
// lead byte at a line's end), becomes U+FFFD, one for each such byte; the byte after it is
// then read on its own, so a line break after a lone lead byte stays. invalid() counts them. A
// lead byte at the end of a piece waits for the next piece. The map must outlive the converter.
class Cp932ToUtf8 {
 public:
  explicit Cp932ToUtf8(const CharacterMap& map) : map_(map) {}

  // The most bytes that convert() writes for a piece of `size` bytes, and finish() for 0.
  static constexpr size_t bound(size_t size) { return 3 * size + 8; }

  // Converts `piece` into `out`, which has room for bound(piece.size()) bytes; returns the
  // number of bytes written.
  size_t convert(std::string_view piece, char* out);
  // Ends the text: a lead byte left waiting becomes U+FFFD. Returns the number of bytes written
  // into `out` (room for bound(0)). The converter may then start a new text.
  size_t finish(char* out);

  // The same, appending to `out`.
  void append(std::string_view piece, std::string& out);
  void finish(std::string& out);

  // The same, into a buffer the converter keeps for the next piece: the form of `piece`, a
  // view that holds until the next call.
  std::string_view converted(std::string_view piece);

  size_t invalid() const { return invalid_; }

 private:
  const CharacterMap& map_;
  int waitingLead_ = -1;
  size_t invalid_ = 0;
  std::unique_ptr<char[]> kept_;
  size_t keptRoom_ = 0;
};

// Whole-text forms of the two converters.
std::string cp932FromUtf8(std::string_view text, CharacterMap& map);
std::string utf8FromCp932(std::string_view text, const CharacterMap& map);

// Judges the whole file `text` and, when it is UTF-8, reserves its user-defined codes in `map`
// and replaces `text` by its CP932 form. Returns the encoding judged; a Shift-JIS text is left
// as it is.
Encoding convertToCp932(std::string& text, CharacterMap& map);

#endif
