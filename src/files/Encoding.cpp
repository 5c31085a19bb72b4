#include "files/Encoding.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bytes/ByteScan.h"
#include "os/System.h"

namespace {

// ---- UTF-8 sequences ----

// What reading one UTF-8 sequence came to: a character and the bytes it took, or one of these
// marks in place of the character.
constexpr int32_t INVALID_SEQUENCE = -1;  // `size` bytes (the maximal part of a sequence) are no
                                          // character
constexpr int32_t CUT_SEQUENCE = -2;      // the bytes end within a sequence; `size` is all of them
struct Utf8Step {
  int32_t character;
  size_t size;
};

// Reads the sequence at `p` (before `end`). Overlong forms, surrogates and values beyond
// U+10FFFF are invalid: the ranges of the second byte after each lead byte rule them out.
inline Utf8Step utf8Step(const unsigned char* p, const unsigned char* end) {
  unsigned lead = p[0];
  if (lead < 0x80) return {static_cast<int32_t>(lead), 1};
  size_t following;
  unsigned low = 0x80, high = 0xBF;
  int32_t character;
  if (lead < 0xC2) {
    return {INVALID_SEQUENCE, 1};  // a continuation byte, or an overlong lead
  } else if (lead < 0xE0) {
    following = 1;
    character = lead & 0x1F;
  } else if (lead < 0xF0) {
    following = 2;
    character = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead < 0xF5) {
    following = 3;
    character = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return {INVALID_SEQUENCE, 1};
  }
  for (size_t i = 1; i <= following; ++i) {
    if (p + i == end) return {CUT_SEQUENCE, i};
    unsigned next = p[i];
    if (next < low || next > high) return {INVALID_SEQUENCE, i};
    low = 0x80;
    high = 0xBF;
    character = character << 6 | (next & 0x3F);
  }
  return {character, following + 1};
}

// The four bytes at `p` as one number, the first byte lowest.
inline uint32_t fourBytes(const unsigned char* p) {
  uint32_t bytes;
  std::memcpy(&bytes, p, 4);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  bytes = __builtin_bswap32(bytes);
#endif
  return bytes;
}

// The common case of Japanese text (kana, kanji, full-width forms): a three-byte sequence,
// tested in the four bytes at `bytes` (from fourBytes()) with one branch. An overlong form has
// none of the lead byte's low four bits and the second byte's 0x20 set.
inline bool threeByteForm(uint32_t bytes) {
  return ((bytes & 0xC0C0F0) == 0x8080E0) & ((bytes & 0x200F) != 0);
}
inline uint32_t threeByteCharacter(uint32_t bytes) {
  return (bytes & 0x0F) << 12 | (bytes & 0x3F00) >> 2 | (bytes >> 16 & 0x3F);
}
inline bool isSurrogate(uint32_t character) { return (character & 0xF800) == 0xD800; }

// Finishes a sequence whose start a converter kept from the previous piece with the bytes of
// `piece`. Returns the step over the joined bytes and advances `p` past the bytes of the piece
// it took; a step that is still cut keeps the piece's bytes in `carried` as well.
inline Utf8Step finishingCarried(unsigned char* carried, size_t& carriedSize,
                                 const unsigned char*& p, const unsigned char* end) {
  unsigned char joined[4];
  std::memcpy(joined, carried, carriedSize);
  size_t taken = std::min<size_t>(4 - carriedSize, static_cast<size_t>(end - p));
  std::memcpy(joined + carriedSize, p, taken);
  Utf8Step step = utf8Step(joined, joined + carriedSize + taken);
  if (step.character == CUT_SEQUENCE) {
    std::memcpy(carried + carriedSize, p, taken);
    carriedSize += taken;
    p += taken;
    return step;
  }
  // The kept bytes were the valid start of a sequence, so the step takes all of them.
  p += step.size - carriedSize;
  carriedSize = 0;
  return step;
}

inline char* putUtf8(char32_t character, char* out) {
  if (character < 0x80) {
    *out++ = static_cast<char>(character);
  } else if (character < 0x800) {
    *out++ = static_cast<char>(0xC0 | character >> 6);
    *out++ = static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    *out++ = static_cast<char>(0xE0 | character >> 12);
    *out++ = static_cast<char>(0x80 | (character >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (character & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | character >> 18);
    *out++ = static_cast<char>(0x80 | (character >> 12 & 0x3F));
    *out++ = static_cast<char>(0x80 | (character >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (character & 0x3F));
  }
  return out;
}

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// ---- CP932 codes ----

inline bool isLeadByte(unsigned byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
constexpr unsigned USER_LEAD = 0xF0;
constexpr unsigned TRAILS_PER_LEAD = 188;

inline uint16_t userCode(size_t index) {
  unsigned trail = static_cast<unsigned>(index % TRAILS_PER_LEAD);
  return static_cast<uint16_t>((USER_LEAD + index / TRAILS_PER_LEAD) << 8 |
                               (trail + (trail < 0x3F ? 0x40 : 0x41)));
}

inline size_t userIndex(unsigned lead, unsigned trail) {
  return (lead - USER_LEAD) * TRAILS_PER_LEAD + trail - (trail < 0x80 ? 0x40 : 0x41);
}

// The order in which the codes of the user-defined area are handed out, by code number. The
// stages work on bytes, and the rows of the replacement table are mostly ASCII ("|" becomes
// "/", "a" becomes "A"): a code whose second byte is ASCII could be changed by one and lose its
// character. So the codes whose second byte is 0x80 or above come first (1,250 of them), each
// lead byte from the top of the area down (texts that hold user-defined characters mostly
// hold those at its start), then the others in the same way.
const size_t* handingOrder() {
  static const std::vector<size_t> order = [] {
    std::vector<size_t> places;
    places.reserve(USER_AREA_CODES);
    for (bool highTrail : {true, false}) {
      for (size_t index = USER_AREA_CODES; index-- > 0;) {
        bool high = index % TRAILS_PER_LEAD >= 0x3F;  // trail 0x80 and above
        if (high == highTrail) places.push_back(index);
      }
    }
    return places;
  }();
  return order.data();
}

// A code as the two bytes a converter writes for it, read as one number: a code of one byte
// has the byte 0 second, which no code of two bytes has. The converter writes both bytes and
// moves on by the code's size.
inline uint16_t writtenForm(uint16_t code) {
  unsigned char bytes[2] = {static_cast<unsigned char>(code < 0x100 ? code : code >> 8),
                            static_cast<unsigned char>(code < 0x100 ? 0 : code & 0xFF)};
  uint16_t written;
  std::memcpy(&written, bytes, 2);
  return written;
}
inline size_t writtenSize(uint16_t written) {
  unsigned char bytes[2];
  std::memcpy(bytes, &written, 2);
  return bytes[1] != 0 ? 2 : 1;
}
inline uint16_t codeOfWritten(uint16_t written) {
  unsigned char bytes[2];
  std::memcpy(bytes, &written, 2);
  return static_cast<uint16_t>(bytes[1] != 0 ? bytes[0] << 8 | bytes[1] : bytes[0]);
}

// A character's UTF-8 form as one table entry of four bytes, so that a converter copies the
// entry whole and moves on by its size: up to three bytes (every character of CP932 is in the
// basic plane), then their number, or a mark.
struct Utf8Entry {
  unsigned char bytes[3];
  unsigned char size;  // 1 to 3; 0 for no character
};
static_assert(sizeof(Utf8Entry) == 4, "an entry is copied as four bytes");
constexpr unsigned char LEAD_MARK = 0xFE;  // a single byte that starts a pair
constexpr unsigned char USER_MARK = 0xFF;  // a pair of the user-defined area: ask the map

Utf8Entry entryOf(char32_t character) {
  Utf8Entry entry = {};
  char bytes[4];
  size_t size = static_cast<size_t>(putUtf8(character, bytes) - bytes);
  std::memcpy(entry.bytes, bytes, std::min<size_t>(size, 3));
  entry.size = static_cast<unsigned char>(size);
  return entry;
}

char32_t characterOfEntry(const Utf8Entry& entry) {
  const unsigned char* bytes = entry.bytes;
  return static_cast<char32_t>(utf8Step(bytes, bytes + entry.size).character);
}

// The tables of CP932, made once from the system's converter and shared by every map. They
// live in static storage, whose pages the system gives only as they are written: the rows of
// codes and characters that CP932 leaves empty cost nothing.
struct Cp932Tables {
  bool built;
  bool ready;
  const char* inquiry;
  Utf8Entry single[256];
  Utf8Entry pair[128 * 256];  // by (lead & 0x7F) << 8 | trail
  // The code of each character of the basic plane whose code gives it back, in its written
  // form; 0 for the others and for the user-defined characters, which the map looks after.
  uint16_t written[0x10000];

  const Utf8Entry& pairEntry(unsigned lead, unsigned trail) const {
    return pair[(lead & 0x7F) << 8 | trail];
  }
  Utf8Entry& pairEntry(unsigned lead, unsigned trail) { return pair[(lead & 0x7F) << 8 | trail]; }
};

// Converts a row of units, each the form of one character, joined in `joined` with unit i from
// starts[i] to starts[i + 1], with as few calls of `converter` as the units without a form
// allow, and hands each unit that has one to `take(i, form)`. `formSize(bytes)` is the size of
// the form that starts at `bytes`. A row of codes converted at once costs a small part of
// converting them one by one.
template <class FormSize, class Take>
void convertRow(os::CharacterConverter& converter, std::string_view joined, const uint16_t* starts,
                size_t count, std::string& out, FormSize formSize, Take take) {
  auto alone = [&](size_t i) {
    out.clear();
    size_t converted;
    std::string_view unit = joined.substr(starts[i], starts[i + 1] - starts[i]);
    if (converter.convert(unit, out, converted)) take(i, std::string_view(out));
  };
  size_t first = 0;
  while (first < count) {
    out.clear();
    size_t converted;
    bool whole = converter.convert(joined.substr(starts[first], starts[count] - starts[first]), out,
                                   converted);
    size_t reached = starts[first] + converted;
    size_t done = first;
    while (done < count && starts[done + 1] <= reached) ++done;
    // The forms of the units done, one character each. When they do not line up with the
    // units, each unit is converted alone.
    size_t forms = 0;
    for (size_t at = 0; at < out.size(); ++forms) {
      at += formSize(reinterpret_cast<const unsigned char*>(&out[at]));
    }
    if (forms == done - first) {
      std::string_view all = out;
      for (size_t i = first, at = 0; i < done; ++i) {
        size_t size =
            std::min(formSize(reinterpret_cast<const unsigned char*>(&all[at])), all.size() - at);
        take(i, all.substr(at, size));
        at += size;
      }
    } else {
      for (size_t i = first; i < done; ++i) alone(i);
    }
    if (whole) break;
    // The unit at `done` stopped the conversion: it has no form when the conversion stopped at
    // its start; stopped within it, the unit is converted alone to tell.
    if (done < count && reached != starts[done]) alone(done);
    first = done + 1;
  }
}

size_t utf8FormSize(const unsigned char* bytes) {
  return bytes[0] < 0x80 ? 1 : bytes[0] < 0xE0 ? 2 : bytes[0] < 0xF0 ? 3 : 4;
}
size_t cp932FormSize(const unsigned char* bytes) { return isLeadByte(bytes[0]) ? 2 : 1; }

bool isUserCode(unsigned lead) {
  return lead >= USER_LEAD && lead < USER_LEAD + USER_AREA_CODES / TRAILS_PER_LEAD;
}

// Fills the tables from the system's converter; false, with `t.inquiry` set, when it has none
// or one this unit cannot use.
bool fillingTables(Cp932Tables& t) {
  // ASCII is ASCII whatever the system says: the converters copy it in runs.
  for (unsigned byte = 0; byte < 0x80; ++byte) {
    t.single[byte] = entryOf(byte);
    t.written[byte] = writtenForm(static_cast<uint16_t>(byte));
  }
  for (unsigned byte = 0x80; byte < 0x100; ++byte) {
    if (isLeadByte(byte)) t.single[byte].size = LEAD_MARK;
  }
  // The user-defined area stands for the characters the map gives its codes, even without the
  // system's tables.
  for (size_t index = 0; index < USER_AREA_CODES; ++index) {
    uint16_t code = userCode(index);
    t.pairEntry(code >> 8, code & 0xFF).size = USER_MARK;
  }

  os::CharacterConverter decoder(os::CharacterConverter::Direction::Cp932ToUtf8);
  os::CharacterConverter encoder(os::CharacterConverter::Direction::Utf8ToCp932);
  if (!decoder.ready() || !encoder.ready()) {
    t.inquiry = "the system converts no text between CP932 and UTF-8";
    return false;
  }

  // Every code: a row of the single bytes that start no pair, then a row for each lead byte
  // with every trail byte.
  std::string out;
  std::string joined;
  uint16_t starts[257];
  uint16_t codes[256];
  bool asciiKept = true, userAreaKept = true;
  auto decodedInto = [&](size_t i, std::string_view form) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(form.data());
    Utf8Step step = utf8Step(bytes, bytes + form.size());
    if (step.character < 0 || step.size != form.size()) return;
    char32_t character = static_cast<char32_t>(step.character);
    uint16_t code = codes[i];
    if (code < 0x80) {
      asciiKept = asciiKept && character == code;
    } else if (code < 0x100) {
      if (character <= 0xFFFF) t.single[code] = entryOf(character);
    } else if (isUserCode(code >> 8)) {
      userAreaKept = userAreaKept && character == 0xE000 + userIndex(code >> 8, code & 0xFF);
    } else if (character <= 0xFFFF) {
      t.pairEntry(code >> 8, code & 0xFF) = entryOf(character);
    }
  };
  size_t count = 0;
  auto addCode = [&](unsigned code) {
    starts[count] = static_cast<uint16_t>(joined.size());
    codes[count++] = static_cast<uint16_t>(code);
    if (code >= 0x100) joined += static_cast<char>(code >> 8);
    joined += static_cast<char>(code & 0xFF);
  };
  auto decodingRow = [&] {
    starts[count] = static_cast<uint16_t>(joined.size());
    convertRow(decoder, joined, starts, count, out, utf8FormSize, decodedInto);
    joined.clear();
    count = 0;
  };
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    if (!isLeadByte(byte)) addCode(byte);
  }
  decodingRow();
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!isLeadByte(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail != 0x7F) addCode(lead << 8 | trail);
    }
    decodingRow();
  }
  if (!asciiKept) {
    t.inquiry = "the system's CP932 is no ASCII superset";
    return false;
  }
  if (!userAreaKept) {
    t.inquiry = "the system's CP932 has no user-defined area at U+E000";
    return false;
  }

  // A character keeps a code only when its CP932 form gives it back: one that the system folds
  // onto another character's code is a character CP932 does not have. The characters are
  // encoded a row of codes at a time; a character with two codes (the NEC and IBM rows) once.
  constexpr uint16_t PENDING = 0xFFFF;  // no code of CP932
  char32_t characters[256];
  auto encodedInto = [&](size_t i, std::string_view form) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(form.data());
    uint16_t code = static_cast<uint16_t>(form.size() == 1 ? bytes[0] : bytes[0] << 8 | bytes[1]);
    const Utf8Entry& back = code < 0x100 ? t.single[code] : t.pairEntry(code >> 8, code & 0xFF);
    if (code >= 0x80 && back.size >= 1 && back.size <= 3 &&
        characterOfEntry(back) == characters[i]) {
      t.written[characters[i]] = writtenForm(code);
    }
  };
  auto addCharacter = [&](const Utf8Entry& entry) {
    if (entry.size < 1 || entry.size > 3) return;
    char32_t character = characterOfEntry(entry);
    if (character < 0x80 || t.written[character] != 0) return;
    t.written[character] = PENDING;
    starts[count] = static_cast<uint16_t>(joined.size());
    characters[count++] = character;
    joined.append(reinterpret_cast<const char*>(entry.bytes), entry.size);
  };
  auto encodingRow = [&] {
    starts[count] = static_cast<uint16_t>(joined.size());
    convertRow(encoder, joined, starts, count, out, cp932FormSize, encodedInto);
    for (size_t i = 0; i < count; ++i) {
      if (t.written[characters[i]] == PENDING) t.written[characters[i]] = 0;
    }
    joined.clear();
    count = 0;
  };
  for (unsigned byte = 0x80; byte < 0x100; ++byte) addCharacter(t.single[byte]);
  encodingRow();
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!isLeadByte(lead) || isUserCode(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) addCharacter(t.pairEntry(lead, trail));
    encodingRow();
  }
  return true;
}

