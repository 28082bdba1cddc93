#!/usr/bin/env bash
# The benchmarks of both Windows programs (make bench-windows): under wine64
# for the 64-bit one and the emulated 32-bit Wine for the 32-bit one, each
# against a floor measured in the same run; the bench build (build/bench)
# gives the tools that drive them. Each Wine has a prefix of its own for the
# benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
tools=build/bench
x64=build/windows-x64 i686=build/windows-i686
wine64() { WINEPREFIX="$x64/wineprefix-bench" "$@"; }
wine32() { WINEPREFIX="$i686/wineprefix-bench" "$@"; }

# Start-up against a bare window with the program's manifest, its common
# controls and a line of text (the fair floor), and what each part of a start
# costs on its own.
startup() {  # BUILD LAUNCHER
  local window=$1/bench/startup/bare_win32_window.exe manifest=$1/bench/startup/bare_win32_window_manifest.exe
  bench/startup/run-startup-bench.py "$tools/bench/startup/measure_startup" 15 --launcher "$2" -- \
    "floor: manifest, common controls, text|Floor|$manifest --text --common-controls" \
    "bare window|Floor|$window" \
    "bare window, text|Floor|$window --text" \
    "manifest, text|Floor|$manifest --text" \
    "floor + normaliz.dll|Floor|$manifest --text --common-controls --normalizer" \
    "floor + COM|Floor|$manifest --text --common-controls --com" \
    "floor + COM + a control named|Floor|$manifest --text --common-controls --name" \
    "the program's window by hand|Floor|$manifest --common-controls --form" \
    "Tajnovec.exe|Tajnovec|$1/app/Tajnovec.exe"
}

echo "== start-up under wine64, against a bare window with the program's manifest"
wine64 startup "$x64" roots/wine-run.py
echo "== start-up under the emulated 32-bit Wine"
wine32 startup "$i686" roots/wine32-run.py
echo "== the code-page crossing under wine64"
wine64 roots/wine-run.py "$x64/bench/codepage/code_page_timing.exe"
echo "== a press on a mebibyte against one on 38 characters, under both Wines"
wine64 roots/wine-run.py "$x64/bench/press/press_timing.exe"
wine32 roots/wine32-run.py "$i686/bench/press/press_timing.exe" ASCII "Czech decomposed" "Hangul jamo" \
  "one base + marks"
echo "== memory over five cycles of pasting and clearing 10 MiB, under wine64"
wine64 bench/memory/paste-cycles.py "$x64/app/Tajnovec.exe" "$tools/tests" roots/wine-run.py
echo "== from Ctrl+V to a press's answer, against the program's window made by hand, under both Wines"
wine64 bench/paste/run-paste-bench.py "$x64/app/Tajnovec.exe" \
  "$x64/bench/startup/bare_win32_window_manifest.exe --common-controls --form" "$tools/tests" 3 roots/wine-run.py
wine32 bench/paste/run-paste-bench.py "$i686/app/Tajnovec.exe" \
  "$i686/bench/startup/bare_win32_window_manifest.exe --common-controls --form" "$tools/tests" 3 roots/wine32-run.py
ls -l "$i686/app/Tajnovec.exe" "$x64/app/Tajnovec.exe" "$x64/bench/startup/bare_win32_window.exe"
