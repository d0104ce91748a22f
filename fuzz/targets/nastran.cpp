// NASTRAN reader.
#include "fuzz/support/fuzz_input.h"
#include "rw_mesh/nastran_format.h"

// Feeds each fuzz input, saved under a .nas suffix, to the NASTRAN reader with zeroed counts and
// empty output vectors; the run always returns 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *path = fuzz_input_file(data, size, ".nas");
  int np = 0, ncells = 0;
  std::vector<double> points;
  std::vector<int> connectivity, offsets, types, properties;
  read_format_nas(&np, &points, &ncells, &connectivity, &offsets, &types, &properties, path);
  return 0;
}
