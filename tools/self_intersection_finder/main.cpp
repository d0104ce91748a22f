// self_intersection_finder: marks the faces of a polygon surface that take
// part in a self-intersection and writes the mark as a cell field of a
// legacy VTK file.

#include <cstdio>
#include <vector>

#include "rw_mesh/vtk_append.h"
#include "src/mesh/mesh_records.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "src/primary_geometry/self_intersections.h"
#include "src/vorlix/mesh_dispatch.h"
#include "src/vorlix/surface_conversions.h"
#include "tools/common/file_config.h"
#include "tools/common/mesh_vtk_output.h"
#include "tools/common/program_frame.h"

// Prints the title, then the call line with the input formats from kSixFormatList and the single
// VTK output format; the program name is passed separately for the %s in the call line.
void print_help(const char *program) {
  const std::string body = std::string("Call %s file_in file_out\n\nInput file support formats:\n") + kSixFormatList +
                           "Output files support formats\n\t*.vtk - VTK format\nParameters\n\t-h\tprint this help\n";
  print_help_text("Find self intersections for polyhedral complex\n", body.c_str(), program);
}

int parse_args(int argc, char **argv, FileConfig *config) {
  return parse_file_config(argc, argv, config, ArgStyle{2, print_help, argv[0]}, true);
}

// Reads the input mesh, converts it to a polyhedral complex, rebuilds that complex, marks the
// self-intersecting faces and writes the mesh with the mark as a cell field. Returns 0, or 1 at
// the first step that fails.
int program_main(int argc, char **argv) {
  FileConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  print_wide_config(&config);
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();

  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  std::printf("reading %s\n", in);
  if (unstructedMeshAppendUnstructedMeshFromFile(&mesh, in) != 0) {
    report_open_error(in);
    return 1;
  }
  // Only a failed rebuild of a surface that has faces ends the program; a surface with no faces
  // goes on to the search with nothing to mark.
  PolyhedralComplex surface;
  polyhedral_complex_empty(&surface);
  if (unstructedMeshConvertToPolyhedralComplex(&mesh, &surface) != 0) {
    std::puts("Error mesh isn't polyhedral complex");
    freeUnstructedMesh(&mesh);
    return 1;
  }
  // A surface too large to build has said why.
  if (polyhedral_complex_reconstruct(&surface) != PLC_SUCCESS && surface.nfaces > 0) return 1;
  std::puts("file in ready");

  std::vector<int> mask;
  // The mask is read below for mesh.ncells entries, so it must hold at least that many values, in
  // the order of the mesh cells.
  polyhedral_complex_self_intersections(&surface, &mask);

  std::printf("writing VTK %s\n", out);
  auto vtk = mesh_vtk_record(&mesh);
  // With no record, the field is skipped and the write step receives the empty pointer; the write
  // status alone then decides the exit code.
  if (vtk) rw_mesh_vtk_add_mask_cells(vtk.get(), mesh.ncells, mask.data(), "intersections");
  const int written = write_mesh_vtk_record(std::move(vtk), out);
  // Both structures are freed before the write status is checked, so the success path and the
  // failure path release them alike.
  polyhedral_complex_clean(&surface);
  freeUnstructedMesh(&mesh);
  if (written != 0) {
    report_write_error(out);
    return 1;
  }
  return 0;
}
