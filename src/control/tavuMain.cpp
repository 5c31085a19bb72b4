#include "control/tavuMain.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "bytes/ByteScan.h"
#include "control/Advice.h"
#include "control/CleanUp.h"
#include "control/Console.h"
#include "control/EditCount.h"
#include "control/ManageText.h"
#include "control/RunSettings.h"
#include "files/LineReader.h"
#include "files/Messages.h"
#include "files/RunEncoding.h"
#include "files/SafeFile.h"
#include "marking/Mark.h"
#include "os/System.h"
#include "thread/Failure.h"

namespace {

const char* const HELP = "--help";
const char* const VERSION = "--version";

const char* const BANNER = "tavu Version 1.19 \n";
// What --version prints, in the form users of GNU tools expect: name and version, copyright,
// licence.
const char* const VERSION_TEXT =
    "tavu 1.19\n"
    "Copyright (C) 2026 the tavu authors\n"
    "License MIT: the MIT License <https://opensource.org/license/mit>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The usage lines; the short form of each is the part before its "#".
const char* const USAGE_LINES[] = {
    "tavu -V               # version ",
    "tavu -VC              # version with comments ",
    "tavu who.txt -1-      # Remove Line-1. ",
    "tavu who.txt -3       # Unite three lines to form a date Line. ",
    "tavu who.txt -a       # Produce CSV files. ",
    "tavu who.txt -b3      # Write if they match 3 balls and a bonus ball. ",
    "tavu who.txt -be17    # beige ball-17 ",
    "tavu who.txt -bl15    # blue ball-15 ",
    "tavu who.txt -c3b     # Write if they match 3 balls and a bonus ball. ",
    "tavu who.txt -c4      # Read who.txt and write if they match 4 balls. ",
    "tavu who.txt -c6b     # Write if they match 6 balls and a bonus ball. ",
    "tavu who.txt -e exclude.txt # Every nurupo resu is excluded from who.txt ",
    "tavu who.txt -gr35    # green ball-35 ",
    "tavu who.txt -m       # Show marking so that thay can match seven balls. ",
    "tavu who.txt -na34    # navy blue ball-34 ",
    "tavu who.txt -o       # Overwrite who.txt ",
    "tavu who.txt -p-      # Do not edit who.txt ",
    "tavu who.txt -pu28    # purple ball-28 ",
    "tavu who.txt -q       # Quit before finding. ",
    "tavu who.txt -r-      # Do not remove temporary files. ",
    "tavu who.txt -re15    # red ball-15 ",
    "tavu who.txt -s-      # Do not split date lines. ",
    "tavu who.txt -t       # Write the winners of every prize tier. ",
    "tavu who.txt -ye23    # yellow ball-23 ",
    "tavu who.txt -z19-27  # Replace ball-19 with bonus ball-27. ",
};

// The banner and the usage text, with or without comments.
std::string guideText(bool withComments) {
  std::string text = BANNER;
  text += "\n";
  for (const char* usage : USAGE_LINES) {
    std::string line = usage;
    if (!withComments) line = line.substr(0, line.find('#'));
    text += line + "\n";
  }
  return text;
}

std::string line(const std::string& text) { return "tavu: " + text + "\n"; }

// Shows an error of the entry or the marking run as the chain shows a stage's: in error.txt,
// and on the console with what the user can do about it.
void failing(const Failure& failure, const RunSettings& run) {
  createErrorText(errorText(failure));
  console::printError(adviceFor(failure, run));
}

void markingBranch(const RunSettings& run, const std::vector<std::string>& listedBefore) {
  os::forgetFailure();
  runEncoding::writingIn(runEncoding::judging(run.fileName));
  std::string text;
  std::string_view line1;
  LineReader lines;
  if (!readTextFile(run.fileName, text)) {
    failing(Failure::of(ErrorCode::E6_INPUT, run.fileName), run);
  } else if (lines = LineReader(text), !lines.next(line1, BUFFER_SIZE)) {
    failing(Failure::line1Unread(ErrorCode::E16_MARK_LINE1, run.fileName, lines.tooLong()), run);
  } else {
    Mark mark(MarkMemo{std::string(line1), run.colourBalls, run.bonusBall, run.missingBall});
    bool done = mark.run();
    console::printOut(mark.console());
    if (!done) failing(mark.failure(), run);
    for (const std::string& notice : mark.notices()) console::printError(line(notice));
  }
  // Also after the input failed: error.txt is listed, so that the next run takes it away.
  createRemoveErrorText(listedBefore);
}

// One run of the chain, its files for the user written in `written`; false when the thread
// proved to be misjudged and the chain ended nothing.
bool chaining(const RunSettings& run, Encoding written) {
  EditCount chain(run, written);
  if (!run.quitBeforeFinding) {
    chain.editCount();
  } else {
    chain.preediting();
  }
  return !chain.threadMisjudged();
}

void chainBranch(const RunSettings& run, const std::vector<std::string>& listedBefore) {
  if (!run.quitBeforeFinding || run.preedit) {
    // The files the run writes for the user are in the thread's encoding, judged from its
    // first piece.
    if (!chaining(run, runEncoding::judgingThread(run.fileName))) {
      // The thread was judged UTF-8 and proved to be Shift-JIS when its first stage read it on:
      // that stage ended nothing and drew no serial number, so the chain goes again from the
      // thread, read as Shift-JIS, as if it had been judged so from its first bytes.
      runEncoding::rejudged();
      chaining(run, Encoding::ShiftJis);
    }
  }
  createRemoveErrorText(listedBefore);
}

// The names joined for a sentence: "a", "a and b", "a, b and c".
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i == 0) {
      text = names[i];
    } else if (i + 1 < names.size()) {
      text = messages::said(N_("{names}, {name}"), {{"names", text}, {"name", names[i]}});
    } else {
      text = messages::said(N_("{names} and {name}"), {{"names", text}, {"name", names[i]}});
    }
  }
  return text;
}

