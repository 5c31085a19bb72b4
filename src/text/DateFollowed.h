// Tells a post header ("date line") from any other line of a pasted thread, and builds the
// normalised header forms that the stages write or report. Characterizable is the small
// family of line readers: the header recogniser here and the pick cutters Gaps and MultiLoto.
#ifndef TAVU_TEXT_DATEFOLLOWED_H
#define TAVU_TEXT_DATEFOLLOWED_H

#include <initializer_list>
#include <string>
#include <string_view>

#include "text/ByteScan.h"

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

  // What anchor_res_no() and name_id() of a full recognition of `line` are made of, as views
  // into `line` and constants, without building an object: the winners list needs them for
  // every post it lists in one line. Without `recognised` both forms are the line itself.
  struct ListingForms {
    bool recognised = false;
    std::string_view resNumber;  // the post number
    std::string_view name;       // the name field, cut before the year and "投稿日"
    std::string_view id;         // the ID, or "ID:?"
    size_t idPadding = 0;        // blanks after the ID
  };
  static ListingForms listingForms(std::string_view line);
  // anchor_res_no() and name_id() from `forms` of `line`, appended to `out`.
  static void appendAnchorResNo(const ListingForms& forms, std::string_view line, std::string& out);
  static void appendNameId(const ListingForms& forms, std::string_view line, std::string& out);

  // A header holds at least the bytes of "/05/ 08:".
  static constexpr size_t MINIMUM_LENGTH = 8;

  // The header test of quick mode without an object; the hot path of every stage. Most lines
  // hold no "/", so no month field: only the rebuilt form ("^" at byte 5) can be a header
  // then, and that is told here without a call.
  static int quickDateLine(std::string_view line) {
    if (line.size() < MINIMUM_LENGTH) return 0;
    if (line[5] == '^') return 9;
    if (!bytescan::holds(line, '/')) return 0;
    return recognising(line);
  }
  // The same for a line of at most 64 bytes whose digits and "/" bytes are the bits of
  // `digits` and `slashes` (bit p for byte p), as bytescan::lineMasks finds them. Without a
  // month field's shape ("/", two digits, "/") only the rebuilt form can be a header.
  static int quickDateLine(std::string_view line, uint64_t digits, uint64_t slashes) {
    if (line.size() < MINIMUM_LENGTH) return 0;
    if (line[5] == '^') return 9;
    uint64_t monthShapes = slashes & (digits >> 1) & (digits >> 2) & (slashes >> 3);
    return monthShapes != 0 ? recognising(line, digits, slashes) : 0;
  }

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
  // The quick test of a line of 8 bytes or more, not rebuilt, that holds a "/".
  static int recognising(std::string_view line);
  static int recognising(std::string_view line, uint64_t digits, uint64_t slashes);
  // Stores the pieces, joined, in the line and returns it.
  const std::string& storing(std::initializer_list<std::string_view> pieces);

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
