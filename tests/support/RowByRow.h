// A deliberately plain way of applying the rows of a replacement table, used only to check
// the stage's fast one: each row in table order is applied to the whole text, every
// occurrence of its draft from the left replaced by its formal.
#ifndef TAVU_TESTS_ROWBYROW_H
#define TAVU_TESTS_ROWBYROW_H

#include <string>
#include <vector>

// Applies the rows to `text`; false, with `text` not to be used, once it grows past `cap`
// bytes (rows may feed each other without end, as "a,aa," repeated).
bool rowByRow(std::string& text, const std::vector<std::string>& drafts,
              const std::vector<std::string>& formals, size_t cap = std::string::npos);

#endif
