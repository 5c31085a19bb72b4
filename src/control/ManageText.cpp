/*
 * Builds the ten default settings lines, reads up to ten lines of an existing settings file over
 * them, and writes the defaults out when asked. Element 0 of the lines is kept for the path, which
 * fullPathName builds from the current directory as split by driveDirectoryBase. Each data-file
 * check creates a missing file with its default rows, yet answers false, so the caller learns the
 * file was absent.
 */
#include "control/ManageText.h"

#include "files/LineReader.h"
#include "files/SafeFile.h"
#include "os/System.h"

namespace {

// Index 0 stays empty as the slot for the path of manage.txt; indexes 1 to 10 are the default
// lines in file order.
const char* const DEFAULT_LINES[11] = {"",  "who.txt", "exclude.txt", "4", "1", "0",
                                       "1", "5000",    "1",           "0", "0"};

// Every default row is ASCII; the exclusion entry "ぬるぽ" is written as Shift-JIS bytes.
const char* const DRAFO_ROWS =
    "&#160;, ,\n"
    "&nbsp;, ,\n"
    "a,A,\n"
    "l,L,\n"
    "p,P,\n"
    "q,Q,\n"
    "\\,, ,\n"
    "., ,\n"
    "      , ,\n"
    "     , ,\n"
    "    , ,\n"
    "   , ,\n"
    "  , ,\n"
    " 1 , 01 ,\n"
    " 2 , 02 ,\n"
    " 3 , 03 ,\n"
    " 4 , 04 ,\n"
    " 5 , 05 ,\n"
    " 6 , 06 ,\n"
    " 7 , 07 ,\n"
    " 8 , 08 ,\n"
    " 9 , 09 ,\n"
    "ALLQP,ALL QP,\n"
    "|,/,\n";
const char* const EXCLUDE_ROWS = "\x82\xCA\x82\xE9\x82\xDB\n ID:\n";  // ぬるぽ, " ID:"
const char* const SEPARATE_ROWS = "/\n|\n";

// Answers only whether the file could already be read; a missing file is written with `rows`, and
// the answer stays false whether or not that write succeeds.
bool testDataFile(const char* name, const char* rows) {
  if (os::canRead(name)) return true;
  SafeFile::write(name, rows);
  return false;
}

}  // namespace

ManageLines defaultManageLines() {
  ManageLines lines;
  for (size_t i = 0; i < lines.size(); ++i) lines[i] = DEFAULT_LINES[i];
  return lines;
}

// The pre-increment fills elements 1 to 10, so the first line read goes to lines[1] and linesRead
// ends as the count of lines taken.
bool readManageLines(const std::string& path, ManageLines& lines, size_t& linesRead) {
  linesRead = 0;
  // The lines are names and numbers: the names stay the file system's own bytes.
  std::string text;
  // A file that cannot be read leaves `lines` as it was and linesRead at 0.
  if (!readBytesFile(path, text)) return false;
  LineReader reader(text);
  std::string_view line;
  while (linesRead < 10 && reader.next(line, BUFFER_SIZE)) lines[++linesRead] = std::string(line);
  return true;
}

bool createManageText(const std::string& path) {
  ManageLines lines = defaultManageLines();
  std::string text;
  // Element 0 is left out, since the path is not part of the file's text; every line, the last
  // included, ends in a newline.
  for (size_t n = 1; n <= 10; ++n) text += lines[n] + "\n";
  return SafeFile::write(path, text);
}

bool switchOf(const std::string& line) { return line != ZERO; }

const char* defaultDrafoRows() { return DRAFO_ROWS; }

bool testDrafoText() { return testDataFile(DRAFO_CSV, DRAFO_ROWS); }
bool testExcludeText() { return testDataFile(EXCLUDE_TEXT, EXCLUDE_ROWS); }
bool testSeparateText() { return testDataFile(SEPARATE_TEXT, SEPARATE_ROWS); }

NAMES driveDirectoryBase(const std::string& path) {
  NAMES names;
  // Only the first '/' or '\\' found counts as the separator for the whole path. For
  // "C:\\work\\loto", i is 2, the drive is "C:\\", the backslash at 7 sets directoryEnd to 8, the
  // directory is "work\\" and the base is "loto". A path with no separator leaves every field
  // empty, whole included.
  size_t i = path.find_first_of("\\/");
  if (i == std::string::npos) return names;
  names.whole = path;
  names.drive = path.substr(0, i + 1);
  names.separator = path.substr(i, 1);
  char separator = path[i];
  size_t directoryEnd = i + 1;
  for (size_t k = i + 1; k < path.size(); ++k) {
    if (path[k] == separator) {
      directoryEnd = k + 1;
      ++k;  // the byte after a separator is not examined
    }
  }
  names.directory = path.substr(i + 1, directoryEnd - (i + 1));
  names.base = path.substr(directoryEnd);
  return names;
}

std::string fullPathName() {
  std::string directory = os::currentDirectory();
  NAMES names = driveDirectoryBase(directory);
  // With the root itself as the current directory ("/"), the drive already ends in the separator,
  // so none is added. "/home/u" gives "/home/u/" followed by the name. An empty directory from a
  // failed getcwd equals its empty drive, so the bare name comes back.
  if (directory == names.drive) return names.drive + MANAGE_TEXT;
  return directory + names.separator + MANAGE_TEXT;
}
