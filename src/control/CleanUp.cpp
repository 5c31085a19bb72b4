#include "control/CleanUp.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "control/Console.h"
#include "files/LineReader.h"
#include "files/RunEncoding.h"
#include "files/SafeFile.h"
#include "os/System.h"
#include "thread/Failure.h"

namespace {

const char* const CLEAN_UP_PATTERNS[] = {"err*.txt",  "pic*.txt",   "see*.txt",  "see*.html",
                                         "tier*.txt", "tier*.html", "tier*.csv", "und*.bin",
                                         "who*.csv",  "who*.txt"};
const char* const NEVER_REMOVED[] = {"see.txt", "tabulate.txt", "true.txt", "who.txt"};

// The clean-up patterns are a fixed literal prefix, "*" and a fixed suffix.
bool matchesPattern(const std::string& name, const std::string& pattern) {
  size_t star = pattern.find('*');
  std::string prefix = pattern.substr(0, star);
  std::string suffix = pattern.substr(star + 1);
  return name.size() >= prefix.size() + suffix.size() &&
         name.compare(0, prefix.size(), prefix) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The names a list file holds, one to a line, up to a line of REMOVE_LIST_SIZE bytes or more;
// none when it cannot be read.
std::vector<std::string> namesIn(const char* file) {
  std::vector<std::string> names;
  std::string text;
  if (!readBytesFile(file, text)) return names;
  LineReader reader(text);
  std::string_view line;
  while (reader.next(line, REMOVE_LIST_SIZE)) names.emplace_back(line);
  return names;
}

}  // namespace

bool removable(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of("/\\") != std::string::npos) return false;
  if (name.find('\0') != std::string::npos) return false;
  for (const char* kept : NEVER_REMOVED) {
    if (name == kept) return false;
  }
  for (const char* pattern : CLEAN_UP_PATTERNS) {
    if (matchesPattern(name, pattern)) return true;
  }
  return false;
}

std::vector<std::string> removeTemporaryFiles(bool removing) {
  // The list is a file the user may edit; the record is the proof that the program itself
  // listed a name. A name on the list alone is neither deleted nor carried on.
  std::vector<std::string> recordNames = namesIn(LISTED_RECORD);
  std::unordered_set<std::string> recorded(recordNames.begin(), recordNames.end());
  std::vector<std::string> listed;
  for (std::string& name : namesIn(REMOVE_ERROR_TEXT)) {
    if (recorded.count(name) == 0) continue;
    if (removing && removable(name)) os::removeFile(name);
    listed.push_back(std::move(name));
  }
  return listed;
}

bool createRemoveErrorText(const std::vector<std::string>& listedBefore) {
  // The names this run wrote and those the list held that are still there, pattern by
  // pattern; a file the program did not write is never listed, whatever its name.
  const std::vector<std::string>& written = SafeFile::writtenNames();
  auto ours = [&](const std::string& name) {
    return std::find(written.begin(), written.end(), name) != written.end() ||
           std::find(listedBefore.begin(), listedBefore.end(), name) != listedBefore.end();
  };
  std::string text;
  for (const char* pattern : CLEAN_UP_PATTERNS) {
    for (const std::string& name : os::listFiles(pattern)) {
      if (ours(name)) text += name + "\n";
    }
  }
  // The record first: a run stopped between the two leaves a list that deletes no more than
  // both name, and the next run lists again what is still there.
  bool recorded = SafeFile::write(LISTED_RECORD, text);
  bool listed = SafeFile::write(REMOVE_ERROR_TEXT, text);
  if (recorded && listed) return true;
  createErrorText(errorText(Failure::of(ErrorCode::REMOVE_LIST_UNWRITABLE)));
  return false;
}

void createErrorText(const std::string& text) {
  // An error text may hold a name as the user gave it and bytes of the thread's: in a UTF-8
  // run each comes out as a person reads it.
  TextForm form = TextForm::ofRun();
  bool utf8 = form.utf8;
  form.utf8 = false;
  SafeFile::write(ERROR_TEXT, (utf8 ? runEncoding::shownInUtf8(text) : text) + "\n", form);
  console::printError("tavu: " + text + "\n");
}
