// Binary STL reader, on an open file.
#include <cstdio>

#include "fuzz/support/fuzz_input.h"
#include "rw_mesh/stl_format.h"

// The binary STL reader takes an open stream rather than a path, so the saved input is reopened
// here in binary mode.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *path = fuzz_input_file(data, size, ".stl");
  std::FILE *f = std::fopen(path, "rb");
  // A file that cannot be opened ends the run with 0.
  if (f == nullptr) return 0;
  int n = 0;
  std::vector<double> points, normals;
  read_format_stl_binary(f, &n, &points, &normals);
  std::fclose(f);
  return 0;
}
