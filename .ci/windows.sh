#!/usr/bin/env bash
# The Windows build: tavu.exe and the unit tests cross-built with mingw-w64 into build-win, the
# unit tests run under Wine, then the end-to-end suite (built for Linux in build) against
# tavu.exe under Wine, then the zip for Windows users made and its contents checked.
#
# Installs what it needs from Debian's packages when missing (apt-get, as root): the mingw-w64
# C++ compiler of the posix thread model, GoogleTest's sources (built here for the target),
# 64-bit Wine with its preloader (tools/wine-run refuses to start a program without it), the
# locale sources that the Wine prefix's ja_JP.UTF-8 locale is made from, and groff, which lays
# out the manual for the zip. The Wine prefix lives in build-win/wineprefix (made once, about
# 700 MB); one wineserver is kept alive while the tests run and ended afterwards, whatever the
# outcome.
set -euo pipefail
cd "$(dirname "$0")/.."

build="build-win"
packages=(cmake g++-mingw-w64-x86-64-posix googletest wine wine64 wine64-preloader locales groff-base)

# The time each step took, for the summary at the end.
timings=()
step_started=$SECONDS
step_done() {
  timings+=("$1: $((SECONDS - step_started)) s")
  step_started=$SECONDS
}

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
    echo "windows.sh: missing packages ${missing[*]}, and apt-get as root is not at hand" >&2
    exit 1
  fi
  echo "windows.sh: installing ${missing[*]}"
  apt-get update -qq
  # No recommends: they would bring 32-bit Wine, fonts and media libraries, none of them used.
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
step_done "packages"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release

# The server goes with this script; made first, so the build's test discovery already uses it.
trap 'tools/wine-prefix --stop "$build/wineprefix"' EXIT
tools/wine-prefix --start "$build/wineprefix"
step_done "Wine prefix and server"

cmake --build "$build" -j2
# Static through and through: only DLLs that every Windows has.
dlls=$(x86_64-w64-mingw32-objdump -p "$build/tavu.exe" | sed -n 's/^\tDLL Name: //p')
echo "tavu.exe imports: ${dlls//$'\n'/ }"
for dll in $dlls; do
  case ${dll,,} in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*.dll | advapi32.dll | user32.dll | \
    shell32.dll | ole32.dll) ;;
    *)
      echo "windows.sh: tavu.exe needs $dll, which Windows does not have" >&2
      exit 1
      ;;
  esac
done
step_done "cross build"

ctest --test-dir "$build" --output-on-failure -j2
step_done "unit tests under Wine"

# The end-to-end suite is the Linux one, at the sizes of an ordinary build, driving tavu.exe.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVU_LARGE_INPUTS=OFF
cmake --build build -j2 --target e2e_tests
step_done "end-to-end suite built for Linux"
TAVU_COMMAND="$PWD/tools/wine-run $PWD/$build/tavu.exe" \
  ctest --test-dir build -L e2e --output-on-failure -j2
# The tests that cannot apply to a Windows program, with the reason each gives.
echo "skipped under Wine:"
sed -n '/^\[ RUN      \]/h; /: Skipped$/{n; H; x; s/^\[ RUN      \] /  /; s/\n/: /; p}' \
  build/Testing/Temporary/LastTest.log
step_done "end-to-end suite under Wine"

rm -f "$build"/tavu-*-win64.zip
(cd "$build" && cpack)
zip=$(ls "$build"/tavu-*-win64.zip)
folder=$(basename "$zip" .zip)
listed=$(cmake -E tar tf "$zip" | sort)
expected=$(printf '%s\n' "$folder/"{LICENSE.txt,MANUAL.txt,guide.ja.txt,guide.txt,tavu.exe,who.txt} | sort)
if [ "$listed" != "$expected" ]; then
  printf 'windows.sh: %s holds\n%s\ninstead of\n%s\n' "$zip" "$listed" "$expected" >&2
  exit 1
fi
echo "$zip: ${listed//$'\n'/ }"
# The guides as Notepad shows them: the byte-order mark, then the text of doc/ with CR LF.
unpacked=$(mktemp -d)
(cd "$unpacked" && cmake -E tar xf "$OLDPWD/$zip")
for pair in guide.txt:guide.md guide.ja.txt:guide.ja.md; do
  shipped=$unpacked/$folder/${pair%%:*}
  if [ "$(head -c 3 "$shipped" | od -An -tx1 | tr -d ' ')" != efbbbf ] ||
    [ "$(grep -c $'\r$' "$shipped")" != "$(wc -l <"$shipped")" ] ||
    ! tail -c +4 "$shipped" | tr -d '\r' | cmp -s - "doc/${pair#*:}"; then
    echo "windows.sh: ${pair%%:*} in $zip is not doc/${pair#*:} as UTF-8 with BOM and CR LF" >&2
    rm -rf "$unpacked"
    exit 1
  fi
done
rm -rf "$unpacked"
step_done "zip"

printf 'windows.sh: %s\n' "${timings[@]}"
