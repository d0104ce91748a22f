// Load dispatch followed by writing the mesh back. The first byte picks the
// input format (by the file name's suffix), the rest is the file.
#include <string>

#include "fuzz/support/fuzz_input.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"

namespace {

const char *const kInputs[] = {".vtk", ".mesh", ".off", ".neu", ".neung", ".vol",
                               ".stl", ".obj",  ".smesh", ".nas", ".dat"};
const char *const kOutputs[] = {".vtk", ".mesh", ".neu", ".stl", ".obj", ".nas", ".vol", ".neung"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const char *suffix = kInputs[data[0] % (sizeof(kInputs) / sizeof(kInputs[0]))];
  const char *path = fuzz_input_file(data + 1, size - 1, suffix);
  UnstructedMesh mesh;
  if (unstructedMeshAppendUnstructedMeshFromFile(&mesh, path) != 0) return 0;
  for (const char *out : kOutputs) {
    const std::string target = std::string(fuzz_temp_dir()) + "/output" + out;
    unstructedMeshWriteFile(&mesh, target.c_str());
  }
  return 0;
}
