// Tecplot grid reader, with and without the value array.
#include "fuzz/support/fuzz_input.h"
#include "rw_mesh/tecplot_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *path = fuzz_input_file(data, size, ".dat");
  for (bool withValues : {false, true}) {
    StructedMesh grid;
    std::vector<int> values;
    int i = -1, j = -1, k = -1;
    read_format_dat(&grid, &i, &j, &k, path, withValues ? &values : nullptr);
  }
  return 0;
}
