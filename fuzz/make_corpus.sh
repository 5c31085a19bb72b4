#!/usr/bin/env bash
# Writes the seed corpora under fuzz/corpus/<target>/ from the texts the tests use: the sample
# thread, post headers in the forms the boards write them, pick lines and draw lines. Run it
# again after changing a fixture; the seeds are committed.
set -euo pipefail
cd "$(dirname "$0")"
sjis() { iconv -f UTF-8 -t CP932; }
seed() {  # seed TARGET NAME < bytes
  mkdir -p "corpus/$1"
  cat > "corpus/$1/$2"
}

DRAW='05 11 17 23 28 31 36 02 19 -C -589'
HEADER='12 ：名無し ：2013/05/08(水) 12:34:56.78 ID:Abcd1234'

# The header test: one line per seed.
printf '%s' "$HEADER" | sjis | seed fuzz_header spaced
printf '%s' '1 ：名無しさん：2024/08/30(金) 18:30:05.77 ID:Lk9jHg7f' | sjis | seed fuzz_header joined
printf '%s' '345 :Bob 2013/05/09(木) 21:00:00.00' | sjis | seed fuzz_header colon-no-id
printf '%s' '1234 ：Carol ：2013/05/10(Fri) 08:00:00' | sjis | seed fuzz_header ascii-weekday
printf '%s' '12   ^ 2013/05/08(Wed) 12:34:56.78 ID:Abcd1234 N' | seed fuzz_header rebuilt
printf '%s' '2013/05/08 投稿日 12:00 ID:x' | sjis | seed fuzz_header year-first
printf '%s' '7 /05/ /12/ 12: ID:x' | seed fuzz_header two-months
printf '%s' '3 名無しさん 2024/09/05(木) 18:04:11' | sjis | seed fuzz_header no-id

# The cutters: a flag byte (axis mark, game size), the separator, "\n", the line.
printf '\x0e\n01 02 03 04 05 06 07 01 05 10 15 20 25 30' | seed fuzz_cutters two-picks
printf '\x0e\n01 02 03 04 05 06 07 08' | seed fuzz_cutters eight-rising
printf '\x0e\n01 02 03 04 05 06 07 38' | seed fuzz_cutters beyond-37
printf '\x0e\n01 02 03 04 05 06 07 QP' | seed fuzz_cutters quick-pick
printf '\x0e/\n01 02 03 04 05 06 07/11 12 13 14 15 16 17' | seed fuzz_cutters separator
{ printf '\x0f|\n'; printf '%s' '軸 05 11 | 01 02 03 04 05 06 07 comment 3' | sjis; } | seed fuzz_cutters axis
{ printf '\x0e/\n'; printf '%s' '1) 02/09/14/21/30/33/37 2口目 03 / 09 / 14 / 21 / 01 / 02 / 04 2024/09/05(木)' | sjis; } |
  seed fuzz_cutters labels-joins

# Command-line words and line 1.
for word in -c4 -be17 -c3b -z19-27 -z27 -z1927 -c04 17 "$DRAW"; do
  printf '%s' "$word" | seed fuzz_numbered "w$(printf '%s' "$word" | md5sum | cut -c1-8)"
done

# The expansion of a labelled pick: one line per seed.
for line in '01 02 03 04 05 06 07 08 8to7' '03 05 11 13 17 29 31 32 36 9to7' \
            '01 02 03 04 05 06 07 08 09 10 10to7' '01 02 03 04 05 06 07 08 09 10 11 11to7' \
            '01 02 03 04 05 06 07 8to7' '01 02 03 04 05 06 07 08 8to7 A' '1 02 03 04 05 06 07 08 8to7' \
            '01 02 03 04 05 06 07 08 99 9to7'; do
  printf '%s' "$line" | seed fuzz_toseven "l$(printf '%s' "$line" | md5sum | cut -c1-8)"
done

# The replacement table, "\n@@\n", then a working text: the default rows over a few posts of
# the sample thread, and the rows in two halves (letters and marks; blanks and digits) over
# other posts, each half more rows than the needle search's wide test tells apart. Short texts
# keep an input quick: every line is checked against every row applied in turn.
LETTER_ROWS='&#160;, ,\n&nbsp;, ,\na,A,\nl,L,\np,P,\nq,Q,\n\\,, ,\n., ,\n'
BLANK_ROWS='      , ,\n     , ,\n    , ,\n   , ,\n  , ,\n'
DIGIT_ROWS=' 1 , 01 ,\n 2 , 02 ,\n 3 , 03 ,\n 4 , 04 ,\n 5 , 05 ,\n 6 , 06 ,\n 7 , 07 ,\n 8 , 08 ,\n 9 , 09 ,\n'
MARK_ROWS='ALLQP,ALL QP,\n|,/,\n'
{ printf "$LETTER_ROWS$BLANK_ROWS$DIGIT_ROWS$MARK_ROWS@@\n"; sed -n '1p;10,12p;37,39p' ../sample/who.txt; } |
  seed fuzz_drafo default-rows
{ printf "$LETTER_ROWS$MARK_ROWS@@\n"; head -n 16 ../sample/who.txt; } | seed fuzz_drafo letter-rows
{ printf "$BLANK_ROWS$DIGIT_ROWS@@\n"; sed -n '16,34p' ../sample/who.txt; } | seed fuzz_drafo digit-rows
{ printf '\\,, ,\n,\\a,\nab\\\n@@\n'; printf '%s\n' '1,2,3 a\b ab' '０１　２' | sjis; } | seed fuzz_drafo escapes

