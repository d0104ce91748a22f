// Legacy VTK reader, once keeping and once skipping unknown sections.
#include "fuzz/support/fuzz_input.h"
#include "rw_mesh/vtk_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *path = fuzz_input_file(data, size, ".vtk");
  for (int flags : {0, VTK_READ_SKIP_UNKNOWN}) {
    rw_mesh_vtk_struct vtk;
    rw_mesh_vtk_struct_init(&vtk);
    read_format_vtk_struct(&vtk, path, flags);
    rw_mesh_vtk_struct_free(&vtk);
  }
  return 0;
}
