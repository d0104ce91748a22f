/*
 * Builds unstructured legacy VTK objects from polygon surfaces and writes them. Both writers first
 * derive per-cell sizes and VTK types from an offsets array through cell_arrays and
 * polygon_cell_type. They then hand points, flat connectivity, sizes, types and offsets to the VTK
 * builder, attach one data array and write. write_cut_vtk takes the already flat cut surface with
 * an integer cell mask, while saveVtkWithData first flattens the complex's face lists and attaches
 * point normals.
 */
#include "tools/facetslicer/surface_vtk.h"

#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_writer.h"

namespace facetslicer {

namespace {

struct CellArrays {
  std::vector<int> sizes;
  std::vector<int> types;
};

// Sizes and types of the cells of an offset array.
CellArrays cell_arrays(const std::vector<int> &offsets, int ncells) {
  CellArrays c;
  c.sizes.reserve(ncells);
  c.types.reserve(ncells);
  for (int m = 0; m < ncells; ++m) {
    // A cell's size is the gap between consecutive offsets, so offsets needs ncells + 1 entries;
    // offsets {0, 3, 7} give sizes 3 and 4.
    c.sizes.push_back(offsets[m + 1] - offsets[m]);
    c.types.push_back(polygon_cell_type(c.sizes.back()));
  }
  return c;
}

}  // namespace

int polygon_cell_type(int size) {
  if (size == 3) return 5;
  if (size == 4) return 9;
  // Every other size, including fewer than three vertices, is written as a general polygon.
  return 7;
}

int write_cut_vtk(const SurfaceCut *cut, const std::vector<int> &mask, const char *name, const char *path) {
  const CellArrays c = cell_arrays(cut->offsets, cut->ncells);
  auto vtk = rw_mesh_vtk_create_unstructured_simplified(cut->npoints, cut->points.data(), cut->ncells,
                                                        cut->cells.data(), c.sizes.data(), c.types.data(),
                                                        cut->offsets.data());
  if (!vtk || rw_mesh_vtk_add_mask_cells(vtk.get(), cut->ncells, mask.data(), name) != 0) return 1;
  return write_format_vtk_struct(vtk.get(), path, 0) != 0 ? 1 : 0;
}

int saveVtkWithData(const PolyhedralComplex *surface, const void * /*unused*/, const char *path) {
  if (path == nullptr) return 0;
  // offsets starts at 0 and gains one entry per face, giving the nfaces + 1 entries that
  // cell_arrays reads.
  std::vector<int> cells, offsets{0};
  for (int f = 0; f < surface->nfaces; ++f) {
    cells.insert(cells.end(), surface->faces[f].begin(), surface->faces[f].end());
    offsets.push_back(static_cast<int>(cells.size()));
  }
  const CellArrays c = cell_arrays(offsets, surface->nfaces);
  auto vtk = rw_mesh_vtk_create_unstructured_simplified(surface->npoints, surface->points.data(), surface->nfaces,
                                                        cells.data(), c.sizes.data(), c.types.data(), offsets.data());
  if (!vtk) return 1;
  if (!surface->point_normals.empty() &&
      rw_mesh_vtk_add_vectors(vtk.get(), VTK_SECTION_POINTS, surface->npoints, VTK_DOUBLE,
                              surface->point_normals.data(), "PointNormals") != 0)
    return 1;
  return write_format_vtk_struct(vtk.get(), path, 0) != 0 ? 1 : 0;
}

}  // namespace facetslicer
