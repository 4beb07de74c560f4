# The two commands of the README: make run, make test.
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-asan test-sanitize bench soak crash fuzz balance format clean

# The engine's own suites, which CI also runs under AddressSanitizer and UBSan.
SANITIZED = test_core test_math test_prefs test_input test_physics test_nav test_anim test_audio \
  test_ui test_vornkit test_game test_storecore test_player
empty :=
space := $(empty) $(empty)

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	./build/vornmart

test: build
	@ctest --preset default -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

test-sanitize: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target $(SANITIZED)
	@ctest --preset asan -j $(JOBS) -L '^($(subst $(space),|,$(SANITIZED)))$$'

bench: build
	@for b in build/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

# An hour of game time played by the bot, with every rule checked (not in make test).
soak: build
	@./build/vornmart --bot --headless --seconds 3600 --data-dir $$(mktemp -d)

# The bot's hour at six markups, four at a time, as the README's balance table (not in make test).
balance: build
	@tools/balance.sh build/vornmart

# The crash test with 200 kills instead of the 20 of make test.
crash: build
	@VM_CRASH_TRIALS=200 ctest --preset default -R CrashTest

# Each fuzz harness of fuzz/ for FUZZ_SECONDS, built with clang and libFuzzer
# (installed here when missing, so make test never pays for them). What a run
# learns stays in build-fuzz/corpus; a crash leaves its input there too.
FUZZ_SECONDS ?= 60
fuzz:
	@bash tools/install-deps.sh clang libclang-rt-dev
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzzers
	@set -e; for f in build-fuzz/fuzz/fuzz_*; do \
	  n=$${f##*/fuzz_}; mkdir -p build-fuzz/corpus/$$n; echo "fuzz $$n for $(FUZZ_SECONDS) s"; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/corpus/$$n- build-fuzz/corpus/$$n fuzz/corpus/$$n 2>build-fuzz/$$n.log \
	    || { tail -40 build-fuzz/$$n.log; exit 1; }; \
	  grep -E '^stat::number_of_executed_units' build-fuzz/$$n.log; \
	done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-asan build-fuzz
