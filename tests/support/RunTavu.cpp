#include "RunTavu.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "Sjis.h"

namespace {
std::string slurp(int fd) {
  std::string data;
  char buffer[65536];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) data.append(buffer, got);
  return data;
}

// True when `word` names a Windows program.
bool windowsExecutable(const std::string& word) {
  return word.size() >= 4 && strcasecmp(word.c_str() + word.size() - 4, ".exe") == 0;
}

// The words that start the program: TAVU_COMMAND's, or the built tavu.
const std::vector<std::string>& command() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> found;
    const char* setting = std::getenv("TAVU_COMMAND");
    std::istringstream text(setting != nullptr ? setting : "");
    for (std::string word; text >> word;) {
      // The runs start in their scratch directories: a relative file name is taken from here.
      char resolved[PATH_MAX];
      if (word[0] != '/' && word.find('/') != std::string::npos &&
          realpath(word.c_str(), resolved) != nullptr) {
        word = resolved;
      }
      found.push_back(word);
    }
    if (found.empty()) found.push_back(TAVU_BINARY);
    return found;
  }();
  return words;
}

// The argument vector of a run of the program with `words`.
std::vector<std::string> commandLine(const std::vector<std::string>& words) {
  std::vector<std::string> argv = command();
  if (argv.size() == 1 && argv[0] == TAVU_BINARY) argv[0] = "tavu";
  argv.insert(argv.end(), words.begin(), words.end());
  return argv;
}

// The words that start the test build of the program (tavu_seams), which the build of the
// program under test puts beside it: the command's, with the program replaced by it.
const std::vector<std::string>& seamsCommand() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> found = command();
    if (found.size() == 1 && found[0] == TAVU_BINARY)
      return std::vector<std::string>{TAVU_SEAMS_BINARY};
    for (std::string& word : found) {
      std::string name = word.substr(word.rfind('/') + 1);
      if (windowsExecutable(word) || name == "tavu") {
        word = word.substr(0, word.size() - name.size()) +
               (windowsExecutable(word) ? "tavu_seams.exe" : "tavu_seams");
        return found;
      }
    }
    ADD_FAILURE() << "TAVU_COMMAND names no tavu or .exe beside which the test build is";
    return std::vector<std::string>{TAVU_SEAMS_BINARY};
  }();
  return words;
}

// The argument vector of a run of the test build with `words`.
std::vector<std::string> seamsCommandLine(const std::vector<std::string>& words) {
  std::vector<std::string> argv = seamsCommand();
  if (argv.size() == 1) argv[0] = "tavu";
  argv.insert(argv.end(), words.begin(), words.end());
  return argv;
}

// The Wine prefix the command's runs use: $WINEPREFIX, else the one tools/wine-run takes for
// the program (in the nearest directory above it that holds a CMakeCache.txt, else beside it).
std::string winePrefix() {
  if (const char* set = std::getenv("WINEPREFIX")) return set;
  std::string program;
  for (const std::string& word : command()) {
    if (windowsExecutable(word)) program = word;
  }
  std::string beside = program.substr(0, program.rfind('/'));
  for (std::string directory = beside; !directory.empty();
       directory = directory.substr(0, directory.rfind('/'))) {
    if (access((directory + "/CMakeCache.txt").c_str(), F_OK) == 0) {
      return directory + "/wineprefix";
    }
  }
  return beside + "/wineprefix";
}

// A directory holding "tavu", which starts the program with the words it is given; made once,
// removed when the tests end.
class TavuOnPath {
 public:
  TavuOnPath() {
    if (command().size() == 1 && command()[0] == TAVU_BINARY) {
      directory = std::string(TAVU_BINARY).substr(0, std::string(TAVU_BINARY).rfind('/'));
      return;
    }
    char pattern[] = "/tmp/tavu-command-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed";
      return;
    }
    directory = made = pattern;
    std::ofstream script(made + "/tavu");
    script << "#!/bin/sh\nexec";
    for (const std::string& word : command()) script << " '" << word << "'";
    script << " \"$@\"\n";
    script.close();
    chmod((made + "/tavu").c_str(), 0755);
  }
  ~TavuOnPath() {
    if (made.empty()) return;
    unlink((made + "/tavu").c_str());
    rmdir(made.c_str());
  }
  std::string directory;

 private:
  std::string made;
};

