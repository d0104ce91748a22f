// surface_deviation: how far the face centres and points of a polygon surface
// lie from a boundary triangle surface, relative to the local edge length,
// written as VTK fields of the surface.

#include <cstdio>
#include <vector>

#include "rw_mesh/vtk_append.h"
#include "src/mesh/mesh_records.h"
#include "src/mesh/polyhedron.h"
#include "src/mesh/polyhedron_queries.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "src/primary_geometry/trisurface_compare.h"
#include "src/vorlix/mesh_dispatch.h"
#include "src/vorlix/surface_conversions.h"
#include "tools/common/deviation_args.h"
#include "tools/common/mesh_vtk_output.h"
#include "tools/common/file_config.h"
#include "tools/common/orientation_conflict.h"
#include "tools/common/program_frame.h"
#include "tools/surface_deviation/relative_deviation.h"

void print_config(const DeviationConfig *config) {
  const FileConfig names{config->file_in, config->file_out};
  print_wide_config(&names);
  if (config->file_boundary)
    std::printf("\tfileBoundary  : `%s`\n", config->file_boundary->c_str());
  else
    std::puts("\tfileBoundary  : null");
}

namespace {

// "reading %s\n" and the load; false after the failure line.
bool load_mesh(UnstructedMesh *mesh, const char *path) {
  std::printf("reading %s\n", path);
  if (unstructedMeshAppendUnstructedMeshFromFile(mesh, path) == 0) return true;
  report_open_error(path);
  return false;
}

struct Surfaces {
  UnstructedMesh mesh, boundary_mesh;
  PolyhedralComplex surface;
  Polyhedron boundary;
  Surfaces() {
    initUnstructedMesh(&mesh);
    initUnstructedMesh(&boundary_mesh);
    polyhedral_complex_empty(&surface);
    polyhedron_empty(&boundary);
  }
  ~Surfaces() {
    polyhedron_clean(&boundary);
    polyhedral_complex_clean(&surface);
    freeUnstructedMesh(&boundary_mesh);
    freeUnstructedMesh(&mesh);
  }
};

// Reads and builds both surfaces; false after the failure line.
bool prepare(Surfaces *s, const DeviationConfig &config) {
  if (!load_mesh(&s->mesh, config.file_in->c_str())) return false;
  if (unstructedMeshConvertToPolyhedralComplex(&s->mesh, &s->surface) != 0) {
    std::puts("Error mesh isn't polyhedral complex");
    return false;
  }
  // A surface too large to build has said why.
  if (polyhedral_complex_reconstruct(&s->surface) != PLC_SUCCESS && s->surface.nfaces > 0) return false;
  std::puts("file in ready");
  if (!load_mesh(&s->boundary_mesh, config.file_boundary->c_str())) return false;
  if (unstructedMeshConvertToPolyhedron(&s->boundary_mesh, &s->boundary) != 0) {
    std::puts("Error boundary mesh isn't triangle mesh");
    return false;
  }
  // Without edges the distances stand; the sign next to an edge loses the
  // normal of the triangle across it.
  if (reconstruct_naming_conflict(&s->boundary) == POLYHEDRON_TOPOLOGY_CONFLICT)
    std::puts("No boundary edges: deviations nearest to an edge take their sign from one triangle");
  polyhedron_compute_edge_lengths(&s->boundary);
  std::puts("boundary file ready");
  return true;
}

}  // namespace

int program_main(int argc, char **argv) {
  DeviationConfig config;
  if (deviation::parse_args(argc, argv, &config) != 0) return 1;
  print_config(&config);
  Surfaces s;
  if (!prepare(&s, config)) return 1;

  std::vector<double> centre_heights, point_heights;
  polyhedral_complex_trisurface_compare(&s.surface, &s.boundary, &centre_heights, &point_heights);
  surface_deviation::print_center_deviation(surface_deviation::face_relative_deviation(&s.surface, centre_heights));
  surface_deviation::print_point_deviation(surface_deviation::point_relative_deviation(&s.surface, point_heights));

  const char *out = config.file_out->c_str();
  std::printf("writing VTK %s\n", out);
  // The mesh is not needed past its record: its arrays move there.
  auto vtk = mesh_vtk_record_taking(&s.mesh);
  if (vtk) {
    rw_mesh_vtk_add_function_cells(vtk.get(), s.mesh.ncells, centre_heights.data(), "centerHeight");
    rw_mesh_vtk_add_function_points(vtk.get(), s.mesh.npoints, point_heights.data(), "pointsHeight");
  }
  if (write_mesh_vtk_record(std::move(vtk), out) != 0) {
    report_write_error(out);
    return 1;
  }
  return 0;
}