# The needle lists: a byte for the first needle asked for, the needles one to a line, "@@",
# then a text: the default drafts, exclusion entries and separators over the sample thread.
{ printf '\x00&#160;\n&nbsp;\na\nl\np\nq\n,\n.\n      \n     \n    \n   \n  \n'
  printf ' 1 \n 2 \n 3 \n 4 \n 5 \n 6 \n 7 \n 8 \n 9 \nALLQP\n|\n@@\n'
  cat ../sample/who.txt; } | seed fuzz_needles drafts
{ printf '\x00'; printf 'ぬるぽ\n ID:\n@@\n' | sjis; cat ../sample/who.txt; } | seed fuzz_needles exclusions
{ printf '\x01/\n|\n@@\n'; cat ../sample/who.txt; } | seed fuzz_needles separators

# The field splitter: line 1 of a marking run.
printf '%s' "$DRAW" | seed fuzz_dividing draw
printf 'x "a b" y "unclosed' | seed fuzz_dividing quoted

# A whole run: a mode byte, then who.txt; "\n@@\n" starts manage.txt, the exclusion list,
# drafo.csv, separate.txt, serial.txt, remove_e.txt and its record in turn.
for mode in $(seq 0 13); do
  { printf "\\x$(printf %x $((0x30 + mode)))"; cat ../sample/who.txt; } | seed fuzz_run "sample-$mode"
done
{ printf '3%s\n\n' "$DRAW"; printf '12 ：\n名無し\n：2013/05/08(水) 12:34:56.78 ID:Abcd1234\n01 02 03 04 05 06 07 08\n' | sjis; } |
  seed fuzz_run split-header
{ printf '0%s\n' "$DRAW"; printf '%s\n' '1 ：名無しさん ：2024/09/05(木) 18:01:11.45 ID:aaaaaaaa' \
    '2口目 05 11 17 23 28 31 02' '02/11/17/23/30/33/37' '05 11 17 23 01 02 04 買った 300円' \
    '> ０５　１１　１７　２３　２８　３１　１９' '2 名無しさん 2024/09/05(木) 18:02:11' \
    '>>1 05 11 17 23 28 31 19' '1. 05 11 17 23 28 30 19' '次は 09/06 18:30 締切' | sjis; } |
  seed fuzz_run spellings
{ printf '0%s\n' "$DRAW"; printf '%s\n０５　１１　１７　２３　２９　３２　３７\n05 11 17/23 28 31 36\n@@\nwho.txt\nlist.txt\n3\n0\n1\n1\n2\n0\n1\n1\n@@\nID:\n@@\n0,O,\n\\,, ,\n@@\n/\n' "$HEADER" | sjis; } |
  seed fuzz_run sections
# A list that names a file of the user's (picks.txt) and one never removed, and a record that
# names only the latter and a file of the program's.
{ printf '0%s\n' "$DRAW"; printf '%s\n05 11 17 23 28 31 36\n@@\nwho.txt\nexclude.txt\n4\n1\n0\n1\n5000\n1\n0\n0\n@@\nID:\n@@\n 1 , 01 ,\n@@\n/\n@@\n5\n@@\nwho9-1-1.txt\npicks.txt\nsee.txt\n@@\nwho9-1-1.txt\nsee.txt\n' "$HEADER" | sjis; } |
  seed fuzz_run clean-up

# The UTF-8 round trip: a byte saying how many user-defined codes an earlier file took (0 to
# 127, or all but byte - 128), then the text: the UTF-8 thread of the tests; a marked text
# with CRLF, emoji and folded characters; user-defined characters with two codes left free.
{ printf '\x00'; cat ../tests/fixtures/roundtrip.utf8.txt; } | seed fuzz_utf8 thread
printf '\x00\xEF\xBB\xBF%s\r\n%s\r\n' '1 ：名無しさん ：2024/08/30(金)' '当たれ😀♡♡🎯 〜‖−¥—' |
  seed fuzz_utf8 marked-emoji-crlf
printf '\x82😀\xEE\x80\x80\xEE\x80\x81\xEE\x9D\x96\xEE\x9D\x97♡🎯☺ｱﾀﾘ αβ café' |
  seed fuzz_utf8 user-area-few-free
