# Thin wrapper over the CMake presets. On a fresh Debian 12 machine, as root,
# two commands do all the set-up: `make run` and `make test`.
.PHONY: help run check build-linux windows web win32-root build-sanitize test test-windows test-linux test-web test-windows-then-web bench bench-win32-startup package sums clean

help:
	@echo "make run      build the Linux program and open it (installs only what that needs)"
	@echo "make check    the quick loop: rebuild the Linux program, run its unit, window and command-line tests"
	@echo "make test     build everything and run every test (installs the rest: Wine, cross compilers, clang, ...)"
	@echo "make windows  build Tajnovec.exe, its zip and its MSI for 32-bit and 64-bit Windows"
	@echo "make web      build the page: build/web/tajnovec.html, one file that opens in any browser"
	@echo "make win32-root  make the root where the 32-bit Windows tests run (build/win32-root)"
	@echo "make package  build the .deb in build/linux"
	@echo "make sums     build every download and write build/SHA256SUMS"
	@echo "make bench    run the benchmarks"
	@echo "make clean    remove build/"

# The display is checked first: without one there is nothing to install or build for.
run:
	@scripts/run.sh --check
	@scripts/install-deps.sh run
	cmake --preset app
	cmake --build --preset app
	@scripts/run.sh build/app/app/tajnovec

# The loop to run after each change, under a minute: the Linux build and the
# tests that need no display server, Wine or package. make test before you push.
check: build-linux
	ctest --preset linux-quick

build-linux:
	@scripts/install-deps.sh test
	cmake --preset linux
	cmake --build --preset linux

windows:
	@scripts/install-deps.sh test
	cmake --preset windows-i686
	cmake --build --preset windows-i686
	cmake --preset windows-x64
	cmake --build --preset windows-x64

web:
	@scripts/install-deps.sh web
	cmake --preset web
	cmake --build --preset web

# The root in which the tests run 32-bit Windows programs: made once and kept
# (where, the script says: scripts/make-win32-root.sh --where).
win32-root:
	@scripts/install-deps.sh test
	@scripts/make-win32-root.sh

build-sanitize:
	@scripts/install-deps.sh test
	cmake --preset linux-sanitize
	cmake --build --preset linux-sanitize

# Every test: Linux, Linux under ASan/UBSan with the fuzzer, both Windows
# programs under Wine (the 32-bit one emulated), and the page in Chromium and
# Firefox, two jobs at a time, each as soon as what it needs is built: the
# root for the 32-bit tests is made while the programs build, and the Windows
# tests, which mostly wait on Wine, run beside the sanitizer build and then the
# Linux tests. (More jobs than cores slow the window tests' machine past what
# they allow for.) The Windows end-to-end tests and the page's tests use tools
# of the Linux build; the reproducibility test rebuilds what the Windows and
# web builds made.
test:
	@scripts/install-deps.sh test
	@$(MAKE) --no-print-directory -j2 --output-sync=target test-windows-then-web test-linux

# make test's other lane: the browsers after Wine, so that the two do not
# share the machine, and the two lanes end at about the same time.
test-windows-then-web: test-windows
	@$(MAKE) --no-print-directory test-web

test-windows: win32-root build-linux windows
	ctest --preset windows-i686
	ctest --preset windows-x64

# The page in Chromium and Firefox; the expected answers come from the Linux build.
test-web: build-linux web
	@scripts/install-web-driver.sh build/web/npm
	ctest --preset web

test-linux: build-linux windows web build-sanitize
	ctest --preset linux-sanitize
	ctest --preset linux

