/*
 * Makes a directory with a fresh random name under the system's temporary directory (or the
 * current one when that is unknown), writes and reads files in it, and removes it with everything
 * inside when the object is destroyed. Each write() records the size and hash of its bytes, so
 * read() hands back any file holding exactly such bytes as it is. Any other file counts as the
 * program's: where the line end is not "\n", each of its lines must end with it, and read() gives
 * the text back with "\n" instead. Removal first gives the owner full permission throughout,
 * because tests may leave read-only entries.
 */
#include "ScratchFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <system_error>

#include "os/System.h"

namespace fs = std::filesystem;

namespace {

// Two texts match only when both their sizes and their hashes are equal.
std::pair<size_t, size_t> fingerprint(const std::string& bytes) {
  return {bytes.size(), std::hash<std::string>()(bytes)};
}

// Gives the owner write permission on `path` and everything under it, so that it can be
// removed: a read-only file or directory (a test's doing) stands in the way otherwise.
void makeRemovable(const fs::path& path) {
  std::error_code ignored;
  fs::file_status status = fs::symlink_status(path, ignored);
  // A symbolic link is left alone: changing permissions would reach its target, and following a
  // linked directory would leave the scratch tree.
  if (status.type() == fs::file_type::not_found || fs::is_symlink(status)) return;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
  if (fs::is_directory(status)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(path, ignored)) {
      makeRemovable(entry.path());
    }
  }
}

void removeTree(const fs::path& path) {
  makeRemovable(path);
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

}  // namespace

ScratchFiles::ScratchFiles() : ScratchFiles(std::string(os::lineEnd())) {}

ScratchFiles::ScratchFiles(std::string lineEnd) : lineEnd_(std::move(lineEnd)) {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  if (error) base = ".";
  std::random_device device;
  // The object's address is mixed into the seed, so two ScratchFiles alive together start from
  // different seeds even when the device returns the same value.
  std::mt19937_64 random(device() ^ static_cast<uint64_t>(std::hash<const void*>()(this)));
  // create_directory() answers false for a name already taken, so another name is drawn, up to 100
  // times; path_ stays empty when all of them fail.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    fs::path candidate = base / ("tavu-test-" + std::to_string(random() % 100000000));
    if (fs::create_directory(candidate, error)) path_ = candidate.generic_string();
  }
  if (path_.empty()) ADD_FAILURE() << "cannot make a scratch directory in " << base;
}

ScratchFiles::~ScratchFiles() {
  if (!path_.empty()) removeTree(path_);
}

void ScratchFiles::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(at(name), std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) ADD_FAILURE() << "cannot write fixture " << name;
  // The mark is kept without the name, so the same bytes under any other name are recognised too.
  written_.push_back(fingerprint(bytes));
}

std::string ScratchFiles::readBytes(const std::string& name) const {
  std::ifstream in(at(name), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing file " << name;
    return std::string();
  }
  std::ostringstream data;
  data << in.rdbuf();
  return data.str();
}

std::string ScratchFiles::read(const std::string& name) const {
  std::string bytes = readBytes(name);
  if (lineEnd_ == "\n") return bytes;
  for (const auto& mark : written_) {
    if (mark == fingerprint(bytes)) return bytes;
  }
  std::string text;
  text.reserve(bytes.size());
  size_t start = 0;
  // With "\r\n", the line "ab\r\n" at 0 has end 3: the two bytes at 2 are "\r\n", so "ab" plus
  // "\n" is appended. A bare "\n" at 0 fails, since 0 < 0 + 1.
  for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    if (end < start + lineEnd_.size() - 1 ||
        bytes.compare(end + 1 - lineEnd_.size(), lineEnd_.size(), lineEnd_) != 0) {
      // The number is the count of lines up to and including this one, so the first line is 1.
      ADD_FAILURE() << name << ": line " << linesOf(bytes.substr(0, end + 1)).size()
                    << " does not end with the program's line end";
      return bytes;
    }
    text.append(bytes, start, end + 1 - lineEnd_.size() - start);
    text += '\n';
  }
  // Whatever follows the last "\n" has no line end and is kept as it is; it is empty when the file
  // ends with a newline.
  text.append(bytes, start, std::string::npos);
  return text;
}

bool ScratchFiles::exists(const std::string& name) const {
  std::error_code ignored;
  // symlink_status() does not follow links, so a link whose target is gone still counts as
  // existing.
  return fs::symlink_status(at(name), ignored).type() != fs::file_type::not_found;
}

void ScratchFiles::remove(const std::string& name) const { removeTree(at(name)); }

std::vector<std::string> ScratchFiles::list() const {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(path_, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration gives no set order; sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Empty text gives no lines; "a\n\nb" gives "a", "", "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string written;
  for (char byte : text) {
    if (byte == '\n') {
      written += lineEnd;
    } else {
      written += byte;
    }
  }
  return written;
}