const Cp932Tables& tables() {
  static Cp932Tables made;  // zero until filled
  if (!made.built) {
    made.built = true;
    made.ready = fillingTables(made);
  }
  return made;
}

inline char* putCode(uint16_t code, char* out) {
  if (code < 0x100) {
    *out++ = static_cast<char>(code);
  } else {
    *out++ = static_cast<char>(code >> 8);
    *out++ = static_cast<char>(code & 0xFF);
  }
  return out;
}

// Appends the form of `piece` to `out` through a small buffer, a slice at a time, so that the
// string grows by the bytes written: resizing it to the converter's bound first would fill two
// or three times the piece with zeros, only to write over them.
template <class Converter>
void appendingSlices(Converter& converter, std::string_view piece, std::string& out) {
  constexpr size_t SLICE = size_t(1) << 14;
  char formed[Converter::bound(SLICE)];
  out.reserve(out.size() + piece.size());
  while (!piece.empty()) {
    std::string_view slice = piece.substr(0, SLICE);
    out.append(formed, converter.convert(slice, formed));
    piece.remove_prefix(slice.size());
  }
}

}  // namespace

// ---- EncodingDetector ----

void EncodingDetector::feed(std::string_view piece) {
  for (size_t i = 0; fed_ + i < UTF8_BOM.size() && i < piece.size(); ++i) {
    if (piece[i] != UTF8_BOM[fed_ + i]) bomPossible_ = false;
  }
  fed_ += piece.size();
  if (settled()) return;
  const unsigned char* start = reinterpret_cast<const unsigned char*>(piece.data());
  const unsigned char* p = start;
  const unsigned char* end = start + piece.size();
  auto noting = [this](int32_t character) {
    if (character >= 0xE000 && character < static_cast<int32_t>(0xE000 + USER_AREA_CODES)) {
      naturalCodes_.set(static_cast<size_t>(character - 0xE000));
    }
  };
  if (carriedSize_ > 0 && p < end) {
    Utf8Step step = finishingCarried(carried_, carriedSize_, p, end);
    if (step.character == INVALID_SEQUENCE) invalid_ = true;
    if (settled()) return;
    noting(step.character);
  }
  while (p < end) {
    // Long stretches of valid text are passed over a block at a time; the bytes where such a
    // stretch ends are read exactly, then the blocks after them.
    size_t stretch =
        bytescan::utf8Stretch(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p));
    if (!high_ && stretch > 0) {
      high_ = bytescan::asciiEnd(std::string_view(reinterpret_cast<const char*>(p), stretch), 0) <
              stretch;
    }
    p += stretch;
    const unsigned char* until = end - p > 64 ? p + 64 : end;
    while (p < end) {
      if (*p < 0x80) {
        if (p >= until) break;
        p = start + bytescan::asciiEnd(piece, static_cast<size_t>(p - start));
        continue;
      }
      high_ = true;
      int32_t character = -1;
      if (end - p >= 4) {
        uint32_t bytes = fourBytes(p);
        uint32_t three = threeByteCharacter(bytes);
        if (threeByteForm(bytes) && !isSurrogate(three)) character = static_cast<int32_t>(three);
      }
      if (character >= 0) {
        p += 3;
      } else {
        Utf8Step step = utf8Step(p, end);
        if (step.character == CUT_SEQUENCE) {
          std::memcpy(carried_, p, step.size);
          carriedSize_ = step.size;
          return;
        }
        p += step.size;
        character = step.character;
        if (character == INVALID_SEQUENCE) {
          invalid_ = true;
          if (settled()) return;
        }
      }
      noting(character);
    }
  }
}

