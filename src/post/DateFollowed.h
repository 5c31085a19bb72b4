// Tells a post header ("date line") from any other line of a pasted thread, and builds the
// normalised header forms that the stages write or report. Characterizable is the small
// family of line readers: the header recogniser here and the pick cutters Gaps and MultiLoto.
#ifndef TAVU_POST_DATEFOLLOWED_H
#define TAVU_POST_DATEFOLLOWED_H

#include <string>
#include <string_view>

class Characterizable {
 public:
  virtual ~Characterizable() = default;
  // Greater than 0 when the line is a post header.
  virtual int dateLine() = 0;
  virtual std::string anchor_res_no() = 0;
  virtual std::string common() = 0;
  virtual std::string interposed() = 0;
  virtual std::string lotoLine() = 0;
  virtual std::string name_id() = 0;
  virtual std::string rebuild() = 0;

  // Appends 11 blanks to `s` and returns the first 11 bytes of the result.
  static std::string padding(std::string& s);

 protected:
  int lineLength = 0;
  std::string front;
  std::string line;
  std::string rest;
};

class DateFollowed : public Characterizable {
 public:
  // Full mode: a successful dateLine() makes the builders available.
  explicit DateFollowed(std::string_view line);
  // With `quick` set, dateLine() only recognises.
  DateFollowed(std::string_view line, bool quick);

  // 0 for a line that is no header, 9 for a rebuilt line ("^" at byte 5), otherwise the
  // position of the two-digit year of the posting date (at least 1).
  int dateLine() override;

  // The header test of quick mode without an object; the hot path of every stage.
  static int quickDateLine(std::string_view line);

  // Builders: after a successful full-mode dateLine() each stores its form in the line and
  // returns it; otherwise each returns the line unchanged.
  std::string anchor_res_no() override;
  std::string common() override;
  std::string interposed() override;
  std::string lotoLine() override;  // always empty
  std::string name_id() override;
  std::string rebuild() override;

  // `s` without trailing blanks; a text of blanks only comes back unchanged.
  static std::string trimmed(const std::string& s);

 private:
  bool quick = false;
  bool recognised = false;
  std::string anchorNumber;
  std::string date;
  std::string weekday;
  std::string id;
  std::string name;
  std::string caretPrefix;
  std::string resNumber;
  std::string time;
};

#endif
