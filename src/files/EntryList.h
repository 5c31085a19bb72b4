// The lists the editing stages read from the user's data files (texts to exclude, separators
// to cut at): one entry per line, in file order.
#ifndef TAVU_FILES_ENTRYLIST_H
#define TAVU_FILES_ENTRYLIST_H

#include <string>
#include <vector>

// An empty line of a list stands for this entry, which matches only its own literal bytes.
constexpr const char* EMPTY_ENTRY = "\\a";

// Appends the entries of the list file `name` to `entries`. Lines are read with the limit
// BUFFER_SIZE; a longer line ends the list. False when the file cannot be read.
bool readEntryList(const std::string& name, std::vector<std::string>& entries);

#endif
