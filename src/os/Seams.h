// What a test program puts in the place of the system where a test cannot have the real thing:
// the answer to how the program was started, and the browser that opens a page. The program
// itself never sets them: only the main of a test program does, before it runs the entry, so no
// word, setting or environment of a user's run can reach them.
#ifndef TAVU_OS_SEAMS_H
#define TAVU_OS_SEAMS_H

#include <string>

namespace os {
namespace seams {

// From now on startedFromExplorer() answers `fromExplorer` instead of asking the system.
void answerStartedFromExplorer(bool fromExplorer);
// The answer set, or nullptr while the system is asked.
const bool* startedFromExplorerAnswer();

// From now on openInBrowser() hands the page's full name to `opener` instead of starting a
// browser; `opener` answers whether it took it.
using PageOpener = bool (*)(const std::string& fullName);
void openPagesWith(PageOpener opener);
// The opener set, or nullptr while the browser is started.
PageOpener pageOpener();

}  // namespace seams
}  // namespace os

#endif
