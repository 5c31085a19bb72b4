// Tells a post header ("date line") from any other line of a pasted thread, and builds the
// normalised header forms that the stages write or report.
#ifndef TAVU_THREAD_DATEFOLLOWED_H
#define TAVU_THREAD_DATEFOLLOWED_H

#include <initializer_list>
#include <string>
#include <string_view>

#include "bytes/ByteScan.h"
#include "bytes/Line.h"

class DateFollowed {
 public:
  explicit DateFollowed(std::string_view line);

  // 0 for a line that is no header, 9 for a rebuilt line ("^" at byte 5), otherwise the
  // position of the two-digit year of the posting date (at least 1). A header with a post
  // number makes the builders available.
  int dateLine();

  // What the winners list shows of a listed post's header in the one-line form, as views into
  // `line` and constants, without building an object: the post number, the name field cut
  // before the year and "投稿日", and the ID. Without `recognised` (no header, or a rebuilt
  // line) both forms are the line itself.
  struct ListingForms {
    bool recognised = false;
    std::string_view resNumber;  // the post number
    std::string_view name;       // the name field, cut before the year and "投稿日"
    std::string_view id;         // the ID, or "ID:?"
    size_t idPadding = 0;        // blanks after the ID
    std::string_view dateTime;   // the date and the time as the header writes them
  };
  static ListingForms listingForms(std::string_view line);
  // The anchor ("\n>>", the post number, "　") and the name and ID ("　", the name, " ", the
  // ID) from `forms` of `line`, appended to `out`.
  static void appendAnchorResNo(const ListingForms& forms, std::string_view line, std::string& out);
  static void appendNameId(const ListingForms& forms, std::string_view line, std::string& out);

  // A header holds at least the bytes of "/05/ 08:".
  static constexpr size_t MINIMUM_LENGTH = 8;

  // The header test without an object, what dateLine() returns; the hot path of every stage.
  // Most lines hold no month field's shape ("/", two digits, "/"): only the rebuilt form ("^"
  // at byte 5) can be a header then, and that is told here without a call, from the marks of
  // a marked line.
  static int quickDateLine(const Line& line) {
    if (!mayBeHeader(line)) return 0;
    return line.bytes[5] == '^' ? 9 : recognising(line);
  }
  // The quick part of that test: false for a line that cannot be a header.
  static bool mayBeHeader(const Line& line) {
    std::string_view bytes = line.bytes;
    if (bytes.size() < MINIMUM_LENGTH) return false;
    if (bytes[5] == '^') return true;
    if (line.marked) {
      uint64_t slashes = line.slashes(), digits = line.digits();
      return (slashes & (digits >> 1) & (digits >> 2) & (slashes >> 3)) != 0;
    }
    return bytescan::holds(bytes, '/');
  }

  // The builders: after a dateLine() that found a header with a post number each returns its
  // form of the header; otherwise each returns the line unchanged. interposed() is the
  // normalised header the split headers are united into.
  std::string interposed() const;

  // The header fields of a CSV row for the header `line` (each between double quotes, its own
  // doubled, where it holds a comma, a double quote or a line break), appended to `out`; the
  // line itself for a line that is no header with a post number. Returns what dateLine()
  // returns, from views of the line: no object is built.
  static int appendCommon(const Line& line, std::string& out);

 private:
  // The test of a line of 8 bytes or more, not rebuilt, that may hold a month field.
  static int recognising(const Line& line);
  // The pieces, joined.
  static std::string joining(std::initializer_list<std::string_view> pieces);

  std::string line;
  bool recognised = false;
  std::string anchorNumber;
  std::string date;
  std::string weekday;
  std::string id;
  std::string name;
  std::string resNumber;
  std::string time;
};

#endif
