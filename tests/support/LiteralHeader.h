// A plain, literal header test: every month field and every hour mark searched one by one,
// as the header rules read, and the header's one-line forms cut out the same way. Slow on
// purpose; it exists only to cross-check the one-pass test and the forms built from views.
#ifndef TAVU_TESTS_LITERALHEADER_H
#define TAVU_TESTS_LITERALHEADER_H

#include <string>

int literalDateLine(const std::string& line);

// The anchor ("\n>>", the post number, "　") and the name-and-ID form ("　", the name, " ", the
// ID padded to 11 bytes, or "ID:?") of a header with a post number; the line itself for both
// when it is no header or a rebuilt one.
void literalListingForms(const std::string& line, std::string& anchor, std::string& nameId);

#endif
