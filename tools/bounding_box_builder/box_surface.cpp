/*
 * Numbers the grid points lying on a box's surface without storing interior points, sizes and
 * checks the grid, and emits the closed surface mesh. extendedBoundingBox gives the box,
 * boxCellCounts picks the cells per axis, and boxSurfaceTooLarge guards the int arithmetic.
 * buildBoxSurface then walks the six kFaces descriptions to place points and stitch squares.
 * Points shared by several faces resolve through getPointNumber to a single number, so the faces
 * join without duplicate nodes.
 */
#include "tools/bounding_box_builder/box_surface.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "src/mesh/cell_orientation.h"

namespace bounding_box {

namespace {

// True when index v lies on the low or high boundary of an axis with n cells.
bool onSide(int v, int n) { return v == 0 || v == n; }

// One face of the box: the fixed axis and side, the axes of the outer and
// inner loops over its squares, the node order of a square and its colour.
struct Face {
  int axis;
  bool high;
  int outer, inner;
  bool swapped;  // square (o,i), (o,i+1), (o+1,i+1), (o+1,i) instead of (o,i), (o+1,i), (o+1,i+1), (o,i+1)
  int colour;
};

// Colours 1 to 6 are z low, z high, y low, y high, x low, x high. On z = 0 the plain order runs +x
// then +y, which gives normal +z; it is swapped there so that the face points to -z, outward. The
// same check decides the other five faces.
const Face kFaces[6] = {
    {2, false, 0, 1, true, 1},  {2, true, 0, 1, false, 2},  {1, false, 0, 2, false, 3},
    {1, true, 0, 2, true, 4},   {0, false, 1, 2, true, 5},  {0, true, 1, 2, false, 6},
};

// Grid index triple of point (o, i) of a face.
void faceIndex(const Face &f, const int counts[3], int o, int i, int ijk[3]) {
  // The fixed axis sits at index 0 on the low face and at the full cell count on the high face.
  ijk[f.axis] = f.high ? counts[f.axis] : 0;
  ijk[f.outer] = o;
  ijk[f.inner] = i;
}

int faceNumber(const Face &f, const int counts[3], int o, int i) {
  int ijk[3];
  faceIndex(f, counts, o, i, ijk);
  return getPointNumber(ijk[0], ijk[1], ijk[2], counts[0], counts[1], counts[2]);
}

}  // namespace

// Worked case for nx = ny = nz = 2: 8 corners, 12 edge points and 6 face centres give 26 points.
// (1,0,0) lies on an x edge, so it is 8 + 0 = 8. (1,1,0) is the z = 0 face centre, 8 + 4 + 4 + 4 =
// 20, and (1,1,2) is 21.
int getPointNumber(int i, int j, int k, int nx, int ny, int nz) {
  if (i < 0 || j < 0 || k < 0 || i > nx || j > ny || k > nz) return -1;
  const bool bi = onSide(i, nx), bj = onSide(j, ny), bk = onSide(k, nz);
  if (bi && bj && bk) return (i == nx) + 2 * (j == ny) + 4 * (k == nz);
  // After each block's test fails, that block's size is added to base, so the blocks follow each
  // other without gaps.
  int base = 8;
  if (bj && bk) return base + ((j == ny) + 2 * (k == nz)) * (nx - 1) + (i - 1);
  base += 4 * (nx - 1);
  if (bi && bk) return base + ((i == nx) + 2 * (k == nz)) * (ny - 1) + (j - 1);
  base += 4 * (ny - 1);
  if (bi && bj) return base + ((i == nx) + 2 * (j == ny)) * (nz - 1) + (k - 1);
  base += 4 * (nz - 1);
  // Face interiors are numbered row by row, the low face before the high one: within a z face the
  // offset is (i-1)*(ny-1)+(j-1).
  if (bk) return base + (k == nz) * (nx - 1) * (ny - 1) + (i - 1) * (ny - 1) + (j - 1);
  base += 2 * (nx - 1) * (ny - 1);
  if (bj) return base + (j == ny) * (nx - 1) * (nz - 1) + (i - 1) * (nz - 1) + (k - 1);
  base += 2 * (nx - 1) * (nz - 1);
  if (bi) return base + (i == nx) * (ny - 1) * (nz - 1) + (j - 1) * (nz - 1) + (k - 1);
  // Only points with no index on any side, that is interior points, reach this line.
  return -1;
}

// Starts from the first point, so the mesh needs npoints >= 1.
Box extendedBoundingBox(const UnstructedMesh *mesh, double extension) {
  Box box;
  const double *p = mesh->points.data();
  for (int d = 0; d < 3; ++d) box.min[d] = box.max[d] = p[d];
  for (int q = 1; q < mesh->npoints; ++q) {
    const double *x = p + 3 * static_cast<size_t>(q);
    for (int d = 0; d < 3; ++d) {
      if (x[d] < box.min[d]) box.min[d] = x[d];
      if (x[d] > box.max[d]) box.max[d] = x[d];
    }
  }
  // Scales each axis about its centre. Example: min 0, max 2 and extension 1.5 give centre 1,
  // half-size 1.5 and the range [-0.5, 2.5].
  for (int d = 0; d < 3; ++d) {
    const double m = (box.min[d] + box.max[d]) * 0.5;
    const double h = extension * (0.5 * (box.max[d] - box.min[d]));
    box.min[d] = m - h;
    box.max[d] = m + h;
  }
  return box;
}

int boxCellCounts(const Box &box, double max_size, int counts[3]) {
  for (int d = 0; d < 3; ++d) {
    if (max_size <= 0) {
      counts[d] = 1;
      continue;
    }
    // Example: extent 10 with max_size 3 gives ceil(3.33) = 4 cells. A flat axis gives 0, which is
    // raised to 1 below.
    const double n = std::ceil((box.max[d] - box.min[d]) / max_size);
    if (!(n <= INT_MAX)) return 1;  // also not-a-number
    counts[d] = n < 1 ? 1 : static_cast<int>(n);
  }
  return 0;
}

int boxSurfaceTooLarge(const int counts[3]) {
  const int64_t nx = counts[0], ny = counts[1], nz = counts[2];
  // Any count this large is too large already (4 nx + 4 points for ny = nz
  // = 1); below it the products stay far within 64 bits.
  if (nx > INT_MAX / 24 || ny > INT_MAX / 24 || nz > INT_MAX / 24) return 1;
  // The same count that getPointNumber numbers, for example 26 for 2x2x2.
  const int64_t points = 2 * (nx * ny + ny * nz + nz * nx) + 2;
  return points > INT_MAX / 6 ? 1 : 0;  // six nodes per square as triangles
}

void buildBoxSurface(const Box &box, const int counts[3], const BoundaryBoxConfig *config, UnstructedMesh *out) {
  const int nx = counts[0], ny = counts[1], nz = counts[2];
  // boxSurfaceTooLarge accepts only counts for which this product fits an int.
  const int npoints = 2 * (nx * ny + ny * nz + nz * nx) + 2;
  out->npoints = npoints;
  out->points.assign(3 * static_cast<size_t>(npoints), 0.0);
  // Edge and corner points are written once by each face that holds them. Every face computes
  // identical coordinates from identical ijk, so the repeated writes agree.
  for (const Face &f : kFaces) {
    for (int o = 0; o <= counts[f.outer]; ++o)
      for (int i = 0; i <= counts[f.inner]; ++i) {
        int ijk[3];
        faceIndex(f, counts, o, i, ijk);
        double *x = out->points.data() + 3 * static_cast<size_t>(faceNumber(f, counts, o, i));
        // Grid index times cell width along each axis; index equal to counts[d] lands exactly on
        // box.max[d].
        for (int d = 0; d < 3; ++d) x[d] = box.min[d] + ijk[d] * (box.max[d] - box.min[d]) / counts[d];
      }
  }

  // The surface has 2(nx ny + ny nz + nz nx) squares, which is npoints - 2. For 2x2x2 that is 24
  // squares and 48 triangles.
  const int squares = npoints - 2;
  const int size = config->quads ? 4 : 3;
  const int type = config->quads ? CELL_QUAD : CELL_TRIANGLE;
  const int ncells = config->quads ? squares : 2 * squares;
  out->ncells = ncells;
  out->cells.reserve(static_cast<size_t>(ncells) * size);
  out->cell_mask.reserve(static_cast<size_t>(ncells));
  for (const Face &f : kFaces) {
    const int colour = config->colors ? f.colour : 0;
    for (int o = 0; o < counts[f.outer]; ++o)
      for (int i = 0; i < counts[f.inner]; ++i) {
        int q[4];
        q[0] = faceNumber(f, counts, o, i);
        q[2] = faceNumber(f, counts, o + 1, i + 1);
        // The swapped faces reverse the walk around the square, and that reversal turns their
        // normal outward.
        q[1] = f.swapped ? faceNumber(f, counts, o, i + 1) : faceNumber(f, counts, o + 1, i);
        q[3] = f.swapped ? faceNumber(f, counts, o + 1, i) : faceNumber(f, counts, o, i + 1);
        if (config->quads) {
          out->cells.insert(out->cells.end(), q, q + 4);
          out->cell_mask.push_back(colour);
        } else if (f.swapped) {
          // Both branches split the square along q0-q2 and keep the square's winding; only the
          // order of the two triangles differs.
          out->cells.insert(out->cells.end(), {q[0], q[2], q[3], q[2], q[0], q[1]});
          out->cell_mask.insert(out->cell_mask.end(), 2, colour);
        } else {
          out->cells.insert(out->cells.end(), {q[0], q[1], q[2], q[2], q[3], q[0]});
          out->cell_mask.insert(out->cell_mask.end(), 2, colour);
        }
      }
  }
  // All cells share one size, so the offsets are plain multiples of it. There are ncells+1
  // offsets, and the last one is the total connectivity length.
  out->cell_sizes.assign(static_cast<size_t>(ncells), size);
  out->cell_types.assign(static_cast<size_t>(ncells), type);
  out->cell_offsets.resize(static_cast<size_t>(ncells) + 1);
  for (int c = 0; c <= ncells; ++c) out->cell_offsets[c] = size * c;
  // Inversion runs last, once the connectivity, types and offsets are all complete.
  if (config->inverse) unstructedMeshInvertCells(out);
}

}  // namespace bounding_box
