// tavu as the end-to-end tests start it where they cannot have what the system gives a user's
// run: how the program was started, and a browser. It is built for the tests alone, never
// installed or packaged, and is the program itself but for its start:
// - TAVU_SEAM_EXPLORER="1": the run answers as one started from Explorer; any other value: as
//   one started from a console; unset: the system is asked, as the program asks it.
// - A page the run opens starts no browser: its full name is added as a line to the file that
//   TAVU_SEAM_OPENED names, where that is set.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "control/tavuMain.h"
#include "os/Seams.h"

namespace {

bool noting(const std::string& fullName) {
  const char* record = std::getenv("TAVU_SEAM_OPENED");
  if (record == nullptr) return true;
  std::FILE* file = std::fopen(record, "ab");
  if (file == nullptr) return false;
  std::string line = fullName + "\n";
  bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* answer = std::getenv("TAVU_SEAM_EXPLORER")) {
    os::seams::answerStartedFromExplorer(std::string(answer) == "1");
  }
  os::seams::openPagesWith(noting);
  return tavuMain(argc, argv);
}
