#include "files/RunEncoding.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "files/PieceSize.h"
#include "os/System.h"

namespace runEncoding {

namespace {

Encoding writtenEncoding = Encoding::ShiftJis;
bool mapInRun = false;
std::vector<std::string> utf8Files;  // judged UTF-8

// The bytes judged at once, and the thread's first piece; it is read in steps.
constexpr size_t PIECE = FILE_PIECE;
constexpr size_t STEP = FILE_PIECE / 16;

// The thread whose UTF-8 judgement waits on its reading, and whether it starts with the
// byte-order mark; and whether the thread proved to be Shift-JIS after all.
std::string openThread;
bool openWithMark = false;
bool threadMisjudged = false;
// The run's map as it was before the open judgement: a misjudged thread's reading may have
// given codes to characters it does not hold.
std::unique_ptr<CharacterMap> mapBefore;

void forgetUtf8(const std::string& name) {
  utf8Files.erase(std::remove(utf8Files.begin(), utf8Files.end(), name), utf8Files.end());
}

// Ends the open judgement: the thread is UTF-8 after all, or Shift-JIS.
void closing(bool utf8) {
  if (!utf8) {
    threadMisjudged = true;
    forgetUtf8(openThread);
  }
  openThread.clear();
  map().beforeHandingOut(nullptr);
  if (utf8) mapBefore.reset();
}

// Feeds the file at `descriptor` to `detector` from where it stands until its end or until it
// is settled Shift-JIS.
void feedingOn(int descriptor, EncodingDetector& detector) {
  std::unique_ptr<char[]> piece(new char[PIECE]);
  for (;;) {
    long got = os::readSome(descriptor, piece.get(), PIECE);
    if (got <= 0) break;
    detector.feed(std::string_view(piece.get(), static_cast<size_t>(got)));
    if (detector.settled()) break;
  }
}

}  // namespace

void beginRun() {
  writtenEncoding = Encoding::ShiftJis;
  mapInRun = false;
  utf8Files.clear();
  openThread.clear();
  threadMisjudged = false;
  mapBefore.reset();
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
  if (descriptor < 0) return Encoding::ShiftJis;
  EncodingDetector detector;
  feedingOn(descriptor, detector);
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

Encoding judgingThread(const std::string& name) {
  openThread.clear();
  threadMisjudged = false;
  size_t size = 0;
  int descriptor = os::openForReading(name, size);
  if (descriptor < 0) return Encoding::ShiftJis;
  EncodingDetector detector;
  // The first piece is read a step at a time: a Shift-JIS thread is told from its first
  // Japanese bytes, and the rest of the piece is not read for it.
  std::unique_ptr<char[]> step(new char[STEP]);
  size_t got = 0;
  while (got < PIECE && !detector.settled()) {
    long read = os::readSome(descriptor, step.get(), std::min(STEP, PIECE - got));
    if (read < 0) {
      // Its reader meets the failure and tells it.
      os::closeFile(descriptor);
      return Encoding::ShiftJis;
    }
    if (read == 0) break;
    detector.feed(std::string_view(step.get(), static_cast<size_t>(read)));
    got += static_cast<size_t>(read);
  }
  bool open = got > 0 && got < size && detector.utf8SoFar();
  // ASCII so far, or the whole file at hand: judged from all of it.
  if (!open && got > 0 && !detector.settled()) feedingOn(descriptor, detector);
  os::closeFile(descriptor);
  if (!open && detector.encoding() == Encoding::ShiftJis) return Encoding::ShiftJis;
  if (open) mapBefore = std::make_unique<CharacterMap>(map());
  map().reserve(detector.naturalCodes());
  utf8Files.push_back(name);
  if (open) {
    openThread = name;
    openWithMark = detector.byteOrderMark();
    map().beforeHandingOut([] { judgementStands(); });
  }
  return Encoding::Utf8;
}

bool open(const std::string& name) { return !openThread.empty() && openThread == name; }

void readThrough(const std::string& name, size_t invalid) {
  if (open(name)) closing(invalid == 0 || openWithMark);
}

void metInvalid(const std::string& name) {
  if (open(name) && !openWithMark) closing(false);
}

bool judgementStands() {
  if (!openThread.empty()) {
    // The thread is judged whole, as judging() judges a file.
    std::string name = openThread;
    size_t size = 0;
    int descriptor = os::openForReading(name, size);
    EncodingDetector detector;
    if (descriptor >= 0) {
      feedingOn(descriptor, detector);
      os::closeFile(descriptor);
    }
    bool utf8 = descriptor >= 0 && detector.encoding() == Encoding::Utf8;
    if (utf8) map().reserve(detector.naturalCodes());
    closing(utf8);
  }
  return !threadMisjudged;
}

bool misjudged() { return threadMisjudged; }

void rejudged() {
  threadMisjudged = false;
  writtenEncoding = Encoding::ShiftJis;
  if (mapBefore) map() = *mapBefore;
  mapBefore.reset();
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
  if (detector.encoding() == Encoding::Utf8 || !detector.settled()) return std::string(text);
  return utf8FromCp932(text, map());
}

}  // namespace runEncoding
