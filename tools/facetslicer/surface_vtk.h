#pragma once
// Polygon surfaces as legacy VTK files, cells typed by their size.

#include <vector>

#include "src/primary_geometry/polyhedral_complex.h"
#include "tools/facetslicer/face_cut.h"

namespace facetslicer {

// VTK type of a polygon of `size` vertices: 5 triangle, 9 quad, 7 polygon.
int polygon_cell_type(int size);

// Writes the cut surface (3 doubles per point) with one integer cell mask;
// 0 when written, 1 when the write failed.
int write_cut_vtk(const SurfaceCut *cut, const std::vector<int> &mask, const char *name, const char *path);

// Writes the surface with its point normals as the point vectors
// "PointNormals" when it has them; an absent path writes nothing. The second
// argument is not read. 0 when written or nothing to do, 1 when the write failed.
int saveVtkWithData(const PolyhedralComplex *surface, const void *unused, const char *path);

}  // namespace facetslicer
