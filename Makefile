# Thin wrapper over the CMake presets: `make run` and `make test` are the two
# commands that set everything up on a fresh Debian 12 machine.
.PHONY: run test build deps bench package clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset linux
	cmake --build --preset linux

run: build
	@scripts/run.sh build/linux/app/tajnovec

test: build
	ctest --preset linux
	cmake --preset linux-sanitize
	cmake --build --preset linux-sanitize
	ctest --preset linux-sanitize

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	build/bench/bench/convert_text_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bench/startup/run-startup-bench.sh build/bench/bench/startup/measure_startup \
	  build/bench/app/tajnovec Tajnovec build/bench/bench/startup/bare_qt_window Floor

package: build
	cd build/linux && cpack

clean:
	rm -rf build
