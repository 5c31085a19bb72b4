// The console's texts in the user's language. Every text the program adds on the console to
// the system's own (reasons, advice, notes, summaries) is written once, in English, as a whole
// sentence: it is the key of the gettext catalogue (po/), and said() gives its text in the
// user's language, as CP932 bytes like every other text the console is handed. A part that
// varies is a placeholder ("{file}") that a translation may put where its language needs it.
#ifndef TAVU_FILES_MESSAGES_H
#define TAVU_FILES_MESSAGES_H

#include <initializer_list>
#include <string>
#include <string_view>

#include "os/System.h"

using os::N_;

namespace messages {

// The value of one placeholder: "{name}" in the text stands for `text` (CP932 bytes).
struct Value {
  const char* name;
  std::string_view text;
};

// The text of `english` in the user's language, English when there is none.
std::string said(const char* english);
// The same with each placeholder replaced by its value; a placeholder without a value stays.
std::string said(const char* english, std::initializer_list<Value> values);

}  // namespace messages

#endif
