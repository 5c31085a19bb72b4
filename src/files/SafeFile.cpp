#include "files/SafeFile.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "files/FileNames.h"
#include "files/RunEncoding.h"
#include "files/WrittenRecord.h"
#include "os/System.h"

const char* const SafeFile::TEMPORARY_STEM = ".tavu-";
const char* const SafeFile::BACKUP_NAME = "who.txt.bak";

namespace {

// The run's record: the names written, and whether who.txt has been dealt with (kept, or found
// missing) before its first replacement.
std::vector<std::string> written;
std::vector<bool> writtenUtf8;  // by place in `written`: written in UTF-8 last
bool whoTextKept = false;

// A run's dealings with who.txt, from its first replacement on: the record of what the runs
// wrote there, who.txt as the run found it (under a temporary name, or missing), and what it
// holds now.
struct WhoText {
  WrittenRecord record;
  bool missing = false;    // the run found no who.txt
  std::string found;       // the temporary name of who.txt as found; "" when none
  bool foundOurs = false;  // what it held, the program wrote
  FilePrint foundPrint;    // and its print
  bool nowOurs = false;    // who.txt holds what the program wrote
  FilePrint nowPrint;      // and its print
};
std::unique_ptr<WhoText> whoText;

// The places of `written` found by their names, so that a run writing thousands of files does
// not look through all the names for each. A place is all the index keeps of a name: the name
// looked for stands at the place ASKED.
constexpr size_t ASKED = ~size_t(0);
const std::string* asked = nullptr;
const std::string& nameAt(size_t place) { return place == ASKED ? *asked : written[place]; }
struct ByName {
  size_t operator()(size_t place) const { return std::hash<std::string>()(nameAt(place)); }
};
struct SameName {
  bool operator()(size_t a, size_t b) const { return nameAt(a) == nameAt(b); }
};
std::unordered_set<size_t, ByName, SameName> writtenIndex;

// The place of `name` in `written`, or ASKED when it is not there.
size_t placeOf(const std::string& name) {
  asked = &name;
  auto found = writtenIndex.find(ASKED);
  return found == writtenIndex.end() ? ASKED : *found;
}
// Within a run: the current directory has been found to take new files.
bool inRun = false;
bool currentDirectoryTakesFiles = false;

// os::directoryWritable, asked once a run for the current directory (a bare name) while the
// answer is yes; a no is asked again, so that its reason is the one of the moment.
bool directoryWritable(const std::string& name) {
  bool bare = name.find_first_of("/\\:") == std::string::npos;
  if (inRun && bare && currentDirectoryTakesFiles) return true;
  bool writable = os::directoryWritable(name);
  if (inRun && bare) currentDirectoryTakesFiles = writable;
  return writable;
}

void recording(const std::string& name, bool utf8) {
  size_t place = placeOf(name);
  if (place == ASKED) {
    place = written.size();
    written.push_back(name);
    writtenUtf8.push_back(utf8);
    writtenIndex.insert(place);
  }
  writtenUtf8[place] = utf8;
}

// Gives the file `from` a second name under a fresh temporary name, returned in `temporary`.
bool secondName(const std::string& from, std::string& temporary) {
  int descriptor = os::createTemporaryBeside(from, SafeFile::TEMPORARY_STEM, temporary);
  if (descriptor < 0) return false;
  // The temporary's name is taken; the text comes under it as a second name of the file.
  os::closeFile(descriptor);
  os::removeFile(temporary);
  return os::linkOrCopy(from, temporary);
}

// Before the run's first replacement of `target`, when it is who.txt. Its text is kept under a
// temporary name, for a chain that stops with an error to put it back; and, unless the record
// proves that the program wrote it, as who.txt.bak, itself replaced at once: who.txt.bak holds
// the text the user gave, never a result the program wrote over it. False, with nothing
// changed, when it cannot be kept; who.txt is then not to be replaced, or its text would be
// lost.
bool keepingWhoText(const std::string& target) {
  if (target != WHO_TEXT || whoTextKept) return true;
  std::unique_ptr<WhoText> who(new WhoText);
  who->record = WrittenRecord::load();
  unsigned mode;
  if (os::targetState(target, mode) == os::Target::Missing) {
    who->missing = true;
  } else {
    who->foundOurs = who->record.wrote(target, who->foundPrint);
    if (!secondName(target, who->found)) return false;
    std::string backup;
    if (!who->foundOurs &&
        (!secondName(target, backup) || !os::renameFile(backup, SafeFile::BACKUP_NAME))) {
      if (!backup.empty()) os::removeFile(backup);
      os::removeFile(who->found);
      return false;
    }
    who->nowOurs = who->foundOurs;
    who->nowPrint = who->foundPrint;
  }
  whoText = std::move(who);
  whoTextKept = true;
  return true;
}

// Before `temporary` takes the place of `target`: when that is who.txt, the record notes what
// the program writes there, so that no later run takes it for the user's text, even when this
// one is killed right after. False when it cannot be noted.
bool notingWhoText(const std::string& target, const std::string& temporary) {
  if (target != WHO_TEXT || !whoText) return true;
  FilePrint print;
  if (!printOf(temporary, print) || !whoText->record.add(WHO_TEXT, print)) return false;
  whoText->nowOurs = true;
  whoText->nowPrint = print;
  return true;
}

}  // namespace

