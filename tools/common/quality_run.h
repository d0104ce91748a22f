#pragma once
// The run of the quality programs: a mesh of the kind they grade, its
// qualities computed and printed, and written per cell when a file is named.
// The quality record's own namespace supplies initQualities,
// computeQualities, printQualities, saveVtkWithData and freeQualities.

#include <cstdio>

#include "src/mesh/mesh_records.h"
#include "tools/common/file_config.h"
#include "tools/common/mesh_steps.h"

template <class Qualities>
int run_quality_program(const char *start_line, const FileConfig &config, int (*accepts)(const UnstructedMesh *),
                        const char *refusal) {
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (start_mesh_program(start_line, config, &mesh) != 0) return 1;
  if (!accepts(&mesh)) {
    std::puts(refusal);
    return 1;
  }
  Qualities qualities;
  initQualities(&qualities);
  computeQualities(&mesh, &qualities);
  printQualities(&mesh, &qualities);
  if (config.file_out) {
    const char *out = config.file_out->c_str();
    if (write_step(out, [&] { return saveVtkWithData(&mesh, &qualities, out); }) != 0) return 1;
  }
  freeQualities(&qualities);
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
