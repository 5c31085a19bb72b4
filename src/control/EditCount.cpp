#include "control/EditCount.h"

#include "combo/Combo.h"
#include "control/Advice.h"
#include "control/CleanUp.h"
#include "control/Console.h"
#include "files/RunEncoding.h"
#include "finding/TableCsv.h"
#include "finding/TavuBonus.h"
#include "finding/TavuMask.h"
#include "os/OSSpecific.h"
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

// What an editing stage tells the user of lines it left as they stand: the labelled lines
// the combination stage could not expand.
const std::vector<std::string>& noticesOf(const Combo& combo) { return combo.notices(); }
template <class Stage>
const std::vector<std::string>& noticesOf(const Stage&) {
  static const std::vector<std::string> none;
  return none;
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
  for (const std::string& name : names) console::printLineOut(name);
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
  // A stage that writes over who.txt names nothing.
  if (!run.naming.whoText && !runEncoding::misjudged()) printNames(stage.names());
  if (!found) fail(stage.failure());
  return found;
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
  return (!run.preedit || editingStages(false)) && findingStage();
}

bool EditCount::preediting() {
  runEncoding::writingIn(written);
  return editingStages(true);
}
