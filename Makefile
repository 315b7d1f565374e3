# The two set-up commands: `make run` plays, `make test` runs every test.
# The browser build: `make web` builds and serves the page on 127.0.0.1 (the URL printed; PORT=...
# for another port), `make web-build` only builds.
JOBS ?= $(shell nproc)
BUILD := build/release

.PHONY: run test deps configure build clean web web-build web-deps

# Playing needs the program only; the tests and benchmarks are built by `make test`.
run: deps configure
	cmake --build --preset release -j $(JOBS) --target bladewood
	./$(BUILD)/app/bladewood $(ARGS)

# Every suite: the native ones, then the browser build's (the suites under node, the headless
# program against the native one, the page in headless Chromium).
test: build web-build
	ctest --preset release -j $(JOBS)
	ctest --preset web -j $(JOBS)

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake --preset release

build: configure
	cmake --build --preset release -j $(JOBS)

# emscripten, Chromium, the browser tests' npm packages, and the libraries built once into a cache.
web-deps:
	bash scripts/install-deps.sh --web

web-build: web-deps
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

web: web-build
	node scripts/serve-web.mjs build/web $(or $(PORT),8080)

clean:
	rm -rf build
