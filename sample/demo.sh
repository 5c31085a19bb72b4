#!/bin/sh
# Runs the built tavu on a copy of the sample thread in a scratch directory and shows the
# result. The thread is the UTF-8 one, as a browser copies it (who.utf8.txt), and the result
# comes out in UTF-8 as well; with --shift-jis it is the same thread in Shift-JIS (who.txt),
# whose result is shown converted to UTF-8. The scratch directory is removed at the end, also
# when a step fails, unless --keep is given or KEEP=1 is set.
# Usage: sample/demo.sh [--keep] [--shift-jis] [BUILD_DIR] [WORDS...]
set -e
keep=${KEEP:-0}
thread=who.utf8.txt
while :; do
  case "${1:-}" in
    --keep) keep=1; shift ;;
    --shift-jis) thread=who.txt; shift ;;
    *) break ;;
  esac
done
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
[ $# -gt 0 ] && shift
if [ ! -x "$build/tavu" ]; then
  echo "demo.sh: no tavu in $build; build it first (see README.md, Set-up)" >&2
  exit 1
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavu-demo.XXXXXX")
finish() {
  if [ "$keep" = 1 ]; then
    echo "--- kept $scratch"
  else
    rm -rf "$scratch"
    echo "--- removed $scratch (--keep or KEEP=1 keeps it)"
  fi
}
trap finish EXIT
cp "$here/$thread" "$scratch/who.txt"
cd "$scratch"
# On a fresh directory the first run creates the data files, the second manage.txt.
"$build/tavu" -V || true
"$build/tavu" -V || true
"$build/tavu" who.txt "$@" > names.out
cat names.out
result=$(tail -n 1 names.out)
# The tier run names its list first; its last lines are the summary.
tier=$(grep -m 1 '^tier.*\.txt$' names.out || true)
[ -n "$tier" ] && result=$tier
if [ ! -f "$result" ]; then
  echo "--- the run named no result file last (words: $*)"
  exit 0
fi
if [ "$thread" = who.txt ]; then
  echo "--- $scratch/$result (converted to UTF-8) ---"
  iconv -f CP932 -t UTF-8 "$result"
else
  echo "--- $scratch/$result ---"
  cat "$result"
fi
# A result file may end without a line break.
[ -z "$(tail -c 1 "$result")" ] || echo
