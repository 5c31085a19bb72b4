/*
 * Implements the byte-by-byte field scanner that the three splitters share. setting() rewinds to
 * the first byte, and scanningField() takes one field from the shared `position`. Each constructor
 * fills its twelve fields with twelve scans in a row, and a caller's later scans go on from
 * wherever the last scan stopped. The splitters differ in their separator, in whether every
 * separator ends a field, and, for FormingVector, in keeping all fields in a vector.
 */
#include "marking/Dividing.h"

std::string Dividable::a(int i) const {
  if (i < 0 || i >= FIELD_COUNT) return std::string();
  return fields[i];
}

void Dividable::setting(const std::string& line) {
  position = 0;
  // The slot count is set here and not from the line, so fieldCount() gives 12 for an empty line
  // too.
  count = FIELD_COUNT;
  // `length` is fixed from the prepared line; current() also checks the size of the line it is
  // handed.
  length = line.size();
}

bool Dividable::isDigit(const std::string& text) {
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

bool Dividable::current(const std::string& line, char& byte) const {
  // A line other than the prepared one is never read past its own end.
  if (position >= length || position >= line.size()) return false;
  byte = line[position];
  return true;
}

void Dividable::keep(std::string& field, char byte, bool digitsOnly) {
  if (!digitsOnly || (byte >= '0' && byte <= '9')) field += byte;
}

std::string Dividable::scanningField(const std::string& line, bool digitsOnly,
                                     bool everySeparator) {
  std::string field;
  bool leading = true;
  // A local copy, because inside a quoted field the stop byte becomes the quote: "\"x,y\",z" keeps
  // its comma and gives "x,y".
  char delimiterNow = delimiter;
  char byte;
  while (current(line, byte)) {
    if (leading) {
      if (byte == delimiterNow) {
        ++position;
        if (everySeparator) return field;  // an empty field
        continue;
      }
      leading = false;
      // The opening quote is not kept, and from here only a closing quote ends the field.
      if (byte == QUOTE) {
        delimiterNow = QUOTE;
      } else {
        keep(field, byte, digitsOnly);
      }
    } else if (byte != delimiterNow) {
      keep(field, byte, digitsOnly);
    } else {
      // The separator after a closing quote goes with it; where separators run together the
      // next scan skips it as a leading one.
      if (everySeparator && delimiterNow == QUOTE) ++position;
      ++position;
      return field;
    }
    ++position;
  }
  // The end of the line ends the field, so an unclosed quote runs to the end ("\"a b" gives "a
  // b").
  return field;
}

Dividing::Dividing(const std::string& line) : Dividable(' ') {
  setting(line);
  for (std::string& field : fields) field = scanningField(line, false, false);
}

std::string Dividing::scanningDigits(const std::string& line) {
  return scanningField(line, true, false);
}

std::string Dividing::scanning(const std::string& line) {
  return scanningField(line, false, false);
}

DividingCSV::DividingCSV(const std::string& line, char separator) : Dividable(separator) {
  setting(line);
  for (std::string& field : fields) field = scanningField(line, false, true);
}

std::string DividingCSV::scanningDigits(const std::string& line) {
  return scanningField(line, true, true);
}

std::string DividingCSV::scanning(const std::string& line) {
  return scanningField(line, false, true);
}

FormingVector::FormingVector(const std::string& line, char separator) : Dividable(separator) {
  setting(line);
  // Each call moves `position` forward until the line is used up. A trailing separator yields a
  // final "" that the check below drops, as in "a  " giving just "a".
  while (position < length) {
    std::string field = scanningField(line, false, false);
    if (!field.empty()) allFields.push_back(field);
  }
  // Only the first twelve kept fields reach the slots; a line with fewer leaves the rest "".
  for (size_t i = 0; i < allFields.size() && i < FIELD_COUNT; ++i) fields[i] = allFields[i];
}

std::string FormingVector::scanningDigits(const std::string& line) {
  return scanningField(line, true, false);
}

std::string FormingVector::scanning(const std::string& line) {
  return scanningField(line, false, false);
}
