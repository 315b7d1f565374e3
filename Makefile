# The two set-up commands: `make run` plays, `make test` runs every test.
JOBS ?= $(shell nproc)
BUILD := build/release

.PHONY: run test deps build clean

run: build
	./$(BUILD)/app/bladewood $(ARGS)

test: build
	ctest --preset release -j $(JOBS)

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

clean:
	rm -rf build
