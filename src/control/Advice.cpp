#include "control/Advice.h"

#include "files/FileNames.h"
#include "files/Messages.h"
#include "files/SafeFile.h"
#include "os/System.h"
#include "thread/DrawLine.h"

namespace {

using messages::said;

// adviceFor's result is a chain of these lines, so an empty string means there is nothing to add.
std::string line(const std::string& text) { return "tavu: " + text + "\n"; }

// The codes of a line 1 that could not be read at all: the file has no line, or its line 1 is
// too long.
bool line1Unread(ErrorCode code) {
  switch (code) {
    case ErrorCode::E6_LINE1_READ:
    case ErrorCode::E11_COMBO_LINE1:
    case ErrorCode::E11_CSV_LINE1:
    case ErrorCode::E16_MARK_LINE1:
    case ErrorCode::E16_DRAFO_LINE1:
    case ErrorCode::E22_EXCLUDE_LINE1:
    case ErrorCode::E28_FORM_LINE1:
    case ErrorCode::E32_NEWLINES_LINE1:
      return true;
    default:
      return false;
  }
}

// What is wrong with a line 1 that was read, in the words of the rule it breaks.
std::string ruleBroken(const Failure& failure, const DrawDiagnosis& diagnosis,
                       const std::string& file) {
  // Each case states only the rule; line1Advice appends the remedy after "; ".
  switch (diagnosis.flaw) {
    case DrawFlaw::FULL_WIDTH:
      return said(N_("line 1 of {file} has full-width digits: write the numbers in half-width "
                     "digits"),
                  {{"file", file}});
    case DrawFlaw::COMMA:
      return said(N_("line 1 of {file} separates the numbers with commas: separate them with one "
                     "blank each"),
                  {{"file", file}});
    case DrawFlaw::ONE_DIGIT:
      return said(N_("line 1 of {file} has a number of one digit: write every number with two "
                     "digits (5 as 05)"),
                  {{"file", file}});
    case DrawFlaw::LOTO6:
      return said(N_("line 1 of {file} holds a Loto 6 draw (six numbers and a bonus number): "
                     "tavu finds the winners of Loto 7, whose draw has seven numbers and two "
                     "bonus numbers"),
                  {{"file", file}});
    // diagnosis.numbers is the count found, e.g. 7 for "05 11 17 23 29 32 37 ".
    case DrawFlaw::TOO_FEW:
      return said(N_("line 1 of {file} has {count} numbers: the draw has nine, the seven winning "
                     "numbers and then the two bonus numbers"),
                  {{"file", file}, {"count", std::to_string(diagnosis.numbers)}});
    case DrawFlaw::SEPARATOR:
      return said(N_("line 1 of {file} must begin with the first number, and the numbers must be "
                     "separated by one blank each"),
                  {{"file", file}});
    case DrawFlaw::NO_TRAILING_BLANK:
      return said(N_("line 1 of {file} lacks the blank after the last bonus number: every "
                     "number, the last one too, is followed by one blank"),
                  {{"file", file}});
    case DrawFlaw::NOTE_WITHOUT_HYPHEN:
      return said(N_("line 1 of {file} has a note after the draw that does not begin with \"-\": "
                     "put \"-\" right after the blank that follows the last number (as in -C "
                     "-589), or move the note to another line"),
                  {{"file", file}});
    case DrawFlaw::FIELD:
      // A repeated ball is named only for E43 with sameAs above 0, taking found's first two bytes,
      // e.g. "11" from "05 11 17 23 29 32 37 01 11 "; every other FIELD failure gets the no-ball
      // text.
      if (failure.code == ErrorCode::E43_DRAW_FIELD && failure.sameAs > 0) {
        return said(N_("line 1 of {file} has the number {number} twice: the seven winning "
                       "numbers and the two bonus numbers are nine different balls"),
                    {{"file", file}, {"number", failure.found.substr(0, 2)}});
      }
      return said(N_("line 1 of {file} has a number that no ball bears: the balls of Loto 7 are "
                     "01 to 37"),
                  {{"file", file}});
    // These two break out to the general no-draw text after the switch.
    case DrawFlaw::NONE:
    case DrawFlaw::NO_DRAW:
      break;
  }
  return said(N_("line 1 of {file} holds no draw: line 1 holds the seven winning numbers and "
                 "then the two bonus numbers, each as two digits followed by a blank"),
              {{"file", file}});
}

// True when who.txt, the run's input, held what an earlier run wrote over it (its result,
// which has no draw) when this run began.
bool inputIsAResult(const RunSettings& run) {
  // Both must hold: the run reads who.txt, and SafeFile found it written by an earlier run.
  return run.fileName == WHO_TEXT && SafeFile::whoTextFoundWritten();
}

// The one line that says what is wrong with line 1 and how it must be written.
std::string line1Advice(const Failure& failure, const RunSettings& run) {
  const std::string& file = run.fileName;
  // A run after a plain one reads the result that run put into who.txt: line 1 is not to be
  // mended there; the thread is kept beside it.
  if (inputIsAResult(run)) {
    const char* backup = SafeFile::BACKUP_NAME;
    // The backup is offered only when os::canRead finds it; otherwise the user is told to paste
    // the thread again.
    return line(os::canRead(backup)
                    ? said(N_("{file} holds the result of an earlier tavu run, not a thread; the "
                              "thread you pasted is kept in {backup}: copy {backup} to {file} "
                              "and run tavu again"),
                           {{"file", file}, {"backup", backup}})
                    : said(N_("{file} holds the result of an earlier tavu run, not a thread: "
                              "paste the thread's text into {file} again and run tavu again"),
                           {{"file", file}}));
  }
  // A line too long wins over the empty-file wording; otherwise an empty or own file name gives
  // "is empty", and another file, e.g. who4-7-5.txt while the run reads who.txt, gives "nothing
  // but blank lines".
  if (line1Unread(failure.code)) {
    if (failure.line1TooLong) {
      return line(said(N_("line 1 of {file} is too long to be a draw: write the draw alone on "
                          "line 1, like this: {line}"),
                       {{"file", file}, {"line", DRAW_EXAMPLE}}));
    }
    // A file of the chain's with no line comes from a thread of nothing but blank lines.
    return line(failure.file.empty() || failure.file == file
                    ? said(N_("{file} is empty: paste the thread's text into it, with the draw "
                              "on line 1, like this: {line}"),
                           {{"file", file}, {"line", DRAW_EXAMPLE}})
                    : said(N_("{file} holds nothing but blank lines: paste the thread's text "
                              "into it, with the draw on line 1, like this: {line}"),
                           {{"file", file}, {"line", DRAW_EXAMPLE}}));
  }
  DrawDiagnosis diagnosis = diagnoseLine1(failure.line1);
  // An empty rewrite shows DRAW_EXAMPLE as a shape only: "5 11 17 23 29 32 37 1 2 " is rewritten
  // with two digits each, but a line of seven numbers is not rewritten.
  std::string remedy =
      diagnosis.rewritten.empty()
          ? said(N_("line 1 looks like this: {line}"), {{"line", DRAW_EXAMPLE}})
          : said(N_("write line 1 like this: {line}"), {{"line", diagnosis.rewritten}});
  return line(said(N_("{rule}; {remedy}"),
                   {{"rule", ruleBroken(failure, diagnosis, file)}, {"remedy", remedy}}));
}

// The help for a file that could not be read or written.
std::string fileAdvice(const Failure& failure, const RunSettings& run) {
  // Here the name is the failing file, which may differ from run.fileName; the checks below pick
  // the help by it.
  const std::string& name = failure.file;
  // Writing failures get this help whatever the file, the run's input and expansion files alike.
  if (failure.kind().access == FileAccess::WRITING) {
    return said(N_("{file} could not be written in this directory: make room on the disk, or "
                   "make the directory (and {file}, where it is there) writable, and run tavu "
                   "again"),
                {{"file", name}});
  }
  if (name == run.fileName) {
    // name is not empty here, since adviceFor returns before calling when it is, so name[0]
    // exists; a leading '-' on a file named by the user points to an option word taken as the
    // file.
    if (run.inputNamed && name[0] == '-') {
      return said(N_("\"{file}\" was taken as the name of the thread's file, since the first "
                     "word that is no option word names it; name the file first: tavu who.txt "
                     "{file}"),
                  {{"file", name}});
    }
    return said(N_("paste the thread's text into {file}, or name the file that holds it: tavu "
                   "THREAD.txt"),
                {{"file", name}});
  }
  if (failure.code == ErrorCode::E24_EXCLUDE_LIST) {
    // Only when the list came from a word and that very word is the failing name.
    if (run.listNamedByWord && name == run.list_of_items) {
      return said(N_("\"{file}\" is no option word, so it was taken as the name of the "
                     "exclusion list; tavu --help lists the option words"),
                  {{"file", name}});
    }
    return said(N_("{file} is the exclusion list (line 2 of manage.txt, or the word after -e): "
                   "make it a text file tavu may read, or name another list"),
                {{"file", name}});
  }
  // Both are data files that the next run makes anew when they are deleted.
  if (failure.code == ErrorCode::E18_DRAFO_TABLE || failure.code == ErrorCode::E2_NEWLINES_LIST) {
    return said(N_("{file} is one of tavu's data files: make it a text file tavu may read, or "
                   "delete it, and the next run makes it anew with its default rows"),
                {{"file", name}});
  }
  // Every other read failure, such as a chain file like who4-7-5.txt, is taken as a file this run
  // wrote.
  return said(N_("{file} was written by this run a moment ago and could not be read back: run "
                 "tavu again; should it come back, another program (a virus scanner, a backup "
                 "tool) may be holding the file"),
              {{"file", name}});
}

}  // namespace