Encoding EncodingDetector::encoding() const {
  if (byteOrderMark()) return Encoding::Utf8;
  if (invalid_ || carriedSize_ > 0 || !high_) return Encoding::ShiftJis;
  return Encoding::Utf8;
}

// ---- CharacterMap ----

CharacterMap::CharacterMap() { tables(); }

CharacterMap& CharacterMap::ofRun() {
  static CharacterMap map;
  return map;
}

void CharacterMap::clear() {
  std::fill(std::begin(userArea_), std::end(userArea_), 0);
  given_.clear();
  givenCount_ = 0;
  nextPlace_ = 0;
  handedOut_ = 0;
  replaced_ = 0;
  beforeHandingOut_ = nullptr;
}

bool CharacterMap::ready() const { return tables().ready; }

std::string CharacterMap::inquiry() const {
  const char* inquiry = tables().inquiry;
  return inquiry != nullptr ? inquiry : "";
}

void CharacterMap::reserve(const UserAreaCodes& codes) {
  for (size_t index = 0; index < USER_AREA_CODES; ++index) {
    if (codes.test(index) && userArea_[index] == 0) {
      userArea_[index] = 0xE000 + static_cast<char32_t>(index);
    }
  }
}

uint16_t CharacterMap::codeOf(char32_t character) {
  if (character < 0x10000) {
    uint16_t written = tables().written[character];
    if (written != 0 || character == 0) return codeOfWritten(written);
  }
  return codeOutsideTable(character);
}

