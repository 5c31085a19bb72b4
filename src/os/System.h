// The one place that talks to the operating system: the current directory, listing and
// deleting files, reading a whole file, the steps of an atomic file replacement, the lock
// between runs, the signals, the local clock, and converting text between CP932 and UTF-8.
// Every other unit works on bytes in memory.
#ifndef TAVU_OS_OSSPECIFIC_H
#define TAVU_OS_OSSPECIFIC_H

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// Why the operation of this layer that failed last did fail, in the system's words ("No such
// file or directory"); "" while none has failed. Each failing operation sets it; those that
// succeed leave it.
std::string lastFailure();
// Forgets the reason: the next lastFailure() tells of a failure after this call, or is "".
void forgetFailure();

// Where `path` names an existing regular file and has a directory part ("C:\ロト\スレ.txt",
// "/home/u/スレ.txt"), makes that directory the process's current one and returns the file's
// bare name ("スレ.txt"); "" for a bare name, a path that names no regular file, or a directory
// that cannot be entered, with nothing changed.
std::string enterFolderOf(const std::string& path);

// The process's current directory, at most 1023 bytes; "" when it cannot be queried
// (the settings path then falls back to the bare name).
std::string currentDirectory();

// Bare names of the non-directory entries of the current directory that match the wildcard
// `pattern` ("*" any run, "?" one byte), in ascending byte order.
std::vector<std::string> listFiles(const std::string& pattern);

// Deletes a file; false when it could not be deleted.
bool removeFile(const std::string& name);

// True when `name` exists as a regular file that can be opened for reading.
bool canRead(const std::string& name);

// Reads the whole regular file `name` into `data` with as few reads as possible.
// False when it cannot be opened, is not a regular file, or a read fails.
bool readFile(const std::string& name, std::string& data);

// Opens the regular file `name` for reading; its descriptor, or -1 when it cannot be opened or
// is no regular file. `size` receives its size at opening (a hint: it may change meanwhile).
int openForReading(const std::string& name, size_t& size);
// Reads at most `size` bytes into `into`: the number read, 0 at the end of the file, -1 when
// reading fails.
long readSome(int descriptor, char* into, size_t size);

// Asks the system to back the memory from `data` on for `size` bytes with large pages where
// it can. A buffer of many megabytes is then filled with a few page faults instead of one per
// small page, which on some machines (virtual ones above all) costs more than the filling.
// Only advice: the memory stays the caller's, and nothing changes where it is not followed.
void adviseLargePages(void* data, size_t size);
// Asks the system to map at once the pages from `data` on for `size` bytes that the program is
// about to write, instead of one page fault at the first write of each: a fault costs
// microseconds on some machines (virtual ones above all), mapping them together a fraction of
// that. Only advice, as above; for buffers that will be written to their end.
void adviseWriting(void* data, size_t size);

// What an atomic replacement may do with `name`.
enum class Target { Missing, Writable, Refused };
// Refused when `name` exists but is not a regular file or has no write permission for
// this process (write bits are checked as well, so a read-only file is refused even to root).
// For a Writable target, `mode` receives its permission bits.
Target targetState(const std::string& name, unsigned& mode);

// True when the directory part of `path` (the current directory for a bare name) accepts
// new files: it has write permission for this process and write bits set.
bool directoryWritable(const std::string& path);

// Creates a new, empty temporary file beside `target` whose name starts with `stem`; returns
// its descriptor and name, or -1. It is private, or, with `ordinaryMode`, has at once the
// permission bits an ordinary new file gets (for a file that ends as a new one, which then
// needs no adoptMode()).
int createTemporaryBeside(const std::string& target, const std::string& stem,
                          std::string& temporaryName, bool ordinaryMode = false);
// Writes all of `data`; false on any failure (a full disk, a file-size limit).
bool writeAll(int descriptor, std::string_view data);
// Cuts the file back to `size` bytes, the next write going there; false when that fails.
bool truncateFile(int descriptor, size_t size);
// Gives the file the permission bits `mode`, or, when `mode` is none, those an ordinary new
// file would get.
constexpr unsigned NO_MODE = ~0u;
void adoptMode(int descriptor, unsigned mode);
bool closeFile(int descriptor);
bool renameFile(const std::string& from, const std::string& to);
// Gives the file `from` the second name `to`, which must not exist, or, where the file system
// has no second names, copies it there. False, with `to` not made, when neither works.
bool linkOrCopy(const std::string& from, const std::string& to);
// Whether a small file can be rewritten in place.
enum class InPlace { Open, Refused, NotInPlace };
// Opens the existing regular file `name` to be written over in place: its descriptor, with
// `state` Open and the file's size in `size`. -1, with nothing touched, and `state` NotInPlace
// when `name` is missing or a symbolic link, Refused when it is no regular file or has no
// write bits or permission, as targetState() refuses it.
int openInPlace(const std::string& name, InPlace& state, size_t& size);
// Writes `data` over the start of a file that openInPlace() opened, with one write, and cuts
// off what is left of its `size` bytes; false when that fails.
bool writeInPlace(int descriptor, std::string_view data, size_t size);

