// The proof of what the program wrote: for a file it wrote, its size and a hash of its bytes,
// kept in .tavu.written from one run to the next. A later run tells by it a file the program
// wrote, and that nobody changed since, from one a person wrote or changed: the same name
// proves nothing, since a person may paste a new thread into who.txt after a run.
#ifndef TAVU_FILES_WRITTENRECORD_H
#define TAVU_FILES_WRITTENRECORD_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a file held: its size and a hash of its bytes.
struct FilePrint {
  uint64_t size = 0;
  uint64_t hash = 0;
  bool operator==(const FilePrint& other) const { return size == other.size && hash == other.hash; }
};

// The hash of `data`, as printOf() takes it from a file.
uint64_t printHash(std::string_view data);
// The print of the file `name`; false when it cannot be read.
bool printOf(const std::string& name, FilePrint& print);

class WrittenRecord {
 public:
  // The record the runs before left (none when .tavu.written is missing or unreadable).
  static WrittenRecord load();

  // True when the file `name` holds what the record says the program wrote under that name,
  // its print then in `print`. Reads the file only when its size is one the record has for it.
  bool wrote(const std::string& name, FilePrint& print) const;
  // Notes that the program wrote `print` under `name`, and saves the record at once, so that a
  // run killed right after still knows it; false when the record cannot be saved.
  bool add(const std::string& name, const FilePrint& print);
  // Keeps for `name` just `print`, or nothing for it when `print` is null, and saves the record.
  void keepOnly(const std::string& name, const FilePrint* print);

 private:
  struct Entry {
    std::string name;
    FilePrint print;
  };
  bool save() const;

  std::vector<Entry> entries;
};

#endif
