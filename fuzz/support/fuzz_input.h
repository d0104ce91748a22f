#pragma once
// Fuzz inputs reach the readers as files: each is written to one file of a
// temporary directory owned by the process (removed at exit).
#include <cstddef>
#include <cstdint>

// Writes the bytes to "<dir>/input<suffix>" and returns that path (valid
// until the next call). Also sends standard output to /dev/null on first use
// so that reader messages do not flood the fuzzer's log.
const char *fuzz_input_file(const uint8_t *data, size_t size, const char *suffix);

// The process's temporary directory.
const char *fuzz_temp_dir();
