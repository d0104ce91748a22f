// facetaudit: the topology of a polygon surface (Euler characteristic,
// boundary and non-manifold edges and faces, edge lengths, faces with a
// repeated point), optionally written with its quality fields as VTK.

#include <cstdio>

#include "src/mesh/mesh_records.h"
#include "src/primary_geometry/plc_qualities.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "src/vorlix/surface_conversions.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/common/quality_config.h"
#include "tools/facetaudit/topology_report.h"

void print_help(const char *program) {
  print_help_text("Compute quality for polyhedral complex\n",
                  quality_help_body("Input file support formats (only tetramesh):", true).c_str(), program);
}

// "-e" is taken and has no effect here.
int parse_args(int argc, char **argv, QualityConfig *config) {
  return parse_quality_config(argc, argv, config, ArgStyle{1, print_help, argv[0]});
}

int program_main(int argc, char **argv) {
  QualityConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (start_mesh_program("Start facetaudit", config, &mesh) != 0) return 1;
  PolyhedralComplex surface;
  polyhedral_complex_empty(&surface);
  if (unstructedMeshConvertToPolyhedralComplex(&mesh, &surface) != 0) {
    std::puts("Error convert to polyhedral complex");
    return 1;
  }
  // A surface too large to build has said why.
  if (polyhedral_complex_reconstruct(&surface) != PLC_SUCCESS && surface.nfaces > 0) return 1;
  PlcQualities qualities;
  init_plc_qualities(&qualities);
  polyhedral_complex_compute_special_edges_and_faces(&surface, &qualities);
  polyhedral_complex_compute_geometric_measures(&surface, &qualities);
  facetaudit::print_plc_info(&surface, &qualities);

  if (config.file_out) {
    const char *out = config.file_out->c_str();
    if (write_step(out, [&] { return polyhedral_complex_write_vtk(&surface, &qualities, out); }) != 0) return 1;
  }
  free_plc_qualities(&qualities);
  polyhedral_complex_clean(&surface);
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
