#!/usr/bin/env bash
# Measures tavu beside the floor (cat) and two awk scripts a user would write instead, on a
# generated thread, interleaving the commands round by round: the machine's speed drifts, so
# only ratios taken in one run mean anything. Prints median seconds, MB/s, the ratios to the
# floor and to the faster peer, and the peak resident set as a multiple of the input size.
# The same thread in UTF-8 is measured too, and its times set against the Shift-JIS ones.
#
#   bench/bench.sh [--build DIR] [--shape thread|dense] [--mb N] [--rounds N] [--seed N] [--work DIR]
#                  [--modes "WORDS,WORDS,..."] [--utf8 "WORDS,..."] [--compare NAME=TAVU]...
#                  [--linear]
#                  [--cpu N|all] [--clock wall|cpu]
#
# --build    a build directory configured with -DTAVU_BENCH=ON (default: build-bench, made and
#            brought up to date by this script)
# --shape    the thread's shape (tavu-thread --shape): "thread", the default, or "dense", a
#            thread denser in posts and in full-width text (a header every 3.5 lines)
# --modes    the tavu runs to measure, their words separated by commas (default
#            "-p- -r-,-r-,-a -r-,-c6b -r-,-t -r-")
# --utf8     the runs measured on the UTF-8 twin of the thread as well (default "-p- -r-,-r-";
#            "" for none)
# --compare  another tavu binary measured in the same rounds (say, a build of an older
#            commit); the files each mode writes are compared with this build's
# --linear   the linear-cost runs instead: 10 MB against 100 MB, one line of 100 MB, one post
#            of a million lines, and 100,000 against 1,000,000 CSV rows sorted
# --cpu      the processor every command runs on (default: the last one the script may use;
#            "all" lets the system choose). The processors of a virtual machine can differ in
#            speed by half from one another; a command the system puts on either of them
#            makes every median a draw. On one processor the ratios hold.
# --clock    what a command's time is: "wall" (default) the time from start to end, "cpu" the
#            processor time it used, user and system. On a machine that others share, a
#            command waiting for a processor adds to its wall time but not to its processor
#            time, so "cpu" compares two builds with less noise.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build="$source_dir/build-bench"
shape=thread
mb=50
rounds=5
seed=589
work=""
linear=0
cpu=""
clock=wall
compare=()
modes=("-p- -r-" "-r-" "-a -r-" "-c6b -r-" "-t -r-")
utf8_modes=("-p- -r-" "-r-")
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --shape) shape=$2; shift 2 ;;
    --mb) mb=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --compare) compare+=("$2"); shift 2 ;;
    --modes) IFS=, read -r -a modes <<<"$2"; shift 2 ;;
    --utf8) IFS=, read -r -a utf8_modes <<<"$2"; shift 2 ;;
    --linear) linear=1; shift ;;
    --cpu) cpu=$2; shift 2 ;;
    --clock) clock=$2; shift 2 ;;
    *) echo "bench.sh: unknown word $1" >&2; exit 2 ;;
  esac
done
case "$clock" in
  wall) time_field=1 ;;
  cpu) time_field=3 ;;
  *) echo "bench.sh: --clock is wall or cpu, not $clock" >&2; exit 2 ;;
esac

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVU_BENCH=ON -DTAVU_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target tavu tavu-thread tavu-measure >/dev/null
build=$(cd "$build" && pwd)
tavu="$build/tavu"
maker="$build/bench/tavu-thread"
measure="$build/bench/tavu-measure"
command -v mawk >/dev/null || { echo "bench.sh: mawk is needed for the peer" >&2; exit 1; }
pinned=()
if [ "$cpu" != all ]; then
  if [ -z "$cpu" ]; then
    # The last processor of the script's own list ("0-3", "0,2,5-7"), from /proc.
    cpu=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status | sed 's/.*[,-]//')
  fi
  pinned=(-p "$cpu")
fi

if [ -z "$work" ]; then
  work=$(mktemp -d /tmp/tavu-bench-XXXXXX)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"

