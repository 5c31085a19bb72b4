#include "text/SafeFile.h"

#include "control/OSSpecific.h"

const char* const SafeFile::TEMPORARY_STEM = ".tavu-";

bool SafeFile::write(const std::string& name, std::string_view data) {
  if (name.empty() || os::targetState(name) == os::Target::Refused) return false;
  if (!os::directoryWritable(name)) return false;
  std::string temporary;
  int descriptor = os::createTemporaryBeside(name, TEMPORARY_STEM, temporary);
  if (descriptor < 0) return false;
  os::adoptMode(descriptor, name);
  bool written = os::writeAll(descriptor, data);
  bool closed = os::closeFile(descriptor);
  if (written && closed && os::renameFile(temporary, name)) return true;
  os::removeFile(temporary);
  return false;
}

void SafeFile::removeLeftovers() {
  for (const std::string& name : os::listFiles(std::string(TEMPORARY_STEM) + "??????")) {
    os::removeFile(name);
  }
}
