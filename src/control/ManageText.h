// The settings file manage.txt and the three editable data files: their names, their default
// contents, creating them when missing, reading the ten settings lines, and the path helpers
// that build the full path of manage.txt.
#ifndef TAVU_CONTROL_MANAGETEXT_H
#define TAVU_CONTROL_MANAGETEXT_H

#include <array>
#include <string>

#include "bytes/Integer.h"
#include "files/FileNames.h"

constexpr const char* ZERO = "0";

// Element 0 is the full path of manage.txt, elements 1 to 10 its lines.
using ManageLines = std::array<std::string, 11>;

// The ten default lines, m1 to m10, with m0 (empty) in front.
ManageLines defaultManageLines();

// Reads up to ten lines of the settings file at `path` over `lines` (elements 1 to 10),
// stopping at the end of the file or at a line of BUFFER_SIZE bytes or more; the lines not
// read keep what they held, and `linesRead` says how many were read. False when the file
// cannot be opened.
bool readManageLines(const std::string& path, ManageLines& lines, size_t& linesRead);

// Writes the ten default lines to `path`; false when that fails.
bool createManageText(const std::string& path);

// A switch line is false only when it is exactly "0".
bool switchOf(const std::string& line);

// The default rows of drafo.csv, as a missing table is written.
const char* defaultDrafoRows();

// Each creates its data file with the default rows when it cannot be opened for reading and
// then answers false; an existing file is never rewritten.
bool testDrafoText();
bool testExcludeText();
bool testSeparateText();

// A path split at its separators.
struct NAMES {
  std::string whole;
  std::string drive;
  std::string directory;
  std::string base;
  std::string separator;
};
NAMES driveDirectoryBase(const std::string& path);

// The full path of manage.txt in the current directory.
std::string fullPathName();

#endif
