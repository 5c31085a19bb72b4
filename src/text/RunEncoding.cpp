/*
 * Keeps one run's state: the encoding output is written in, the files judged UTF-8, and whether
 * the shared character map was taken this run. beginRun() resets all three, the first map() call
 * of a run clears the map, judging() and toCp932() grow it for UTF-8 input, and shownInUtf8() uses
 * it to turn CP932 back.
 */
#include "text/RunEncoding.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "os/OSSpecific.h"

namespace runEncoding {

namespace {

Encoding writtenEncoding = Encoding::ShiftJis;
bool mapInRun = false;
std::vector<std::string> utf8Files;  // judged UTF-8

// The bytes judged at once.
constexpr size_t PIECE = size_t(1) << 18;

}  // namespace

void beginRun() {
  writtenEncoding = Encoding::ShiftJis;
  mapInRun = false;
  utf8Files.clear();
}

void writingIn(Encoding encoding) { writtenEncoding = encoding; }

Encoding written() { return writtenEncoding; }

CharacterMap& map() {
  CharacterMap& run = CharacterMap::ofRun();
  if (!mapInRun) {
    // The map outlives a run in a process that runs the program more than once (the tests).
    run.clear();
    mapInRun = true;
  }
  return run;
}

bool mapUsed() { return mapInRun; }

Encoding judging(const std::string& name) {
  size_t size = 0;
  int descriptor = os::openForReading(name, size);
  // A file that cannot be opened is taken as Shift-JIS without being read.
  if (descriptor < 0) return Encoding::ShiftJis;
  EncodingDetector detector;
  std::unique_ptr<char[]> piece(new char[PIECE]);
  for (;;) {
    long got = os::readSome(descriptor, piece.get(), PIECE);
    if (got <= 0) break;
    detector.feed(std::string_view(piece.get(), static_cast<size_t>(got)));
    // Reading stops once the detector has settled, so the rest of the file is not read.
    if (detector.settled()) break;
  }
  os::closeFile(descriptor);
  Encoding encoding = detector.encoding();
  if (encoding == Encoding::Utf8) {
    map().reserve(detector.naturalCodes());
    utf8Files.push_back(name);
  }
  return encoding;
}

bool judgedUtf8(const std::string& name) {
  return std::find(utf8Files.begin(), utf8Files.end(), name) != utf8Files.end();
}

Encoding toCp932(std::string& text) {
  EncodingDetector detector;
  detector.feed(text);
  Encoding encoding = detector.encoding();
  if (encoding == Encoding::Utf8) {
    CharacterMap& run = map();
    run.reserve(detector.naturalCodes());
    text = cp932FromUtf8(text, run);
  }
  return encoding;
}

std::string shownInUtf8(std::string_view text) {
  EncodingDetector detector;
  detector.feed(text);
  // Text the detector judges UTF-8, or has not settled on, is returned as it is.
  if (detector.encoding() == Encoding::Utf8 || !detector.settled()) return std::string(text);
  return utf8FromCp932(text, map());
}

}  // namespace runEncoding
