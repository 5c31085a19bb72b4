#!/usr/bin/env bash
# Checks the bash completion of tavu: sources the script, sets up the words of a command line
# as bash does before it calls the completion function, and compares the offered words.
# Usage: completion_test.sh COMPLETION_SCRIPT
set -u
script=$1
# shellcheck source=/dev/null
source "$script" || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir threads
: >who.txt
: >"old thread.txt"
: >drafo.csv
: >names

failures=0
# expect "LINE" "OFFERED..." : complete the last word of LINE (split at blanks; a trailing blank
# starts an empty word) and compare the sorted offers, one per line.
expect() {
  local line=$1 want=$2
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _tavu tavu "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ')
  got=${got% }
  if [[ $got != "$want" ]]; then
    echo "FAIL: '$line' offered [$got], expected [$want]"
    failures=$((failures + 1))
  fi
}

# Option words, by their beginnings.
expect "tavu who.txt -c" "-c1 -c2 -c3 -c3b -c4 -c5 -c6 -c6b -c7"
expect "tavu who.txt -c6" "-c6 -c6b"
expect "tavu -V" "-V -VC"
expect "tavu who.txt -e" "-e -e-"
expect "tavu who.txt --" "--csv --help --tiers --version"
expect "tavu who.txt -t" "-t"
expect "tavu who.txt -x" ""
all="--csv --help --tiers --version -1- -3 -V -VC -a -b3 -be -bl -c1 -c2 -c3 -c3b -c4 -c5 -c6"
all+=" -c6b -c7 -e -e- -gr -m -na -o -p- -pu -q -r- -re -s- -t -ye -z"
expect "tavu who.txt -" "$all"
# File names: .txt files and directories first, a name with a blank kept whole.
expect "tavu " "old thread.txt threads who.txt"
expect "tavu o" "old thread.txt"
expect "tavu who.txt -e " "old thread.txt threads who.txt"
# No .txt file begins so: every file does.
expect "tavu d" "drafo.csv"
expect "tavu n" "names"
expect "tavu z" ""

if [[ $failures -gt 0 ]]; then
  echo "$failures completion check(s) failed"
  exit 1
fi
echo "completion checks passed"
