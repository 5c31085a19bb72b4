#include "control/Console.h"

#include <cstdio>
#include <string>

namespace console {

namespace {
void writing(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}
}  // namespace

void printOut(std::string_view text) { writing(stdout, text); }

void printLineOut(std::string_view text) {
  std::string line(text);
  line += '\n';
  writing(stdout, line);
}

void printError(std::string_view text) { writing(stderr, text); }

}  // namespace console
