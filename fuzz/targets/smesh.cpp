// SMESH reader.
#include "fuzz/support/fuzz_input.h"
#include "rw_mesh/smesh_format.h"

// Runs the SMESH reader on each input saved with a .smesh suffix, filling zeroed counts and empty
// point and facet vectors; returns 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *path = fuzz_input_file(data, size, ".smesh");
  int np = 0, nfacets = 0;
  std::vector<double> points;
  std::vector<int> facetNodes, facetOffsets;
  read_format_smesh(&np, &points, &nfacets, &facetNodes, &facetOffsets, path);
  return 0;
}
