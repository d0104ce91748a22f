// surface_height_quality: for every triangle of a surface its height above a
// boundary triangle surface along its normal, its size, a height-to-size
// quality and its angle to the boundary, written as VTK fields.

#include <cstdio>

#include "rw_mesh/vtk_append.h"
#include "src/mesh/mesh_records.h"
#include "src/mesh/polyhedron.h"
#include "src/mesh/polyhedron_normals.h"
#include "src/vorlix/mesh_dispatch.h"
#include "src/vorlix/surface_conversions.h"
#include "tools/common/deviation_args.h"
#include "tools/common/mesh_vtk_output.h"
#include "tools/common/orientation_conflict.h"
#include "tools/common/program_frame.h"
#include "tools/surface_height_quality/height_quality.h"

namespace {

// A triangle surface read from the file, kept with the mesh it came from.
struct TriangleSurface {
  UnstructedMesh mesh;
  Polyhedron tris;
  TriangleSurface() {
    initUnstructedMesh(&mesh);
    polyhedron_empty(&tris);
  }
  ~TriangleSurface() {
    polyhedron_clean(&tris);
    freeUnstructedMesh(&mesh);
  }
};

// Reads the surface, builds it and computes its normals; false after the
// failure line.
bool load_surface(TriangleSurface *s, const char *path, const char *not_triangles) {
  std::printf("reading %s\n", path);
  if (unstructedMeshAppendUnstructedMeshFromFile(&s->mesh, path) != 0) {
    report_open_error(path);
    return false;
  }
  if (unstructedMeshConvertToPolyhedron(&s->mesh, &s->tris) != 0) {
    std::puts(not_triangles);
    return false;
  }
  // Every result is a triangle's own; none needs the edges.
  if (reconstruct_naming_conflict(&s->tris) == POLYHEDRON_TOPOLOGY_CONFLICT)
    std::puts("No edges: nothing is missing, heights, qualities and angles use each triangle's own normal");
  polyhedron_compute_point_normals(&s->tris);
  return true;
}

}  // namespace

int program_main(int argc, char **argv) {
  DeviationConfig config;
  if (deviation::parse_args(argc, argv, &config) != 0) return 1;
  std::printf("file in = %s\n", config.file_in->c_str());
  std::printf("file out = %s\n", config.file_out->c_str());
  std::printf("file boundary = %s\n", config.file_boundary->c_str());

  TriangleSurface input, boundary;
  if (!load_surface(&input, config.file_in->c_str(), "Error mesh isn't triangle mesh")) return 1;
  if (!load_surface(&boundary, config.file_boundary->c_str(), "Error boundary mesh isn't triangle mesh")) return 1;
  const surface_height_quality::HeightQualities q =
      surface_height_quality::compute_height_qualities(&input.tris, &boundary.tris);

  const char *out = config.file_out->c_str();
  std::printf("writing VTK %s\n", out);
  const int n = input.mesh.ncells;
  auto vtk = mesh_vtk_record(&input.mesh);
  if (vtk) {
    rw_mesh_vtk_struct *r = vtk.get();
    rw_mesh_vtk_add_function_cells(r, n, q.height.data(), "height");
    rw_mesh_vtk_add_function_cells(r, n, q.area.data(), "area");
    rw_mesh_vtk_add_function_cells(r, n, q.minEdgeLength.data(), "minEdgeLength");
    rw_mesh_vtk_add_function_cells(r, n, q.maxEdgeLength.data(), "maxEdgeLength");
    rw_mesh_vtk_add_function_cells(r, n, q.avrEdgeLength.data(), "avrEdgeLength");
    rw_mesh_vtk_add_function_cells(r, n, q.quality.data(), "quality");
    rw_mesh_vtk_add_vectors(r, 2, n, 11, q.normal.data(), "normal");
    rw_mesh_vtk_add_vectors(r, 2, n, 11, q.gradient.data(), "gradient");
    rw_mesh_vtk_add_function_cells(r, n, q.angle.data(), "angle");
  }
  if (write_mesh_vtk_record(std::move(vtk), out) != 0) {
    report_write_error(out);
    return 1;
  }
  return 0;
}