TextForm TextForm::ofRun() {
  TextForm form;
  form.utf8 = runEncoding::written() == Encoding::Utf8;
  form.crlf = os::lineEnd() == "\r\n";
  return form;
}

void SafeFile::beginRun() {
  written.clear();
  writtenIndex.clear();
  writtenUtf8.clear();
  whoTextKept = false;
  whoText.reset();
  inRun = true;
  currentDirectoryTakesFiles = false;
}

void SafeFile::endRun() {
  if (whoText) {
    if (!whoText->found.empty()) os::removeFile(whoText->found);
    // The record keeps what who.txt holds now, where the program wrote it; the prints of a
    // killed run's stages go.
    whoText->record.keepOnly(WHO_TEXT, whoText->nowOurs ? &whoText->nowPrint : nullptr);
    whoText.reset();
  }
  inRun = false;
}

void SafeFile::restoreWhoText() {
  // A who.txt the run made where there was none holds nobody's text: it stays.
  if (!whoText || whoText->missing) return;
  if (!whoText->found.empty() && os::renameFile(whoText->found, WHO_TEXT)) {
    whoText->found.clear();
    whoText->nowOurs = whoText->foundOurs;
    whoText->nowPrint = whoText->foundPrint;
  }
  // A later replacement in this run deals with who.txt afresh.
  whoTextKept = false;
}

bool SafeFile::whoTextFoundWritten() {
  // Once the run has replaced who.txt, what it found there is known; before, who.txt is as
  // found.
  if (whoText) return !whoText->missing && whoText->foundOurs;
  FilePrint print;
  return WrittenRecord::load().wrote(WHO_TEXT, print);
}

const std::vector<std::string>& SafeFile::writtenNames() { return written; }

bool SafeFile::writtenInUtf8(const std::string& name) {
  size_t place = placeOf(name);
  return place != ASKED && writtenUtf8[place];
}

bool SafeFile::write(const std::string& name, std::string_view data, TextForm form) {
  SafeFileWriter writer;
  return writer.open(name, form) && writer.append(data) && writer.commit();
}

bool SafeFile::writeOften(const std::string& name, std::string_view data) {
  return OftenWritten(name).write(data);
}

OftenWritten::~OftenWritten() { closing(); }

void OftenWritten::closing() {
  if (descriptor >= 0) os::closeFile(descriptor);
  descriptor = -1;
}

bool OftenWritten::write(std::string_view data) {
  if (descriptor < 0) {
    // Refused where write() would refuse it: a directory that takes no new file is left as it
    // is.
    if (name.empty() || !directoryWritable(name)) return false;
    os::InPlace state;
    descriptor = os::openInPlace(name, state, size);
    if (state == os::InPlace::Refused) return false;
    // A file made anew is opened in place by the next write.
    if (state == os::InPlace::NotInPlace) return SafeFile::write(name, data, TextForm::bytes());
  }
  if (!os::writeInPlace(descriptor, data, size)) {
    closing();
    return false;
  }
  size = data.size();
  recording(name, false);
  return true;
}

void SafeFile::removeLeftovers() {
  for (const std::string& name : os::listFiles(std::string(TEMPORARY_STEM) + "??????")) {
    os::removeFile(name);
  }
}

SafeFileWriter::~SafeFileWriter() { abandon(); }

SafeFileWriter::SafeFileWriter(SafeFileWriter&& other) noexcept { *this = std::move(other); }

SafeFileWriter& SafeFileWriter::operator=(SafeFileWriter&& other) noexcept {
  if (this != &other) {
    abandon();
    target = std::move(other.target);
    temporary = std::move(other.temporary);
    descriptor = other.descriptor;
    failed = other.failed;
    writtenBytes = other.writtenBytes;
    form = other.form;
    encoder = std::move(other.encoder);
    formed = std::move(other.formed);
    fileBytes = other.fileBytes;
    textStart = other.textStart;
    markGiven = other.markGiven;
    markInFile = other.markInFile;
    other.descriptor = -1;
    other.failed = true;
  }
  return *this;
}

