// Netgen neutral reader.
#include "fuzz/support/fuzz_input.h"
#include "rw_mesh/netgen_neutral.h"

// Hands each input, saved under a .neung suffix, to the Netgen neutral reader with zeroed counts
// and empty vectors; whatever the read yields is dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *path = fuzz_input_file(data, size, ".neung");
  int np = 0, ntets = 0, nfaces = 0;
  std::vector<double> points;
  std::vector<int> tets, tetMaterials, faces, faceConditions;
  read_format_neutral_netgen(&np, &points, &ntets, &tets, &tetMaterials, &nfaces, &faces, &faceConditions, path);
  return 0;
}
