# The newcomer's two commands are `make run` and `make test`; the rest serve development.
BUILD     := build
DIST      := $(BUILD)/dist
JOBS      ?= $(shell nproc)
# Without a display, anything that opens a window runs inside a virtual X server.
HEADLESS  := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24")
BATCH_ENV := $(if $(DISPLAY),,TALVORA_BATCH=1)

.PHONY: deps build run demo test bench fuzz listen clean check-results contact-sheet refs asan install deb

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# The full benchmark, every scene, in a 640 x 480 window.
run: build
	cd $(DIST) && $(BATCH_ENV) $(HEADLESS) ./talvora -b -r 640x480@32 -f 0 -g 128 -s 1,2,3,4,5,6,7,8,9,10,11,12 -d 0 -n $(shell hostname)

# The demo, every scene timed by its music, in a 640 x 480 window.
demo: build
	cd $(DIST) && $(BATCH_ENV) $(HEADLESS) ./talvora -d -r 640x480@32 -f 0 -g 128 -m 1 -f 1 -l 0

test: build
	cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS) --timeout 900

# The validation references anew, after an intended change to a scene or its content (SCENES=1,5 for some).
refs: build
	$(HEADLESS) $(DIST)/talvora-validate --write-refs $(CURDIR)/tools/validate/refs $(if $(SCENES),--scenes $(SCENES))
	@cmake --build --preset default -j $(JOBS)
# The whole suite built with the address and undefined-behaviour sanitizers (leaks checked) in build-asan/.
# Its content is a copy of the default build's: the forge would take far longer under the sanitizers.
asan: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target talvora_content
	@cmake --preset asan -DTALVORA_PREBUILT_CONTENT=$(CURDIR)/$(BUILD)/content >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	$(HEADLESS) ctest --preset asan -j $(JOBS) --timeout 900

bench: build
	bash tools/bench/run-all.sh $(BUILD)

# The results page in headless Chromium and the sheet in LibreOffice (installs both on first use: they are large).
check-results: build
	bash tools/check-results.sh $(BUILD)

# One PNG with every picture the forge makes, named and sized, for reviewing the art.
contact-sheet: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target talvora_content forge-contact-sheet
	$(BUILD)/tests/forge/forge-contact-sheet $(BUILD)/content/Data $(BUILD)/contact-sheet.png

# The sound content for review: 30 s of each song, the effects and the loading tune as WAV, and a
# spectrogram per song, in $(BUILD)/listen/.
listen: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target talvora-forge render-xm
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
