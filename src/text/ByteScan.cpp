#include "text/ByteScan.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TAVU_WIDE_FORMS 1
#endif

namespace bytescan {
namespace {

// The ASCII bytes at the start: whole sequences, and the most of them found without a table.
size_t utf8StretchNarrow(const char* bytes, size_t size) {
  return asciiEnd(std::string_view(bytes, size), 0);
}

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

#if defined(TAVU_WIDE_FORMS)
// UTF-8 checked 32 bytes at a time by looking up, for each byte, the high and low half of the
// byte before it and its own high half in three tables of 16 bits of error classes; a pair of
// bytes is invalid when the three share a class, and the bytes that must be the second or
// third continuation byte of a sequence are found from the bytes two and three before them.
// (Keiser and Lemire, "Validating UTF-8 in less than one instruction per byte", 2021.)
constexpr char TOO_SHORT = 1 << 0;       // a lead byte followed by a lead byte or ASCII
constexpr char TOO_LONG = 1 << 1;        // ASCII followed by a continuation byte
constexpr char OVERLONG_3 = 1 << 2;      // E0 80..9F
constexpr char TOO_LARGE = 1 << 3;       // F4 90..BF, F5..FF
constexpr char SURROGATE = 1 << 4;       // ED A0..BF
constexpr char OVERLONG_2 = 1 << 5;      // C0, C1
constexpr char TOO_LARGE_1000 = 1 << 6;  // F5..FF 80..8F
constexpr char OVERLONG_4 = 1 << 6;      // F0 80..8F
constexpr char TWO_CONTS = static_cast<char>(1 << 7);  // two continuation bytes
constexpr char CARRY = TOO_SHORT | TOO_LONG | TWO_CONTS;

// The three tables of error classes, by the high half of the byte before, its low half, and
// the high half of the byte itself.
constexpr char LEAD_C = TOO_SHORT | OVERLONG_2;
constexpr char LEAD_E = TOO_SHORT | OVERLONG_3 | SURROGATE;
constexpr char LEAD_F = TOO_SHORT | TOO_LARGE | TOO_LARGE_1000 | OVERLONG_4;
constexpr char LOW_0 = CARRY | OVERLONG_3 | OVERLONG_2 | OVERLONG_4;
constexpr char LOW_1 = CARRY | OVERLONG_2;
constexpr char LOW_4 = CARRY | TOO_LARGE;
constexpr char LARGE = CARRY | TOO_LARGE | TOO_LARGE_1000;
constexpr char LOW_D = LARGE | SURROGATE;
constexpr char CONT_8 =
    TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE_1000 | OVERLONG_4;
constexpr char CONT_9 = TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE;
constexpr char CONT_AB = TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE;
alignas(16) constexpr char FIRST_HIGH[16] = {
    TOO_LONG,  TOO_LONG,  TOO_LONG,  TOO_LONG,  TOO_LONG, TOO_LONG,  TOO_LONG, TOO_LONG,
    TWO_CONTS, TWO_CONTS, TWO_CONTS, TWO_CONTS, LEAD_C,   TOO_SHORT, LEAD_E,   LEAD_F};
alignas(16) constexpr char FIRST_LOW[16] = {LOW_0, LOW_1, CARRY, CARRY, LOW_4, LARGE, LARGE, LARGE,
                                            LARGE, LARGE, LARGE, LARGE, LARGE, LOW_D, LARGE, LARGE};
alignas(16) constexpr char SECOND_HIGH[16] = {
    TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT,
    CONT_8,    CONT_9,    CONT_AB,   CONT_AB,   TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT};
// The largest byte that ends no sequence too early in each of the last three places of a block.
constexpr char WHOLE_AT_END[3] = {static_cast<char>(0xEF), static_cast<char>(0xDF),
                                  static_cast<char>(0xBF)};

__attribute__((target("avx2"))) inline __m256i table32(const char (&table)[16]) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

__attribute__((target("avx2"))) inline __m256i lookup16(__m256i table, __m256i halves) {
  return _mm256_shuffle_epi8(table, halves);
}

// The bytes of `input` moved on by `n`, the last `n` of `before` coming in first.
template <int n>
__attribute__((target("avx2"))) inline __m256i before(__m256i input, __m256i previous) {
  return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - n);
}

__attribute__((target("avx2"))) size_t utf8StretchAvx2(const char* bytes, size_t size) {
  const __m256i firstHigh = table32(FIRST_HIGH);
  const __m256i firstLow = table32(FIRST_LOW);
  const __m256i secondHigh = table32(SECOND_HIGH);
  const __m256i lowHalf = _mm256_set1_epi8(0x0F);
  const __m256i userLead = _mm256_set1_epi8(static_cast<char>(0xEE));
  const __m256i wholeAtEnd = _mm256_setr_epi8(
      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
      -1, -1, -1, -1, -1, -1, WHOLE_AT_END[0], WHOLE_AT_END[1], WHOLE_AT_END[2]);
  __m256i previous = _mm256_setzero_si256();
  bool previousCut = false;  // the block before ends within a sequence
  size_t at = 0;
  for (; at + 32 <= size; at += 32) {
    __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
    if (_mm256_movemask_epi8(input) == 0) {
      if (previousCut) break;
      previous = input;
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(input, userLead)) != 0) break;
    __m256i previous1 = before<1>(input, previous);
    __m256i classes = _mm256_and_si256(
        _mm256_and_si256(
            lookup16(firstHigh, _mm256_and_si256(_mm256_srli_epi16(previous1, 4), lowHalf)),
            lookup16(firstLow, _mm256_and_si256(previous1, lowHalf))),
        lookup16(secondHigh, _mm256_and_si256(_mm256_srli_epi16(input, 4), lowHalf)));
    __m256i third = _mm256_subs_epu8(before<2>(input, previous), _mm256_set1_epi8(0xE0 - 0x80));
    __m256i fourth = _mm256_subs_epu8(before<3>(input, previous), _mm256_set1_epi8(0xF0 - 0x80));
    __m256i mustContinue =
        _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    __m256i errors = _mm256_xor_si256(mustContinue, classes);
    if (!_mm256_testz_si256(errors, errors)) break;
    previous = input;
    __m256i cut = _mm256_subs_epu8(input, wholeAtEnd);
    previousCut = !_mm256_testz_si256(cut, cut);
  }
  // The blocks before `at` hold valid sequences; the last of them may end within one, which
  // then starts at its last lead byte.
  if (previousCut) {
    while ((static_cast<unsigned char>(bytes[at - 1]) & 0xC0) == 0x80) --at;
    --at;
  }
  return at;
}