uint16_t CharacterMap::codeOutsideTable(char32_t character) {
  if (character >= 0xE000 && character < 0xE000 + USER_AREA_CODES) {
    size_t index = character - 0xE000;
    if (userArea_[index] == 0 || userArea_[index] == character) {
      userArea_[index] = character;
      return userCode(index);
    }
    // Its natural code went to another character before the character was first met.
  }
  if (const uint16_t* given = givenCode(character)) return *given;
  if (beforeHandingOut_ != nullptr) {
    void (*hook)() = beforeHandingOut_;
    beforeHandingOut_ = nullptr;
    hook();
  }
  const size_t* order = handingOrder();
  while (nextPlace_ < USER_AREA_CODES && userArea_[order[nextPlace_]] != 0) ++nextPlace_;
  if (nextPlace_ == USER_AREA_CODES) {
    ++replaced_;
    giving(character, REPLACEMENT_CODE);
    return REPLACEMENT_CODE;
  }
  size_t index = order[nextPlace_++];
  userArea_[index] = character;
  ++handedOut_;
  uint16_t code = userCode(index);
  giving(character, code);
  return code;
}

namespace {
// The first place to look for `character` in a table of `mask` + 1 places.
size_t givenPlace(char32_t character, size_t mask) {
  return static_cast<size_t>((uint64_t(character) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}
}  // namespace

const uint16_t* CharacterMap::givenCode(char32_t character) const {
  if (given_.empty()) return nullptr;
  const size_t mask = given_.size() - 1;
  for (size_t at = givenPlace(character, mask);; at = (at + 1) & mask) {
    const Given& given = given_[at];
    if (!given.used) return nullptr;
    if (given.character == character) return &given.code;
  }
}

void CharacterMap::giving(char32_t character, uint16_t code) {
  if (4 * (givenCount_ + 1) > 3 * given_.size()) {
    std::vector<Given> old = std::move(given_);
    given_.assign(old.empty() ? 64 : 2 * old.size(), Given{0, 0, false});
    givenCount_ = 0;
    for (const Given& given : old) {
      if (given.used) giving(given.character, given.code);
    }
  }
  const size_t mask = given_.size() - 1;
  size_t at = givenPlace(character, mask);
  while (given_[at].used) at = (at + 1) & mask;
  given_[at] = Given{character, code, true};
  ++givenCount_;
}

char32_t CharacterMap::characterOf(uint16_t code) const {
  const Cp932Tables& t = tables();
  const Utf8Entry* entry;
  if (code < 0x100) {
    entry = &t.single[code];
  } else {
    unsigned lead = code >> 8, trail = code & 0xFF;
    if (!isLeadByte(lead)) return NO_CHARACTER;
    entry = &t.pairEntry(lead, trail);
    if (entry->size == USER_MARK) return userCharacter(userIndex(lead, trail));
  }
  if (entry->size < 1 || entry->size > 3) return NO_CHARACTER;
  return characterOfEntry(*entry);
}

// ---- Utf8ToCp932 ----

char* Utf8ToCp932::put(char32_t character, char* out) {
  return putCode(map_.codeOf(character), out);
}

size_t Utf8ToCp932::convert(std::string_view piece, char* out) {
  const unsigned char* start = reinterpret_cast<const unsigned char*>(piece.data());
  const unsigned char* p = start;
  const unsigned char* end = start + piece.size();
  char* o = out;
  // A character off the fast road below: the first (a byte-order mark is dropped), one that a
  // piece ends within, one with no plain code, an invalid sequence.
  auto taking = [&](Utf8Step step) {
    if (step.character == INVALID_SEQUENCE) {
      ++invalid_;
      atStart_ = false;
      o = put(REPLACEMENT_CHARACTER, o);
      return;
    }
    bool mark = atStart_ && step.character == 0xFEFF;
    atStart_ = false;
    if (!mark) o = put(static_cast<char32_t>(step.character), o);
  };
  if (carriedSize_ > 0 && p < end) {
    Utf8Step step = finishingCarried(carried_, carriedSize_, p, end);
    if (step.character == CUT_SEQUENCE) return 0;
    taking(step);
  }
  if (atStart_ && p < end) {
    Utf8Step step = utf8Step(p, end);
    if (step.character == CUT_SEQUENCE) {
      std::memcpy(carried_, p, step.size);
      carriedSize_ = step.size;
      return static_cast<size_t>(o - out);
    }
    p += step.size;
    taking(step);
  }
  const uint16_t* written = tables().written;
  const unsigned char* fourBefore = end - std::min<ptrdiff_t>(end - p, 3);  // 4 bytes from here
  while (p < end) {
    // Whole blocks of ASCII and three-byte characters with plain codes, where the processor
    // has a form for them; then the next block, or the rest of the piece, as follows.
    size_t made;
    p += bytescan::utf8ToCp932Blocks(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p),
                                     o, made, written);
    o += made;
    const unsigned char* until = p + std::min<ptrdiff_t>(end - p, 64);
    while (p < until) {
      size_t ascii = bytescan::copyAscii(reinterpret_cast<const char*>(p),
                                         reinterpret_cast<const char*>(end), o);
      p += ascii;
      o += ascii;
      // Three-byte characters with plain codes, one after another. A surrogate's code is 0:
      // it takes the exact reading below, as do the characters without a plain code.
      while (p < fourBefore) {
        uint32_t bytes = fourBytes(p);
        uint16_t code = written[threeByteCharacter(bytes)];
        if (!(threeByteForm(bytes) & (code != 0))) break;
        std::memcpy(o, &code, 2);
        o += writtenSize(code);
        p += 3;
      }
      if (p == end || *p < 0x80) continue;
      Utf8Step step = utf8Step(p, end);
      if (step.character == CUT_SEQUENCE) {
        std::memcpy(carried_, p, step.size);
        carriedSize_ = step.size;
        return static_cast<size_t>(o - out);
      }
      p += step.size;
      taking(step);
    }
  }
  return static_cast<size_t>(o - out);
}

size_t Utf8ToCp932::finish(char* out) {
  char* o = out;
  if (carriedSize_ > 0) {
    ++invalid_;
    o = put(REPLACEMENT_CHARACTER, o);
  }
  carriedSize_ = 0;
  atStart_ = true;
  return static_cast<size_t>(o - out);
}

void Utf8ToCp932::append(std::string_view piece, std::string& out) {
  appendingSlices(*this, piece, out);
}

void Utf8ToCp932::finish(std::string& out) {
  size_t kept = out.size();
  out.resize(kept + bound(0));
  out.resize(kept + finish(&out[kept]));
}

// ---- Cp932ToUtf8 ----

size_t Cp932ToUtf8::convert(std::string_view piece, char* out) {
  const Cp932Tables& t = tables();
  const unsigned char* start = reinterpret_cast<const unsigned char*>(piece.data());
  const unsigned char* p = start;
  const unsigned char* end = start + piece.size();
  char* o = out;
  // A pair whose entry is no plain character: a user-defined code, or a lead byte that forms
  // nothing with the byte after it, which is then read on its own. Returns the bytes taken.
  auto unplainPair = [&](unsigned lead, unsigned trail) -> size_t {
    if (t.pairEntry(lead, trail).size == USER_MARK) {
      o = putUtf8(map_.userCharacter(userIndex(lead, trail)), o);
      return 2;
    }
    ++invalid_;
    o = putUtf8(REPLACEMENT_CHARACTER, o);
    return 1;
  };
  if (waitingLead_ >= 0 && p < end) {
    unsigned lead = static_cast<unsigned>(waitingLead_);
    waitingLead_ = -1;
    const Utf8Entry& entry = t.pairEntry(lead, *p);
    if (entry.size >= 1 && entry.size <= 3) {
      std::memcpy(o, &entry, 4);
      o += entry.size;
      ++p;
    } else {
      p += unplainPair(lead, *p) - 1;
    }
  }
  const unsigned char* twoBefore = p < end ? end - 1 : end;  // two bytes from here
  while (p < end) {
    // Whole blocks of ASCII and pairs with a plain character, where the processor has a form
    // for them; then the next block, or the rest of the piece, as follows.
    size_t made;
    p += bytescan::cp932ToUtf8Blocks(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p),
                                     o, made, reinterpret_cast<const uint32_t*>(t.pair));
    o += made;
    const unsigned char* until = p + std::min<ptrdiff_t>(end - p, 64);
    while (p < until) {
      size_t ascii = bytescan::copyAscii(reinterpret_cast<const char*>(p),
                                         reinterpret_cast<const char*>(end), o);
      p += ascii;
      o += ascii;
      // Pairs with a plain character, one after another; the rows of the pair table that
      // belong to no lead byte are empty. A character's entry is copied whole, four bytes, and
      // the output moves on by its size.
      while (p < twoBefore) {
        unsigned lead = p[0];
        const Utf8Entry& entry = t.pairEntry(lead, p[1]);
        if (!((lead >= 0x80) & (entry.size - 1u < 3))) break;
        std::memcpy(o, &entry, 4);
        o += entry.size;
        p += 2;
      }
      if (p == end || *p < 0x80) continue;
      unsigned byte = *p;
      const Utf8Entry& single = t.single[byte];
      if (single.size - 1u < 3) {
        std::memcpy(o, &single, 4);
        o += single.size;
        ++p;
      } else if (single.size != LEAD_MARK) {
        ++invalid_;
        o = putUtf8(REPLACEMENT_CHARACTER, o);
        ++p;
      } else if (p + 1 == end) {
        waitingLead_ = static_cast<int>(byte);
        return static_cast<size_t>(o - out);
      } else {
        p += unplainPair(byte, p[1]);
      }
    }
  }
  return static_cast<size_t>(o - out);
}

