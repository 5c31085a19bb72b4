#!/bin/sh
# Runs the built tavu on a copy of the sample thread in a scratch directory and shows the
# result in UTF-8. Usage: sample/demo.sh [BUILD_DIR] [WORDS...]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
[ $# -gt 0 ] && shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavu-demo.XXXXXX")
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