// The same, 64 bytes at a time.
__attribute__((target("avx512f,avx512bw"))) inline __m512i table64(const char (&table)[16]) {
  return _mm512_broadcast_i32x4(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

template <int n>
__attribute__((target("avx512f,avx512bw"))) inline __m512i before(__m512i input, __m512i previous) {
  // The last 16 bytes of `previous`, then the first 48 of `input`.
  __m512i shifted = _mm512_alignr_epi32(input, previous, 12);
  return _mm512_alignr_epi8(input, shifted, 16 - n);
}

__attribute__((target("avx512f,avx512bw"))) size_t utf8StretchAvx512(const char* bytes,
                                                                     size_t size) {
  const __m512i firstHigh = table64(FIRST_HIGH);
  const __m512i firstLow = table64(FIRST_LOW);
  const __m512i secondHigh = table64(SECOND_HIGH);
  const __m512i lowHalf = _mm512_set1_epi8(0x0F);
  const __m512i userLead = _mm512_set1_epi8(static_cast<char>(0xEE));
  const __m512i wholeAtEnd = _mm512_mask_set1_epi8(
      _mm512_mask_set1_epi8(
          _mm512_mask_set1_epi8(_mm512_set1_epi8(-1), uint64_t(1) << 61, WHOLE_AT_END[0]),
          uint64_t(1) << 62, WHOLE_AT_END[1]),
      uint64_t(1) << 63, WHOLE_AT_END[2]);
  __m512i previous = _mm512_setzero_si512();
  bool previousCut = false;  // the block before ends within a sequence
  size_t at = 0;
  for (; at + 64 <= size; at += 64) {
    __m512i input = _mm512_loadu_si512(bytes + at);
    if (_mm512_movepi8_mask(input) == 0) {
      if (previousCut) break;
      previous = input;
      continue;
    }
    if (_mm512_cmpeq_epi8_mask(input, userLead) != 0) break;
    __m512i previous1 = before<1>(input, previous);
    __m512i classes = _mm512_ternarylogic_epi32(
        _mm512_shuffle_epi8(firstHigh, _mm512_and_si512(_mm512_srli_epi16(previous1, 4), lowHalf)),
        _mm512_shuffle_epi8(firstLow, _mm512_and_si512(previous1, lowHalf)),
        _mm512_shuffle_epi8(secondHigh, _mm512_and_si512(_mm512_srli_epi16(input, 4), lowHalf)),
        0x80);
    __m512i third = _mm512_subs_epu8(before<2>(input, previous), _mm512_set1_epi8(0xE0 - 0x80));
    __m512i fourth = _mm512_subs_epu8(before<3>(input, previous), _mm512_set1_epi8(0xF0 - 0x80));
    __m512i mustContinue =
        _mm512_and_si512(_mm512_or_si512(third, fourth), _mm512_set1_epi8(static_cast<char>(0x80)));
    __m512i errors = _mm512_xor_si512(mustContinue, classes);
    if (_mm512_test_epi8_mask(errors, errors) != 0) break;
    previous = input;
    __m512i cut = _mm512_subs_epu8(input, wholeAtEnd);
    previousCut = _mm512_test_epi8_mask(cut, cut) != 0;
  }
  // The blocks before `at` hold valid sequences; the last of them may end within one, which
  // then starts at its last lead byte.
  if (previousCut) {
    while ((static_cast<unsigned char>(bytes[at - 1]) & 0xC0) == 0x80) --at;
    --at;
  }
  return at;
}
#endif

}  // namespace

Forms chosenForms = {"portable", markBlocksNarrow, nullptr, utf8StretchNarrow};

std::vector<Forms> formsHere() {
  std::vector<Forms> forms = {{"portable", markBlocksNarrow, nullptr, utf8StretchNarrow}};
#if defined(TAVU_WIDE_FORMS)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) {
    forms.push_back({"avx2", markBlocksAvx2, nullptr, utf8StretchAvx2});
    if (__builtin_cpu_supports("avx512bw")) {
      bool counts = __builtin_cpu_supports("bmi2");
      forms.push_back(
          {"avx512", markBlocksAvx512, counts ? pairsFoundAvx512 : nullptr, utf8StretchAvx512});
    }
  }
#endif
  return forms;
}

}  // namespace bytescan