size_t Cp932ToUtf8::finish(char* out) {
  char* o = out;
  if (waitingLead_ >= 0) {
    ++invalid_;
    o = putUtf8(REPLACEMENT_CHARACTER, o);
  }
  waitingLead_ = -1;
  return static_cast<size_t>(o - out);
}

void Cp932ToUtf8::append(std::string_view piece, std::string& out) {
  appendingSlices(*this, piece, out);
}

std::string_view Cp932ToUtf8::converted(std::string_view piece) {
  size_t room = bound(piece.size());
  if (keptRoom_ < room) {
    // The buffer grows by doubling: the pieces of a text differ in size by a line or so, and
    // every buffer made anew is memory the system gives afresh, a page at a time.
    keptRoom_ = std::max(room, 2 * keptRoom_);
    kept_.reset(new char[keptRoom_]);
  }
  return std::string_view(kept_.get(), convert(piece, kept_.get()));
}

void Cp932ToUtf8::finish(std::string& out) {
  size_t kept = out.size();
  out.resize(kept + bound(0));
  out.resize(kept + finish(&out[kept]));
}

// ---- Whole texts ----

std::string cp932FromUtf8(std::string_view text, CharacterMap& map) {
  Utf8ToCp932 converter(map);
  std::string out;
  converter.append(text, out);
  converter.finish(out);
  return out;
}

std::string utf8FromCp932(std::string_view text, const CharacterMap& map) {
  Cp932ToUtf8 converter(map);
  std::string out;
  converter.append(text, out);
  converter.finish(out);
  return out;
}

Encoding convertToCp932(std::string& text, CharacterMap& map) {
  EncodingDetector detector;
  detector.feed(text);
  Encoding encoding = detector.encoding();
  if (encoding == Encoding::Utf8) {
    map.reserve(detector.naturalCodes());
    text = cp932FromUtf8(text, map);
  }
  return encoding;
}