bench: windows web
	@scripts/install-web-driver.sh build/web/npm
	cmake --preset bench
	cmake --build --preset bench
	build/bench/bench/convert_text_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	build/bench/bench/codepage/code_page_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
	build/bench/bench/codepage/code_page_timing
	bench/memory/paste-cycles.sh build/bench/app/tajnovec
	bench/startup/run-startup-bench.sh build/bench/bench/startup/measure_startup 15 -- \
	  "bare Qt window with text|Floor|build/bench/bench/startup/bare_qt_window --text" \
	  "bare Qt window|Floor|build/bench/bench/startup/bare_qt_window" \
	  "tajnovec|Tajnovec|build/bench/app/tajnovec"
	WINEPREFIX=$(CURDIR)/build/windows-x64/wineprefix-bench $(MAKE) --no-print-directory bench-win32-startup \
	  BENCH_WIN32=build/windows-x64 BENCH_LAUNCHER=tests/win/wine-run.sh
	$(MAKE) --no-print-directory win32-root
	WINEPREFIX=$(CURDIR)/build/windows-i686/wineprefix-bench $(MAKE) --no-print-directory bench-win32-startup \
	  BENCH_WIN32=build/windows-i686 BENCH_LAUNCHER=tests/win/wine32-run.sh
	WINEPREFIX=$(CURDIR)/build/windows-x64/wineprefix-bench \
	  tests/win/wine-run.sh build/windows-x64/bench/codepage/code_page_timing.exe
	QT_QPA_PLATFORM=offscreen build/bench/bench/press/press_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
	QT_QPA_PLATFORM=offscreen build/bench/bench/press/press_timing
	WINEPREFIX=$(CURDIR)/build/windows-x64/wineprefix-bench \
	  tests/win/wine-run.sh build/windows-x64/bench/press/press_timing.exe
	WINEPREFIX=$(CURDIR)/build/windows-i686/wineprefix-bench \
	  tests/win/wine32-run.sh build/windows-i686/bench/press/press_timing.exe \
	  ASCII "Czech decomposed" "Hangul jamo" "one base + marks"
	WINEPREFIX=$(CURDIR)/build/windows-x64/wineprefix-bench \
	  bench/memory/paste-cycles.sh build/windows-x64/app/Tajnovec.exe tests/win/wine-run.sh
	bench/paste/run-paste-bench.sh build/bench/app/tajnovec build/bench/bench/paste/bare_qt_edit \
	  build/bench/tests/expected_result 3
	WINEPREFIX=$(CURDIR)/build/windows-x64/wineprefix-bench bench/paste/run-paste-bench.sh \
	  build/windows-x64/app/Tajnovec.exe "build/windows-x64/bench/startup/bare_win32_window_manifest.exe --common-controls --form" \
	  build/bench/tests/expected_result 3 tests/win/wine-run.sh
	WINEPREFIX=$(CURDIR)/build/windows-i686/wineprefix-bench bench/paste/run-paste-bench.sh \
	  build/windows-i686/app/Tajnovec.exe "build/windows-i686/bench/startup/bare_win32_window_manifest.exe --common-controls --form" \
	  build/bench/tests/expected_result 3 tests/win/wine32-run.sh
	TAJNOVEC_NODE_MODULES=$(CURDIR)/build/web/npm/node_modules node bench/web/run-web-bench.mjs \
	  build/web/tajnovec.html bench/web/floor.html 9
	TAJNOVEC_NODE_MODULES=$(CURDIR)/build/web/npm/node_modules node bench/web/run-app-bench.mjs build/web/site 9
	ls -l build/windows-i686/app/Tajnovec.exe build/windows-x64/app/Tajnovec.exe \
	  build/windows-x64/bench/startup/bare_win32_window.exe

# Start-up under Wine against a bare window with the program's manifest, its
# common controls and a line of text (the fair floor), and what each part of a
# start costs on its own.
BENCH_ROUNDS ?= 15
bench-win32-startup:
	bench/startup/run-startup-bench.sh build/bench/bench/startup/measure_startup $(BENCH_ROUNDS) --launcher $(BENCH_LAUNCHER) -- \
	  "floor: manifest, common controls, text|Floor|$(BENCH_WIN32)/bench/startup/bare_win32_window_manifest.exe --text --common-controls" \
	  "bare window|Floor|$(BENCH_WIN32)/bench/startup/bare_win32_window.exe" \
	  "bare window, text|Floor|$(BENCH_WIN32)/bench/startup/bare_win32_window.exe --text" \
	  "manifest, text|Floor|$(BENCH_WIN32)/bench/startup/bare_win32_window_manifest.exe --text" \
	  "floor + normaliz.dll|Floor|$(BENCH_WIN32)/bench/startup/bare_win32_window_manifest.exe --text --common-controls --normalizer" \
	  "floor + COM|Floor|$(BENCH_WIN32)/bench/startup/bare_win32_window_manifest.exe --text --common-controls --com" \
	  "floor + COM + a control named|Floor|$(BENCH_WIN32)/bench/startup/bare_win32_window_manifest.exe --text --common-controls --name" \
	  "the program's window by hand|Floor|$(BENCH_WIN32)/bench/startup/bare_win32_window_manifest.exe --common-controls --form" \
	  "Tajnovec.exe|Tajnovec|$(BENCH_WIN32)/app/Tajnovec.exe"

# cpack gives the .deb's folders and members the modes they get on disk:
# under umask 022, as Debian's own packages are built.
package: build-linux
	cd build/linux && umask 022 && cpack

# build/SHA256SUMS: every download's checksum, for anyone to compare with a
# build of their own (sha256sum -c, in build/).
sums: package windows web
	scripts/sha256sums.sh build >build/SHA256SUMS
	cat build/SHA256SUMS

clean:
	rm -rf build
