#!/usr/bin/env bash
# Inspects a built Tajnovec.exe without running it: the right kind of PE
# file, a GUI program, self-contained (it imports system DLLs only), with its
# icon, version and manifest resources, marked for the oldest Windows it runs
# on (older Windows refuses such a file plainly), and within its size budget.
# Usage: check-pe.sh PROGRAM.exe i686|x86_64 MAJOR.MINOR [MAX_KIB]
set -euo pipefail
# The budget holds the largest build with room for growth: Debian 13's
# mingw-w64 GCC 14 makes the 32-bit program 402 KiB (its C++ runtime), where
# Debian 12's GCC 12 makes it 372.
exe=$1 arch=$2 min_windows=$3 max_kib=${4:-420}
fail() { echo "pe check: FAIL: $*" >&2; exit 1; }

# The kind of file as its own header says, not as file(1) words it (its
# wording changes between releases).
case "$arch" in
  i686) format=pei-i386 magic='010b (PE32)' ;;
  x86_64) format=pei-x86-64 magic='020b (PE32+)' ;;
  *) fail "unknown architecture $arch" ;;
esac
header=$("$arch-w64-mingw32-objdump" -p "$exe") || fail "not a PE file for $arch"
grep -q -E "file format $format\$" <<<"$header" || fail "not a $arch PE file: $(grep 'file format' <<<"$header")"
[[ $(awk '$1 == "Magic" {print $2 " " $3}' <<<"$header") == "$magic" ]] || fail "not a $magic program"
[[ $(awk '$1 == "Subsystem" {print $2 " " $3 " " $4}' <<<"$header") == "00000002 (Windows GUI)" ]] \
  || fail "not a GUI program: $(grep '^Subsystem' <<<"$header")"

for field in OSystem Subsystem; do
  stated=$(awk -v major="Major${field}Version" -v minor="Minor${field}Version" \
             '$1 == major {a = $2} $1 == minor {b = $2} END {print a "." b}' <<<"$header")
  [[ "$stated" == "$min_windows" ]] || fail "the header states Windows $stated in ${field}Version, not $min_windows"
done

system_dlls='^(kernel32|user32|gdi32|comctl32|msvcrt|normaliz|advapi32|shell32|ole32)\.dll$'
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$header")
[[ -n "$imports" ]] || fail "no imports found"
while read -r dll; do
  [[ "$dll" =~ $system_dlls ]] || fail "imports $dll, which is not a system DLL"
done <<<"$imports"

resources=$(wrestool -l "$exe")
grep -q "type=14 --name='MAINICON'" <<<"$resources" || fail "no MAINICON icon group: $resources"
grep -q -- "--type=16" <<<"$resources" || fail "no version resource"
grep -q -- "--type=24" <<<"$resources" || fail "no manifest"
version=$(wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 -c | tr -d '\0')
grep -q 'LegalCopyright.*Tajnovec contributors. MIT' <<<"$version" || fail "no MIT LegalCopyright in the version resource"
grep -q 'FileDescription.*skryje krátký text' <<<"$version" || fail "the FileDescription does not say what the program does"
wrestool -x --raw --type=16 "$exe" | od -An -tx1 | tr -d ' \n' | grep '0504e204' >/dev/null \
  || fail "the version resource's language is not Czech (0x0405, code page 1250)"
manifest=$(wrestool -x --raw --type=24 "$exe")
grep -q 'dpiAware' <<<"$manifest" || fail "the manifest does not declare DPI awareness"
grep -q 'Microsoft.Windows.Common-Controls' <<<"$manifest" || fail "the manifest does not ask for the common controls"
icon=$(mktemp)
trap 'rm -f "$icon"' EXIT
wrestool -x --type=14 --name=MAINICON "$exe" >"$icon"
icotool -l "$icon" | grep -- '--width=32 --height=32 --bit-depth=4' >/dev/null || fail "MAINICON is not 32x32 in 16 colours"

size_kib=$(( $(stat -c %s "$exe") / 1024 ))
(( size_kib <= max_kib )) || fail "$size_kib KiB, over the budget of $max_kib KiB"
echo "pe check: PASS ($arch, Windows $min_windows and later, $size_kib KiB, imports: $(tr '\n' ' ' <<<"$imports"))"
