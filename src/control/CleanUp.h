// What one run leaves for the next: remove_e.txt lists the files of the current directory
// that match the clean-up patterns, the next run deletes them; error.txt holds the error
// text of the latest failing run.
#ifndef TAVU_CONTROL_CLEANUP_H
#define TAVU_CONTROL_CLEANUP_H

#include <string>

#include "text/FileNames.h"

// Deletes the files listed in remove_e.txt. A listed name is deleted only when it is a bare
// file name that matches a clean-up pattern and is not one of the names that are never
// removed. False when remove_e.txt cannot be read.
bool removeTemporaryFiles();

// Lists every file that matches a clean-up pattern in remove_e.txt, pattern by pattern, names
// in ascending byte order. False, with a note in error.txt, when it cannot be written.
bool createRemoveErrorText();

// Replaces error.txt by `text` and shows it on standard error as "tavu: " + text.
void createErrorText(const std::string& text);

// True when remove_e.txt may delete `name`.
bool removable(const std::string& name);

#endif
