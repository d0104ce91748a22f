// diagsplit: splits the quadrilaterals of a surface mesh into triangles
// along their shorter diagonals.

#include <cstdio>

#include "src/mesh/mesh_predicates.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/file_config.h"
#include "tools/common/in_out_help.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/diagsplit/quad_split.h"

void print_help(const char *program) {
  print_help_text("Read quadmesh and tranform into trimesh\n",
                  in_out_help_body("Input file support formats (quadmesh or tri&quad mesh):").c_str(), program);
}

int parse_args(int argc, char **argv, FileConfig *config) {
  return parse_file_config(argc, argv, config, ArgStyle{1, print_help, argv[0]}, false);
}

int program_main(int argc, char **argv) {
  FileConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (start_mesh_program("Start diagsplit", config, &mesh) != 0) return 1;
  // Only triangles and quadrilaterals are accepted, because split_quads copies every cell that is
  // not a quad as a triangle from its first three nodes.
  if (!unstructedMeshIsTriangleAndQuad(&mesh)) {
    std::puts("mesh is not triangle or quad");
    return 1;
  }
  // `split` must start initialised and empty: split_quads numbers new cells from its ncells and
  // resets its offsets to a single 0.
  UnstructedMesh split;
  initUnstructedMesh(&split);
  diagsplit::split_quads(&mesh, &split);
  // The split mesh is written only when an output path was given.
  if (config.file_out && write_mesh_plain_step(&split, config.file_out->c_str()) != 0) return 1;
  freeUnstructedMesh(&split);
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
