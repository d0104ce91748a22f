// grid_info: dimensions, counts and neighbour distances of a Tecplot point
// grid.

#include <cstdio>
#include <string>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/load_adapters.h"
#include "tools/common/program_frame.h"
#include "tools/grid_info/grid_measures.h"

int program_main(int argc, char **argv) {
  print_start_banner();
  if (argc - 1 < 1) {
    std::printf("Format \"%s file_in\"\n", argv[0]);
    return 1;
  }
  const std::string fileIn = argv[1];
  StructedMesh grid;
  initStructedMesh(&grid);
  std::printf("reading dat/tec %s\n", fileIn.c_str());
  if (structedMeshLoadFromDatFile(&grid, fileIn.c_str()) != 0) {
    report_open_error(fileIn.c_str());
    return 1;
  }
  // Counts are widened before multiplying, so 2000 × 2000 × 1000 = 4e9 points prints correctly.
  const long long nx = grid.nx, ny = grid.ny, nz = grid.nz;
  std::puts("Info:");
  std::printf("NI %d\t NJ %d\t NK %d\n", grid.nx, grid.ny, grid.nz);
  std::printf("CountOfPoints %lld\n", nx * ny * nz);
  // A flat grid with nz 1 reports 0 cells.
  std::printf("CountOfCells  %lld\n", (nx - 1) * (ny - 1) * (nz - 1));
  const char *const names[3] = {"I", "J", "K"};
  for (int dir = 0; dir < 3; ++dir) {
    double min = 0, max = 0;
    // A direction without neighbour pairs leaves min and max at 0, and those zeros are printed;
    // the return value is not checked.
    grid_direction_lengths(&grid, dir, &min, &max);
    std::printf("Direction %s: minlen=%e\tmaxlen=%e\n", names[dir], min, max);
  }
  std::puts("Finish");
  freeStructedMesh(&grid);
  return 0;
}
