// A surface file loaded through the dispatch and turned into the polygon
// surface record, whose build derives its edges and face neighbours. The
// first byte picks the input format (by the file name's suffix), the rest is
// the file.
#include "fuzz/support/fuzz_input.h"
#include "src/mesh/mesh_records.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "src/vorlix/mesh_dispatch.h"
#include "src/vorlix/surface_conversions.h"

namespace {

const char *const kInputs[] = {".obj", ".off", ".stl", ".smesh", ".vtk", ".nas", ".mesh", ".vol"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const char *suffix = kInputs[data[0] % (sizeof(kInputs) / sizeof(kInputs[0]))];
  const char *path = fuzz_input_file(data + 1, size - 1, suffix);
  UnstructedMesh mesh;
  if (unstructedMeshAppendUnstructedMeshFromFile(&mesh, path) != 0) return 0;
  PolyhedralComplex surface;
  polyhedral_complex_empty(&surface);
  if (unstructedMeshConvertToPolyhedralComplex(&mesh, &surface) == 0 &&
      polyhedral_complex_reconstruct(&surface) == PLC_SUCCESS)
    polyhedral_complex_compute_point_normals(&surface);
  polyhedral_complex_clean(&surface);
  return 0;
}
