// Field splitters: cut one text line into at most twelve fields. `Dividing` separates fields
// by runs of blanks (the marking run reads line 1 with it), `DividingCSV` by single
// separators so that empty fields count, and `FormingVector` scans like `Dividing` and also
// keeps every field of the line, beyond the twelfth, in a vector. A field that begins with a
// double quote runs to the next double quote; the quotes are not part of it. Scanning is byte
// by byte, which is safe in Shift-JIS for the blank, the comma and the double quote: none of
// them occurs as the second byte of a double-byte character.
#ifndef TAVU_MARKING_DIVIDING_H
#define TAVU_MARKING_DIVIDING_H

#include <cstddef>
#include <string>
#include <vector>

class Dividable {
 public:
  static constexpr int FIELD_COUNT = 12;

  virtual ~Dividable() = default;

  // The next field of the line that setting() prepared, starting where the last scan ended;
  // "" once the line is used up. scanningDigits keeps only the bytes "0" to "9" of the field.
  virtual std::string scanningDigits(const std::string& line) = 0;
  virtual std::string scanning(const std::string& line) = 0;

  // Field i (0 to 11) in line order; "" for a field the line does not have and for any
  // other i.
  std::string a(int i) const;
  // The number of field slots: 12 once setting() has run, however many the line fills.
  int fieldCount() const { return count; }
  // Prepares a new scan of `line` from its first byte. The constructors scan the whole line
  // for their fields, so a caller's own scans begin with setting().
  void setting(const std::string& line);
  // True when the first byte of `text` is one of "0" to "9".
  static bool isDigit(const std::string& text);

 protected:
  explicit Dividable(char separator) : delimiter(separator) {}

  // One field from `position` on. Where `everySeparator` is false, leading separators are
  // skipped, so runs of them count as one; where it is true, every separator ends a field, so
  // two in a row hold an empty one, and the separator after a closing quote is passed over.
  std::string scanningField(const std::string& line, bool digitsOnly, bool everySeparator);

  int count = 0;
  size_t position = 0;
  size_t length = 0;
  std::string fields[FIELD_COUNT];
  char delimiter;

 private:
  static constexpr char QUOTE = '"';
  // The byte at `position` when the scan may read it; false at the end of the line.
  bool current(const std::string& line, char& byte) const;
  static void keep(std::string& field, char byte, bool digitsOnly);
};

// Fields separated by runs of blanks: fields 0 to 11 are ready after construction.
class Dividing : public Dividable {
 public:
  explicit Dividing(const std::string& line);
  std::string scanningDigits(const std::string& line) override;
  std::string scanning(const std::string& line) override;
};

// Fields separated by single separators, so that two separators in a row hold an empty
// field: fields 0 to 11 are ready after construction.
class DividingCSV : public Dividable {
 public:
  explicit DividingCSV(const std::string& line, char separator = ',');
  std::string scanningDigits(const std::string& line) override;
  std::string scanning(const std::string& line) override;
};

// Scans like Dividing with its own separator; besides fields 0 to 11 it keeps every
// non-empty field of the line, however many, in line order.
class FormingVector : public Dividable {
 public:
  explicit FormingVector(const std::string& line, char separator = ' ');
  std::string scanningDigits(const std::string& line) override;
  std::string scanning(const std::string& line) override;
  const std::vector<std::string>& formed() const { return allFields; }

 private:
  std::vector<std::string> allFields;
};

#endif
