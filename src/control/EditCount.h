// The stage chain of a normal run: passes the working file through the editing stages in
// their fixed order, each reading the file the previous one wrote, and then hands the last
// file to exactly one finding stage. A failing stage stops the chain; its error text goes to
// error.txt. The chain prints what the stages name for the user, in the order they name it.
// A chain runs once: a thread judged UTF-8 that proves to be Shift-JIS ends it misjudged, and
// its caller runs a new chain over the thread read as Shift-JIS.
#ifndef TAVU_CONTROL_EDITCOUNT_H
#define TAVU_CONTROL_EDITCOUNT_H

#include <string>
#include <vector>

#include "control/RunSettings.h"
#include "files/Encoding.h"
#include "thread/Failure.h"

class EditCount {
 public:
  // The run's settings, which must outlive the chain, and the encoding of the files it writes
  // for the user: the thread's, as it was judged.
  EditCount(const RunSettings& run, Encoding written);

  // The editing stages (when `preedit` is set) and then one finding stage; false when a stage
  // failed.
  bool editCount();
  // The editing stages alone, printing a label and the name of every file written.
  bool preediting();

  // True when the thread, judged UTF-8 from its first piece, proved to be Shift-JIS as a stage
  // read it: that stage ended nothing, drew no serial number and showed no error.
  bool threadMisjudged() const { return misjudged; }

  std::string inquiry() const { return errorText(error); }
  const Failure& failure() const { return error; }

 private:
  // Runs the editing stages in order; with `print` each written name is printed.
  bool editingStages(bool print);
  bool findingStage();
  // One editing stage by the stage protocol.
  template <class Stage>
  bool editing(Stage&& stage, const char* label, bool print);
  // One finding stage by the stage protocol.
  template <class Stage>
  bool finding(Stage&& stage);
  void printNames(const std::vector<std::string>& names);
  // The chain's result `done`, after who.txt is put back where the chain failed.
  bool ended(bool done);
  void fail(const Failure& failure);

  const RunSettings& run;
  const Encoding written;
  bool misjudged = false;
  Failure error;
  std::string fileName;  // the working file: the input, then each stage's output
};

#endif