# The peers: line 1's first seven digit runs, then every later line of 20 bytes or more that is
# no post header and holds exactly four of them. The first loops over the numbers and tests
# two patterns on every line; the tight one asks for " ID:" before its one pattern and unrolls
# the loop, and is about twice as fast.
cat >"$work/peer.awk" <<'EOF'
NR == 1 {
  rest = $0
  while (n < 7 && match(rest, /[0-9]+/)) {
    ball[++n] = substr(rest, RSTART, RLENGTH)
    rest = substr(rest, RSTART + RLENGTH)
  }
  next
}
length($0) >= 20 && !($0 ~ /\/(0[1-9]|1[0-2])\// && $0 ~ /[ )]([01][0-9]|2[0-3]):/) {
  count = 0
  for (i = 1; i <= 7; i++) if (index($0, ball[i])) count++
  if (count == 4) print
}
EOF
cat >"$work/tight.awk" <<'EOF'
NR == 1 { s = $0; n = 0
          while (n < 7 && match(s, /[0-9]+/)) { w[++n] = substr(s, RSTART, RLENGTH); s = substr(s, RSTART + RLENGTH) }
          w1 = w[1]; w2 = w[2]; w3 = w[3]; w4 = w[4]; w5 = w[5]; w6 = w[6]; w7 = w[7]; next }
length($0) < 20 { next }
index($0, " ID:") && /\/(0[1-9]|1[0-2])\// { next }
{ c = 0
  if (index($0, w1)) c++; if (index($0, w2)) c++; if (index($0, w3)) c++; if (index($0, w4)) c++
  if (index($0, w5)) c++; if (index($0, w6)) c++; if (index($0, w7)) c++
  if (c == 4) print }
EOF

# A scratch directory where tavu has made its data files and manage.txt; `rows` sets the CSV
# row limit (manage.txt line 7).
prepare() {
  local dir=$1 binary=$2 rows=${3:-}
  mkdir -p "$dir"
  (cd "$dir" && "$binary" >/dev/null 2>&1 || true; "$binary" >/dev/null 2>&1 || true)
  if [ -n "$rows" ]; then sed -i "7s/.*/$rows/" "$dir/manage.txt"; fi
}

# Deletes what a run wrote, so that every run starts alike.
sweep() {
  (cd "$1" && rm -f who*.txt who*.csv tier*.txt tier*.csv tier*.html cmb*.txt serial.txt \
    remove_e.txt error.txt)
}

# One measured command; appends "seconds kilobytes processor-seconds" to the named result file.
#   run RESULT DIR OUTPUT -- COMMAND...
run() {
  local result=$1 dir=$2 output=$3
  shift 4
  "$measure" -C "$dir" -o "$output" -e "$work/stderr" "${pinned[@]}" -- "$@" >>"$result" ||
    { echo "bench.sh: failed: $*" >&2; cat "$work/stderr" >&2; exit 1; }
  if [ -s "$work/stderr" ]; then
    echo "bench.sh: $* said:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
}

