// facetgrade: quality measures of a triangle surface (triangles, edges and
// point normals), printed as statistics with histograms and optionally
// written into VTK files.

#include <cstdio>
#include <string>

#include "src/mesh/mesh_predicates.h"
#include "src/mesh/mesh_records.h"
#include "src/mesh/polyhedron.h"
#include "src/mesh/polyhedron_normals.h"
#include "src/vorlix/surface_conversions.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/orientation_conflict.h"
#include "tools/common/program_frame.h"
#include "tools/common/quality_config.h"
#include "tools/facetgrade/triangle_qualities.h"
#include "tools/facetgrade/triangle_report.h"
#include "tools/facetgrade/triangle_vtk.h"

void print_help(const char *program) {
  print_help_text("Compute quality for tetramesh\n",
                  quality_help_body("Input file support formats (only tetramesh):", true).c_str(), program);
}

int parse_args(int argc, char **argv, QualityConfig *config) {
  return parse_quality_config(argc, argv, config, ArgStyle{1, print_help, argv[0]});
}

void print_config(const QualityConfig *config) {
  print_config(static_cast<const FileConfig *>(config));
  std::printf("\tedges : %s\n", config->edges ? "ON" : "OFF");
}

namespace {

// What a surface without edges leaves out; edgesOut is the edges file that
// was asked for, or null.
void print_missing_edge_results(const char *edgesOut) {
  if (edgesOut != nullptr)
    std::printf("No edges: Edges Length, Edges Angle and %s are missing\n", edgesOut);
  else
    std::puts("No edges: Edges Length and Edges Angle are missing");
}

}  // namespace

int program_main(int argc, char **argv) {
  QualityConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  std::puts("Start facetgrade");
  print_config(&config);

  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, config.file_in->c_str()) != 0) return 1;
  if (!unstructedMeshIsTriangle(&mesh)) {
    std::puts("mesh is not triangle");
    return 1;
  }
  Polyhedron surface;
  polyhedron_empty(&surface);
  if (unstructedMeshConvertToPolyhedron(&mesh, &surface) != 0) {
    std::puts("Error mesh isn't triangle mesh");
    return 1;
  }
  // A conflicting orientation leaves the surface without edges; the report
  // goes on with what does not need them.
  const bool edgeless = reconstruct_naming_conflict(&surface) == POLYHEDRON_TOPOLOGY_CONFLICT;
  const bool edgesFile = config.edges && config.file_out;
  const std::string edgesOut = edgesFile ? *config.file_out + "_edges.vtk" : std::string();
  if (edgeless) print_missing_edge_results(edgesFile ? edgesOut.c_str() : nullptr);
  polyhedron_compute_point_normals(&surface);

  facetgrade::TriangleQualities qualities;
  facetgrade::initQualities(&qualities);
  facetgrade::computeQualities(&surface, &qualities);
  facetgrade::printQualities(&surface, &qualities);
  if (config.file_out) {
    const std::string &out = *config.file_out;
    if (write_step(out.c_str(), [&] { return facetgrade::saveVtkWithData(&surface, &qualities, out.c_str()); }) != 0)
      return 1;
    // The edges file follows without a line of its own.
    if (edgesFile && !edgeless) {
      if (facetgrade::saveEdgesVtkWithData(&surface, &qualities, edgesOut.c_str()) != 0) {
        report_write_error(edgesOut.c_str());
        return 1;
      }
    }
  }
  facetgrade::freeQualities(&qualities);
  polyhedron_clean(&surface);
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
