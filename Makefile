# The newcomer's two commands are `make run` and `make test`; the rest serve development.
BUILD     := build
DIST      := $(BUILD)/dist
JOBS      ?= $(shell nproc)
# Without a display the program and the tests draw off-screen; only the tests of the window system itself
# (label window_system: modes, full screen, gamma, input events) run inside a virtual X server.
XVFB      := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24")
BATCH_ENV := $(if $(DISPLAY),,TALVORA_BATCH=1)

.PHONY: deps build program run demo test bench fuzz listen clean check-results contact-sheet refs validate asan compare install deb

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# Only what `make run` and `make demo` start: the program and its data, not the tools and test programs
# (about half of the build). `make test` builds the rest.
program: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target talvora talvora_content

# The full benchmark, every scene, in a 640 x 480 window.
run: program
	cd $(DIST) && TALVORA_PROGRESS=1 $(BATCH_ENV) ./talvora -b -r 640x480@32 -f 0 -g 128 -s 1,2,3,4,5,6,7,8,9,10,11,12 -d 0 -n $(shell hostname)

# The demo, every scene timed by its music, in a 640 x 480 window.
demo: program
	cd $(DIST) && $(BATCH_ENV) ./talvora -d -r 640x480@32 -f 0 -g 128 -m 1 -f 1 -l 0

# Both halves run even when the first fails, so one run shows every failure.
test: build
	cd $(BUILD) && { ctest --output-on-failure -j $(JOBS) --timeout 900 -LE window_system; drawn=$$?; \
	  $(XVFB) ctest --output-on-failure -j $(JOBS) --timeout 900 -L window_system; windowed=$$?; \
	  exit $$((drawn | windowed)); }

# The validation references anew, after an intended change to a scene or its content (SCENES=1,5 for some).
refs: build
	LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe $(DIST)/talvora-validate --write-refs $(CURDIR)/tools/validate/refs $(if $(SCENES),--scenes $(SCENES))
	@cmake --build --preset default -j $(JOBS)
# Every validation moment on the references' driver (one and two threads) and on Mesa's reference rasteriser,
# which is slow: about half an hour on two cores.
validate: build
	for threads in 1 2; do LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=$$threads \
	  $(DIST)/talvora-validate --renderer llvmpipe $(if $(SCENES),--scenes $(SCENES)) || exit 1; done
	LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=softpipe \
	  $(DIST)/talvora-validate --renderer softpipe $(if $(SCENES),--scenes $(SCENES))
# The whole suite built with the address and undefined-behaviour sanitizers (leaks checked) in build-asan/.
# Its content is a copy of the default build's: the forge would take far longer under the sanitizers.
asan: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target talvora_content
	@cmake --preset asan -DTALVORA_PREBUILT_CONTENT=$(CURDIR)/$(BUILD)/content >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) --timeout 900 -LE window_system
	$(XVFB) ctest --preset asan -j $(JOBS) --timeout 900 -L window_system

# Every bench of tools/bench/, shortened to take minutes (docs/developing.md); BENCH_FULL=1 for full length.
bench: build
	bash tools/bench/run-all.sh $(BUILD)

# The benchmark RUNS times per side (default 3), alternating install folders A and B (B=... another build's
# dist; default the same build) or settings (A_ENV=..., B_ENV=...), then talvora-compare of the two sides.
# SCENES=1,12 for fewer scenes; compare.json and compare.svg go to $(BUILD)/compare/.
compare: build
	A=$(or $(A),$(DIST)) B=$(or $(B),$(or $(A),$(DIST))) OUT=$(BUILD)/compare COMPARE=$(CURDIR)/$(DIST)/talvora-compare \
	  bash tools/compare/repeat-runs.sh

# The results page in headless Chromium and the sheet in LibreOffice (installs both on first use: they are large).
check-results: build
	bash tools/check-results.sh $(BUILD)

# One PNG with every picture the forge makes, named and sized, for reviewing the art.
contact-sheet: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target talvora_content forge-contact-sheet
	$(BUILD)/tests/forge/forge-contact-sheet $(BUILD)/content/Data $(BUILD)/contact-sheet.png

# The sound content for review: 30 s of each song, the effects and the loading tune as WAV, a
# spectrogram per song and one of each handed-over song's ending, in $(BUILD)/listen/.
listen: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target talvora-forge render-xm song-ends
	bash tools/forge/sound/listen.sh $(BUILD)

# Every fuzz target for FUZZ_SECONDS (default 30 minutes) each.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	bash tools/fuzz.sh

# The programs into $(PREFIX)/bin and their data into $(PREFIX)/share/talvora; DESTDIR=dir stages it there.
PREFIX    ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The Debian package, build/package/talvora_<version>_<arch>.deb, checked by lintian (installed on first use).
deb: build
	bash tools/install/make-deb.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