// The program speaks English to the tests, whatever language the person running them uses:
// the messages category is "C", the character set stays as it was. `environment` ("NAME=value")
// comes on top.
void settingLanguage(const std::vector<std::string>& environment) {
  unsetenv("LANGUAGE");
  if (const char* all = getenv("LC_ALL")) {
    std::string characters = all;
    unsetenv("LC_ALL");
    setenv("LC_CTYPE", characters.c_str(), 1);
  }
  setenv("LC_MESSAGES", "C", 1);
  for (const std::string& setting : environment) {
    size_t equals = setting.find('=');
    setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
  }
}

// Runs `argv` in `directory`; output goes through files beside it.
RunResult runIn(const std::string& directory, const std::vector<std::string>& argv,
                long fileSizeLimit, long memoryLimit, bool withPath,
                const std::vector<std::string>& environment = {},
                const std::string& program = std::string()) {
  RunResult result;
  std::string outName = directory + ".out", errName = directory + ".err";
  static TavuOnPath tavuOnPath;
  pid_t child = fork();
  if (child == 0) {
    int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || chdir(directory.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (fileSizeLimit >= 0) {
      struct rlimit limit = {static_cast<rlim_t>(fileSizeLimit),
                             static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (memoryLimit >= 0) {
      struct rlimit limit = {static_cast<rlim_t>(memoryLimit), static_cast<rlim_t>(memoryLimit)};
      setrlimit(RLIMIT_AS, &limit);
    }
    settingLanguage(environment);
    if (withPath) {
      std::string path =
          tavuOnPath.directory + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
      setenv("PATH", path.c_str(), 1);
    }
    std::vector<char*> pointers;
    for (const std::string& word : argv) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    execvp(!program.empty() ? program.c_str()
           : withPath       ? argv[0].c_str()
                            : command()[0].c_str(),
           pointers.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signalled = true;
    result.exitCode = 128 + WTERMSIG(status);
  }
  int out = open(outName.c_str(), O_RDONLY), err = open(errName.c_str(), O_RDONLY);
  result.out = slurp(out);
  result.err = slurp(err);
  close(out);
  close(err);
  unlink(outName.c_str());
  unlink(errName.c_str());
  return result;
}

// Runs the program with `words` in `directory`. Under Wine a run can end by a signal only when
// Wine itself crashes (a Windows program's own crash ends with an exit code): its loader does,
// rarely, while it starts the program, when the kernel put its stack in the last pages of the
// address space, just above the area reserved for Wine, which leaves the stack no room to
// grow. Such a run, which printed nothing, is made once more, with a note in the test's output.
RunResult runProgram(const std::string& directory, const std::vector<std::string>& words,
                     long fileSizeLimit, long memoryLimit) {
  RunResult result = runIn(directory, commandLine(words), fileSizeLimit, memoryLimit, false);
  if (windowsProgram() && result.signalled && result.out.empty() && result.err.empty()) {
    std::cerr << "note: Wine died by signal " << result.exitCode - 128
              << " before the program printed anything; the run is made once more\n";
    result = runIn(directory, commandLine(words), fileSizeLimit, memoryLimit, false);
  }
  return result;
}
}  // namespace

const char* const NO_FILE_SIZE_LIMIT_ON_WINDOWS =
    "Windows has no file-size limit to cut a write off with (Wine ends under RLIMIT_FSIZE)";
const char* const NO_MEMORY_LIMIT_ON_WINDOWS =
    "Windows has no limit of the address space to start a program under (Wine cannot start "
    "under a small RLIMIT_AS)";
const char* const NO_DIRECTORY_BITS_ON_WINDOWS =
    "a directory is made read-only here by its permission bits, which Windows does not have "
    "(its access lists decide); Wine, run by root, writes into it all the same";
const char* const NO_UMASK_ON_WINDOWS =
    "Windows has no file-creation mask to make the files a run creates read-only";

bool windowsProgram() {
  static const bool windows = [] {
    for (const std::string& word : command()) {
      if (windowsExecutable(word)) return true;
    }
    return false;
  }();
  return windows;
}

ScratchDir::ScratchDir() : ScratchFiles(windowsProgram() ? "\r\n" : "\n") {}

RunResult ScratchDir::run(const std::vector<std::string>& words, long fileSizeLimit,
                          long memoryLimit) const {
  return runProgram(path(), words, fileSizeLimit, memoryLimit);
}

RunResult ScratchDir::runInside(const std::string& subdirectory,
                                const std::vector<std::string>& words) const {
  return runProgram(at(subdirectory), words, -1, -1);
}

bool ScratchDir::runUntilKilled(const std::vector<std::string>& words,
                                const std::function<bool()>& killNow) const {
  std::vector<std::string> argv = commandLine(words);
  pid_t child = fork();
  if (child == 0) {
    int quiet = open("/dev/null", O_RDWR);
    if (quiet < 0 || chdir(path().c_str()) != 0) _exit(127);
    dup2(quiet, 0);
    dup2(quiet, 1);
    dup2(quiet, 2);
    settingLanguage({});
    std::vector<char*> pointers;
    for (const std::string& word : argv) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    execvp(command()[0].c_str(), pointers.data());
    _exit(127);
  }
  int status = 0;
  for (;;) {
    pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) {
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the run failed: " << status;
      return false;
    }
    if (killNow()) break;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  // The run may have ended on its own between the last look and the kill.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

namespace {

// `word` quoted for sh.
std::string shellQuoted(const std::string& word) {
  std::string text = "'";
  for (char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

// The Windows name of a file that Wine shows as drive Z:, its root being "/".
std::string onDriveZ(const std::string& path) {
  std::string name = "Z:" + path;
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

}  // namespace

RunResult ScratchDir::runInUtf8Console(const std::vector<std::string>& words) const {
  std::string line;
  if (!windowsProgram()) {
    for (const std::string& word : words) line += " " + shellQuoted(word);
    return shell("LC_ALL=C.UTF-8 tavu" + line);
  }
  // Wine hands cmd.exe its command as one word in quotes, inside which no further quotes can
  // be given: the words go as they are, and must be plain.
  for (const std::string& word : words) {
    if (word.find_first_of(" \t\"&|<>^%") != std::string::npos) {
      ADD_FAILURE() << "a word cmd.exe cannot be given as it is: " << word;
    }
    line += " " + word;
  }
  // cmd.exe started the way the program is, in a terminal: the console it makes takes the
  // code page, and the program's streams go to files.
  std::string console;
  std::string program;
  for (const std::string& word : command()) {
    if (windowsExecutable(word)) {
      program = onDriveZ(word);
      console += " " + shellQuoted(winePrefix() + "/drive_c/windows/system32/cmd.exe");
    } else {
      console += " " + shellQuoted(word);
    }
  }
  std::string outName = path() + ".console-out", errName = path() + ".console-err";
  std::string inCmd =
      "chcp 65001 >nul & " + program + line + " >" + onDriveZ(outName) + " 2>" + onDriveZ(errName);
  RunResult result = shell("script -qec " + shellQuoted(console + " /c " + shellQuoted(inCmd)) +
                           " /dev/null >/dev/null");
  std::ifstream out(outName, std::ios::binary), err(errName, std::ios::binary);
  std::ostringstream outText, errText;
  outText << out.rdbuf();
  errText << err.rdbuf();
  result.out = outText.str();
  result.err = errText.str();
  unlink(outName.c_str());
  unlink(errName.c_str());
  return result;
}

const std::string& japaneseLocales() {
  static const std::string made = [] {
    char pattern[] = "/tmp/tavu-locales-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return std::string();
    std::string directory = pattern;
    // Made from the system's locale sources, so that the tests need no locale installed.
    std::string command = "localedef -i ja_JP -f UTF-8 " + directory +
                          "/ja_JP.UTF-8 >/dev/null 2>&1 && localedef -c -i ja_JP -f SHIFT_JIS " +
                          directory + "/ja_JP.SJIS >/dev/null 2>&1";
    int status = system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
      if (system(("rm -rf " + directory).c_str()) != 0) {
        // What is left stays in /tmp; the tests go on without the locales.
      }
      return std::string();
    }
    static struct Removal {
      std::string directory;
      ~Removal() {
        if (system(("rm -rf " + directory).c_str()) != 0) {
          // What is left stays in /tmp.
        }
      }
    } removal{directory};
    return directory;
  }();
  return made;
}

namespace {

// The environment of a run for a user whose language is that of `locale`.
std::vector<std::string> languageEnvironment(const std::string& locale) {
  // Wine takes the user's UI language from the messages category (tools/wine-run).
  if (windowsProgram()) return {"LC_MESSAGES=" + locale};
  return {"LOCPATH=" + japaneseLocales(), "LC_ALL=" + locale};
}

}  // namespace

RunResult ScratchDir::runInLanguage(const std::vector<std::string>& words,
                                    const std::string& locale) const {
  return runIn(path(), commandLine(words), -1, -1, false, languageEnvironment(locale));
}

ScratchDir::~ScratchDir() { unlink(openedRecord().c_str()); }

std::string ScratchDir::openedRecord() const { return path() + ".opened"; }

std::vector<std::string> ScratchDir::seamsEnvironment(StartedFrom from,
                                                      const std::string& locale) const {
  std::vector<std::string> environment =
      locale.empty() ? std::vector<std::string>() : languageEnvironment(locale);
  environment.push_back(std::string("TAVU_SEAM_EXPLORER=") +
                        (from == StartedFrom::Explorer ? "1" : "0"));
  environment.push_back("TAVU_SEAM_OPENED=" +
                        (windowsProgram() ? onDriveZ(openedRecord()) : openedRecord()));
  return environment;
}

RunResult ScratchDir::runStarted(StartedFrom from, const std::vector<std::string>& words,
                                 const std::string& locale) const {
  return runIn(path(), seamsCommandLine(words), -1, -1, false, seamsEnvironment(from, locale),
               seamsCommand()[0]);
}

namespace {

// What a console shows of `text`: its escape sequences (ESC "[", parameters, a final byte), line
// ends and blanks left out, for Wine's console draws a blank by moving the cursor on.
std::string shownText(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      i += 2;
      while (i < text.size() && !(text[i] >= '@' && text[i] <= '~')) ++i;
    } else if (text[i] != ' ' && text[i] != '\r' && text[i] != '\n') {
      shown += text[i];
    }
  }
  return shown;
}

// Runs `argv` (`program` started) in `directory` with its standard input a pipe held open, and
// gives it a byte there once `line` has appeared (as a console shows it, blanks left out) on its
// standard error, or with `outputToo` on its standard output as well, or once the run has ended.
RunResult holdingInput(const std::string& directory, const std::string& program,
                       const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment, bool outputToo,
                       const std::string& line, bool& waited) {
  waited = false;
  RunResult result;
  std::string outName = directory + ".out";
  const std::string looked = shownText(line);
  int input[2], errors[2];
  if (pipe(input) != 0 || pipe(errors) != 0) {
    ADD_FAILURE() << "no pipe";
    return result;
  }
  pid_t child = fork();
  if (child == 0) {
    int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || chdir(directory.c_str()) != 0) _exit(127);
    dup2(input[0], 0);
    dup2(outputToo ? errors[1] : out, 1);
    dup2(errors[1], 2);
    close(input[0]);
    close(input[1]);
    close(errors[0]);
    close(errors[1]);
    settingLanguage(environment);
    std::vector<char*> pointers;
    for (const std::string& word : argv) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    execvp(program.c_str(), pointers.data());
    _exit(127);
  }
  close(input[0]);
  close(errors[1]);
  // What the run says, until `line` shows or the run ends by itself. A run that goes on for
  // minutes without either is stuck: it is given its byte, and the test fails.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  int status = 0;
  bool ended = false, shown = false;
  while (!ended && !shown) {
    struct pollfd readable = {errors[0], POLLIN, 0};
    if (poll(&readable, 1, 100) > 0) {
      char buffer[4096];
      ssize_t got = ::read(errors[0], buffer, sizeof buffer);
      if (got > 0) result.err.append(buffer, static_cast<size_t>(got));
    }
    shown = shownText(result.err).find(looked) != std::string::npos;
    ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended && !shown && std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the run neither ended nor said \"" << line << "\": " << result.err;
      break;
    }
  }
  if (shown && !ended) {
    // Having said it, a run that does not wait ends at once; one that waits is still there
    // after a while, however slow the machine.
    for (int i = 0; i < 20 && !ended; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ended = waitpid(child, &status, WNOHANG) == child;
    }
    waited = !ended;
  }
  if (!ended) {
    // The run may end meanwhile: a write to the pipe then fails instead of ending the tests.
    void (*kept)(int) = signal(SIGPIPE, SIG_IGN);
    if (::write(input[1], "x", 1) != 1 && waited) ADD_FAILURE() << "the key could not be given";
    signal(SIGPIPE, kept);
  }
  close(input[1]);
  if (!ended) waitpid(child, &status, 0);
  char buffer[4096];
  for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;) {
    result.err.append(buffer, static_cast<size_t>(got));
  }
  close(errors[0]);
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signalled = true;
    result.exitCode = 128 + WTERMSIG(status);
  }
  int out = open(outName.c_str(), O_RDONLY);
  result.out = slurp(out);
  close(out);
  unlink(outName.c_str());
  return result;
}

}  // namespace

