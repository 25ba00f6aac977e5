# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: setup run test release asan bench snapshot clean

setup:
	bash scripts/setup

release: setup
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build/release -j $(JOBS)

# Only the game and its assets: no test suite, no benchmarks.
run: setup
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build/release -j $(JOBS) --target quenvik
	./build/release/quenvik $(ARGS)

asan: setup
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DQUENVIK_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build/asan -j $(JOBS)

test: asan
	cd build/asan && SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

# The peers the benchmarks race: LÖVE, installed only here.
bench: setup
	bash scripts/setup bench
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build/release -j $(JOBS) --target quenvik quenvik_bench
	SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ./build/release/quenvik_bench $(BENCH_ARGS)
	SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" ./build/release/quenvik_bench --benchmark_filter=PeerScene

clean:
	rm -rf build
