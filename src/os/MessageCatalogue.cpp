/*
 * Reads a message catalogue in msgfmt's layout from a view it does not own. The constructor checks
 * the header and byte order, and keeps the table offsets only when both tables fit inside the
 * data. find binary-searches the sorted originals through entry, which reads each string's length
 * and offset with word.
 */
#include "os/MessageCatalogue.h"

namespace {

constexpr uint32_t MAGIC = 0x950412de;
constexpr uint32_t HEADER_SIZE = 28;

}  // namespace

MessageCatalogue::MessageCatalogue(std::string_view bytes) : data(bytes) {
  if (data.size() < HEADER_SIZE) return;
  // The magic is read little-endian first and then big-endian; data matching neither keeps count
  // at zero, so find returns "" for every message.
  if (word(0) != MAGIC) {
    bigEndian = true;
    if (word(0) != MAGIC) return;
  }
  uint32_t messages = word(8);
  uint32_t original = word(12);
  uint32_t translation = word(16);
  // Both tables, eight bytes an entry, lie within the data.
  uint64_t tableSize = uint64_t(messages) * 8;
  // The sums are taken in 64 bits, so a table offset near 2^32 cannot wrap around and pass the
  // check.
  if (original + tableSize > data.size() || translation + tableSize > data.size()) return;
  count = messages;
  originals = original;
  translations = translation;
}

uint32_t MessageCatalogue::word(uint32_t offset) const {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data.data()) + offset;
  if (bigEndian) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
  }
  return uint32_t(bytes[3]) << 24 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[1]) << 8 | bytes[0];
}

std::string_view MessageCatalogue::entry(uint32_t table, uint32_t index) const {
  // Each entry is two words: the length first, then the offset four bytes later.
  uint32_t length = word(table + index * 8);
  uint32_t offset = word(table + index * 8 + 4);
  if (uint64_t(offset) + length > data.size()) return std::string_view();
  return data.substr(offset, length);
}

std::string_view MessageCatalogue::find(std::string_view original) const {
  // The originals are sorted by their bytes, the header's empty one first.
  uint32_t low = 0;
  uint32_t high = count;
  while (low < high) {
    uint32_t middle = low + (high - low) / 2;
    std::string_view found = entry(originals, middle);
    int order = found.compare(original);
    // The header's empty original matches "", but no translation is returned for it.
    if (order == 0) return original.empty() ? std::string_view() : entry(translations, middle);
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return std::string_view();
}
