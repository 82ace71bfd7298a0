# make deps | build | run | sample | test | test-asan | fuzz | bench | ui-check | install
BUILD       ?= build
BENCH_BUILD ?= build-bench
ASAN_BUILD  ?= build-asan
FUZZ_BUILD  ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS        ?= $(shell nproc)

# Debian packages the build, the tests and the benchmarks need.
PACKAGES = cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
           qt6-base-dev qt6-base-dev-tools libgl-dev \
           fonts-ipafont-mincho fonts-ipafont-gothic xvfb xauth clang libclang-rt-14-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
SAMPLE ?= data/sample
PREFIX ?= /usr/local

.PHONY: deps build run sample test test-asan fuzz bench ui-check install clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# About 200 generated relevés and the settings file that opens them (made once).
sample: build
	@[ -f $(SAMPLE)/sample.kpx ] && [ -f $(SAMPLE)/sample.ini ] || $(BUILD)/bin/kep-sample $(SAMPLE) 200

run: build sample
	$(BUILD)/bin/kep $(SAMPLE)/sample.ini

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer: any report
# fails its test. tests/lsan.supp is for leaks of outside libraries only (none so far).
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
                UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
                QT_QPA_PLATFORM=offscreen

# Warnings are the plain build's job; GCC's flow analysis under the sanitizers reports
# uninitialised values that are not (std::optional<QString> copies), so they do not stop here.
$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEP_SANITIZE=ON -DKEP_WERROR=OFF

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS, seeded from the golden files; findings land in
# $(FUZZ_BUILD)/findings/<target>/ and belong under tests/data/fuzz/<target>/ once fixed.
FUZZ_TARGETS = fuzz_database fuzz_tagged fuzz_untagged fuzz_settings fuzz_name_list \
               fuzz_position fuzz_pasted_names

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DKEP_BUILD_FUZZ=ON -DKEP_BUILD_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	$(SANITIZER_ENV) bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEP_BUILD_BENCH=ON -DKEP_BUILD_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	$(BENCH_BUILD)/bin/kep-bench

# The window driven by keyboard, mouse and clipboard on a virtual screen; pictures in
# $(BUILD)/ui-check/ for a person to look at. Its tools are not needed otherwise.
UI_CHECK_PACKAGES = xdotool xclip imagemagick

ui-check: build sample
	@missing=""; \
	for p in $(UI_CHECK_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
	bash tools/ui_check.sh $(BUILD)/bin/kep $(SAMPLE)/sample.ini $(BUILD)/ui-check

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	-update-mime-database $(PREFIX)/share/mime 2>/dev/null
	-update-desktop-database $(PREFIX)/share/applications 2>/dev/null

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
