/*
 * Reads a list file whole in its CP932 form and appends one entry per line, an empty line becoming
 * EMPTY_ENTRY.
 */
#include "files/EntryList.h"

#include "files/LineReader.h"

bool readEntryList(const std::string& name, std::vector<std::string>& entries) {
  std::string text;
  if (!readTextFile(name, text)) return false;
  LineReader reader(text);
  std::string_view line;
  while (reader.next(line, BUFFER_SIZE)) {
    // Each entry is copied into its own string, so the entries outlive `text`, which the reader's
    // views point into.
    entries.emplace_back(line.empty() ? std::string_view(EMPTY_ENTRY) : line);
  }
  return true;
}
