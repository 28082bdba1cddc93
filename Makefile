# Thin wrapper over the CMake presets: `make run` and `make test` are the two
# commands that set everything up on a fresh Debian 12 machine.
.PHONY: run test build windows deps bench package clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset linux
	cmake --build --preset linux

run: build
	@scripts/run.sh build/linux/app/tajnovec

windows: deps
	cmake --preset windows-i686
	cmake --build --preset windows-i686
	cmake --preset windows-x64
	cmake --build --preset windows-x64

# Every test: Linux, Linux under ASan/UBSan with the fuzzer, the 32-bit
# Windows program inspected, the 64-bit one tested under wine64. The Windows
# end-to-end test uses a tool of the Linux build, so that comes first.
test: build windows
	cmake --preset linux-sanitize
	cmake --build --preset linux-sanitize
	ctest --preset linux-sanitize
	ctest --preset windows-i686
	ctest --preset windows-x64
	ctest --preset linux

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	build/bench/bench/convert_text_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	build/bench/bench/codepage/code_page_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
	build/bench/bench/codepage/code_page_timing
	bench/memory/paste-cycles.sh build/bench/app/tajnovec
	bench/startup/run-startup-bench.sh build/bench/bench/startup/measure_startup \
	  build/bench/app/tajnovec Tajnovec build/bench/bench/startup/bare_qt_window Floor
	$(MAKE) windows
	WINEPREFIX=$(CURDIR)/build/windows-x64/wineprefix-bench \
	  bench/startup/run-startup-bench.sh build/bench/bench/startup/measure_startup \
	  build/windows-x64/app/Tajnovec.exe Tajnovec build/windows-x64/bench/startup/bare_win32_window.exe Floor \
	  15 tests/win/wine-run.sh
	WINEPREFIX=$(CURDIR)/build/windows-x64/wineprefix-bench \
	  tests/win/wine-run.sh build/windows-x64/bench/codepage/code_page_timing.exe
	WINEPREFIX=$(CURDIR)/build/windows-x64/wineprefix-bench \
	  bench/memory/paste-cycles.sh build/windows-x64/app/Tajnovec.exe tests/win/wine-run.sh
	ls -l build/windows-i686/app/Tajnovec.exe build/windows-x64/app/Tajnovec.exe \
	  build/windows-x64/bench/startup/bare_win32_window.exe

package: build
	cd build/linux && cpack

clean:
	rm -rf build
