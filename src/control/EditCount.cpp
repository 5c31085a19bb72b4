#include "control/EditCount.h"

#include "bytes/ByteScan.h"
#include "combo/Combo.h"
#include "control/Advice.h"
#include "control/CleanUp.h"
#include "control/Console.h"
#include "files/RunEncoding.h"
#include "files/SafeFile.h"
#include "finding/TableCsv.h"
#include "finding/TavuBonus.h"
#include "finding/TavuMask.h"
#include "finding/TavuTier.h"
#include "os/System.h"
#include "post/Drafo.h"
#include "post/ExcludeText.h"
#include "post/FormDateLine.h"
#include "post/NewLines.h"

namespace {

// The names an editing stage makes for the user besides its output, printed also when the
// stage fails: the expansion files of the combination stage; the other stages make none.
const std::vector<std::string>& namesOf(const Combo& combo) { return combo.names(); }
template <class Stage>
const std::vector<std::string>& namesOf(const Stage&) {
  static const std::vector<std::string> none;
  return none;
}

// What a stage tells the user besides: the labelled lines the combination stage could not
// expand, the lines a finding stage passed over that look like picks, the repeated posts the
// tier stage set aside.
const std::vector<std::string>& noticesOf(const Combo& combo) { return combo.notices(); }
const std::vector<std::string>& noticesOf(const TavuMask& stage) { return stage.notices(); }
const std::vector<std::string>& noticesOf(const TavuBonus& stage) { return stage.notices(); }
const std::vector<std::string>& noticesOf(const TableCsv& stage) { return stage.notices(); }
std::vector<std::string> noticesOf(const TavuTier& tiers) { return tiers.notices(); }
template <class Stage>
const std::vector<std::string>& noticesOf(const Stage&) {
  static const std::vector<std::string> none;
  return none;
}

// What a finding stage prints after the names of its files: the tier stage's line per tier.
std::vector<std::string> summaryOf(const TavuTier& tiers) { return tiers.summary(); }
template <class Stage>
std::vector<std::string> summaryOf(const Stage&) {
  return {};
}

// A finding stage whose files are never who.txt names them also when the stages write over it.
bool namesBesideWho(const TavuTier&) { return true; }
template <class Stage>
bool namesBesideWho(const Stage&) {
  return false;
}

}  // namespace

EditCount::EditCount(const RunSettings& run, Encoding written)
    : run(run), written(written), fileName(run.fileName) {}

void EditCount::fail(const Failure& failure) {
  // A thread judged UTF-8 from its first piece that proved to be Shift-JIS when it was read
  // fails nothing: its stage ended nothing, and the caller runs the chain again.
  if (!runEncoding::judgementStands()) {
    misjudged = true;
    return;
  }
  error = failure;
  createErrorText(errorText(error));
  console::printError(adviceFor(error, run));
}

void EditCount::printNames(const std::vector<std::string>& names) {
  // The names go out together, one write and not one a name: a run that expands thousands of
  // labelled picks names thousands of files. A name of other than ASCII bytes goes alone, as
  // the console shows each text in its own encoding.
  std::string lines;
  for (const std::string& name : names) {
    if (bytescan::asciiEnd(name, 0) == name.size()) {
      lines.append(name).push_back('\n');
      continue;
    }
    if (!lines.empty()) console::printOut(lines);
    lines.clear();
    console::printLineOut(name);
  }
  if (!lines.empty()) console::printOut(lines);
}

template <class Stage>
bool EditCount::editing(Stage&& stage, const char* label, bool print) {
  os::forgetFailure();
  bool altered = stage.altering(fileName);
  printNames(namesOf(stage));
  for (const std::string& notice : noticesOf(stage)) console::printError("tavu: " + notice + "\n");
  if (!altered) {
    fail(stage.failure());
    return false;
  }
  fileName = stage.altered();
  if (print) console::printLineOut(label + fileName);
  return true;
}

template <class Stage>
bool EditCount::finding(Stage&& stage) {
  os::forgetFailure();
  bool found = stage.run(fileName);
  // A stage that writes over who.txt names nothing; one whose files are never who.txt names
  // them all the same.
  if ((!run.naming.whoText || namesBesideWho(stage)) && !runEncoding::misjudged()) {
    printNames(stage.names());
  }
  if (!found) {
    fail(stage.failure());
    return false;
  }
  for (const std::string& line : summaryOf(stage)) console::printLineOut(line);
  for (const std::string& notice : noticesOf(stage)) console::printError("tavu: " + notice + "\n");
  return true;
}

bool EditCount::editingStages(bool print) {
  const bool firstLine = run.firstLine;
  const OutputNaming& naming = run.naming;

  // Unite split headers ("-3: ").
  if (run.threeLinesUnited && !editing(FormDateLine(firstLine, naming), "-3: ", print)) {
    return false;
  }

  // Drop excluded posts ("-e: ").
  if (!editing(ExcludeText(run.list_of_items, firstLine, naming), "-e: ", print)) {
    return false;
  }

  // Draft to formal ("-z: ").
  if (!editing(Drafo(DRAFO_CSV, firstLine, naming), "-z: ", print)) return false;

  // Combinations ("-c: ").
  if (!editing(Combo(firstLine, naming), "-c: ", print)) return false;

  // Line separation ("-n: ").
  if (!editing(NewLines(firstLine, naming), "-n: ", print)) return false;

  return true;
}

bool EditCount::findingStage() {
  // Every prize tier.
  if (run.tiers) return finding(TavuTier(run.naming));

  // CSV tables.
  if (run.csv) return finding(TableCsv(run.rowCount, run.naming));

  // Bonus matching.
  if (run.withBonus) {
    return finding(TavuBonus(run.balls, run.noSplitting, run.naming));
  }

  // Count matching.
  return finding(TavuMask(run.balls, run.noSplitting, run.naming));
}

bool EditCount::editCount() {
  runEncoding::writingIn(written);
  return ended((!run.preedit || editingStages(false)) && findingStage());
}

bool EditCount::preediting() {
  runEncoding::writingIn(written);
  return ended(editingStages(true));
}

bool EditCount::ended(bool done) {
  // A chain that stops with an error leaves who.txt with what it held before the run. The
  // failing stage is gone by now, and with it its hold on who.txt, which Windows would not
  // let be replaced while it is open.
  if (error.failed()) SafeFile::restoreWhoText();
  return done;
}
