// Windows implementation of the platform operations (Win32, built with mingw-w64).
//
// File names are the bytes the user gave: they go to the ANSI functions ("A"), which take them
// in the ANSI code page (932 on a Japanese Windows). The descriptors this layer hands out are
// C runtime descriptors made from Win32 handles with _open_osfhandle: every operation on them
// takes the handle back with _get_osfhandle and calls Win32, and closing the descriptor closes
// the handle. They are the lowest free numbers, which is why guardStandardStreams() must fill
// a missing standard stream first.
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "os/MessageCatalogue.h"
#include "os/Seams.h"
#include "os/System.h"

// The Japanese catalogue, made from po/ja.po at build time and carried inside the program.
extern const unsigned char TAVU_CATALOGUE_JA[];
extern const size_t TAVU_CATALOGUE_JA_SIZE;

namespace os {

namespace {

std::string failure;

// Notes the reason of the failing Win32 call in the system's words (the user's language, in the
// ANSI code page); false, for the caller to return.
bool failedWithCode(DWORD code) {
  char buffer[512];
  DWORD size = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                              code, 0, buffer, sizeof buffer, nullptr);
  while (size > 0 &&
         (buffer[size - 1] == '\n' || buffer[size - 1] == '\r' || buffer[size - 1] == ' ')) {
    --size;
  }
  failure = size > 0 ? std::string(buffer, size) : "Windows error " + std::to_string(code);
  return false;
}
bool failed() { return failedWithCode(GetLastError()); }
bool failedWith(const char* reason) {
  failure = reason;
  return false;
}

// Where the last separator ("\\" or "/") of `path` is, or npos. The second byte of a
// double-byte character may be the byte of "\\" ("表" is 0x95 0x5C): it is no separator.
size_t lastSeparator(const std::string& path) {
  size_t separator = std::string::npos;
  for (size_t i = 0; i < path.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
      ++i;
    } else if (path[i] == '\\' || path[i] == '/') {
      separator = i;
    }
  }
  return separator;
}

// The directory part of a path with its trailing separator, or "" for a bare name.
std::string directoryOf(const std::string& path) {
  size_t separator = lastSeparator(path);
  if (separator == std::string::npos) {
    // "C:name" is a name in the current directory of drive C.
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
  }
  return path.substr(0, separator + 1);
}

HANDLE handleOf(int descriptor) { return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)); }

// A descriptor for `handle`, which it then owns; -1, with the handle closed, when none is left.
int descriptorOf(HANDLE handle, int flags) {
  int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (descriptor < 0) {
    failedWith(N_("Too many open files"));
    CloseHandle(handle);
  }
  return descriptor;
}

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens the existing file `name` for reading: a handle, or INVALID_HANDLE_VALUE with the reason
// noted. A directory, a device (CON, NUL, COM1) or a pipe is no regular file and is refused.
HANDLE openRegularForReading(const std::string& name, LARGE_INTEGER& size) {
  HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      failedWith(N_("Is a directory"));
    } else {
      failedWithCode(code);
    }
    return INVALID_HANDLE_VALUE;
  }
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
    CloseHandle(handle);
    failedWith(N_("Is no regular file"));
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

// The most one ReadFile or WriteFile call is given: their counts are 32 bits.
constexpr DWORD LARGEST_PIECE = DWORD(1) << 30;

long readHandle(HANDLE handle, char* into, size_t size) {
  DWORD got = 0;
  if (!ReadFile(handle, into, static_cast<DWORD>(std::min<size_t>(size, LARGEST_PIECE)), &got,
                nullptr)) {
    if (GetLastError() == ERROR_BROKEN_PIPE) return 0;  // a pipe's writer has gone: its end
    failed();
    return -1;
  }
  return static_cast<long>(got);
}

bool writeHandle(HANDLE handle, std::string_view data) {
  const char* next = data.data();
  size_t left = data.size();
  while (left > 0) {
    DWORD put = 0;
    if (!WriteFile(handle, next, static_cast<DWORD>(std::min<size_t>(left, LARGEST_PIECE)), &put,
                   nullptr)) {
      return failed();
    }
    if (put == 0) return failedWith(N_("The write made no progress"));
    next += put;
    left -= put;
  }
  return true;
}

// The ASCII letters fold to one case, as the file system folds them; a byte of a double-byte
// character is never folded.
char folded(char byte) { return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte; }

