#include "text/SafeFile.h"

#include <algorithm>
#include <utility>

#include "os/OSSpecific.h"
#include "text/FileNames.h"

const char* const SafeFile::TEMPORARY_STEM = ".tavu-";
const char* const SafeFile::BACKUP_NAME = "who.txt.bak";

namespace {

// The run's record: the names written, and whether who.txt has been dealt with (kept, or found
// missing) before its first replacement.
std::vector<std::string> written;
bool whoTextKept = false;

void recording(const std::string& name) {
  if (std::find(written.begin(), written.end(), name) == written.end()) written.push_back(name);
}

// Before the run's first replacement of `target`, when it is who.txt: its text is kept as
// who.txt.bak, itself replaced at once. False, with nothing changed, when it cannot be kept;
// who.txt is then not to be replaced, or its text would be lost.
bool keepingWhoText(const std::string& target) {
  if (target != WHO_TEXT || whoTextKept) return true;
  unsigned mode;
  if (os::targetState(target, mode) == os::Target::Missing) {
    whoTextKept = true;
    return true;
  }
  std::string temporary;
  int descriptor =
      os::createTemporaryBeside(SafeFile::BACKUP_NAME, SafeFile::TEMPORARY_STEM, temporary);
  if (descriptor < 0) return false;
  // The temporary's name is taken; the text comes under it as a second name of who.txt.
  os::closeFile(descriptor);
  os::removeFile(temporary);
  if (!os::linkOrCopy(target, temporary)) return false;
  if (!os::renameFile(temporary, SafeFile::BACKUP_NAME)) {
    os::removeFile(temporary);
    return false;
  }
  whoTextKept = true;
  return true;
}

}  // namespace

void SafeFile::beginRun() {
  written.clear();
  whoTextKept = false;
}

const std::vector<std::string>& SafeFile::writtenNames() { return written; }

bool SafeFile::write(const std::string& name, std::string_view data) {
  SafeFileWriter writer;
  return writer.open(name) && writer.append(data) && writer.commit();
}

bool SafeFile::writeOften(const std::string& name, std::string_view data) {
  // Refused where write() would refuse it: a directory that takes no new file is left as it is.
  if (name.empty() || !os::directoryWritable(name)) return false;
  switch (os::overwriteInPlace(name, data)) {
    case os::InPlace::Written:
      recording(name);
      return true;
    case os::InPlace::Refused:
      return false;
    case os::InPlace::NotInPlace:
      break;
  }
  return write(name, data);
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

bool SafeFileWriter::open(const std::string& name) { return opening(name, true); }

bool SafeFileWriter::openBeside(const std::string& name) { return opening(name, false); }

bool SafeFileWriter::opening(const std::string& name, bool knownTarget) {
  abandon();
  failed = true;
  target.clear();
  if (name.empty()) return false;
  unsigned mode = os::NO_MODE;
  os::Target state = os::Target::Missing;
  if (knownTarget) state = os::targetState(name, mode);
  if (state == os::Target::Refused || !os::directoryWritable(name)) return false;
  descriptor = os::createTemporaryBeside(name, SafeFile::TEMPORARY_STEM, temporary);
  if (descriptor < 0) return false;
  if (knownTarget) {
    os::adoptMode(descriptor, mode);
    target = name;
  }
  writtenBytes = 0;
  failed = false;
  return true;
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
  if (!os::writeAll(descriptor, data)) failed = true;
  writtenBytes += data.size();
  return !failed;
}

bool SafeFileWriter::cutBack(size_t size) {
  if (failed || size > writtenBytes) return false;
  if (!os::truncateFile(descriptor, size)) failed = true;
  writtenBytes = size;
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
  if (failed) {
    abandon();
    return false;
  }
  bool closed = os::closeFile(descriptor);
  descriptor = -1;
  failed = true;  // done: the writer takes no more pieces
  if (closed && keepingWhoText(target) && os::renameFile(temporary, target)) {
    recording(target);
    return true;
  }
  os::removeFile(temporary);
  return false;
}