void SafeFileWriter::abandon() {
  if (descriptor >= 0) {
    os::closeFile(descriptor);
    os::removeFile(temporary);
  }
  descriptor = -1;
  failed = true;
}

bool SafeFileWriter::open(const std::string& name, TextForm form) {
  return opening(name, true, form);
}

bool SafeFileWriter::openBeside(const std::string& name, TextForm form) {
  return opening(name, false, form);
}

bool SafeFileWriter::opening(const std::string& name, bool knownTarget, TextForm textForm) {
  abandon();
  failed = true;
  target.clear();
  if (name.empty()) return false;
  unsigned mode = os::NO_MODE;
  os::Target state = os::Target::Missing;
  if (knownTarget) state = os::targetState(name, mode);
  if (state == os::Target::Refused || !directoryWritable(name)) return false;
  // A new file is made with the mode it ends with; a replacement takes its target's.
  bool ordinary = knownTarget && state == os::Target::Missing;
  descriptor = os::createTemporaryBeside(name, SafeFile::TEMPORARY_STEM, temporary, ordinary);
  if (descriptor < 0) return false;
  if (knownTarget) {
    if (!ordinary) os::adoptMode(descriptor, mode);
    target = name;
  }
  writtenBytes = 0;
  form = textForm;
  encoder.reset(form.utf8 ? new Cp932ToUtf8(runEncoding::map()) : nullptr);
  fileBytes = textStart = markGiven = markInFile = 0;
  failed = false;
  return true;
}

void SafeFileWriter::startingWithByteOrderMark() {
  if (failed || !form.utf8 || writtenBytes > 0) return;
  if (!os::writeAll(descriptor, UTF8_BOM)) failed = true;
  fileBytes = textStart = markInFile = UTF8_BOM.size();
}

bool SafeFileWriter::putting(std::string_view data) {
  if (form.asGiven()) {
    fileBytes += data.size();
    return os::writeAll(descriptor, data);
  }
  std::string_view text = encoder ? encoder->converted(data) : data;
  if (form.crlf) {
    // Every line break gets its carriage return; the text is ASCII there in both forms.
    formed.clear();
    formed.reserve(text.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
    for (char c : text) {
      if (c == '\n') formed.push_back('\r');
      formed.push_back(c);
    }
    text = formed;
  }
  fileBytes += text.size();
  return os::writeAll(descriptor, text);
}

void SafeFileWriter::marked() {
  markGiven = writtenBytes;
  markInFile = fileBytes;
}

bool SafeFileWriter::takingTarget(const std::string& name) {
  unsigned mode;
  os::Target state = os::targetState(name, mode);
  if (name.empty() || state == os::Target::Refused) return false;
  os::adoptMode(descriptor, mode);
  target = name;
  return true;
}

bool SafeFileWriter::append(std::string_view data) {
  if (failed) return false;
  if (!putting(data)) failed = true;
  writtenBytes += data.size();
  return !failed;
}

bool SafeFileWriter::cutBack(size_t size) {
  if (failed || size > writtenBytes) return false;
  // In the bytes as given any size is a place in the file; in another form the start and the
  // last mark are the places known.
  size_t inFile = form.asGiven() ? size : size == 0 ? textStart : markInFile;
  if (!form.asGiven() && size != 0 && size != markGiven) return false;
  if (!os::truncateFile(descriptor, inFile)) failed = true;
  writtenBytes = size;
  fileBytes = inFile;
  // The text taken back may have ended within a character; the next piece starts afresh.
  if (encoder) encoder.reset(new Cp932ToUtf8(runEncoding::map()));
  return !failed;
}

bool SafeFileWriter::commit() { return committing(); }

bool SafeFileWriter::commitAs(const std::string& name) {
  if (!failed && name != target && !takingTarget(name)) {
    abandon();
    return false;
  }
  return committing();
}

bool SafeFileWriter::committing() {
  // A lead byte left at the very end of the text.
  if (!failed && encoder) {
    formed.clear();
    encoder->finish(formed);
    if (!formed.empty() && !os::writeAll(descriptor, formed)) failed = true;
  }
  if (failed) {
    abandon();
    return false;
  }
  bool closed = os::closeFile(descriptor);
  descriptor = -1;
  failed = true;  // done: the writer takes no more pieces
  if (closed && keepingWhoText(target) && notingWhoText(target, temporary) &&
      os::renameFile(temporary, target)) {
    recording(target, form.utf8);
    return true;
  }
  os::removeFile(temporary);
  return false;
}
