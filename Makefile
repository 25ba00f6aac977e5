# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: setup run test release asan bench snapshot clean

setup:
	bash scripts/setup

release: setup
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build/release -j $(JOBS)

run: release
	./build/release/quenvik $(ARGS)

asan: setup
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DQUENVIK_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build/asan -j $(JOBS)

test: asan
	cd build/asan && SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

bench: release
	./build/release/quenvik_bench

clean:
	rm -rf build
