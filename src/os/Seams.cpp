#include "os/Seams.h"

namespace os {
namespace seams {

namespace {
// A separate flag is needed because false is itself an answer that can be set.
bool answerSet = false;
bool answer = false;
PageOpener opener = nullptr;
}  // namespace

void answerStartedFromExplorer(bool fromExplorer) {
  answerSet = true;
  answer = fromExplorer;
}

const bool* startedFromExplorerAnswer() { return answerSet ? &answer : nullptr; }

void openPagesWith(PageOpener pageOpener) { opener = pageOpener; }

PageOpener pageOpener() { return opener; }

}  // namespace seams
}  // namespace os
