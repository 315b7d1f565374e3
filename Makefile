# The two set-up commands: `make run` plays, `make test` runs every test.
JOBS ?= $(shell nproc)
BUILD := build/release

.PHONY: run test deps configure build clean

# Playing needs the program only; the tests and benchmarks are built by `make test`.
run: deps configure
	cmake --build --preset release -j $(JOBS) --target bladewood
	./$(BUILD)/app/bladewood $(ARGS)

test: build
	ctest --preset release -j $(JOBS)

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake --preset release

build: configure
	cmake --build --preset release -j $(JOBS)

clean:
	rm -rf build
