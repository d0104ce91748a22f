// grid_to_vtk: writes a Tecplot point grid as a legacy VTK structured grid.

#include <cstdio>
#include <string>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/load_adapters.h"
#include "tools/common/program_frame.h"

int program_main(int argc, char **argv) {
  print_start_banner();
  // Both file names are required; further arguments are ignored.
  if (argc - 1 < 2) {
    std::printf("Format \"%s file_in file_out\"\n", argv[0]);
    return 1;
  }
  const std::string fileIn = argv[1], fileOut = argv[2];
  StructedMesh grid;
  initStructedMesh(&grid);
  std::printf("reading dat/tec %s\n", fileIn.c_str());
  if (structedMeshLoadFromDatFile(&grid, fileIn.c_str()) != 0) {
    report_open_error(fileIn.c_str());
    return 1;
  }
  std::printf("write vtk structured grid %s\n", fileOut.c_str());
  // The grid is written directly as a VTK structured grid, with no conversion to cells.
  if (structedMeshWriteToVtksgFile(&grid, fileOut.c_str()) != 0) {
    report_write_error(fileOut.c_str());
    return 1;
  }
  std::puts("Finish");
  freeStructedMesh(&grid);
  return 0;
}