// Makes a write past the file-size limit, or to a pipe nobody reads any more, fail with an
// error instead of ending the process.
void ignoreWriteSignals();

// Gives a standard stream the process was started without (its descriptor closed) a stand-in
// that refuses every write, so that no file the run opens takes its place and receives what
// the run prints.
void guardStandardStreams();

// The lock that runs in one directory take turns by: taken on the file `name` (created when
// missing, never removed), held until unlockFile(). When another process holds it,
// `waiting()` is called once and the call waits for it. -1, with nothing held, when the file
// cannot be opened or its directory takes no new file (as directoryWritable() tells).
int lockFile(const std::string& name, void (*waiting)());
void unlockFile(int handle);

// The line end of the text files the program writes on this system: "\n" here, "\r\n" where
// text files end their lines that way (Windows). The writers put it behind every line; the
// readers take either.
std::string_view lineEnd();

// True when the program was started from Explorer (a file dropped on it, a double click)
// rather than from a console or by another program: the console window it runs in was made for
// it alone and closes as it ends, and its standard input and output are that console. Asked
// once. Never true on Linux, where a run is started from a terminal or a script.
bool startedFromExplorer();

// Opens the page `name` of the current directory in the user's default browser, without waiting
// for it; false, with the reason noted, when no browser could be asked (on Linux none ever is).
bool openInBrowser(const std::string& name);

// Waits for the user: where standard input is a console, until a key is pressed in it (what was
// typed before is not taken); else until a byte of the input, or its end, arrives.
void waitForKey();

// Minute (0-59) and second (0-60) of the local clock.
void localMinuteSecond(int& minute, int& second);

// Converts text between CP932 (Shift-JIS as Windows has it) and UTF-8 with the system's own
// tables, in one direction. A converter is opened once and reused: opening may cost far more
// than converting a line.
class CharacterConverter {
 public:
  enum class Direction { Cp932ToUtf8, Utf8ToCp932 };
  explicit CharacterConverter(Direction direction);
  ~CharacterConverter();
  CharacterConverter(const CharacterConverter&) = delete;
  CharacterConverter& operator=(const CharacterConverter&) = delete;

  // False when the system has no conversion between the two sets; convert() then fails.
  bool ready() const;

  // Converts the whole of `in` and appends its form in the other set to `out`. False at the
  // first character without a form in the other set, or at an invalid or cut-off sequence:
  // `out` then ends with the form of the bytes before it. `converted` receives the number of
  // bytes of `in` whose form was appended (all of them on success). Each call stands alone:
  // nothing is carried from one call to the next.
  bool convert(std::string_view in, std::string& out, size_t& converted);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The text `english`, one of the program's messages, in the user's language, in UTF-8; "" when
// the user's language is one the program has no text in (English), or the catalogue has no
// text for it. The language is the user's: on Linux the locale's messages category (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG), taken only where its character set is one the console shows
// Japanese in (UTF-8, Shift-JIS); on Windows the user's UI language, where the console takes
// UTF-8 or code page 932. A reason the system gives in its own words ("No such file or
// directory") is looked up among the system's own texts as well.
std::string translated(const char* english);

// Marks one of the program's messages where it is written, so that the catalogue takes it in;
// translated() finds its text in the user's language.
constexpr const char* N_(const char* english) { return english; }

// What the console is known to take. On Linux, the character set of the user's locale (the
// environment's LC_ALL, LC_CTYPE or LANG); a locale that is named but not installed is judged by
// its name ("ja_JP.UTF-8"); the "C" locale says nothing of the terminal. On Windows, the
// console's output code page, which is never unknown. Asked once; the process's own locale is
// left as it is.
enum class ConsoleCharset { Utf8, Other, Unknown };
ConsoleCharset consoleCharset();

}  // namespace os

#endif