// True when `name` matches `pattern` ("*" any run, "?" one byte), the letters of single-byte
// characters in either case.
bool wildcardMatch(const std::string& pattern, const std::string& name) {
  std::vector<bool> trail(name.size(), false);
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (!trail[i] && IsDBCSLeadByte(static_cast<BYTE>(name[i]))) trail[i + 1] = true;
  }
  auto same = [&](char p, size_t at) {
    bool single = !trail[at] && !(at + 1 < name.size() && trail[at + 1]);
    return single ? folded(p) == folded(name[at]) : p == name[at];
  };
  // The usual walk with one way back: to the last "*", which then takes one byte more.
  size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], n))) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Code page 932 as the Windows API has it passes the bytes 0x80, 0xA0 and 0xFD to 0xFF through
// as U+0080 and U+F8F0 to U+F8F3, for old programs' sake. They are no characters of the code
// page (its published table leaves them undefined), and the converter of the POSIX build has no
// form for them: here neither.
bool passedThrough(wchar_t character) {
  return character == 0x80 || (character >= 0xF8F0 && character <= 0xF8F3);
}

// Random bytes enough to make a temporary name nobody guesses by chance; the creation is
// exclusive, so a name taken only costs another try.
uint64_t nextRandom() {
  static uint64_t state = [] {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return static_cast<uint64_t>(counter.QuadPart) ^
           (uint64_t(now.dwHighDateTime) << 32 | now.dwLowDateTime) ^
           (uint64_t(GetCurrentProcessId()) << 40);
  }();
  // splitmix64
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

std::string lastFailure() { return failure; }

void forgetFailure() { failure.clear(); }

std::string enterFolderOf(const std::string& path) {
  size_t separator = lastSeparator(path);
  if (separator == std::string::npos || separator + 1 == path.size()) return std::string();
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::string();
  }
  // A drive's root keeps its separator: "C:" alone is the current directory of drive C.
  std::string folder = path.substr(0, separator);
  if (folder.empty() || (folder.size() == 2 && folder[1] == ':')) folder += path[separator];
  if (!SetCurrentDirectoryA(folder.c_str())) return failed(), std::string();
  return path.substr(separator + 1);
}

std::string currentDirectory() {
  // The drive is part of it ("C:\work\loto"); a drive root ends with its separator ("C:\").
  char buffer[1024];
  DWORD size = GetCurrentDirectoryA(sizeof buffer, buffer);
  if (size == 0 || size >= sizeof buffer) return std::string();
  return std::string(buffer, size);
}

