#include "control/Console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "bytes/ByteScan.h"
#include "files/RunEncoding.h"
#include "files/SafeFile.h"
#include "os/System.h"

namespace console {

namespace {

std::string outputFailure;

// True when the console is to get UTF-8: where it takes UTF-8, and where nothing is known of it
// (the "C" locale) and the thread is UTF-8, so that the console speaks as the thread does.
bool inUtf8() {
  switch (os::consoleCharset()) {
    case os::ConsoleCharset::Utf8:
      return true;
    case os::ConsoleCharset::Unknown:
      return TextForm::ofRun().utf8;
    case os::ConsoleCharset::Other:
      break;
  }
  return false;
}

// Writes `text` at once, in UTF-8 where the console is to get it; false, with errno telling
// why, when the stream takes it not.
bool writing(std::FILE* stream, std::string_view text) {
  std::string shown;
  if (bytescan::asciiEnd(text, 0) < text.size() && inUtf8()) {
    shown = runEncoding::shownInUtf8(text);
    text = shown;
  }
  errno = 0;
  bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written;
}

void output(std::string_view text) {
  if (!writing(stdout, text) && outputFailure.empty()) {
    outputFailure = errno != 0 ? std::strerror(errno) : "the write failed";
  }
}

}  // namespace

void printOut(std::string_view text) { output(text); }

void printLineOut(std::string_view text) {
  std::string line(text);
  line += '\n';
  output(line);
}

void printError(std::string_view text) { writing(stderr, text); }

const std::string& outputFailed() { return outputFailure; }

void beginRun() { outputFailure.clear(); }

}  // namespace console