# The written files of a run in the order their serial numbers give, as one digest. The tier
# page names the tier list and table, whose names hold the time of the run: it is left out.
digest() {
  (cd "$1" && shopt -s nullglob &&
    for name in who*.txt who*.csv tier*.txt tier*.csv; do echo "$name"; done |
    sed 's/^\(who\|tier\)\([0-9]*\)-.*/\2 &/' | sort -n |
    while read -r _ name; do md5sum <"$name"; done | md5sum | cut -c1-12)
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
peak() { sort -n | tail -n 1; }

# Rows of the table: a label, the kind (floor, peer, or the name of a tavu build), tavu's words,
# and the thread the row reads (the current $thread when not given).
labels=()
commands=()
kinds=()
threads=()
add() { labels+=("$1"); kinds+=("$2"); commands+=("$3"); threads+=("${4:-$thread}"); }

# Every binary runs from a copy in the work directory. The same bits have been seen to run a
# quarter slower from a file just written by the linker than from a copy, until the page
# cache was dropped; copies are loaded alike.
mkdir -p "$work/bin"
cp "$tavu" "$work/bin/this"
declare -A binaries=([this]="$work/bin/this")
variant_names=(this)
for pair in "${compare[@]}"; do
  name=${pair%%=*}
  cp "${pair#*=}" "$work/bin/$name"
  binaries[$name]="$work/bin/$name"
  variant_names+=("$name")
done

# Every row is measured once per round, in this order, and its medians reported. The floor
# and the peer a row is set against are those of its own thread.
measure_rows() {
  local r i
  rm -f "$work"/result.*
  for ((r = 1; r <= rounds; r++)); do
    for i in "${!labels[@]}"; do
      local kind=${kinds[$i]} words=${commands[$i]} input=${threads[$i]}
      local dir="$work/dir.$i"
      case "$kind" in
        floor) run "$work/result.$i" "$work" "$work/out" -- cat "$input" ;;
        peer) run "$work/result.$i" "$work" "$work/out" -- env LC_ALL=C mawk -f "$work/peer.awk" "$input" ;;
        tight) run "$work/result.$i" "$work" "$work/out" -- env LC_ALL=C mawk -f "$work/tight.awk" "$input" ;;
        *)
          sweep "$dir"
          # shellcheck disable=SC2086
          run "$work/result.$i" "$dir" "$work/out" -- ${binaries[$kind]} "$input" $words
          if [ "$r" -eq 1 ]; then digest "$dir" >"$work/digest.$i"; fi
          sweep "$dir"
          ;;
      esac
    done
  done
  declare -gA medians=()
  local -A floors=() peers=()
  for i in "${!labels[@]}"; do
    medians[$i]=$(cut -d' ' -f"$time_field" "$work/result.$i" | median)
    case "${kinds[$i]}" in
      floor) floors[${threads[$i]}]=${medians[$i]} ;;
      peer | tight)
        # Every ratio is taken against the faster peer.
        local known=${peers[${threads[$i]}]:-}
        if [ -z "$known" ] || awk -v a="${medians[$i]}" -v b="$known" 'BEGIN { exit !(a < b) }'; then
          peers[${threads[$i]}]=${medians[$i]}
        fi
        ;;
    esac
  done
  printf '%-30s %9s %9s %9s %9s %9s\n' command seconds MB/s "x floor" "x peer" "RSS/input"
  for i in "${!labels[@]}"; do
    local kb bytes
    kb=$(cut -d' ' -f2 "$work/result.$i" | peak)
    bytes=$(stat -c %s "${threads[$i]}")
    awk -v l="${labels[$i]}" -v s="${medians[$i]}" -v f="${floors[${threads[$i]}]}" \
      -v p="${peers[${threads[$i]}]}" -v k="$kb" -v b="$bytes" \
      'BEGIN { printf "%-30s %9.3f %9.1f %9.2f %9.2f %9.2f\n", l, s, b / 1e6 / s, s / f, p / s, k * 1024 / b }'
  done
  echo "x floor: time over the floor's time; x peer: the faster peer's time over this time (above"
  echo "1: faster than either peer); RSS/input: peak resident set over the input size, worst round."
}

# Compares the files each mode wrote with every build against this build's, and gives this
# build's time over the other's for the same mode and thread.
compare_digests() {
  local i j
  for i in "${!labels[@]}"; do
    [ "${kinds[$i]}" = this ] || continue
    for j in "${!labels[@]}"; do
      [ "${commands[$j]}" = "${commands[$i]}" ] && [ "${threads[$j]}" = "${threads[$i]}" ] &&
        [ "$j" != "$i" ] || continue
      awk -v l="${labels[$i]}" -v n="${kinds[$j]}" -v a="${medians[$i]}" -v b="${medians[$j]}" \
        'BEGIN { printf "%-30s this over %s: %.3f\n", l, n, a / b }'
      if cmp -s "$work/digest.$i" "$work/digest.$j"; then
        echo "same files: ${labels[$i]} and ${labels[$j]}"
      else
        echo "DIFFERENT FILES: ${labels[$i]} and ${labels[$j]}"
      fi
    done
  done
}

# Writes its input to the named file 4 MB at a time. How a file was written decides how the
# page cache holds it: a file written a few kilobytes at a time (as iconv writes) is kept in
# small pages, and every read of it costs the kernel more lookups (cat took 13.8 ms for the
# 56 MB UTF-8 twin written by iconv, 8.8 ms for the same bytes written 4 MB at a time, 7.6 ms
# for the 50 MB Shift-JIS thread). Every thread is written alike, so that a row measures the
# reading of the bytes and not how the file came about.
laid() { dd of="$1" bs=4M iflag=fullblock status=none; }

