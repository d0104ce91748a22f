// MESH reader.
#include "fuzz/support/fuzz_input.h"
#include "rw_mesh/mesh_format.h"

// Parses the fuzz bytes as a MESH file and ignores the result and outputs; only the reader's run
// on the bytes is exercised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *path = fuzz_input_file(data, size, ".mesh");
  int np = 0, ntri = 0, nquad = 0, ntet = 0, nhex = 0;
  std::vector<double> points;
  std::vector<int> pointRefs, tri, triRefs, quads, quadRefs, tets, tetRefs, hexes, hexRefs;
  read_format_mesh(&np, &points, &pointRefs, &ntri, &tri, &triRefs, &nquad, &quads, &quadRefs, &ntet, &tets,
                   &tetRefs, &nhex, &hexes, &hexRefs, path);
  return 0;
}
