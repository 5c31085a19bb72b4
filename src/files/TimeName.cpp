/*
 * Builds file names from a prefix, the serial number, the local minute and second, and an
 * extension. The number lives in one variable shared by the process. Each construction reloads it
 * from serial.txt. Each draw increments it, writes it back through the object's OftenWritten, and
 * rebuilds the stem, so objects made one after another continue one count.
 */
#include "files/TimeName.h"

#include <climits>

#include "bytes/Integer.h"
#include "files/LineReader.h"
#include "files/SafeFile.h"
#include "os/System.h"

namespace {
// The current serial number, shared by every TimeName of the process; serial.txt is the
// authority and every construction reloads it.
int sn = 0;

}  // namespace

TimeName::TimeName(const char* prefix, const char* extension)
    : prefix(prefix), stem(prefix), extension(extension), serialText(SERIAL_TEXT) {
  readSerialNumber();
}

TimeName::TimeName(const std::string& prefix, const char* extension)
    : prefix(prefix), stem(prefix), extension(extension), serialText(SERIAL_TEXT) {
  readSerialNumber();
}

void TimeName::writeSerialNumber() {
  serialText.write(std::to_string(sn) + std::string(os::lineEnd()));
}

void TimeName::readSerialNumber() {
  std::string text;
  std::string_view line;
  // Only the first line counts. A missing file, or one with no line, resets the count to 0 and
  // writes that back.
  if (readTextFile(SERIAL_TEXT, text) && LineReader(text).next(line, BUFFER_SIZE)) {
    sn = integerFromString(std::string(line));
  } else {
    zeroSerialNumber();
  }
}

void TimeName::zeroSerialNumber() {
  sn = 0;
  writeSerialNumber();
}

void TimeName::setSerialNumber() {
  // The count wraps to 1 rather than overflowing when a hand-edited file holds the largest int.
  sn = sn == INT_MAX ? 1 : sn + 1;
  writeSerialNumber();
  // Before any draw the stem is the bare prefix, so a name built then has no number, such as
  // who7-5.txt. With sn at 41, a draw makes it 42 and the stem who42-, and minute 7 with second 5
  // then build who42-7-5.txt.
  stem = prefix + std::to_string(sn) + dash;
}

std::string TimeName::build(int minute, int second) const {
  return stem + std::to_string(minute) + dash + std::to_string(second) + extension;
}

std::string TimeName::temporaryName(bool fresh) {
  int minute, second;
  os::localMinuteSecond(minute, second);
  if (fresh) setSerialNumber();
  std::string name = build(minute, second);
  // Two calls in the same second without `fresh` would build the same name. Drawing a number
  // changes the stem, and so the name.
  if (name == lastName) {
    setSerialNumber();
    name = build(minute, second);
  }
  lastName = name;
  return name;
}

std::string OutputNaming::outputName(const char* extension) const {
  if (whoText) return WHO_TEXT;
  return ::resultName("who", serialNumber, extension);
}

std::string OutputNaming::resultName(const char* prefix, const char* extension) const {
  return ::resultName(prefix, serialNumber, extension);
}

std::string resultName(const char* prefix, bool fresh, const char* extension) {
  return TimeName(prefix, extension).temporaryName(fresh);
}

std::string besideName(const std::string& name, const char* extension) {
  return name.substr(0, name.rfind('.')) + extension;
}