if [ "$linear" -eq 0 ]; then
  thread="$work/thread.txt"
  "$maker" --shape "$shape" --seed "$seed" $((mb * 1000000)) | laid "$thread"
  bytes=$(stat -c %s "$thread")
  add "cat (floor)" floor ""
  add "mawk (peer)" peer ""
  add "mawk tight (peer)" tight ""
  for mode in "${modes[@]}"; do
    for name in "${variant_names[@]}"; do
      i=${#labels[@]}
      label="tavu $mode"
      [ "$name" = this ] || label="$name: tavu $mode"
      add "$label" "$name" "$mode"
      prepare "$work/dir.$i" "${binaries[$name]}"
    done
  done
  # The UTF-8 twin, as a browser would give the same page.
  if [ ${#utf8_modes[@]} -gt 0 ]; then
    sjis_thread=$thread
    thread="$work/thread.utf8.txt"
    iconv -f CP932 -t UTF-8 "$sjis_thread" | laid "$thread"
    add "UTF-8: cat (floor)" floor ""
    add "UTF-8: mawk tight (peer)" tight ""
    for mode in "${utf8_modes[@]}"; do
      for name in "${variant_names[@]}"; do
        i=${#labels[@]}
        label="UTF-8: tavu $mode"
        [ "$name" = this ] || label="UTF-8: $name: tavu $mode"
        add "$label" "$name" "$mode"
        prepare "$work/dir.$i" "${binaries[$name]}"
      done
    done
    thread=$sjis_thread
  fi
  echo "thread: $bytes bytes (tavu-thread --shape $shape --seed $seed $((mb * 1000000))), $rounds rounds, medians ($clock time)"
  measure_rows
  # Each UTF-8 run's time over the same run's on the Shift-JIS thread.
  for i in "${!labels[@]}"; do
    [ "${labels[$i]#UTF-8: tavu }" != "${labels[$i]}" ] || continue
    for j in "${!labels[@]}"; do
      [ "${labels[$j]}" = "${labels[$i]#UTF-8: }" ] || continue
      awk -v l="${labels[$j]}" -v u="${medians[$i]}" -v s="${medians[$j]}" \
        'BEGIN { printf "UTF-8 over Shift-JIS, %-22s %9.2f\n", l ":", u / s }'
    done
  done
  if [ ${#compare[@]} -gt 0 ]; then compare_digests; fi
  exit 0
fi

# The linear-cost runs. shape_rows makes a thread of the shape and size and adds the floor,
# the peer and the tavu modes on it, their labels beginning with `prefix`.
shape_rows() {
  local prefix=$1 shape=$2 size=$3 rows=$4
  shift 4
  thread="$work/$shape-$size.txt"
  "$maker" --shape "$shape" --seed "$seed" "$size" | laid "$thread"
  add "${prefix}cat (floor)" floor ""
  add "${prefix}mawk (peer)" peer ""
  add "${prefix}mawk tight (peer)" tight ""
  local mode i
  for mode in "$@"; do
    i=${#labels[@]}
    add "${prefix}tavu $mode" this "$mode"
    prepare "$work/dir.$i" "$tavu" "$rows"
  done
}
clear_rows() { labels=(); kinds=(); commands=(); threads=(); }

# One shape measured by itself, its rows interleaved round by round.
linear_case() {
  local title=$1 shape=$2 size=$3
  shift
  clear_rows
  shape_rows "" "$@"
  echo
  echo "$title: $(stat -c %s "$thread") bytes (tavu-thread --shape $shape --seed $seed $size), $rounds rounds"
  measure_rows
  rm -f "$thread"
}

# Two sizes of one shape in the same rounds, and then each command's time at the larger size
# over its time at the smaller one.
linear_pair() {
  local title=$1 shape=$2 small=$3 large=$4 rows=$5
  shift 5
  clear_rows
  shape_rows "$((small / 1000000)) MB: " "$shape" "$small" "$rows" "$@"
  shape_rows "$((large / 1000000)) MB: " "$shape" "$large" "$rows" "$@"
  echo
  echo "$title (tavu-thread --shape $shape --seed $seed), $rounds rounds"
  measure_rows
  local half=$((${#labels[@]} / 2)) i
  for ((i = 0; i < half; i++)); do
    awk -v l="${labels[$i]#* MB: }" -v a="${medians[$i]}" -v b="${medians[$((i + half))]}" \
      -v n="$((large / small))" 'BEGIN { printf "%-30s %9.2f times as long for %d times the size\n", l, b / a, n }'
  done
  rm -f "$work/$shape-$small.txt" "$work/$shape-$large.txt"
}

linear_pair "threads of 10 MB and of 100 MB" "$shape" 10000000 100000000 "" "-p- -r-" "-r-" "-a -r-"
linear_case "one body line of 100 MB" line 100000000 "" "-p- -r-" "-r-" "-a -r-"
linear_case "one post of a million lines" post 26000000 "" "-p- -r-" "-r-" "-a -r-"
linear_pair "100,000 and 1,000,000 CSV rows, all sorted" rows 2200000 22000000 10000000 "-a -p- -r-"