RunResult ScratchDir::runHoldingInput(StartedFrom from, const std::vector<std::string>& words,
                                      const std::string& line, bool& waited) const {
  return holdingInput(path(), seamsCommand()[0], seamsCommandLine(words),
                      seamsEnvironment(from, ""), false, line, waited);
}

RunResult ScratchDir::runInConsole(const std::vector<std::string>& words, bool throughCmd,
                                   const std::string& line, bool& waited) const {
  // Wine gives a program started in a terminal a console of its own, which script(1) provides;
  // the words go to it as they are, and must be plain.
  std::string console;
  for (const std::string& word : command()) {
    if (windowsExecutable(word) && throughCmd) {
      console += " " + shellQuoted(winePrefix() + "/drive_c/windows/system32/cmd.exe") + " /c " +
                 shellQuoted(onDriveZ(word));
    } else {
      console += " " + shellQuoted(word);
    }
  }
  for (const std::string& word : words) {
    if (word.find_first_of(" \t\"&|<>^%'") != std::string::npos) {
      ADD_FAILURE() << "a word the console cannot be given as it is: " << word;
    }
    console += " " + word;
  }
  RunResult result = holdingInput(path(), "script", {"script", "-qec", console, "/dev/null"}, {},
                                  true, line, waited);
  result.out.clear();
  return result;
}

