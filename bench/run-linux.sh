#!/usr/bin/env bash
# The benchmarks of the Linux program (make bench-linux), each against a
# floor measured in the same run, from the bench build (build/bench).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench
echo "== ConvertText against a bare table-lookup loop"
"$bench/bench/convert_text_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
echo "== the code-page crossing over every kind of text, at 1 and 2 MiB, against ASCII"
"$bench/bench/codepage/code_page_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
"$bench/bench/codepage/code_page_timing"
echo "== a press on a mebibyte against one on its first 38 characters"
QT_QPA_PLATFORM=offscreen "$bench/bench/press/press_bench" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true
QT_QPA_PLATFORM=offscreen "$bench/bench/press/press_timing"
echo "== memory over five cycles of pasting and clearing 10 MiB"
bench/memory/paste-cycles.py "$bench/app/tajnovec" "$bench/tests"
echo "== start-up against a bare Qt window"
bench/startup/run-startup-bench.py "$bench/bench/startup/measure_startup" 15 -- \
  "bare Qt window with text|Floor|$bench/bench/startup/bare_qt_window --text" \
  "bare Qt window|Floor|$bench/bench/startup/bare_qt_window" \
  "tajnovec|Tajnovec|$bench/app/tajnovec"
echo "== from Ctrl+V to a press's answer, against a bare Qt line edit"
bench/paste/run-paste-bench.py "$bench/app/tajnovec" "$bench/bench/paste/bare_qt_edit" "$bench/tests" 3
