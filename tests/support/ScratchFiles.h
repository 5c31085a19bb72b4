// A fresh scratch directory for a test, removed with everything in it when the test ends, and
// the files in it written and read as bytes. Builds wherever the program does: the unit tests
// of every platform use it, and the end-to-end support builds on it.
#ifndef TAVU_TESTS_SCRATCHFILES_H
#define TAVU_TESTS_SCRATCHFILES_H

#include <string>
#include <utility>
#include <vector>

class ScratchFiles {
 public:
  // `lineEnd` is the line end of the text files the program under test writes; by default
  // that of the system the test is built for.
  ScratchFiles();
  explicit ScratchFiles(std::string lineEnd);
  ~ScratchFiles();
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  const std::string& path() const { return path_; }
  std::string at(const std::string& name) const { return path_ + "/" + name; }

  // Writes `bytes` as they are: the test's own file.
  void write(const std::string& name, const std::string& bytes) const;
  // The text of a file, with "\n" line ends. A file that holds bytes the test wrote itself
  // (under any name: the program may keep a copy) is handed back as it is. Any other file is
  // the program's: where the program ends its lines with "\r\n", every line of it must end so
  // (a failure otherwise) and the text comes back with "\n" in their place.
  std::string read(const std::string& name) const;
  // The bytes of a file as they are, for files neither the test nor the program's writers
  // made (what a shell script wrote, standard output kept in a file).
  std::string readBytes(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Removes a file, or a directory with everything in it, read-only or not.
  void remove(const std::string& name) const;
  // Names of the entries in ascending byte order.
  std::vector<std::string> list() const;

  const std::string& lineEnd() const { return lineEnd_; }

 private:
  std::string path_;
  std::string lineEnd_;
  // Size and hash of every text the test wrote.
  mutable std::vector<std::pair<size_t, size_t>> written_;
};

// Lines of a text, split at "\n" (a final "\n" ends the last line).
std::vector<std::string> linesOf(const std::string& text);

// `text` with each "\n" replaced by `lineEnd`: the text as a program with that line end writes
// it.
std::string withLineEnds(const std::string& text, const std::string& lineEnd);

#endif