// Where the input word is among the words: the first word that is no option word, as the run
// examines them; words.size() when there is none.
size_t inputWordAt(const std::vector<std::string>& words) {
  RunSettings run;
  for (size_t i = 0; i < words.size(); ++i) {
    if (examineWord(words[i], run) != WordOutcome::Next) break;
    if (run.inputNamed) return i;
  }
  return words.size();
}

// The input a run in this directory would read, as the words name it: the input word, else the
// default "who.txt".
std::string inputNamedBy(const std::vector<std::string>& words) {
  size_t at = inputWordAt(words);
  return at < words.size() ? words[at] : RunSettings().fileName;
}

// Started from Explorer, the run works where the user keeps the thread: a thread dropped on the
// program comes as its full name, in a current directory Explorer chose (often the program's
// own folder, or a system folder, which would scatter the files or refuse them). The folder of
// the thread becomes the current directory and the input word its bare name, as if the user had
// started the run there.
void enteringTheThreadsFolder(std::vector<std::string>& words) {
  size_t at = inputWordAt(words);
  if (at == words.size()) return;
  std::string bareName = os::enterFolderOf(words[at]);
  if (!bareName.empty()) words[at] = bareName;
}

// True when a word begins with "-": the user asked for something by a word of their own (a
// shortcut's, a console's).
bool anyOptionWord(const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(),
                     [](const std::string& word) { return !word.empty() && word[0] == '-'; });
}

