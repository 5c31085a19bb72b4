// A UTF-8 text converted to CP932 and back, through a fresh map of the run: every character
// comes back as it was, the byte-order mark at the start aside. The first byte of the input
// chooses how many codes of the user-defined area an earlier file of the run has taken, so
// that the texts also meet a map with few or no free codes: a character that found no code
// comes back as "〓", and only such a character. The text is converted whole and in pieces cut
// where the input says, with the same result; and any bytes read as CP932 give valid UTF-8.
// Every processor form gives the bytes the portable one gives.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bytes/ByteScan.h"
#include "files/Encoding.h"

namespace {

constexpr char32_t GETA = 0x3013;  // 〓

// The characters of valid UTF-8, or false for any invalid or cut-off sequence.
bool characters(std::string_view text, std::vector<char32_t>& out) {
  for (size_t at = 0; at < text.size();) {
    unsigned lead = static_cast<unsigned char>(text[at]);
    size_t size = lead < 0x80   ? 1
                  : lead < 0xC2 ? 0
                  : lead < 0xE0 ? 2
                  : lead < 0xF0 ? 3
                  : lead < 0xF5 ? 4
                                : 0;
    if (size == 0 || at + size > text.size()) return false;
    char32_t value = size == 1 ? lead : lead & (0x7F >> size);
    for (size_t i = 1; i < size; ++i) {
      unsigned next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      value = value << 6 | (next & 0x3F);
    }
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[size] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) {
      return false;
    }
    out.push_back(value);
    at += size;
  }
  return true;
}

std::string convertedInPieces(std::string_view text, const std::vector<size_t>& cuts,
                              CharacterMap& map) {
  Utf8ToCp932 converter(map);
  std::string out;
  size_t from = 0;
  for (size_t cut : cuts) {
    converter.append(text.substr(from, cut - from), out);
    from = cut;
  }
  converter.append(text.substr(from), out);
  converter.finish(out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // 0 to 127: that many codes taken; 128 to 255: all but (byte - 128) taken.
  size_t taken = data[0] < 128 ? data[0] : USER_AREA_CODES - (data[0] - 128);
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  // An earlier file's characters: supplementary ideographs from U+2F000 on, which CP932 lacks.
  // The map they leave is made once for each first byte and copied for each input after it.
  struct Earlier {
    CharacterMap map;
    std::vector<bool> codes = std::vector<bool>(0x10000);  // the codes the earlier file took
  };
  static std::unique_ptr<Earlier> earlierFiles[256];
  std::unique_ptr<Earlier>& made = earlierFiles[data[0]];
  if (made == nullptr) {
    made = std::make_unique<Earlier>();
    for (size_t i = 0; i < taken; ++i) {
      made->codes[made->map.codeOf(0x2F000 + static_cast<char32_t>(i))] = true;
    }
  }
  const std::vector<bool>& earlier = made->codes;
  CharacterMap map = made->map;

  EncodingDetector detector;
  detector.feed(text);
  map.reserve(detector.naturalCodes());
  // The map as the text finds it, for the processor forms below.
  const CharacterMap prepared = map;
  std::string cp932 = cp932FromUtf8(text, map);

  // In pieces cut at places the text's own bytes choose, the same bytes, through the same map.
  std::vector<size_t> cuts;
  for (size_t at = 0; at < text.size(); at += 1 + static_cast<unsigned char>(text[at]) % 7) {
    cuts.push_back(at);
  }
  if (convertedInPieces(text, cuts, map) != cp932) std::abort();

  std::string back = utf8FromCp932(cp932, map);
  std::vector<char32_t> read, given;
  if (!characters(back, given)) std::abort();  // a conversion to UTF-8 is always valid
  if (!characters(text, read)) return 0;       // invalid input: no character to compare

  if (!read.empty() && read[0] == 0xFEFF) read.erase(read.begin());
  if (read.size() != given.size()) std::abort();
  std::unordered_set<char32_t> replaced;
  for (size_t i = 0; i < read.size(); ++i) {
    if (given[i] == read[i]) continue;
    // Only "〓" for a character the map found no code for.
    if (given[i] != GETA || map.codeOf(read[i]) != REPLACEMENT_CODE) std::abort();
    replaced.insert(read[i]);
  }
  if (replaced.size() != map.replaced()) std::abort();
  // A user-defined character keeps its natural code when no earlier file took it, whatever
  // the text gave codes to before it.
  for (char32_t character : read) {
    size_t index = character - 0xE000;
    if (character < 0xE000 || index >= USER_AREA_CODES) continue;
    unsigned trail = static_cast<unsigned>(index % 188);
    unsigned natural =
        (0xF0 + static_cast<unsigned>(index / 188)) << 8 | (trail + (trail < 0x3F ? 0x40 : 0x41));
    if (earlier[natural]) continue;
    if (map.codeOf(character) != natural) std::abort();
  }

  // Any bytes read as CP932 give valid UTF-8, and the same in pieces.
  std::string anyBytes = utf8FromCp932(text, map);
  if (!characters(anyBytes, given)) std::abort();
  Cp932ToUtf8 converter(map);
  std::string pieces;
  size_t from = 0;
  for (size_t cut : cuts) {
    converter.append(text.substr(from, cut - from), pieces);
    from = cut;
  }
  converter.append(text.substr(from), pieces);
  converter.finish(pieces);
  if (pieces != anyBytes) std::abort();

  // Every processor form this machine runs converts both ways as the portable one does, through
  // a map in the same state.
  static const std::vector<bytescan::Forms> forms = bytescan::formsHere();
  for (const bytescan::Forms& form : forms) {
    bytescan::useForms(form);
    CharacterMap formMap = prepared;
    bool same = cp932FromUtf8(text, formMap) == cp932 && utf8FromCp932(cp932, formMap) == back &&
                utf8FromCp932(text, formMap) == anyBytes;
    bytescan::useForms(forms.front());
    if (!same) std::abort();
  }
  return 0;
}
