// OBJ reader.
#include "fuzz/support/fuzz_input.h"
#include "rw_mesh/obj_format.h"

// Runs the OBJ reader on each input saved with a .obj suffix, into zeroed counts and empty
// vectors, and returns 0 whatever happens.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *path = fuzz_input_file(data, size, ".obj");
  int np = 0, nfaces = 0;
  std::vector<double> points;
  std::vector<int> faceNodes, faceOffsets, faceGroups;
  read_format_obj(&np, &points, &nfaces, &faceNodes, &faceOffsets, &faceGroups, path);
  return 0;
}