std::vector<std::string> listFiles(const std::string& pattern) {
  // Every entry is listed and matched here: the system's own matching also looks at the short
  // names ("WHO~1.TXT") and reads "?" and "." in the ways of DOS.
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA("*", &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // A name with characters the ANSI code page lacks comes with "?" for them; no file can be
    // opened by such a name, and no file of the program's has one.
    if (name.find('?') != std::string::npos) continue;
    if (wildcardMatch(pattern, name)) names.push_back(std::move(name));
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

bool removeFile(const std::string& name) { return DeleteFileA(name.c_str()) || failed(); }

bool canRead(const std::string& name) {
  LARGE_INTEGER size;
  std::string kept = failure;  // a question, not a failing operation
  HANDLE handle = openRegularForReading(name, size);
  failure = kept;
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

bool readFile(const std::string& name, std::string& data) {
  data.clear();
  LARGE_INTEGER size;
  HANDLE handle = openRegularForReading(name, size);
  if (handle == INVALID_HANDLE_VALUE) return false;
  // The size is a hint: the file may grow or shrink while it is read.
  size_t capacity = size.QuadPart > 0 ? static_cast<size_t>(size.QuadPart) + 1 : 4096;
  data.resize(capacity);
  size_t filled = 0;
  for (;;) {
    if (filled == data.size()) data.resize(data.size() * 2);
    long got = readHandle(handle, &data[filled], data.size() - filled);
    if (got < 0) {
      CloseHandle(handle);
      data.clear();
      return false;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  CloseHandle(handle);
  data.resize(filled);
  return true;
}

int openForReading(const std::string& name, size_t& size) {
  size = 0;
  LARGE_INTEGER length;
  HANDLE handle = openRegularForReading(name, length);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  int descriptor = descriptorOf(handle, _O_RDONLY);
  if (descriptor >= 0) size = static_cast<size_t>(length.QuadPart);
  return descriptor;
}

long readSome(int descriptor, char* into, size_t size) {
  return readHandle(handleOf(descriptor), into, size);
}

void adviseLargePages(void*, size_t) {
  // Windows gives large pages only to memory allocated for them, by a process holding the
  // privilege to lock pages: nothing to advise about memory already allocated.
}

void adviseWriting(void*, size_t) {
  // Windows maps a committed page at its first use and has no advice to map a range at once.
}

Target targetState(const std::string& name, unsigned& mode) {
  mode = NO_MODE;
  DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return Target::Missing;
    failedWithCode(code);
    return Target::Refused;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    failedWith(N_("Is a directory"));
    return Target::Refused;
  }
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    failedWith(N_("The file is read-only"));
    return Target::Refused;
  }
  // A device (CON, NUL, COM1) answers as a file: only opening it tells.
  HANDLE handle = CreateFileA(name.c_str(), FILE_READ_ATTRIBUTES, SHARE_ALL, nullptr, OPEN_EXISTING,
                              0, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    CloseHandle(handle);
    if (!disk) {
      failedWith(N_("Is no regular file"));
      return Target::Refused;
    }
  }
  // The attributes a replacement keeps: a hidden file stays hidden.
  mode = attributes & FILE_ATTRIBUTE_HIDDEN;
  return Target::Writable;
}

bool directoryWritable(const std::string& path) {
  std::string directory = directoryOf(path);
  if (directory.empty()) directory = ".";
  DWORD attributes = GetFileAttributesA(directory.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return failed();
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return failedWith(N_("Not a directory"));
  // The read-only attribute of a directory means nothing to the files in it (Explorer marks
  // customised folders with it); its access list decides, and opening it for adding a file
  // asks exactly that.
  HANDLE handle = CreateFileA(directory.c_str(), FILE_ADD_FILE, SHARE_ALL, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    failedWithCode(code);
    failure = "The directory takes no new file (" + failure + ")";
    return false;
  }
  CloseHandle(handle);
  return true;
}

int createTemporaryBeside(const std::string& target, const std::string& stem,
                          std::string& temporaryName, bool /*ordinaryMode: no modes here*/) {
  static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string start = directoryOf(target) + stem;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = start;
    uint64_t bits = nextRandom();
    for (int i = 0; i < 6; ++i, bits >>= 8) name += LETTERS[(bits & 0xFF) % 62];
    // Nobody else writes it while it is made; it may be read, and removed by the next run.
    HANDLE handle =
        CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      DWORD code = GetLastError();
      if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) continue;
      failedWithCode(code);
      return -1;
    }
    int descriptor = descriptorOf(handle, 0);
    if (descriptor < 0) {
      DeleteFileA(name.c_str());
      return -1;
    }
    temporaryName = name;
    return descriptor;
  }
  failedWith(N_("No free temporary name"));
  return -1;
}

bool writeAll(int descriptor, std::string_view data) {
  // The bytes as they are: the text's line ends are the writers' (lineEnd()).
  return writeHandle(handleOf(descriptor), data);
}

bool truncateFile(int descriptor, size_t size) {
  HANDLE handle = handleOf(descriptor);
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(size);
  return (SetFilePointerEx(handle, position, nullptr, FILE_BEGIN) && SetEndOfFile(handle)) ||
         failed();
}

void adoptMode(int descriptor, unsigned mode) {
  // Windows has no permission bits: what a replacement keeps of its target is the hidden
  // attribute (a read-only target is never replaced). A new file has the ordinary attributes.
  if (mode == NO_MODE || mode == 0) return;
  FILE_BASIC_INFO information = {};
  information.FileAttributes = mode & FILE_ATTRIBUTE_HIDDEN;
  if (information.FileAttributes == 0) return;
  SetFileInformationByHandle(handleOf(descriptor), FileBasicInfo, &information, sizeof information);
}

bool closeFile(int descriptor) {
  return _close(descriptor) == 0 || failedWith(std::strerror(errno));
}

bool renameFile(const std::string& from, const std::string& to) {
  // Windows refuses to replace a read-only file; Wine replaces it. Refused here as well, so
  // that the program behaves the same wherever it runs.
  DWORD attributes = GetFileAttributesA(to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return failedWithCode(ERROR_ACCESS_DENIED);
  }
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) || failed();
}

bool linkOrCopy(const std::string& from, const std::string& to) {
  if (CreateHardLinkA(to.c_str(), from.c_str(), nullptr)) return true;
  // No second names here (FAT, exFAT, a network drive that refuses them): a copy, which takes
  // the attributes of the original with it.
  if (CopyFileA(from.c_str(), to.c_str(), TRUE)) return true;
  DWORD code = GetLastError();
  if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) DeleteFileA(to.c_str());
  return failedWithCode(code);
}

int openInPlace(const std::string& name, InPlace& state, size_t& size) {
  state = InPlace::Refused;
  DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) state = InPlace::NotInPlace;
    return -1;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {  // a link
    state = InPlace::NotInPlace;
    return -1;
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return -1;
  HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) state = InPlace::NotInPlace;
    return -1;
  }
  LARGE_INTEGER bytes;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &bytes)) {
    CloseHandle(handle);
    return -1;
  }
  int descriptor = descriptorOf(handle, 0);
  if (descriptor < 0) return -1;
  state = InPlace::Open;
  size = static_cast<size_t>(bytes.QuadPart);
  return descriptor;
}

