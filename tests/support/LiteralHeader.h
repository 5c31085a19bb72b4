// A plain, literal header test: every month field and every hour mark searched one by one,
// as the header rules read. Slow on purpose; it exists only to cross-check the one-pass test.
#ifndef TAVU_TESTS_LITERALHEADER_H
#define TAVU_TESTS_LITERALHEADER_H

#include <string>

int literalDateLine(const std::string& line);

#endif
