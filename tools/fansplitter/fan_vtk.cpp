/*
 * Writes a triangle polyhedron through the VTK builder in one uniform-cell call. It adds point
 * normals and a cell mask when present, then writes the file and frees the built structure.
 */
#include "tools/fansplitter/fan_vtk.h"

#include <cstddef>
#include <memory>

#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_writer.h"
#include "src/mesh/mesh_records.h"
#include "src/mesh/polyhedron.h"

namespace fansplitter {

int saveVtkWithData(const Polyhedron *s, const int *mask, const char *path) {
  if (path == nullptr) return 0;
  // A negative face count is written as zero triangles.
  const int nt = s->nfaces > 0 ? s->nfaces : 0;
  std::unique_ptr<rw_mesh_vtk_struct> vtk =
      rw_mesh_vtk_create_unstructured_simplified_uniform(s->npoints, s->points.data(), nt, s->faces.data(), CELL_TRIANGLE);
  if (!vtk) return 1;
  // Normals are attached only when there are at least three doubles per point; a shorter array is
  // left out.
  if (!s->point_normals.empty() && s->point_normals.size() >= 3 * static_cast<std::size_t>(s->npoints))
    rw_mesh_vtk_add_vectors(vtk.get(), 1, s->npoints, VTK_DOUBLE, s->point_normals.data(), "PointNormals");
  if (mask != nullptr) rw_mesh_vtk_add_mask_cells(vtk.get(), nt, mask, "CellsMask");
  const int status = write_format_vtk_struct(vtk.get(), path, 0);
  rw_mesh_vtk_struct_free(vtk.get());
  return status == 0 ? 0 : 1;
}

}  // namespace fansplitter