bool writeInPlace(int descriptor, std::string_view data, size_t size) {
  HANDLE handle = handleOf(descriptor);
  LARGE_INTEGER start = {};
  DWORD put = 0;
  return data.size() <= LARGEST_PIECE && SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) &&
         WriteFile(handle, data.data(), static_cast<DWORD>(data.size()), &put, nullptr) &&
         put == data.size() && (size <= data.size() || SetEndOfFile(handle));
}

void ignoreWriteSignals() {
  // Nothing to do: Windows ends no process for a write past a limit or into a closed pipe; the
  // write fails, as it should.
}

void guardStandardStreams() {
  for (int stream = 0; stream <= 2; ++stream) {
    // -2 is the runtime's mark of a stream the process was started without.
    intptr_t handle = _get_osfhandle(stream);
    if (handle != -1 && handle != -2) continue;
    // The lowest free descriptor is the missing stream's; opened for reading only, it takes no
    // write.
    int standIn = _open("NUL", _O_RDONLY | _O_BINARY);
    if (standIn >= 0 && standIn != stream) _close(standIn);
  }
  // The runtime starts the streams in text mode, which writes "\r\n" for every "\n": the
  // console gets the same bytes as anywhere else instead.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

int lockFile(const std::string& name, void (*waiting)()) {
  // A directory that takes no file from this program takes no lock file either.
  if (!directoryWritable(name)) return -1;
  // Hidden, as it is elsewhere by its leading dot. Reading is all a lock needs.
  HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return failed(), -1;
  OVERLAPPED whole = {};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                  MAXDWORD, &whole)) {
    DWORD code = GetLastError();
    if (code != ERROR_LOCK_VIOLATION && code != ERROR_IO_PENDING) {
      failedWithCode(code);
      CloseHandle(handle);
      return -1;
    }
    waiting();
    whole = OVERLAPPED();
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
      failed();
      CloseHandle(handle);
      return -1;
    }
  }
  return descriptorOf(handle, _O_RDONLY);
}

void unlockFile(int handle) {
  if (handle < 0) return;
  // Given up at once: a lock closed with its handle is released when the system gets to it.
  OVERLAPPED whole = {};
  UnlockFileEx(handleOf(handle), 0, MAXDWORD, MAXDWORD, &whole);
  _close(handle);
}

bool startedFromExplorer() {
  if (const bool* answer = seams::startedFromExplorerAnswer()) return *answer;
  static const bool alone = [] {
    // Explorer starts the program in a console of its own, which the program's end closes;
    // from a console, the shell that started it is on the list as well.
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) != 1) return false;
    // And that console is its input and output: a stream that goes elsewhere was set up by
    // whoever started the program, a script or another program, which then reads what it says.
    DWORD mode;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
           GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
  }();
  return alone;
}

bool openInBrowser(const std::string& name) {
  char full[4096];
  DWORD size = GetFullPathNameA(name.c_str(), sizeof full, full, nullptr);
  if (size == 0 || size >= sizeof full) return failed();
  if (seams::PageOpener opener = seams::pageOpener()) return opener(std::string(full, size));
  // The handler of a file type may be a shell extension that needs COM.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SetLastError(ERROR_SUCCESS);
  INT_PTR done = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", full, nullptr, nullptr, SW_SHOWNORMAL));
  DWORD code = GetLastError();
  if (SUCCEEDED(com)) CoUninitialize();
  if (done > 32) return true;
  if (done == SE_ERR_NOASSOC || done == SE_ERR_ASSOCINCOMPLETE) {
    return failedWith(N_("No program is set to open web pages"));
  }
  return failedWithCode(code != ERROR_SUCCESS ? code : static_cast<DWORD>(done));
}

void waitForKey() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode;
  if (GetConsoleMode(input, &mode)) {
    // A key pressed while the run worked does not close the window before its end is read.
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record;
    DWORD got = 0;
    while (ReadConsoleInputW(input, &record, 1, &got) && got == 1) {
      if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
    }
    return;
  }
  char byte;
  std::string kept = failure;  // the end of the input is no failure of the run's
  readHandle(input, &byte, 1);
  failure = kept;
}

std::string_view lineEnd() { return "\r\n"; }

void localMinuteSecond(int& minute, int& second) {
  SYSTEMTIME local;
  GetLocalTime(&local);
  minute = local.wMinute;
  second = local.wSecond;
}

