// Names for the files the stages write, such as who42-7-5.txt: a prefix, the serial number
// kept in serial.txt, the minute and second of the local clock, and an extension.
#ifndef TAVU_FILES_TIMENAME_H
#define TAVU_FILES_TIMENAME_H

#include <string>

#include "files/FileNames.h"
#include "files/SafeFile.h"

class TimeName {
 public:
  TimeName(const char* prefix, const char* extension);
  TimeName(const std::string& prefix, const char* extension);

  // A new name; with `fresh` a new serial number is drawn first. A name equal to the last
  // one this object returned draws a new serial number.
  std::string temporaryName(bool fresh);

  void readSerialNumber();
  void setSerialNumber();
  void zeroSerialNumber();

 private:
  std::string build(int minute, int second) const;
  void writeSerialNumber();

  std::string dash = "-";
  std::string prefix;
  std::string stem;
  std::string extension;
  std::string lastName;
  // serial.txt, a text file of the system's with its line end, rewritten for every name drawn:
  // thousands of times in a run that expands many picks, through one object that keeps it open.
  OftenWritten serialText;
};

// How the stages of a run name the files they write, settled once from the settings and the
// words: over "who.txt", or each under a TimeName name with the prefix "who", with or without
// a fresh serial number.
struct OutputNaming {
  bool whoText = true;       // every stage writes over who.txt
  bool serialNumber = true;  // every name draws a fresh serial number

  // The name of a stage's output with `extension`: "who.txt" with `whoText`, whatever the
  // extension; otherwise a TimeName name.
  std::string outputName(const char* extension) const;
  // The name of a result that is never written over who.txt: a TimeName name with `prefix` and
  // `extension`, with a fresh serial number as the other outputs take one.
  std::string resultName(const char* prefix, const char* extension) const;
};

// A TimeName name with `prefix` and `extension`, a new serial number drawn first when `fresh`.
std::string resultName(const char* prefix, bool fresh, const char* extension);
// `name` with its extension (from its last ".") replaced by `extension`: the name of a file
// written beside the one named.
std::string besideName(const std::string& name, const char* extension);

#endif
