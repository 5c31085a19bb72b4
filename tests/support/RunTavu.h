// End-to-end helpers: a fresh scratch directory, the built tavu run in it, and the files,
// standard output, standard error and exit code it leaves, for byte-for-byte comparison.
#ifndef TAVU_TESTS_RUNTAVU_H
#define TAVU_TESTS_RUNTAVU_H

#include <functional>
#include <string>
#include <vector>

struct RunResult {
  int exitCode = -1;  // the exit code, or 128 + signal when a signal ended the run
  bool signalled = false;
  std::string out;  // standard output
  std::string err;  // standard error
};

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string at(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  void remove(const std::string& name) const;
  // Names of the entries in ascending byte order.
  std::vector<std::string> list() const;

  // Runs tavu here with `words`; the optional limit caps the size of files it may write.
  // With `memoryLimit` the address space of the run is capped (bytes).
  RunResult run(const std::vector<std::string>& words, long fileSizeLimit = -1,
                long memoryLimit = -1) const;

  // Starts tavu here with `words` and kills it with SIGKILL as soon as `killNow` answers true;
  // `killNow` is asked again and again while the run lasts. True when the run was killed,
  // false when it ended by itself first.
  bool runUntilKilled(const std::vector<std::string>& words,
                      const std::function<bool()>& killNow) const;

  // Runs a shell script here, with the built tavu first on the PATH.
  RunResult shell(const std::string& script) const;

  // Brings the directory to where a run does its work: the data files and manage.txt made
  // by the program's own first two runs.
  void prepare() const;

 private:
  std::string path_;
};

// True in a build with AddressSanitizer, where the program runs several times slower: the
// biggest inputs are scaled down there.
bool sanitizedBuild();

// Lines of a text, split at "\n" (a final "\n" ends the last line).
std::vector<std::string> linesOf(const std::string& text);

// The file that pre-editing names after `label` ("-e: ", "-n: ") on standard output; a
// failure when no such line was printed.
std::string named(const RunResult& run, const std::string& label);

// Expects a run that failed with `text`: in error.txt and on standard error after "tavu: ",
// with the exit code 0.
void expectError(const ScratchDir& dir, const RunResult& run, const std::string& text);

// The first line of standard error, where a failing run shows its error text; the advice
// lines that may follow must be the program's ("tavu: " first) as well.
std::string errorLine(const RunResult& run);

#endif
