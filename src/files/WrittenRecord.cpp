/*
 * Fingerprints files by their size and a 64-bit hash, and keeps in a record file the prints of the
 * names the program wrote. load parses the record's rows. add and keepOnly change the entries and
 * rewrite the whole record as raw bytes through SafeFile::write. wrote tells whether a file now on
 * disk matches a recorded print for its name.
 */
#include "files/WrittenRecord.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "files/FileNames.h"
#include "files/LineReader.h"
#include "files/SafeFile.h"
#include "os/System.h"

namespace {

constexpr uint64_t PRIME_1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t PRIME_2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t PRIME_3 = 0x165667B19E3779F9ull;

uint64_t rotated(uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

uint64_t wordAt(const char* bytes) {
  uint64_t word = 0;
  // Reads little-endian whatever the machine: bytes[0] is the lowest byte, so 01 followed by seven
  // zero bytes reads as 1.
  for (int i = 7; i >= 0; --i) word = (word << 8) | static_cast<unsigned char>(bytes[i]);
  return word;
}

// A hash taken in pieces: four lanes of eight bytes each, so that a long file is hashed at the
// speed the memory gives it, not at one multiplication after another.
class PrintHash {
 public:
  void add(std::string_view data) {
    size_t at = 0;
    // Bytes held back from the last piece first, up to a whole block.
    if (!pending.empty()) {
      // Between calls, pending holds fewer than BLOCK bytes. Take pieces of 20 and 20 bytes: the
      // first goes wholly to pending, and the second gives 12 bytes to complete a block and leaves
      // 8 pending. The blocks do not depend on how the data is cut, so printOf's reads hash as
      // printHash does on the whole.
      size_t take = std::min(BLOCK - pending.size(), data.size());
      pending.append(data.data(), take);
      at = take;
      if (pending.size() < BLOCK) return;
      block(pending.data());
      pending.clear();
    }
    for (; at + BLOCK <= data.size(); at += BLOCK) block(data.data() + at);
    pending.append(data.data() + at, data.size() - at);
  }
  uint64_t value() const {
    // total counts only whole blocks, and the held-back bytes are mixed in one at a time. value()
    // changes nothing, so more pieces may still follow.
    uint64_t hash = rotated(lanes[0], 1) + rotated(lanes[1], 7) + rotated(lanes[2], 12) +
                    rotated(lanes[3], 18) + total;
    for (char c : pending)
      hash = rotated(hash ^ (static_cast<unsigned char>(c) * PRIME_3), 11) * PRIME_1;
    hash ^= hash >> 33;
    hash *= PRIME_2;
    hash ^= hash >> 29;
    return hash;
  }

 private:
  static constexpr size_t BLOCK = 32;
  void block(const char* bytes) {
    for (int lane = 0; lane < 4; ++lane) {
      lanes[lane] = rotated(lanes[lane] + wordAt(bytes + 8 * lane) * PRIME_2, 31) * PRIME_1;
    }
    total += BLOCK;
  }
  uint64_t lanes[4] = {PRIME_1 + PRIME_2, PRIME_2, 0, 0 - PRIME_1};
  uint64_t total = 0;
  std::string pending;
};

}  // namespace

uint64_t printHash(std::string_view data) {
  PrintHash hash;
  hash.add(data);
  return hash.value();
}

bool printOf(const std::string& name, FilePrint& print) {
  size_t size = 0;
  int descriptor = os::openForReading(name, size);
  if (descriptor < 0) return false;
  PrintHash hash;
  std::string buffer(256 * 1024, '\0');
  uint64_t total = 0;
  long got;
  while ((got = os::readSome(descriptor, &buffer[0], buffer.size())) > 0) {
    hash.add(std::string_view(buffer.data(), static_cast<size_t>(got)));
    total += static_cast<uint64_t>(got);
  }
  os::closeFile(descriptor);
  // On a read error the result is false and `print` is untouched; the descriptor is closed first
  // either way.
  if (got < 0) return false;
  print.size = total;
  print.hash = hash.value();
  return true;
}

WrittenRecord WrittenRecord::load() {
  WrittenRecord record;
  std::string text;
  if (!readBytesFile(WRITTEN_RECORD, text)) return record;
  LineReader reader(text);
  std::string_view line;
  while (reader.next(line, BUFFER_SIZE)) {
    // "SIZE HASH NAME", the size in decimal, the hash in hexadecimal.
    std::string row(line);
    char name[BUFFER_SIZE];
    uint64_t size, hash;
    // Rows that do not yield all three fields are skipped; the name is the rest of the row.
    if (std::sscanf(row.c_str(), "%" SCNu64 " %" SCNx64 " %2047[^\n]", &size, &hash, name) == 3) {
      record.entries.push_back({name, {size, hash}});
    }
  }
  return record;
}

bool WrittenRecord::wrote(const std::string& name, FilePrint& print) const {
  size_t size = 0;
  int descriptor = os::openForReading(name, size);
  if (descriptor < 0) return false;
  os::closeFile(descriptor);
  bool sized = false;
  // As a cheap first check, the size at opening must equal a recorded size for this name, or the
  // file is not read at all. Past that check, `print` is filled even when no entry matches.
  for (const Entry& entry : entries)
    sized = sized || (entry.name == name && entry.print.size == size);
  if (!sized || !printOf(name, print)) return false;
  for (const Entry& entry : entries) {
    if (entry.name == name && entry.print == print) return true;
  }
  return false;
}

bool WrittenRecord::add(const std::string& name, const FilePrint& print) {
  // An entry already recorded is not saved again. One name may hold several prints.
  for (const Entry& entry : entries) {
    if (entry.name == name && entry.print == print) return true;
  }
  entries.push_back({name, print});
  return save();
}

void WrittenRecord::keepOnly(const std::string& name, const FilePrint* print) {
  std::vector<Entry> kept;
  for (const Entry& entry : entries) {
    if (entry.name != name) kept.push_back(entry);
  }
  // A null `print` just forgets the name; whether saving succeeded is not reported.
  if (print != nullptr) kept.push_back({name, *print});
  entries = kept;
  save();
}

bool WrittenRecord::save() const {
  std::string text;
  for (const Entry& entry : entries) {
    char row[64];
    // Writes the size in decimal, the hash as 16 hex digits, then a space: at most 38 characters,
    // which fits in row.
    std::snprintf(row, sizeof row, "%" PRIu64 " %016" PRIx64 " ", entry.print.size,
                  entry.print.hash);
    text += row + entry.name + "\n";
  }
  return SafeFile::write(WRITTEN_RECORD, text, TextForm::bytes());
}
