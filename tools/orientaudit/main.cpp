// orientaudit: checks the point normals of a polygon surface, recomputes the
// badly covered ones with the best-normal method and reports the worst point
// and the faces of high curvature; the exit status tells whether bad normals
// remain.

#include <cstdio>
#include <string>
#include <vector>

#include "src/mesh/mesh_records.h"
#include "src/primary_geometry/plc_qualities.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "src/vorlix/surface_conversions.h"
#include "tools/common/file_config.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/common/quality_config.h"
#include "tools/orientaudit/normals_report.h"

void print_help(const char *program) {
  print_help_text("Compute quality for polyhedral complex normals\n",
                  quality_help_body("Input file support formats:", false).c_str(), program);
}

int parse_args(int argc, char **argv, FileConfig *config) {
  return parse_file_config(argc, argv, config, ArgStyle{1, print_help, argv[0]}, false);
}

namespace {

// 1 for every point whose normal sees a corner triangle at a cosine below the
// threshold; the number of such points.
int markBadNormals(const PolyhedralComplex *surface, const PlcQualities *q, std::vector<int> *mask) {
  mask->assign(static_cast<size_t>(surface->npoints), 0);
  int count = 0;
  for (int p = 0; p < surface->npoints; ++p)
    if (q->cos_dev_normals[p] < orientaudit::kMinNormalCos) {
      (*mask)[p] = 1;
      ++count;
    }
  return count;
}

}  // namespace

int program_main(int argc, char **argv) {
  FileConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  std::puts("Start orientaudit");
  print_wide_config(&config);

  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, config.file_in->c_str()) != 0) return 1;
  PolyhedralComplex surface;
  polyhedral_complex_empty(&surface);
  if (unstructedMeshConvertToPolyhedralComplex(&mesh, &surface) != 0) {
    std::puts("Error mesh isn't triangle mesh");
    return 1;
  }
  // A surface too large to build has said why.
  if (polyhedral_complex_reconstruct(&surface) != PLC_SUCCESS && surface.nfaces > 0) return 1;
  polyhedral_complex_compute_point_normals(&surface);
  PlcQualities qualities;
  init_plc_qualities(&qualities);
  polyhedral_complex_compute_curvature_and_normals_quality(&surface, &qualities);

  std::vector<int> mask;
  const int marked = markBadNormals(&surface, &qualities, &mask);
  if (marked > 0) {
    std::printf("%d incorrect normals found. They will be recomputed\n", marked);
    polyhedral_complex_compute_best_point_normals(&surface, mask.data());
    free_plc_qualities(&qualities);
    polyhedral_complex_compute_curvature_and_normals_quality(&surface, &qualities);
  }
  const int status = markBadNormals(&surface, &qualities, &mask) > 0 ? 1 : 0;
  orientaudit::plc_normals_and_curvature_info(&surface, &qualities);

  if (config.file_out) {
    const char *out = config.file_out->c_str();
    if (write_step(out, [&] { return polyhedral_complex_write_vtk(&surface, &qualities, out); }) != 0) return 1;
  }
  free_plc_qualities(&qualities);
  polyhedral_complex_clean(&surface);
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return status;
}
