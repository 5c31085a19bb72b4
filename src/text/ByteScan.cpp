#include "text/ByteScan.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TAVU_WIDE_FORMS 1
#endif

namespace bytescan {
namespace {

void markBlocksNarrow(const char* bytes, size_t count, char first, char second, BlockMarks* marks) {
  for (size_t block = 0; block < count; ++block, bytes += 64) {
    Window window(std::string_view(bytes, 64), 0);
    marks[block].breaks = window.equal('\n');
    marks[block].masks.digits = window.digits();
    marks[block].masks.first = window.equal(first);
    marks[block].masks.second = window.equal(second);
  }
}

#if defined(TAVU_WIDE_FORMS)
__attribute__((target("avx2"))) uint64_t equalBytes32(__m256i chunk, char byte) {
  return static_cast<uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(byte))));
}

__attribute__((target("avx2"))) void markBlocksAvx2(const char* bytes, size_t count, char first,
                                                    char second, BlockMarks* marks) {
  for (size_t block = 0; block < count; ++block, bytes += 64) {
    uint64_t lineBreaks = 0, digits = 0, firsts = 0, seconds = 0;
    for (size_t at = 0; at < 64; at += 32) {
      __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
      __m256i fromZero = _mm256_sub_epi8(chunk, _mm256_set1_epi8('0'));
      __m256i digit = _mm256_cmpeq_epi8(_mm256_min_epu8(fromZero, _mm256_set1_epi8(9)), fromZero);
      lineBreaks |= equalBytes32(chunk, '\n') << at;
      digits |= uint64_t(static_cast<uint32_t>(_mm256_movemask_epi8(digit))) << at;
      firsts |= equalBytes32(chunk, first) << at;
      seconds |= equalBytes32(chunk, second) << at;
    }
    marks[block].breaks = lineBreaks;
    marks[block].masks.digits = digits;
    marks[block].masks.first = firsts;
    marks[block].masks.second = seconds;
  }
}

__attribute__((target("avx512bw"))) void markBlocksAvx512(const char* bytes, size_t count,
                                                          char first, char second,
                                                          BlockMarks* marks) {
  __m512i breakByte = _mm512_set1_epi8('\n');
  __m512i zero = _mm512_set1_epi8('0');
  __m512i nine = _mm512_set1_epi8(9);
  __m512i firstByte = _mm512_set1_epi8(first);
  __m512i secondByte = _mm512_set1_epi8(second);
  for (size_t block = 0; block < count; ++block, bytes += 64) {
    __m512i chunk = _mm512_loadu_si512(bytes);
    marks[block].breaks = _mm512_cmpeq_epi8_mask(chunk, breakByte);
    marks[block].masks.digits = _mm512_cmple_epu8_mask(_mm512_sub_epi8(chunk, zero), nine);
    marks[block].masks.first = _mm512_cmpeq_epi8_mask(chunk, firstByte);
    marks[block].masks.second = _mm512_cmpeq_epi8_mask(chunk, secondByte);
  }
}

__attribute__((target("avx512bw,bmi2"))) int pairsFoundAvx512(const char* bytes, size_t size,
                                                              const char* pairs, int count) {
  // Lanes past the line are neither read nor faulted on.
  __m512i line =
      _mm512_maskz_loadu_epi8(_bzhi_u64(~uint64_t(0), static_cast<unsigned>(size)), bytes);
  int found = 0;
  for (int k = 0; k < count; ++k) {
    uint64_t firsts = _mm512_cmpeq_epi8_mask(line, _mm512_set1_epi8(pairs[2 * k]));
    uint64_t seconds = _mm512_cmpeq_epi8_mask(line, _mm512_set1_epi8(pairs[2 * k + 1]));
    found += (firsts & (seconds >> 1)) != 0;
  }
  return found;
}
#endif

}  // namespace

Forms chosenForms = {"portable", markBlocksNarrow, nullptr};

std::vector<Forms> formsHere() {
  std::vector<Forms> forms = {{"portable", markBlocksNarrow, nullptr}};
#if defined(TAVU_WIDE_FORMS)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) forms.push_back({"avx2", markBlocksAvx2, nullptr});
  if (__builtin_cpu_supports("avx512bw")) {
    bool counts = __builtin_cpu_supports("bmi2");
    forms.push_back({"avx512", markBlocksAvx512, counts ? pairsFoundAvx512 : nullptr});
  }
#endif
  return forms;
}

}  // namespace bytescan