// What the first runs in a directory say: the files they made (`made` says with what), those
// they could not make, with the reason, and, where the thread's file is not there yet, how to
// make it.
void telling(const std::vector<std::string>& made, const std::vector<std::string>& missing,
             const char* madeText, const std::string& input) {
  std::string text;
  if (!made.empty()) text += line(messages::said(madeText, {{"files", joined(made)}}));
  if (!missing.empty()) {
    std::string reason = os::lastFailure();
    text += line(reason.empty()
                     ? messages::said(N_("could not make {files}: tavu works in a directory "
                                         "where it may write files"),
                                      {{"files", joined(missing)}})
                     : messages::said(N_("could not make {files} ({reason}): tavu works in a "
                                         "directory where it may write files"),
                                      {{"files", joined(missing)},
                                       {"reason", messages::said(reason.c_str())}}));
  }
  if (!made.empty() && !os::canRead(input)) {
    text += line(messages::said(
        os::startedFromExplorer()
            ? N_("{file} is not here yet: copy the thread's text from the browser, paste it into "
                 "a new text file, write the draw on its line 1, save it, and drop the file on "
                 "tavu")
            : N_("{file} is not here yet: copy the thread's text from the browser, paste it into "
                 "a new text file named {file} in this directory, write the draw on its line 1, "
                 "and run tavu again"),
        {{"file", input}}));
  }
  console::printError(text);
}

void waitingForTheOtherRun() {
  console::printError(line(
      messages::said(N_("another tavu run is working in this directory; waiting for it to end"))));
}

// Holds the lock of the directory for a run, and gives it up when the run ends.
class DirectoryLock {
 public:
  DirectoryLock() : handle(os::lockFile(LOCK_TEXT, waitingForTheOtherRun)) {}
  ~DirectoryLock() { os::unlockFile(handle); }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int handle;
};

// The texts of the first runs in a directory, for a run started from a console and for one
// started from Explorer, where the user goes on by dropping the thread again.
struct FirstRunTexts {
  const char* fromConsole;
  const char* fromExplorer;
  const char* inUse() const { return os::startedFromExplorer() ? fromExplorer : fromConsole; }
};
const FirstRunTexts MADE_ONE_DATA_FILE = {
    N_("made {files} with its default rows; run tavu again to go on"),
    N_("made {files} with its default rows; drop the thread on tavu again to go on")};
const FirstRunTexts MADE_DATA_FILES = {
    N_("made {files} with their default rows; run tavu again to go on"),
    N_("made {files} with their default rows; drop the thread on tavu again to go on")};
const FirstRunTexts MADE_SETTINGS = {
    N_("made {files} with the default settings; run tavu again to go on"),
    N_("made {files} with the default settings; drop the thread on tavu again to go on")};

int runTavu(int argc, char** argv) {
  std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  bool fromExplorer = os::startedFromExplorer();
  if (fromExplorer) enteringTheThreadsFolder(words);

  // The conventions every Unix user tries first, answered before any file is touched.
  for (const std::string& word : words) {
    if (word == HELP) {
      console::printOut(guideText(WITH_COMMENTS));
      return 0;
    }
    if (word == VERSION) {
      console::printOut(VERSION_TEXT);
      return 0;
    }
  }

  // Runs in one directory take turns: they share serial.txt, remove_e.txt and their outputs.
  // Where the lock cannot be made, the directory takes no file, and a run there writes none.
  DirectoryLock lock;

  bool drafo = testDrafoText();
  bool exclude = testExcludeText();
  bool separate = testSeparateText();
  if (!drafo || !exclude || !separate) {
    std::vector<std::string> made, missing;
    const std::vector<std::string>& written = SafeFile::writtenNames();
    for (const char* name : {DRAFO_CSV, EXCLUDE_TEXT, SEPARATE_TEXT}) {
      if (std::find(written.begin(), written.end(), name) != written.end()) {
        made.push_back(name);
      } else if (!os::canRead(name)) {
        missing.push_back(name);
      }
    }
    telling(made, missing, (made.size() == 1 ? MADE_ONE_DATA_FILE : MADE_DATA_FILES).inUse(),
            inputNamedBy(words));
    return ERROR_CODE;
  }

  ManageLines lines = defaultManageLines();
  lines[0] = fullPathName();
  size_t linesRead = 0;
  if (!readManageLines(lines[0], lines, linesRead)) {
    bool made = createManageText(lines[0]);
    telling(made ? std::vector<std::string>{MANAGE_TEXT} : std::vector<std::string>(),
            made ? std::vector<std::string>() : std::vector<std::string>{MANAGE_TEXT},
            MADE_SETTINGS.inUse(), inputNamedBy(words));
    return ERROR_CODE;
  }
  RunSettings run = settingsFromManage(lines, linesRead);

  for (const std::string& word : words) {
    switch (examineWord(word, run)) {
      case WordOutcome::EndWithLongUsage:
        guide(WITH_COMMENTS);
        return ERROR_CODE;
      case WordOutcome::EndWithUsage:
        guide(WITHOUT_COMMENTS);
        return ERROR_CODE;
      case WordOutcome::Next:
        break;
    }
  }
  // A drop gives no word to ask with: the run answers every question the words ask, prize by
  // prize.
  if (fromExplorer && !anyOptionWord(words)) run.tiers = true;
  wordsExamined(run);

  SafeFile::removeLeftovers();
  std::vector<std::string> listedBefore = removeTemporaryFiles(run.removing);

  if (run.marking) {
    markingBranch(run, listedBefore);
  } else {
    chainBranch(run, listedBefore);
  }
  return 0;
}

