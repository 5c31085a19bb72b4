#include "text/SafeFile.h"

#include <utility>

#include "control/OSSpecific.h"

const char* const SafeFile::TEMPORARY_STEM = ".tavu-";

bool SafeFile::write(const std::string& name, std::string_view data) {
  SafeFileWriter writer;
  return writer.open(name) && writer.append(data) && writer.commit();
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

bool SafeFileWriter::open(const std::string& name) {
  abandon();
  failed = true;
  if (name.empty() || os::targetState(name) == os::Target::Refused) return false;
  if (!os::directoryWritable(name)) return false;
  descriptor = os::createTemporaryBeside(name, SafeFile::TEMPORARY_STEM, temporary);
  if (descriptor < 0) return false;
  os::adoptMode(descriptor, name);
  target = name;
  failed = false;
  return true;
}

bool SafeFileWriter::append(std::string_view data) {
  if (failed) return false;
  if (!os::writeAll(descriptor, data)) failed = true;
  return !failed;
}

bool SafeFileWriter::commit() {
  if (failed) {
    abandon();
    return false;
  }
  bool closed = os::closeFile(descriptor);
  descriptor = -1;
  if (closed && os::renameFile(temporary, target)) {
    failed = true;  // done: the writer takes no more pieces
    return true;
  }
  os::removeFile(temporary);
  return false;
}
