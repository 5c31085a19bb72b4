// Writing files so that no run, however interrupted, leaves one truncated: the data goes to a
// temporary file in the target's directory, which is then renamed over the target. The first
// time a run replaces who.txt, the text it held is kept as who.txt.bak, unless the program
// wrote that text itself (files/WrittenRecord proves it), so that who.txt.bak always holds the
// text the user gave. Every name written is recorded: what a run wrote is what the clean-up
// may later remove.
#ifndef TAVU_FILES_SAFEFILE_H
#define TAVU_FILES_SAFEFILE_H

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/Encoding.h"

// How the text given to a writer is put into its file: the stages' CP932 as it is or in UTF-8,
// each "\n" as it is or as "\r\n".
struct TextForm {
  bool utf8 = false;
  bool crlf = false;

  // The form of the files a run writes for the user: the thread's encoding, the system's line
  // end.
  static TextForm ofRun();
  // The bytes as they are given (a page already in UTF-8, a copy).
  static TextForm bytes() { return TextForm(); }
  bool asGiven() const { return !utf8 && !crlf; }
};

class SafeFile {
 public:
  // Replaces the file `name` by `data`, put into the file in `form`. False, with the target
  // untouched and no temporary left behind, when the target exists but is not a writable
  // regular file, when its directory takes no new file, or when creating, writing or renaming
  // fails.
  static bool write(const std::string& name, std::string_view data,
                    TextForm form = TextForm::ofRun());

  // The same for a small file rewritten very often, such as the serial number. An existing
  // regular file is rewritten in place with one write, which a killed run cannot cut short,
  // so it holds the old text or the new; only a power cut soon after may leave it torn, as
  // any file the system has not yet written out. That saves creating, renaming and removing
  // a directory entry each time. A missing target, or a symbolic link, is replaced as write()
  // replaces it; whatever write() refuses is refused.
  // One write of an OftenWritten file.
  static bool writeOften(const std::string& name, std::string_view data);

  // Deletes the temporaries that a killed run left in the current directory.
  static void removeLeftovers();

  // Starts the record of a run: no name written yet, and who.txt not yet kept. Within a run,
  // the current directory once found to take new files is not asked again: a run may write
  // thousands of files there. endRun() ends that.
  static void beginRun();
  static void endRun();
  // Puts back the text who.txt held when the run first replaced it: a chain that stops with an
  // error leaves the user's who.txt as it was. A who.txt the run made where there was none
  // stays.
  static void restoreWhoText();
  // True when who.txt, as this run found it, held what the program wrote there (the record
  // proves it): the result of an earlier run, not a thread.
  static bool whoTextFoundWritten();
  // The names this run wrote, each once, in the order first written.
  static const std::vector<std::string>& writtenNames();
  // True when the run's last write of `name` put it into the file in UTF-8.
  static bool writtenInUtf8(const std::string& name);

  // The stem of every temporary name; it matches none of the clean-up patterns.
  static const char* const TEMPORARY_STEM;
  // Where the text who.txt held before a run's first replacement of it is kept, when the
  // program did not write it; it matches none of the clean-up patterns.
  static const char* const BACKUP_NAME;
};

// A small file rewritten very often, such as the serial number, which the combination stage
// rewrites for every file it writes. An existing regular file is rewritten in place with one
// write, which a killed run cannot cut short, so it holds the old text or the new; only a power
// cut soon after may leave it torn, as any file the system has not yet written out. The file
// stays open between the writes of one object, so that each write after the first is one
// system call; nothing else is to replace or remove it meanwhile. A missing target, or a
// symbolic link, is replaced as SafeFile::write() replaces it; whatever that refuses is refused.
class OftenWritten {
 public:
  explicit OftenWritten(std::string name) : name(std::move(name)) {}
  ~OftenWritten();
  OftenWritten(const OftenWritten&) = delete;
  OftenWritten& operator=(const OftenWritten&) = delete;

  // Puts `data` in the file in place of its text; false when the file is refused or the
  // write fails.
  bool write(std::string_view data);

 private:
  void closing();

  std::string name;
  int descriptor = -1;
  size_t size = 0;  // the file's size after the last write
};

// The same replacement for data that comes in pieces, so that a large file need not be held
// whole in memory: open() checks the target and creates the temporary, append() writes to it,
// commit() renames it over the target. The target is untouched until commit() succeeds; a
// writer given up uncommitted (or failed) removes its temporary.
class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter();
  SafeFileWriter(SafeFileWriter&& other) noexcept;
  SafeFileWriter& operator=(SafeFileWriter&& other) noexcept;

  // False, with nothing created, when the target is refused as by SafeFile::write. The text
  // appended is put into the file in `form`.
  bool open(const std::string& name, TextForm form = TextForm::ofRun());
  // Opens the temporary beside `name` before the target is known: commitAs() names it and
  // then refuses it as open() would. False when the directory takes no new file.
  bool openBeside(const std::string& name, TextForm form = TextForm::ofRun());
  // Puts the UTF-8 byte-order mark first in a file written in UTF-8 (before any text); in
  // other forms nothing.
  void startingWithByteOrderMark();
  // False once any write has failed; later pieces are then dropped.
  bool append(std::string_view data);
  // The bytes appended so far, counted as given (not as the form puts them into the file).
  size_t written() const { return writtenBytes; }
  // For a writer that sends text it may still take back: marked() notes that the file may be
  // cut back to the bytes appended so far; cutBack(size) cuts it back to its first `size`
  // bytes (further pieces follow those), where `size` is 0 or the last mark. False once any
  // write has failed, or for another size.
  void marked();
  bool cutBack(size_t size);
  // Renames the temporary over the target. False, with the temporary removed and the target
  // untouched, when open() or any write failed or the file cannot be closed or renamed.
  bool commit();
  // The same for the target `name` (in the temporary's directory), which may be named only
  // now; false also when that target is refused.
  bool commitAs(const std::string& name);

 private:
  void abandon();
  bool opening(const std::string& name, bool knownTarget, TextForm form);
  // Writes the form of `data` (`data` itself when the form is the bytes as given).
  bool putting(std::string_view data);
  // Looks at the target `name`: false when it is refused; otherwise the temporary takes its
  // mode.
  bool takingTarget(const std::string& name);
  bool committing();

  std::string target;
  std::string temporary;
  int descriptor = -1;
  bool failed = true;  // nothing open
  size_t writtenBytes = 0;
  TextForm form;
  // The form of a piece, and the bytes in the file: the start of the text (after a byte-order
  // mark) and the last mark, as given and in the file.
  std::unique_ptr<Cp932ToUtf8> encoder;
  std::string formed;
  size_t fileBytes = 0;
  size_t textStart = 0;
  size_t markGiven = 0;
  size_t markInFile = 0;
};

#endif
