/*
 * Turns a triangle-and-quad surface into an all-triangle one. split_quads copies the points, then
 * walks the cells in order: each triangle is appended as it is and each quad as two triangles,
 * both through addTriangle. For every old cell it records the index of its first new cell and how
 * many it got. carryBoundaryConditions then uses those two arrays to find, for each boundary
 * entry, the new triangle holding the same face nodes, and points the entry at that triangle and
 * its local face.
 */
#include "tools/diagsplit/quad_split.h"

#include <array>

#include "src/mesh/cell_faces.h"
#include "utils/distance_measures.h"

namespace diagsplit {

namespace {

// Appends one triangle to all four cell arrays together. cell_offsets must already hold its
// leading 0, so that back() is the end of the last cell.
void addTriangle(UnstructedMesh *out, int a, int b, int c) {
  out->cells.insert(out->cells.end(), {a, b, c});
  out->cell_sizes.push_back(3);
  out->cell_types.push_back(CELL_TRIANGLE);
  out->cell_offsets.push_back(out->cell_offsets.back() + 3);
  ++out->ncells;
}

// Splits quad q into two triangles along its shorter diagonal.
void splitQuad(const UnstructedMesh *in, const int *q, UnstructedMesh *out) {
  const double *p = in->points.data();
  const double d02 = distance_point_to_point_sq(p + 3 * q[0], p + 3 * q[2]);
  const double d13 = distance_point_to_point_sq(p + 3 * q[1], p + 3 * q[3]);
  // Compares squared lengths, so no square root is needed. On a tie the else branch splits along
  // q1-q3. E.g. d02 = 4, d13 = 9: diagonal q0-q2 is shorter and both new triangles share it.
  if (d13 > d02) {
    addTriangle(out, q[0], q[1], q[2]);
    addTriangle(out, q[2], q[3], q[0]);
  } else {
    addTriangle(out, q[0], q[1], q[3]);
    addTriangle(out, q[1], q[2], q[3]);
  }
}

// The boundary entries of `in` moved to the triangles of `out`; first[c] is
// the first new cell of old cell c, count[c] the number of them.
void carryBoundaryConditions(const UnstructedMesh *in, const std::vector<int> &first, const std::vector<int> &count,
                             UnstructedMesh *out) {
  out->bcs.resize(static_cast<size_t>(in->nbcs));
  out->nbcs = in->nbcs;
  for (int b = 0; b < in->nbcs; ++b) {
    const BoundaryCondition &src = in->bcs[b];
    BoundaryCondition &dst = out->bcs[b];
    dst.id = src.id;
    for (int e = 0; e < src.count; ++e) {
      const int c = src.cells[e];
      std::array<int, 4> nodes;
      // An entry is dropped if its cell is out of range, its face number is not positive, or
      // getFaceOfCell cannot give the face. The output count can then be smaller than the input's.
      if (c < 0 || c >= in->ncells || src.faces[e] <= 0 || getFaceOfCell(in, c, src.faces[e], nodes.data()) != 0)
        continue;
      // Only the new triangles of the same old cell are searched, and the first one holding the
      // face wins.
      for (int t = first[c]; t < first[c] + count[c]; ++t) {
        int local = 0;
        if (checkFaceOnCell(out, t, nodes.data(), &local) == 1) {
          dst.cells.push_back(t);
          dst.faces.push_back(local);
          ++dst.count;
          break;
        }
      }
    }
  }
}

}  // namespace

void split_quads(const UnstructedMesh *in, UnstructedMesh *out) {
  out->points = in->points;
  out->point_mask = in->point_mask;
  out->npoints = in->npoints;
  size_t total = 0;
  // Counts the output cells ahead, 2 per quad and 1 for any other cell, so the reserves below
  // cover the whole loop.
  for (int c = 0; c < in->ncells; ++c) total += in->cell_types[c] == CELL_QUAD ? 2 : 1;
  out->cells.reserve(3 * total);
  out->cell_sizes.reserve(total);
  out->cell_types.reserve(total);
  out->cell_offsets.reserve(total + 1);
  // The leading 0 that addTriangle extends from.
  out->cell_offsets.assign(1, 0);
  const bool masked = !in->cell_mask.empty();
  if (masked) out->cell_mask.reserve(total);
  std::vector<int> first(static_cast<size_t>(in->ncells)), count(static_cast<size_t>(in->ncells));
  for (int c = 0; c < in->ncells; ++c) {
    const int *n = in->cells.data() + in->cell_offsets[c];
    // first[c] is right only because out->ncells starts at 0 in an empty mesh.
    first[c] = out->ncells;
    if (in->cell_types[c] == CELL_QUAD)
      splitQuad(in, n, out);
    else
      addTriangle(out, n[0], n[1], n[2]);
    count[c] = out->ncells - first[c];
    // Each new cell repeats the mask value of its source cell, e.g. a quad with mask 7 gives two
    // entries of 7.
    if (masked) out->cell_mask.insert(out->cell_mask.end(), static_cast<size_t>(count[c]), in->cell_mask[c]);
  }
  if (in->nbcs > 0) carryBoundaryConditions(in, first, count, out);
}

}  // namespace diagsplit
