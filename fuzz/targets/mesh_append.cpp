// A mesh loaded through the dispatch and appended to a copy of itself, with
// point and cell marks shifted as the first byte's low bits ask. Two
// consistent meshes must append to a consistent one. The first byte's other
// bits pick the input format (by the file name's suffix), the rest is the file.
#include <string>

#include "fuzz/support/fuzz_input.h"
#include "src/mesh/mesh_append.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_check.h"
#include "src/vorlix/mesh_dispatch.h"

namespace {

const char *const kInputs[] = {".vtk", ".mesh", ".neu", ".vol", ".neung", ".obj", ".off", ".smesh", ".nas", ".stl"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const int flags = data[0] & 3;
  const char *suffix = kInputs[(data[0] >> 2) % (sizeof(kInputs) / sizeof(kInputs[0]))];
  const char *path = fuzz_input_file(data + 1, size - 1, suffix);
  UnstructedMesh mesh;
  if (unstructedMeshAppendUnstructedMeshFromFile(&mesh, path) != 0) return 0;
  UnstructedMesh copy = mesh;
  unstructedMeshAppendUnstructedMesh(&mesh, &copy, flags);
  std::string why;
  if (unstructedMeshCheck(&mesh, &why) != 0) __builtin_trap();
  compressUnstructedMesh(&mesh);
  if (unstructedMeshCheck(&mesh, &why) != 0) __builtin_trap();
  return 0;
}