std::vector<std::string> ScratchDir::opened() const {
  std::ifstream record(openedRecord(), std::ios::binary);
  std::vector<std::string> names;
  for (std::string name; std::getline(record, name);) names.push_back(name);
  return names;
}

std::string ScratchDir::programsName(const std::string& name) const {
  return windowsProgram() ? sjis(onDriveZ(at(name))) : at(name);
}

RunResult ScratchDir::shell(const std::string& script) const {
  return runIn(path(), {"sh", "-c", script}, -1, -1, true);
}

void ScratchDir::prepare() const {
  RunResult first = run({"-V"});
  RunResult second = run({"-V"});
  if (!exists("manage.txt")) {
    ADD_FAILURE() << "the first two runs made no manage.txt; they ended with " << first.exitCode
                  << " and " << second.exitCode << ", saying \"" << first.err << "\" and \""
                  << second.err << "\"";
  }
}

WineDrive::WineDrive(const std::string& directory) {
  // Letters from the end of the alphabet down: C: and Z: are the prefix's own.
  for (char letter = 'y'; letter >= 'd' && name_.empty(); --letter) {
    std::string link = winePrefix() + "/dosdevices/" + letter + ":";
    if (symlink(directory.c_str(), link.c_str()) == 0) {
      link_ = link;
      name_ = std::string(1, static_cast<char>(letter - 'a' + 'A')) + ":";
    }
  }
  if (name_.empty()) ADD_FAILURE() << "no drive letter free in " << winePrefix();
}

