// Writes Shift-JIS fixtures readably: converts UTF-8 text to CP932 bytes at run time, with
// iconv(3), or on Windows, which has none, with the system's converter.
#ifndef TAVU_TESTS_SJIS_H
#define TAVU_TESTS_SJIS_H

#include <string>

// The CP932 bytes of a UTF-8 text; the test fails when the text has no CP932 form.
std::string sjis(const std::string& utf8);
// The UTF-8 form of CP932 bytes, for readable failure messages.
std::string utf8(const std::string& cp932);

#endif
