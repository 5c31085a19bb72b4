#include "text/LineReader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "control/OSSpecific.h"

#if defined(__SSE2__)
namespace {

constexpr size_t BLOCK = 64;

uint64_t breaksIn16(const char* bytes) {
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))));
}

// The line breaks among the `size` bytes (at most BLOCK) at `bytes`, a bit each.
uint64_t breaksIn(const char* bytes, size_t size) {
  if (size == BLOCK) {
    return breaksIn16(bytes) | breaksIn16(bytes + 16) << 16 | breaksIn16(bytes + 32) << 32 |
           breaksIn16(bytes + 48) << 48;
  }
  uint64_t breaks = 0;
  for (size_t i = 0; i < size; ++i) breaks |= uint64_t(bytes[i] == '\n') << i;
  return breaks;
}

}  // namespace

size_t LineReader::lineEnd(size_t from) {
  for (;;) {
    if (blockStart_ != NO_BLOCK && from >= blockStart_ && from < blockStart_ + BLOCK) {
      uint64_t ahead = breaks_ >> (from - blockStart_);
      if (ahead != 0) return from + static_cast<size_t>(__builtin_ctzll(ahead));
      from = blockStart_ + BLOCK;
    }
    if (from >= text_.size()) return text_.size();
    blockStart_ = from;
    breaks_ = breaksIn(text_.data() + from, std::min(BLOCK, text_.size() - from));
  }
}
#else
size_t LineReader::lineEnd(size_t from) {
  const void* end = std::memchr(text_.data() + from, '\n', text_.size() - from);
  return end ? static_cast<size_t>(static_cast<const char*>(end) - text_.data()) : text_.size();
}
#endif

bool LineReader::next(std::string_view& line) {
  if (position_ >= text_.size()) return false;
  size_t end = lineEnd(position_);
  const char* start = text_.data() + position_;
  size_t length = end - position_;
  position_ = end < text_.size() ? end + 1 : end;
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
