/*
 * Reads CSV in one pass with the cursor `at`: each field, quoted or not, must be followed by a
 * comma or `recordEnd`. The first fault returns with wellFormed false and the records finished so
 * far. Empty text reads as well formed with no records.
 */
#include "CsvReader.h"

CsvTable readCsv(const std::string& text, const std::string& recordEnd) {
  CsvTable table;
  auto fail = [&](const char* why, size_t at) {
    table.fault = std::string(why) + " at byte " + std::to_string(at);
    return table;
  };
  std::vector<std::string> record;
  std::string field;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '"') {
      // A quoted field: up to the quote that is not doubled.
      ++at;
      for (;;) {
        if (at >= text.size()) return fail("unclosed quote", at);
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        field += text[at++];
      }
    } else {
      while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
        if (text[at] == '"') return fail("quote inside an unquoted field", at);
        field += text[at++];
      }
    }
    if (at < text.size() && text[at] == ',') {
      record.push_back(field);
      field.clear();
      ++at;
      continue;
    }
    // This is also reached after a closing quote, so text such as "a"b faults here. At the end of
    // the text the compare fails too.
    if (text.compare(at, recordEnd.size(), recordEnd) != 0) {
      return fail("no record end after a field", at);
    }
    at += recordEnd.size();
    record.push_back(field);
    field.clear();
    table.records.push_back(record);
    record.clear();
  }
  // Only a trailing comma leaves fields pending: "a," ends here.
  if (!record.empty()) return fail("no record end after the last record", at);
  table.wellFormed = true;
  return table;
}