struct CharacterConverter::State {
  Direction direction = Direction::Cp932ToUtf8;
  bool ready = false;
  std::wstring wide;  // reused between calls
};

namespace {

constexpr UINT CP932 = 932;

// The size of the character that starts at `bytes` (at most `left` bytes) in the set the
// conversion reads; more than `left` when it is cut off.
size_t characterSize(CharacterConverter::Direction direction, const unsigned char* bytes,
                     size_t left) {
  if (direction == CharacterConverter::Direction::Cp932ToUtf8) {
    return IsDBCSLeadByteEx(CP932, bytes[0]) ? 2 : 1;
  }
  (void)left;
  unsigned char lead = bytes[0];
  return lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
}

// Converts `in` whole: its wide form into `wide`, then into the other set appended to `out`.
// False, with `out` as it was, when some character of it has no form there.
bool convertWhole(CharacterConverter::Direction direction, std::string_view in, std::wstring& wide,
                  std::string& out) {
  if (in.empty()) return true;
  UINT from = direction == CharacterConverter::Direction::Cp932ToUtf8 ? CP932 : CP_UTF8;
  UINT to = direction == CharacterConverter::Direction::Cp932ToUtf8 ? CP_UTF8 : CP932;
  int inSize = static_cast<int>(in.size());
  wide.resize(in.size());  // never more wide units than bytes
  int wideSize =
      MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in.data(), inSize, &wide[0], inSize);
  if (wideSize <= 0) return false;
  for (int i = 0; i < wideSize; ++i) {
    if (passedThrough(wide[i])) return false;
  }
  size_t kept = out.size();
  out.resize(kept + static_cast<size_t>(wideSize) * 3);  // 3 bytes a unit at most, either way
  BOOL usedDefault = FALSE;
  int outSize =
      WideCharToMultiByte(to, to == CP932 ? WC_NO_BEST_FIT_CHARS : 0, wide.data(), wideSize,
                          &out[kept], wideSize * 3, nullptr, to == CP932 ? &usedDefault : nullptr);
  if (outSize <= 0 || usedDefault) {
    out.resize(kept);
    return false;
  }
  out.resize(kept + static_cast<size_t>(outSize));
  return true;
}

}  // namespace

CharacterConverter::CharacterConverter(Direction direction) : state_(new State) {
  state_->direction = direction;
  state_->ready = IsValidCodePage(CP932) && IsValidCodePage(CP_UTF8);
}

CharacterConverter::~CharacterConverter() = default;

bool CharacterConverter::ready() const { return state_->ready; }

bool CharacterConverter::convert(std::string_view in, std::string& out, size_t& converted) {
  converted = 0;
  if (!ready()) return false;
  // In pieces that end at a character's end, so that the sizes fit the calls' ints.
  constexpr size_t PIECE = size_t(1) << 24;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(in.data());
  while (converted < in.size()) {
    size_t end = converted;
    while (end < in.size() && end - converted < PIECE) {
      end += characterSize(state_->direction, bytes + end, in.size() - end);
    }
    end = std::min(end, in.size());
    if (convertWhole(state_->direction, in.substr(converted, end - converted), state_->wide, out)) {
      converted = end;
      continue;
    }
    // Some character of the piece has no form (or is cut off): the ones before it, one by one.
    while (converted < end) {
      size_t size = characterSize(state_->direction, bytes + converted, end - converted);
      if (converted + size > end) return false;
      if (!convertWhole(state_->direction, in.substr(converted, size), state_->wide, out)) {
        return false;
      }
      converted += size;
    }
  }
  return true;
}

ConsoleCharset consoleCharset() {
  // The console's output code page; 0 when the output goes to no console (a file, a pipe),
  // which takes the bytes as they are.
  static const bool utf8 = GetConsoleOutputCP() == CP_UTF8;
  return utf8 ? ConsoleCharset::Utf8 : ConsoleCharset::Other;
}

std::string translated(const char* english) {
  // Japanese where the user's UI language is, and the console shows it: in UTF-8, or in code
  // page 932, which is also what a file or a pipe gets from a Japanese Windows.
  static const bool japanese = [] {
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE) return false;
    UINT console = GetConsoleOutputCP();
    return console == CP_UTF8 || console == 932 || (console == 0 && GetACP() == 932);
  }();
  if (!japanese) return std::string();
  static const MessageCatalogue catalogue(
      std::string_view(reinterpret_cast<const char*>(TAVU_CATALOGUE_JA), TAVU_CATALOGUE_JA_SIZE));
  return std::string(catalogue.find(english));
}

}  // namespace os
