// The stage chain of a normal run: passes the working file through the editing stages in
// their fixed order, each reading the file the previous one wrote, and then hands the last
// file to exactly one finding stage. A failing stage stops the chain; its error text goes to
// error.txt.
#ifndef TAVU_CONTROL_EDITCOUNT_H
#define TAVU_CONTROL_EDITCOUNT_H

#include <string>

#include "control/ManageText.h"

class EditCount {
 public:
  EditCount();

  // Takes the run settings; balls outside 1 to 7 become 4. Only rowCount is kept from
  // manage.txt, which is read again here. Returns true.
  bool setting(std::string fullPathName, std::string fileName, std::string list_of_items, int balls,
               bool withBonus, bool csv, bool firstLine, bool noSplitting, bool preedit,
               bool quitBeforeFinding, bool serialNumber, bool threeLinesUnited, bool whoText);
  // Reads manage.txt into the members; false (with the e19 text in error) when it cannot.
  bool readManageText();
  // The editing stages (when preedit is set) and then one finding stage.
  bool editCount();
  // The editing stages alone, printing a label and the name of every file written.
  bool preediting();

  const std::string& inquiry() const { return error; }
  int rowLimit() const { return rowCount; }
  int ballCount() const { return balls; }

 private:
  bool stringArrayToValues();
  // Runs the editing stages in order; with `print` each written name is printed.
  bool editingStages(bool print);
  bool findingStage();
  // One editing stage by the stage protocol.
  template <class Stage>
  bool editing(Stage&& stage, const char* label, bool print);
  // One finding stage by the stage protocol.
  template <class Stage>
  bool finding(Stage&& stage);
  void fail(const std::string& text);

  bool withBonus = false;
  bool csv = false;
  bool firstLine = true;
  bool noSplitting = false;
  bool preedit = true;
  bool quitBeforeFinding = false;
  bool serialNumber = true;
  bool threeLinesUnited = false;
  bool whoText = true;
  int defaultBalls = 4;
  std::string drafoText = DRAFO_CSV;
  ManageLines manageLines;
  int balls = 4;
  int rowCount = 1;
  std::string error;
  std::string fileName;
  std::string FULL_PATH_NAME;
  std::string list_of_items;
};

#endif
