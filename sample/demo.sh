#!/bin/sh
# Runs the built tavu on a copy of the sample thread in a scratch directory and shows the
# result in UTF-8. The scratch directory is removed at the end, also when a step fails, unless
# --keep is the first word or KEEP=1 is set.
# Usage: sample/demo.sh [--keep] [BUILD_DIR] [WORDS...]
set -e
keep=${KEEP:-0}
if [ "${1:-}" = --keep ]; then
  keep=1
  shift
fi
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
cp "$here/who.txt" "$scratch/who.txt"
cd "$scratch"
# On a fresh directory the first run creates the data files, the second manage.txt.
"$build/tavu" -V || true
"$build/tavu" -V || true
"$build/tavu" who.txt "$@" > names.out
cat names.out
result=$(tail -n 1 names.out)
echo "--- $scratch/$result (converted to UTF-8) ---"
iconv -f CP932 -t UTF-8 "$result"
# A result file may end without a line break.
[ -z "$(tail -c 1 "$result")" ] || echo
