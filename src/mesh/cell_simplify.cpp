/*
 * Repairs a cell whose nodes coincide by rewriting it in place as a smaller standard type,
 * emptying it, or only reporting that it forms no standard cell. simplifyCell dispatches on the
 * type. Each handler looks for known collapse patterns, moves the surviving nodes into the new
 * type with reshapeCell and hands the cell to that type's handler, so a hexahedron can step down
 * through wedge and pyramid to a tetrahedron. The boundary-entry index is passed down to every
 * step that moves or clears entries; the exported wrappers pass none. Bit 0 of flags lets a
 * flattened solid become a triangle or quad instead of being emptied.
 */
#include "src/mesh/cell_simplify.h"

#include "src/mesh/cell_boundary.h"
#include "src/mesh/cell_faces.h"

namespace {

int *nodesOf(UnstructedMesh *mesh, int cell) { return mesh->cells.data() + mesh->cell_offsets[cell]; }

bool hasType(const UnstructedMesh *mesh, int cell, int type) {
  return cell >= 0 && cell < mesh->ncells && mesh->cell_types[cell] == type &&
         mesh->cell_sizes[cell] == cellTypeNodeCount(type);
}

bool allDistinct(const int *n, int size) {
  for (int a = 0; a < size; ++a)
    for (int b = a + 1; b < size; ++b)
      if (n[a] == n[b]) return false;
  return true;
}

// The cell keeps its number and its place in the arrays. Its boundary entries are cleared, and
// then its type and size become 0.
int emptyCell(UnstructedMesh *mesh, int cell, CellBoundaryEntries *entries) {
  clearCellBoundaryEntries(mesh, cell, entries);
  mesh->cell_types[cell] = CELL_NONE;
  mesh->cell_sizes[cell] = 0;
  return SIMPLIFY_EMPTIED;
}

// Rewrites the cell as `type` with nodes old[pos[k]], keeping its boundary
// entries on their faces.
void reshapeCell(UnstructedMesh *mesh, int cell, int type, const int *pos, int size, CellBoundaryEntries *entries) {
  int *nodes = nodesOf(mesh, cell);
  const int oldType = mesh->cell_types[cell], oldSize = mesh->cell_sizes[cell];
  int old[8];
  // The old nodes are copied first because the new ones are written over the same slots, where pos
  // may read one already overwritten. So the new size may not exceed the old, and every caller
  // here shrinks the cell.
  for (int k = 0; k < oldSize && k < 8; ++k) old[k] = nodes[k];
  for (int k = 0; k < size; ++k) nodes[k] = old[pos[k]];
  mesh->cell_types[cell] = type;
  mesh->cell_sizes[cell] = size;
  remapCellBoundaryEntries(mesh, cell, oldType, old, oldSize, entries);
}

// The caller has already reshaped the cell, so a nested handler's 0 (nothing more to do) is
// reported as SIMPLIFY_CHANGED.
int orChanged(int result) { return result != 0 ? result : SIMPLIFY_CHANGED; }

int simplifyTriangle(UnstructedMesh *mesh, int cell, CellBoundaryEntries *entries) {
  if (!hasType(mesh, cell, CELL_TRIANGLE)) return SIMPLIFY_WRONG_TYPE;
  return allDistinct(nodesOf(mesh, cell), 3) ? SIMPLIFY_UNCHANGED : emptyCell(mesh, cell, entries);
}

int simplifyQuad(UnstructedMesh *mesh, int cell, CellBoundaryEntries *entries) {
  if (!hasType(mesh, cell, CELL_QUAD)) return SIMPLIFY_WRONG_TYPE;
  const int *n = nodesOf(mesh, cell);
  for (int k = 0; k < 4; ++k) {
    // The later node of a repeated pair is dropped: {5,5,8,9} keeps positions 0, 2 and 3 as
    // {5,8,9}. {5,9,8,5} wraps round, dropping position 0 to give {9,8,5}.
    const int removed = (k + 1) % 4;
    if (n[k] != n[removed]) continue;
    int pos[3], m = 0;
    for (int j = 0; j < 4; ++j)
      if (j != removed) pos[m++] = j;
    reshapeCell(mesh, cell, CELL_TRIANGLE, pos, 3, entries);
    return allDistinct(nodesOf(mesh, cell), 3) ? SIMPLIFY_CHANGED : emptyCell(mesh, cell, entries);
  }
  if (n[0] == n[2] || n[1] == n[3]) return SIMPLIFY_NONSTANDARD;
  return SIMPLIFY_UNCHANGED;
}

int simplifyPolygon(UnstructedMesh *mesh, int cell, CellBoundaryEntries *entries) {
  if (cell < 0 || cell >= mesh->ncells || mesh->cell_types[cell] != CELL_POLYGON) return SIMPLIFY_WRONG_TYPE;
  int *n = nodesOf(mesh, cell);
  bool changed = false;
  for (;;) {
    const int s = mesh->cell_sizes[cell];
    if (s <= 2) return emptyCell(mesh, cell, entries);
    // Sizes 3 and 4 change only the type and keep the node order, so a clean polygon of either
    // size still reports SIMPLIFY_CHANGED.
    if (s == 3) {
      mesh->cell_types[cell] = CELL_TRIANGLE;
      return allDistinct(n, 3) ? SIMPLIFY_CHANGED : emptyCell(mesh, cell, entries);
    }
    if (s == 4) {
      mesh->cell_types[cell] = CELL_QUAD;
      return orChanged(simplifyQuad(mesh, cell, entries));
    }
    int k = 0;
    while (k < s && n[k] != n[(k + 1) % s]) ++k;
    if (k == s) return changed ? SIMPLIFY_CHANGED : SIMPLIFY_UNCHANGED;
    // Position k+1 is removed by shifting the rest left, or position 0 when k is the last
    // position: {3,4,4,7,8} becomes {3,4,7,8}, which the next pass makes a quad. Each pass shrinks
    // the size, and only neighbouring repeats are removed.
    for (int j = (k + 1) % s; j < s - 1; ++j) n[j] = n[j + 1];
    mesh->cell_sizes[cell] = s - 1;
    changed = true;
  }
}

int simplifyTetra(UnstructedMesh *mesh, int cell, int flags, CellBoundaryEntries *entries) {
  if (!hasType(mesh, cell, CELL_TETRA)) return SIMPLIFY_WRONG_TYPE;
  const int *n = nodesOf(mesh, cell);
  // Each row is a node pair and its later position, which is dropped when the pair coincides. Only
  // the first coinciding pair is used; the distinct check after the reshape empties the cell if
  // another pair also coincides.
  static const int pairs[6][3] = {{0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {1, 2, 2}, {1, 3, 3}, {2, 3, 3}};
  int d = -1;
  for (const auto &p : pairs)
    if (n[p[0]] == n[p[1]]) {
      d = p[2];
      break;
    }
  if (d < 0) return SIMPLIFY_UNCHANGED;
  clearCellBoundaryEntries(mesh, cell, entries);
  if ((flags & 1) == 0) return emptyCell(mesh, cell, entries);
  int pos[3], m = 0;
  for (int j = 0; j < 4; ++j)
    if (j != d) pos[m++] = j;
  reshapeCell(mesh, cell, CELL_TRIANGLE, pos, 3, entries);
  return allDistinct(nodesOf(mesh, cell), 3) ? SIMPLIFY_LOWER_DIM : emptyCell(mesh, cell, entries);
}

int simplifyPyramid(UnstructedMesh *mesh, int cell, int flags, CellBoundaryEntries *entries) {
  if (!hasType(mesh, cell, CELL_PYRAMID)) return SIMPLIFY_WRONG_TYPE;
  const int *n = nodesOf(mesh, cell);
  static const int tetras[4][4] = {{0, 2, 3, 4}, {1, 3, 0, 4}, {2, 0, 1, 4}, {3, 1, 2, 4}};
  // tetras[r] drops one node of coinciding base edge r and keeps apex 4: base {7,7,8,9} with apex
  // 10 becomes the tetrahedron {7,8,9,10}.
  const bool base[4] = {n[1] == n[0], n[2] == n[1], n[3] == n[2], n[3] == n[0]};
  for (int r = 0; r < 4; ++r)
    if (base[r]) {
      reshapeCell(mesh, cell, CELL_TETRA, tetras[r], 4, entries);
      return orChanged(simplifyTetra(mesh, cell, flags, entries));
    }
  if (n[4] == n[0] || n[4] == n[1] || n[4] == n[2] || n[4] == n[3]) {
    clearCellBoundaryEntries(mesh, cell, entries);
    if ((flags & 1) == 0) return emptyCell(mesh, cell, entries);
    static const int quad[4] = {0, 1, 2, 3};
    reshapeCell(mesh, cell, CELL_QUAD, quad, 4, entries);
    const int r = simplifyQuad(mesh, cell, entries);
    // A quad that simplifyQuad leaves as it is reports SIMPLIFY_LOWER_DIM; any other quad result
    // is returned as it is.
    return r != 0 ? r : SIMPLIFY_LOWER_DIM;
  }
  if (n[0] == n[2] || n[1] == n[3]) return SIMPLIFY_NONSTANDARD;
  return SIMPLIFY_UNCHANGED;
}

int simplifyWedge(UnstructedMesh *mesh, int cell, int flags, CellBoundaryEntries *entries) {
  if (!hasType(mesh, cell, CELL_WEDGE)) return SIMPLIFY_WRONG_TYPE;
  const int *n = nodesOf(mesh, cell);
  // A bottom triangle collapsed to one point becomes the apex of a tetrahedron on the top
  // triangle, and a collapsed top becomes the apex over the bottom.
  static const int tetLow[4] = {0, 3, 5, 4}, tetHigh[4] = {3, 0, 1, 2};
  // A collapsed edge from r to r+3 leaves a pyramid on the quad face that lacks it, with its apex
  // at position r: r=0 gives base {1,2,5,4} and apex 0.
  static const int pyr[3][5] = {{1, 2, 5, 4, 0}, {2, 0, 3, 5, 1}, {0, 1, 4, 3, 2}};
  if (n[1] == n[0] && n[2] == n[0]) {
    reshapeCell(mesh, cell, CELL_TETRA, tetLow, 4, entries);
    return orChanged(simplifyTetra(mesh, cell, flags, entries));
  }
  if (n[4] == n[3] && n[5] == n[3]) {
    reshapeCell(mesh, cell, CELL_TETRA, tetHigh, 4, entries);
    return orChanged(simplifyTetra(mesh, cell, flags, entries));
  }
  for (int r = 0; r < 3; ++r)
    if (n[r + 3] == n[r]) {
      reshapeCell(mesh, cell, CELL_PYRAMID, pyr[r], 5, entries);
      return orChanged(simplifyPyramid(mesh, cell, flags, entries));
    }
  // Other coincidences, such as n[0] == n[1] alone, form no standard cell and leave the wedge as
  // it is.
  return allDistinct(n, 6) ? SIMPLIFY_UNCHANGED : SIMPLIFY_NONSTANDARD;
}

int simplifyHexahedron(UnstructedMesh *mesh, int cell, int flags, CellBoundaryEntries *entries) {
  if (!hasType(mesh, cell, CELL_HEXAHEDRON)) return SIMPLIFY_WRONG_TYPE;
  const int *n = nodesOf(mesh, cell);
  static const int pyramids[6][5] = {{3, 2, 6, 7, 0}, {0, 3, 7, 4, 1}, {1, 0, 4, 5, 2},
                                     {2, 1, 5, 6, 3}, {5, 4, 7, 6, 0}, {0, 1, 2, 3, 4}};
  for (int f = 0; f < 6; ++f) {
    const int *face = _cell_faces_hexahedron[f];
    // A face collapsed to one point becomes the apex of a pyramid on the opposite face: the last
    // face {4,5,6,7} gives base {0,1,2,3} and apex 4.
    if (n[face[0]] == n[face[1]] && n[face[0]] == n[face[2]] && n[face[0]] == n[face[3]]) {
      reshapeCell(mesh, cell, CELL_PYRAMID, pyramids[f], 5, entries);
      return orChanged(simplifyPyramid(mesh, cell, flags, entries));
    }
  }
  struct EdgePair {
    int a0, a1, b0, b1;
    int wedge[6];
  };
  // Each row is a pair of opposite edges of one face. When both collapse, the face becomes an edge
  // and a wedge is left: edges 4-5 and 0-1 give positions {1,3,2,5,7,6}.
  static const EdgePair edges[12] = {
      {4, 5, 0, 1, {1, 3, 2, 5, 7, 6}}, {0, 4, 1, 5, {1, 2, 6, 0, 3, 7}},
      {5, 6, 1, 2, {0, 3, 1, 4, 7, 5}}, {1, 5, 2, 6, {0, 1, 4, 3, 2, 7}},
      {6, 7, 2, 3, {0, 2, 1, 4, 6, 5}}, {2, 6, 3, 7, {1, 2, 5, 0, 3, 4}},
      {4, 7, 0, 3, {0, 2, 1, 4, 6, 5}}, {0, 4, 3, 7, {0, 1, 5, 3, 2, 6}},
      {1, 2, 0, 3, {1, 6, 5, 0, 7, 4}}, {0, 1, 2, 3, {0, 5, 4, 3, 6, 7}},
      {4, 5, 6, 7, {0, 1, 4, 3, 2, 7}}, {4, 7, 5, 6, {1, 2, 5, 0, 3, 4}},
  };
  for (const EdgePair &e : edges)
    if (n[e.a0] == n[e.a1] && n[e.b0] == n[e.b1]) {
      reshapeCell(mesh, cell, CELL_WEDGE, e.wedge, 6, entries);
      return orChanged(simplifyWedge(mesh, cell, flags, entries));
    }
  return allDistinct(n, 8) ? SIMPLIFY_UNCHANGED : SIMPLIFY_NONSTANDARD;
}

int simplifyVoxel(UnstructedMesh *mesh, int cell, int flags, CellBoundaryEntries *entries) {
  if (!hasType(mesh, cell, CELL_VOXEL)) return SIMPLIFY_WRONG_TYPE;
  convertVoxelToHexahedron(mesh, cell);
  const int r = simplifyHexahedron(mesh, cell, flags, entries);
  // Only an unchanged cell returns to voxel order. Otherwise the cell keeps what the hexahedron
  // path made of it, and a nonstandard one stays a hexahedron.
  if (r == SIMPLIFY_UNCHANGED) convertHexahedronToVoxel(mesh, cell);
  return r;
}

}  // namespace

int simplifyCell(UnstructedMesh *mesh, int cell, int flags, CellBoundaryEntries *entries) {
  if (cell < 0 || cell >= mesh->ncells) return SIMPLIFY_WRONG_TYPE;
  switch (mesh->cell_types[cell]) {
    case CELL_TRIANGLE: return simplifyTriangle(mesh, cell, entries);
    case CELL_POLYGON: return simplifyPolygon(mesh, cell, entries);
    case CELL_QUAD: return simplifyQuad(mesh, cell, entries);
    case CELL_TETRA: return simplifyTetra(mesh, cell, flags, entries);
    case CELL_VOXEL: return simplifyVoxel(mesh, cell, flags, entries);
    case CELL_HEXAHEDRON: return simplifyHexahedron(mesh, cell, flags, entries);
    case CELL_WEDGE: return simplifyWedge(mesh, cell, flags, entries);
    case CELL_PYRAMID: return simplifyPyramid(mesh, cell, flags, entries);
    default: return SIMPLIFY_WRONG_TYPE;
  }
}

int simplifyCell(UnstructedMesh *mesh, int cell, int flags) { return simplifyCell(mesh, cell, flags, nullptr); }
int simplifyCellTriangle(UnstructedMesh *mesh, int cell) { return simplifyTriangle(mesh, cell, nullptr); }
int simplifyCellQuad(UnstructedMesh *mesh, int cell, int /*flags*/) { return simplifyQuad(mesh, cell, nullptr); }
int simplifyCellPolygon(UnstructedMesh *mesh, int cell, int /*flags*/) { return simplifyPolygon(mesh, cell, nullptr); }
int simplifyCellTetra(UnstructedMesh *mesh, int cell, int flags) { return simplifyTetra(mesh, cell, flags, nullptr); }
int simplifyCellPyramid(UnstructedMesh *mesh, int cell, int flags) {
  return simplifyPyramid(mesh, cell, flags, nullptr);
}
int simplifyCellWedge(UnstructedMesh *mesh, int cell, int flags) { return simplifyWedge(mesh, cell, flags, nullptr); }
int simplifyCellHexahedron(UnstructedMesh *mesh, int cell, int flags) {
  return simplifyHexahedron(mesh, cell, flags, nullptr);
}
int simplifyCellVoxel(UnstructedMesh *mesh, int cell, int flags) { return simplifyVoxel(mesh, cell, flags, nullptr); }

static int *permute8(int a[8], const int table[8]) {
  int old[8];
  for (int k = 0; k < 8; ++k) old[k] = a[k];
  // a[k] takes old[table[k]], so with either table {a,b,c,d,e,f,g,h} becomes {a,b,d,c,e,f,h,g}.
  for (int k = 0; k < 8; ++k) a[k] = old[table[k]];
  return a;
}

int *convertVoxelToHexahedronArray8(int a[8]) { return permute8(a, _VoxelToHexahedron); }
int *convertHexahedronToVoxelArray8(int a[8]) { return permute8(a, _HexahedronToVoxel); }

void convertVoxelToHexahedron(UnstructedMesh *mesh, int cell) {
  if (!hasType(mesh, cell, CELL_VOXEL)) return;
  convertVoxelToHexahedronArray8(nodesOf(mesh, cell));
  mesh->cell_types[cell] = CELL_HEXAHEDRON;
}

void convertHexahedronToVoxel(UnstructedMesh *mesh, int cell) {
  if (!hasType(mesh, cell, CELL_HEXAHEDRON)) return;
  convertHexahedronToVoxelArray8(nodesOf(mesh, cell));
  mesh->cell_types[cell] = CELL_VOXEL;
}