// The page the run wrote (the tier page, the see page), or "": a run writes one at most.
std::string pageWritten() {
  const std::string extension = ".html";
  for (const std::string& name : SafeFile::writtenNames()) {
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
      return name;
    }
  }
  return std::string();
}

// The end of a run started from Explorer, whose window closes with the program: the answer is
// put in front of the user, the page opened in the browser, and the window stays until the user
// has read what the run said.
void keepingTheAnswerInView() {
  std::string page = pageWritten();
  os::forgetFailure();
  if (!page.empty() && !os::openInBrowser(page)) {
    console::printError(line(messages::said(
        N_("{file} could not be opened in the browser ({reason}): open it from the thread's "
           "folder"),
        {{"file", page}, {"reason", messages::said(os::lastFailure().c_str())}})));
  }
  console::printError(line(messages::said(N_("press any key to close this window"))));
  os::waitForKey();
}

}  // namespace

void guide(bool withComments) { console::printError(guideText(withComments)); }

int tavuMain(int argc, char** argv) {
  os::guardStandardStreams();
  os::ignoreWriteSignals();
  // The widest forms of the byte scans this processor runs, chosen once for the whole run.
  bytescan::useForms(bytescan::formsHere().back());
  SafeFile::beginRun();
  runEncoding::beginRun();
  console::beginRun();
  // Ordinary bad input never throws; what can is the memory running out (a thread larger than
  // the memory the process may take). The run then ends with a message instead of an abort.
  int exitCode = EXIT_TROUBLE;
  try {
    exitCode = runTavu(argc, argv);
  } catch (const std::bad_alloc&) {
    console::printError(line(messages::said(N_("out of memory"))));
  } catch (const std::exception& failure) {
    console::printError(std::string("tavu: ") + failure.what() + "\n");
  }
  SafeFile::endRun();
  // Characters a UTF-8 file holds and CP932 lacks get codes of their own, as many as there are
  // free codes; the rest were written as "〓".
  if (runEncoding::mapUsed() && runEncoding::map().replaced() > 0) {
    size_t replaced = runEncoding::map().replaced();
    const char* text = replaced == 1 ? N_("{count} character that Shift-JIS lacks was written as "
                                          "{mark}: no code of their own was left for them")
                                     : N_("{count} characters that Shift-JIS lacks were written "
                                          "as {mark}: no code of their own was left for them");
    console::printError(line(
        messages::said(text, {{"count", std::to_string(replaced)}, {"mark", "\x81\xAC"}})));  // 〓
  }
  // What the run printed for the user did not reach them: the run cannot count as done.
  if (!console::outputFailed().empty()) {
    console::printError(line(messages::said(
        N_("standard output could not be written ({reason}): the names of the files written are "
           "not shown"),
        {{"reason", messages::said(console::outputFailed().c_str())}})));
    exitCode = EXIT_TROUBLE;
  }
  if (os::startedFromExplorer()) keepingTheAnswerInView();
  return exitCode;
}
