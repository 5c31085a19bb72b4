// A plain reader of CSV text as RFC 4180 defines it, for the tests: records ended by CR LF,
// fields separated by commas, a field that begins with a double quote running to the double
// quote that ends it (two double quotes inside standing for one, commas and line breaks taken
// as they are). Anything else (a bare LF, a quote inside an unquoted field, text after a
// closing quote, an unclosed quote) is a fault, reported with its byte offset. Tables whose
// records end with the platform's line end are read with that end in place of CR LF; a CR or
// LF in an unquoted field is a fault then too.
#ifndef TAVU_TESTS_CSVREADER_H
#define TAVU_TESTS_CSVREADER_H

#include <string>
#include <vector>

struct CsvTable {
  bool wellFormed = false;
  std::string fault;
  std::vector<std::vector<std::string>> records;
};

// Reads `text`, whose last record must end with `recordEnd` too.
CsvTable readCsv(const std::string& text, const std::string& recordEnd = "\r\n");

#endif
