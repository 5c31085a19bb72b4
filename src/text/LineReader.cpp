#include "text/LineReader.h"

#include <cstring>

#include "control/OSSpecific.h"

bool LineReader::next(std::string_view& line) {
  if (position_ >= text_.size()) return false;
  const char* start = text_.data() + position_;
  size_t left = text_.size() - position_;
  const void* end = std::memchr(start, '\n', left);
  size_t length = end ? static_cast<const char*>(end) - start : left;
  position_ += end ? length + 1 : length;
  if (length > 0 && start[length - 1] == '\r') --length;
  line = std::string_view(start, length);
  return true;
}

bool LineReader::next(std::string_view& line, size_t limit) {
  size_t saved = position_;
  std::string_view candidate;
  if (!next(candidate)) return false;
  if (candidate.size() + 1 > limit) {
    position_ = saved;
    tooLong_ = true;
    return false;
  }
  line = candidate;
  return true;
}

bool readTextFile(const std::string& name, std::string& text) { return os::readFile(name, text); }

TextFile::~TextFile() { release(); }

void TextFile::release() {
  os::unmapFile(mapped, mappedSize);
  mapped = nullptr;
  mappedSize = 0;
  copy.clear();
  text_ = std::string_view();
}

bool TextFile::read(const std::string& name) {
  release();
  switch (os::mapFile(name, mapped, mappedSize)) {
    case os::Mapping::Mapped:
      text_ = std::string_view(mapped, mappedSize);
      return true;
    case os::Mapping::Unmappable:
      if (!os::readFile(name, copy)) return false;
      text_ = copy;
      return true;
    case os::Mapping::Unreadable:
      break;
  }
  return false;
}
