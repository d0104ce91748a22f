# Build and test entry points. `make test` installs what the build needs when
# it is missing, configures, builds everything and runs every test.

BUILD_DIR ?= build
SAN_BUILD_DIR ?= build-san
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_RUNS ?= 200
JOBS ?= $(shell nproc)
PACKAGES = cmake ninja-build g++ libgtest-dev libcgns-dev cgns-convert
FUZZ_PACKAGES = cmake ninja-build clang libclang-rt-14-dev libcgns-dev

.PHONY: build test test-san deps fuzz-deps fuzz fuzz-smoke demo clean

deps fuzz-deps:
	@missing=""; for p in $(if $(filter fuzz-deps,$@),$(FUZZ_PACKAGES),$(PACKAGES)); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update && $$SUDO apt-get install -y $$missing; \
	fi

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

$(SAN_BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(SAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLIX_SANITIZE=ON -DVORLIX_BENCH=OFF

test-san: deps $(SAN_BUILD_DIR)/build.ninja
	cmake --build $(SAN_BUILD_DIR) -j $(JOBS)
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(SAN_BUILD_DIR) --output-on-failure -j $(JOBS)

# The libFuzzer targets (clang, ASan, UBSan) and a short run of each over its
# seed files, so that the targets keep building and keep running.
$(FUZZ_BUILD_DIR)/build.ninja: | fuzz-deps
	cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLIX_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

fuzz: fuzz-deps $(FUZZ_BUILD_DIR)/build.ninja
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)

fuzz-smoke: fuzz
	@set -e; for bin in $(FUZZ_BUILD_DIR)/fuzz/fuzz_*; do \
	  name=$${bin##*/fuzz_}; dict=fuzz/dict/$$name.dict; \
	  case $$name in stl_*) dict=fuzz/dict/stl.dict;; esac; \
	  work=$$(mktemp -d); \
	  echo "fuzz_$$name: $(FUZZ_RUNS) runs"; \
	  $$bin $$work fuzz/corpus/$$name $$( [ -f $$dict ] && echo -dict=$$dict ) -runs=$(FUZZ_RUNS) -seed=1 \
	    -rss_limit_mb=1024 -malloc_limit_mb=64 -timeout=10 -max_len=8192 >$$work.log 2>&1 \
	    || { cat $$work.log; rm -rf $$work $$work.log; exit 1; }; \
	  rm -rf $$work $$work.log; \
	done

demo: build
	@mkdir -p $(BUILD_DIR)/demo
	$(BUILD_DIR)/bin/mesh_converter examples/sample.vtk $(BUILD_DIR)/demo/sample.mesh
	$(BUILD_DIR)/bin/mesh_converter examples/sample.vtk $(BUILD_DIR)/demo/sample.neu
	@echo "written: $(BUILD_DIR)/demo/sample.mesh $(BUILD_DIR)/demo/sample.neu"

clean:
	rm -rf $(BUILD_DIR) $(SAN_BUILD_DIR) $(FUZZ_BUILD_DIR)
