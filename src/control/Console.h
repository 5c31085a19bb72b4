// The run's console: standard output carries the names of the files made for the user, the
// pre-editing labels and the marking run's answers; standard error the banner, the usage text
// and the error lines. Everything the program prints goes through here.
#ifndef TAVU_CONTROL_CONSOLE_H
#define TAVU_CONTROL_CONSOLE_H

#include <string>
#include <string_view>

namespace console {

// Writes `text` to standard output at once.
void printOut(std::string_view text);
// Writes `text` and a line break to standard output.
void printLineOut(std::string_view text);
// Writes `text` to standard error at once.
void printError(std::string_view text);

// Why standard output could not be written, in the system's words; empty while every write
// to it succeeded. A run goes on when it fails, and ends with a message and exit code 2.
const std::string& outputFailed();
// Starts a run: no write to standard output has failed yet.
void beginRun();

}  // namespace console

#endif
