// OFF reader, with every optional array asked for.
#include "fuzz/support/fuzz_input.h"
#include "rw_mesh/off_format.h"

// Runs the OFF reader on each input saved with a .off suffix, starting every count and flag at 0
// and every vector empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *path = fuzz_input_file(data, size, ".off");
  int np = 0, ndim = 0, hasFourth = 0, hasNormals = 0, hasPointMaterials = 0, hasPointColors = 0, hasTexture = 0;
  int nfaces = 0, hasFaceMaterials = 0, hasFaceColors = 0;
  std::vector<double> points, fourth, normals, pointColors, texture, faceColors;
  std::vector<int> pointMaterials, faceNodes, faceOffsets, faceMaterials;
  // Every has-flag is passed with its vector, so the reader may fill each optional array: fourth
  // coordinate, normals, point and face materials and colours, and texture.
  read_format_off(&np, &points, &ndim, &hasFourth, &fourth, &hasNormals, &normals, &hasPointMaterials,
                  &pointMaterials, &hasPointColors, &pointColors, &hasTexture, &texture, &nfaces, &faceNodes,
                  &faceOffsets, &hasFaceMaterials, &faceMaterials, &hasFaceColors, &faceColors, path);
  return 0;
}
