#include "text/ByteScan.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TAVU_WIDE_BLOCKS 1
#endif

namespace bytescan {
namespace {

#if defined(TAVU_WIDE_BLOCKS)
__attribute__((target("avx2"))) uint64_t equalBytes32(__m256i chunk, char byte) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(byte))));
}

__attribute__((target("avx2"))) void blockMasksAvx2(const char* bytes, char first, char second,
                                                    uint64_t& breaks, LineMasks& masks) {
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
  breaks = lineBreaks;
  masks.digits = digits;
  masks.first = firsts;
  masks.second = seconds;
}

__attribute__((target("avx512bw"))) void blockMasksAvx512(const char* bytes, char first,
                                                          char second, uint64_t& breaks,
                                                          LineMasks& masks) {
  __m512i block = _mm512_loadu_si512(bytes);
  breaks = _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('\n'));
  masks.digits = _mm512_cmple_epu8_mask(_mm512_sub_epi8(block, _mm512_set1_epi8('0')),
                                        _mm512_set1_epi8(9));
  masks.first = _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8(first));
  masks.second = _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8(second));
}

__attribute__((target("avx512bw,bmi2"))) int pairsFoundAvx512(const char* bytes, size_t size,
                                                              const char* pairs, int count) {
  // Lanes past the line are neither read nor faulted on.
  __m512i line = _mm512_maskz_loadu_epi8(_bzhi_u64(~uint64_t(0), static_cast<unsigned>(size)), bytes);
  int found = 0;
  for (int k = 0; k < count; ++k) {
    uint64_t firsts = _mm512_cmpeq_epi8_mask(line, _mm512_set1_epi8(pairs[2 * k]));
    uint64_t seconds = _mm512_cmpeq_epi8_mask(line, _mm512_set1_epi8(pairs[2 * k + 1]));
    found += (firsts & (seconds >> 1)) != 0;
  }
  return found;
}
#endif

PairsFoundForm widestPairsFound() {
#if defined(TAVU_WIDE_BLOCKS)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2")) return pairsFoundAvx512;
#endif
  return nullptr;
}

BlockMasksForm widest() {
#if defined(TAVU_WIDE_BLOCKS)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512bw")) return blockMasksAvx512;
  if (__builtin_cpu_supports("avx2")) return blockMasksAvx2;
#endif
  return blockMasksNarrow;
}

// Chosen while the program starts; a reader used before that runs the narrow form.
const bool widestChosen = (chosenBlockMasks = widest(), widePairsFound = widestPairsFound(), true);

}  // namespace

BlockMasksForm chosenBlockMasks = blockMasksNarrow;
PairsFoundForm widePairsFound = nullptr;

std::vector<NamedBlockMasks> blockMasksForms() {
  std::vector<NamedBlockMasks> forms = {{"narrow", blockMasksNarrow}};
#if defined(TAVU_WIDE_BLOCKS)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) forms.push_back({"avx2", blockMasksAvx2});
  if (__builtin_cpu_supports("avx512bw")) forms.push_back({"avx512", blockMasksAvx512});
#endif
  return forms;
}

}  // namespace bytescan
