#pragma once
// The surface of a box divided into a regular grid: point numbering of the
// grid points on the box's faces and the closed surface mesh over them.

#include "src/mesh/mesh_records.h"
#include "tools/bounding_box_builder/box_config.h"

namespace bounding_box {

// Number of grid point (i, j, k) of an nx x ny x nz grid among the points on
// the box's surface: corners, then edge points along x, y and z, then the
// interiors of the faces z = 0, z = nz, y = 0, y = ny, x = 0, x = nx.
// -1 for a point inside the box or an index out of range.
int getPointNumber(int i, int j, int k, int nx, int ny, int nz);

// The box of the mesh's points: minimum and maximum per coordinate.
struct Box {
  double min[3];
  double max[3];
};

// Box of all points (the mesh has at least one), scaled about its centre by
// `extension`.
Box extendedBoundingBox(const UnstructedMesh *mesh, double extension);

// Cells per axis for the largest cell edge `max_size` (one per axis when it
// is 0 or less). 1 when a count does not fit an int, else 0.
int boxCellCounts(const Box &box, double max_size, int counts[3]);

// 1 when the surface of an nx x ny x nz grid needs more points or
// connectivity entries than an int can count.
int boxSurfaceTooLarge(const int counts[3]);

// Fills the empty `out` with the surface of the box divided into
// counts[0] x counts[1] x counts[2] cells: outward triangles (quadrilaterals
// with `quads`), reversed with `inverse`, cell mask = face colour with
// `colors`, else 0.
void buildBoxSurface(const Box &box, const int counts[3], const BoundaryBoxConfig *config, UnstructedMesh *out);

}  // namespace bounding_box