WineDrive::~WineDrive() {
  if (!link_.empty()) unlink(link_.c_str());
}

std::string windowsDirectoryOf(const std::string& directory) {
  // The command with Wine's cmd.exe in the place of the program.
  std::vector<std::string> argv;
  for (const std::string& word : command()) {
    argv.push_back(windowsExecutable(word) ? winePrefix() + "/drive_c/windows/system32/cmd.exe"
                                           : word);
  }
  argv.insert(argv.end(), {"/c", "cd"});
  RunResult where = runIn(directory, argv, -1, -1, false);
  std::vector<std::string> lines = linesOf(where.out);
  std::string line = lines.empty() ? std::string() : lines[0];
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool sanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

std::string named(const RunResult& run, const std::string& label) {
  for (const std::string& line : linesOf(run.out)) {
    if (line.compare(0, label.size(), label) == 0) return line.substr(label.size());
  }
  ADD_FAILURE() << "no " << label << "line in: " << run.out << run.err;
  return std::string();
}

void expectError(const ScratchDir& dir, const RunResult& run, const std::string& text) {
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.signalled);
  EXPECT_EQ(dir.read("error.txt"), text + "\n");
  EXPECT_EQ(errorLine(run), "tavu: " + text);
}

std::string errorLine(const RunResult& run) {
  // What follows the error line is advice for the user, every line of it the program's own.
  std::vector<std::string> lines = linesOf(run.err);
  for (const std::string& line : lines) {
    if (line.compare(0, 6, "tavu: ") != 0) ADD_FAILURE() << "a line not of the program's: " << line;
  }
  return lines.empty() ? std::string() : lines[0];
}
