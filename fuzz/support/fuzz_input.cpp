/*
 * Makes one temporary directory per process on first use, removes it at exit, and silences
 * standard output at that point unless VORLIX_FUZZ_VERBOSE is set. Each input overwrites the same
 * file name there, and the returned path lives in a static string.
 */
#include "fuzz/support/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// A plain array: the exit handler that removes the directory runs after
// the destructors of function-local statics.
char gDir[4096];

void removeDir() {
  std::error_code ec;
  std::filesystem::remove_all(gDir, ec);
}

const char *tempDir() {
  // Once created, the directory is reused by every later call.
  if (gDir[0] != '\0') return gDir;
  const std::string pattern = (std::filesystem::temp_directory_path() / "vorlix_fuzz_XXXXXX").string();
  // Aborts if the pattern and its terminator do not fit in gDir.
  if (pattern.size() >= sizeof gDir) std::abort();
  std::memcpy(gDir, pattern.c_str(), pattern.size() + 1);
  if (mkdtemp(gDir) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  std::atexit(removeDir);
  if (std::getenv("VORLIX_FUZZ_VERBOSE") == nullptr && std::freopen("/dev/null", "w", stdout) == nullptr)
    std::abort();
  return gDir;
}

}  // namespace

const char *fuzz_temp_dir() { return tempDir(); }

const char *fuzz_input_file(const uint8_t *data, size_t size, const char *suffix) {
  static std::string path;
  path = std::string(tempDir()) + "/input" + suffix;
  std::FILE *f = std::fopen(path.c_str(), "wb");
  // For empty input the write is skipped, leaving an empty file.
  if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  return path.c_str();
}
