// What one run leaves for the next: remove_e.txt lists the files the program wrote that match
// the clean-up patterns, and the next run deletes them; .tavu.listed, the program's own record
// of that list, holds the same names, and only a name on both is deleted, so that a name
// written into the list by hand deletes nothing; error.txt holds the error text of the latest
// failing run.
#ifndef TAVU_CONTROL_CLEANUP_H
#define TAVU_CONTROL_CLEANUP_H

#include <string>
#include <vector>

#include "files/FileNames.h"

// Reads remove_e.txt and its record and, with `removing`, deletes the files both name. A
// listed name is deleted only when the record names it too, it is a bare file name that
// matches a clean-up pattern, and it is not one of the names that are never removed. Returns
// the names on both (none when either cannot be read: a list without its record, as an older
// tavu left it, deletes nothing), for the list of this run to carry on those still there.
std::vector<std::string> removeTemporaryFiles(bool removing);

// Writes the record and then remove_e.txt, the same names in each: the files of the current
// directory that match a clean-up pattern and that this run wrote or `listedBefore` names (a
// list the previous run left and this one did not carry out), pattern by pattern, names in
// ascending byte order. A file the program did not write is never listed. False, with a note
// in error.txt, when either cannot be written.
bool createRemoveErrorText(const std::vector<std::string>& listedBefore);

// Replaces error.txt by `text` and shows it on standard error as "tavu: " + text.
void createErrorText(const std::string& text);

// True when remove_e.txt may delete `name`.
bool removable(const std::string& name);

#endif
