// A whole run in a scratch directory: the input bytes become the thread and, cut at marker
// lines, manage.txt, the exclusion list, drafo.csv, separate.txt, serial.txt, remove_e.txt and
// the record of it; the first byte picks the words of the run: the default chain, the tables,
// bonus matching, split headers, the marking view, the tier run and the others.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "control/tavuMain.h"
#include "files/SafeFile.h"
#include "os/System.h"

namespace {

const char* const MODES[][3] = {
    {"who.txt", nullptr, nullptr},   {"who.txt", "-a", nullptr}, {"who.txt", "-c6b", nullptr},
    {"who.txt", "-3", nullptr},      {"who.txt", "-m", "-be17"}, {"who.txt", "-q", nullptr},
    {"who.txt", "-z19-27", nullptr}, {"who.txt", "-c3b", "-s-"}, {"who.txt", "-o", "-a"},
    {"who.txt", "-1-", "-3"},        {"who.txt", "-p-", "-c5"},  {"-o", "-q", "-3"},
    {"who.txt", "-t", nullptr},      {"-t", "-p-", nullptr},
};

std::string scratch() {
  static std::string path = [] {
    char pattern[] = "/tmp/tavu-fuzz-XXXXXX";
    char* made = mkdtemp(pattern);
    if (made == nullptr) __builtin_trap();
    return std::string(made);
  }();
  return path;
}

// Writes a file through the platform layer, so that the run finds it wherever that layer keeps
// its files (in memory in the fuzz build, on disk when built without it).
void put(const char* name, const std::string& bytes) {
  std::string temporary;
  int descriptor = os::createTemporaryBeside(name, "put-", temporary, true);
  if (descriptor < 0) __builtin_trap();
  if (!os::writeAll(descriptor, bytes) || !os::closeFile(descriptor) ||
      !os::renameFile(temporary, name)) {
    __builtin_trap();
  }
}

// The fuzzer's own directory, where it reads its corpus and writes its findings.
int home = -1;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Keep the console quiet: the run prints names (error lines go with the fuzzer's own).
  if (!freopen("/dev/null", "w", stdout)) return 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (chdir(scratch().c_str()) != 0) __builtin_trap();
  for (const std::string& name : os::listFiles("*")) os::removeFile(name);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // Sections are separated by a line "@@"; the first byte picks the mode.
  std::vector<std::string> sections;
  size_t start = size > 0 ? 1 : 0;
  for (;;) {
    size_t mark = bytes.find("\n@@\n", start);
    sections.push_back(
        bytes.substr(start, mark == std::string::npos ? std::string::npos : mark - start));
    if (mark == std::string::npos) break;
    start = mark + 4;
  }
  put("who.txt", sections[0]);
  put("manage.txt",
      sections.size() > 1 ? sections[1] : "who.txt\nexclude.txt\n4\n1\n0\n1\n5000\n1\n0\n0\n");
  put("exclude.txt", sections.size() > 2 ? sections[2] : "\x82\xCA\x82\xE9\x82\xDB\n ID:\n");
  if (sections.size() > 3) put("drafo.csv", sections[3]);
  if (sections.size() > 4) put("separate.txt", sections[4]);
  if (sections.size() > 5) put("serial.txt", sections[5]);
  if (sections.size() > 6) put("remove_e.txt", sections[6]);
  if (sections.size() > 7) put(".tavu.listed", sections[7]);
  // A user's own files: one outside the clean-up patterns, one the clean-up never removes, and
  // some whose names match its patterns, which only a list and a record that both name them
  // may remove.
  const std::string kept = "the user's own\n";
  const char* const own[] = {"notes.txt",     "see.txt",     "picks.txt",
                             "seeds.txt",     "errands.txt", "who_backup.txt",
                             "who-notes.csv", "und1.bin",    "tiers-notes.txt"};
  auto lines = [&](size_t section) {
    return sections.size() > section ? "\n" + sections[section] + "\n" : std::string();
  };
  const std::string listed = lines(6), recorded = lines(7);
  for (const char* name : own) put(name, kept);
  tavuMain(1, std::vector<char*>{const_cast<char*>("tavu"), nullptr}.data());  // data files
  // Counted from "0", the first byte of the corpus's seeds.
  const char* const* mode =
      MODES[size > 0 ? static_cast<uint8_t>(data[0] - '0') % (sizeof MODES / sizeof MODES[0]) : 0];
  std::vector<char*> argv{const_cast<char*>("tavu")};
  for (int i = 0; i < 3 && mode[i]; ++i) argv.push_back(const_cast<char*>(mode[i]));
  argv.push_back(nullptr);
  // Twice: the second run removes what the first listed.
  tavuMain(static_cast<int>(argv.size() - 1), argv.data());
  tavuMain(static_cast<int>(argv.size() - 1), argv.data());

  // Whatever the input, no temporary outlives a run, and no data file or file of the user's is
  // ever deleted or changed.
  if (!os::listFiles(std::string(SafeFile::TEMPORARY_STEM) + "*").empty()) __builtin_trap();
  for (const char* name : {"manage.txt", "drafo.csv", "exclude.txt", "separate.txt"}) {
    if (!os::canRead(name)) __builtin_trap();
  }
  for (const char* name : own) {
    // A hand-made list and record may both name a file to delete; a list alone deletes
    // nothing, and the program itself never lists one of these.
    auto names = [&](const std::string& text) {
      return text.find("\n" + std::string(name) + "\n") != std::string::npos ||
             text.find("\n" + std::string(name) + "\r\n") != std::string::npos;
    };
    bool named = names(listed) && names(recorded);
    std::string bytes;
    if (!named && (!os::readFile(name, bytes) || bytes != kept)) __builtin_trap();
  }
  // The directory is emptied again, so that an input leaves no memory behind it (in the fuzz
  // build the files are held in memory): the fuzzer takes memory that outlives an input for a
  // leak, and runs the input a second time to see.
  for (const std::string& name : os::listFiles("*")) os::removeFile(name);
  if (home >= 0 && fchdir(home) != 0) __builtin_trap();
  return 0;
}
