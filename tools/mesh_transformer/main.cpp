// mesh_transformer: maps every point of a mesh through a 4 x 4 affine matrix
// given on the command line and optionally inverts the cells.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "src/mesh/cell_orientation.h"
#include "src/mesh/mesh_records.h"
#include "src/mesh/mesh_transform.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"

// Purely positional: argv[1] and argv[2] are the names, argv[3..18] hold the 16 matrix entries row
// by row, and an optional argv[19] equal to "1" inverts the cells.
int program_main(int argc, char **argv) {
  print_start_banner();
  // At least 18 words are required: two names plus 16 entries.
  if (argc - 1 < 18) {
    std::printf("Format \"%s file_in file_out t11 t12 t13 t14 t21 t22 t23 t24 t31 t32 t33 t34 t41 t42 t43 t44\"\n",
                argv[0]);
    return 1;
  }
  const std::string fileIn = argv[1], fileOut = argv[2];
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, fileIn.c_str()) != 0) return 1;
  std::printf("Count of boundaries %d\n", mesh.nbcs);
  double matrix[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) matrix[i][j] = std::strtod(argv[3 + 4 * i + j], nullptr);
  double *rows[4] = {matrix[0], matrix[1], matrix[2], matrix[3]};
  unstructedMeshTransformPoints(&mesh, rows);
  std::puts("writing");
  // argv[19] exists only when at least 19 words were given; any value other than "1" leaves the
  // cells unchanged.
  if (argc - 1 >= 19 && std::strcmp(argv[19], "1") == 0) {
    std::puts("invert");
    unstructedMeshInvertCells(&mesh);
  }
  if (unstructedMeshWriteFile(&mesh, fileOut.c_str()) != 0) {
    report_write_error(fileOut.c_str());
    return 1;
  }
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