std::string adviceFor(const Failure& failure, const RunSettings& run) {
  const ErrorKind& kind = failure.kind();
  // Line-1 failures go first, before any code or file check, so their advice never carries a
  // system reason.
  if (kind.aboutLine1) return line1Advice(failure, run);
  switch (failure.code) {
    // These two get their fixed help whatever failure.file holds; REMOVE_LIST_UNWRITABLE is built
    // with no file at all.
    case ErrorCode::REMOVE_LIST_UNWRITABLE:
      return line(said(N_("{file} could not be written, so the next run cannot delete the files "
                          "of this one: make the directory writable"),
                       {{"file", REMOVE_ERROR_TEXT}}));
    case ErrorCode::DRAFO_OVERGROWN:
      return line(said(N_("a row of {file} replaces a text with a longer one that holds it "
                          "again, so the text grows without end: change or delete that row"),
                       {{"file", DRAFO_CSV}}));
    default:
      break;
  }
  // The reason and the help go with a file the failure names, which the user can find.
  const std::string& name = failure.file;
  // No access or no name gives empty advice, e.g. E21 with an empty file name.
  if (kind.access == FileAccess::NONE || name.empty()) return std::string();
  std::string advice;
  // The reason line appears only when a reason is known: E25 with "" gives the help line alone.
  if (!failure.reason.empty()) {
    advice = line(
        said(N_("{file}: {reason}"), {{"file", name}, {"reason", said(failure.reason.c_str())}}));
  }
  return advice + line(fileAdvice(failure, run));
}
