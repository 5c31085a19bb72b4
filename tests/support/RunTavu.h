// End-to-end helpers: a fresh scratch directory, the program run in it, and the files,
// standard output, standard error and exit code it leaves, for byte-for-byte comparison.
// Built for Linux alone: it starts processes with fork and sets their limits with setrlimit.
#ifndef TAVU_TESTS_RUNTAVU_H
#define TAVU_TESTS_RUNTAVU_H

#include <functional>
#include <string>
#include <vector>

#include "ScratchFiles.h"

struct RunResult {
  int exitCode = -1;  // the exit code, or 128 + signal when a signal ended the run
  bool signalled = false;
  std::string out;  // standard output
  std::string err;  // standard error
};

// The program under test is started by one command: the built tavu, unless the environment
// variable TAVU_COMMAND names another, as words separated by blanks (the first the program
// to start; a word that names an existing file from the directory the tests start in may be
// relative). TAVU_COMMAND="tools/wine-run build-win/tavu.exe" runs the Windows build under
// Wine: the words of each run follow those of the command.
//
// True when that command starts a Windows program (a word ends with ".exe"): its text files
// end their lines with "\r\n", and what Windows does not have (a file-size limit, an address
// space limit, POSIX permissions of directories) cannot be asked of it.
bool windowsProgram();

// Why a test cannot apply to a Windows program, for GTEST_SKIP().
extern const char* const NO_FILE_SIZE_LIMIT_ON_WINDOWS;
extern const char* const NO_MEMORY_LIMIT_ON_WINDOWS;
extern const char* const NO_DIRECTORY_BITS_ON_WINDOWS;
extern const char* const NO_UMASK_ON_WINDOWS;

// How the test build of the program (tavu_seams, built beside it) is told it was started: as
// from Explorer (a thread dropped on it, a double click) or from a console.
enum class StartedFrom { Explorer, Console };

// A scratch directory in which the program runs.
class ScratchDir : public ScratchFiles {
 public:
  ScratchDir();
  ~ScratchDir();

  // Runs tavu here with `words`; the optional limit caps the size of files it may write.
  // With `memoryLimit` the address space of the run is capped (bytes).
  RunResult run(const std::vector<std::string>& words, long fileSizeLimit = -1,
                long memoryLimit = -1) const;
  // Runs tavu with `words` in the directory `subdirectory` of this one.
  RunResult runInside(const std::string& subdirectory, const std::vector<std::string>& words) const;

  // Starts tavu here with `words` and kills it with SIGKILL as soon as `killNow` answers true;
  // `killNow` is asked again and again while the run lasts. True when the run was killed,
  // false when it ended by itself first.
  bool runUntilKilled(const std::vector<std::string>& words,
                      const std::function<bool()>& killNow) const;

  // Runs tavu here with `words` as it runs for a user whose console takes UTF-8: in the locale
  // C.UTF-8, or for a Windows program, in a console whose output code page is 65001 (Wine's
  // cmd.exe, "chcp 65001", in a terminal that script(1) gives it).
  RunResult runInUtf8Console(const std::vector<std::string>& words) const;

  // Runs tavu here with `words` for a user whose language is that of `locale` (ja_JP.UTF-8,
  // ja_JP.SJIS), made in japaneseLocales(); for a Windows program, with that UI language. Every
  // other run speaks English, whatever the language of the person running the tests.
  RunResult runInLanguage(const std::vector<std::string>& words, const std::string& locale) const;

  // Runs the test build of the program here with `words`, as started `from` Explorer or a
  // console, for a user whose language is that of `locale` (as runInLanguage()) when one is
  // given; its standard input is empty. A page it opens starts no browser: opened() names it.
  RunResult runStarted(StartedFrom from, const std::vector<std::string>& words,
                       const std::string& locale = "") const;
  // Runs the test build as runStarted() does, with its standard input a pipe the test holds
  // open, and gives it a byte there once `line` has appeared on its standard error or the run
  // has ended. `waited` tells whether, having said `line`, the run went on until the byte came.
  RunResult runHoldingInput(StartedFrom from, const std::vector<std::string>& words,
                            const std::string& line, bool& waited) const;
  // Runs the program here with `words` in a terminal, where Wine gives a Windows program a
  // console: of its own, or with `throughCmd`, the console of a cmd.exe that starts it. What the
  // console shows comes back as standard error, with its escape sequences. Its input is a pipe
  // held open, as in runHoldingInput(): `waited` tells whether, having shown `line` (blanks
  // aside, which Wine's console draws by moving on), the run went on until a key came.
  RunResult runInConsole(const std::vector<std::string>& words, bool throughCmd,
                         const std::string& line, bool& waited) const;
  // The full names of the pages the test build's runs here asked a browser to open, in order,
  // as the program names them.
  std::vector<std::string> opened() const;
  // The full name of the file `name` of this directory as the program under test names it:
  // the path, or for a Windows program, its name on drive Z: in CP932 ("Z:\\tmp\\x\\a").
  std::string programsName(const std::string& name) const;

  // Runs a shell script here, with a "tavu" that starts the program first on the PATH.
  RunResult shell(const std::string& script) const;

  // Brings the directory to where a run does its work: the data files and manage.txt made
  // by the program's own first two runs.
  void prepare() const;

 private:
  std::string openedRecord() const;
  std::vector<std::string> seamsEnvironment(StartedFrom from, const std::string& locale) const;
};

// A directory holding the locales ja_JP.UTF-8 and ja_JP.SJIS, made once with localedef from the
// system's locale sources (Debian's "locales"); "" when they cannot be made.
const std::string& japaneseLocales();

// Gives a directory a drive of its own for the Windows program run by Wine: a free drive
// letter of the Wine prefix ($WINEPREFIX, else the one tools/wine-run takes for the program)
// names it while this object lives, so that the program run in it is in a drive root ("T:\\").
class WineDrive {
 public:
  explicit WineDrive(const std::string& directory);
  ~WineDrive();
  WineDrive(const WineDrive&) = delete;
  WineDrive& operator=(const WineDrive&) = delete;

  // The drive as the program names it ("T:"); "" when no letter could be given.
  const std::string& name() const { return name_; }

 private:
  std::string link_;
  std::string name_;
};

// The current directory a Windows program run by the command gets in `directory`, as Wine's
// cmd.exe, started the same way, prints it ("T:\\sub").
std::string windowsDirectoryOf(const std::string& directory);

// True in a build with AddressSanitizer, where the program runs several times slower: the
// biggest inputs are scaled down there.
bool sanitizedBuild();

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
