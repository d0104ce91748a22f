/*
 * Keeps each fixed-size cell type's local faces as rows of four node positions, with -1 in the
 * unused places, and turns them into point numbers of a given cell. cellFaceTable and
 * cellTypeNodeCount are the lookups the rest build on. getFaceOfCell reads one face, and
 * checkFaceOnCell walks a cell's faces through it, testing each with _cmp_2faces, which accepts
 * either cyclic direction.
 */
#include "src/mesh/cell_faces.h"

const int _cell_faces_tetra[4][4] = {
    {1, 0, 2, -1}, {0, 1, 3, -1}, {1, 2, 3, -1}, {2, 0, 3, -1}};
const int _cell_faces_voxel[6][4] = {
    {0, 1, 5, 4}, {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}, {1, 0, 2, 3}, {4, 5, 7, 6}};
const int _cell_faces_hexahedron[6][4] = {
    {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {0, 3, 2, 1}, {4, 5, 6, 7}};
const int _cell_faces_wedge[5][4] = {
    {0, 2, 5, 3}, {2, 1, 4, 5}, {1, 0, 3, 4}, {0, 1, 2, -1}, {3, 5, 4, -1}};
const int _cell_faces_pyramid[5][4] = {
    {0, 3, 2, 1}, {0, 1, 4, -1}, {1, 2, 4, -1}, {2, 3, 4, -1}, {3, 0, 4, -1}};
const int _cell_faces_triangle[3][4] = {{0, 1, -1, -1}, {1, 2, -1, -1}, {2, 0, -1, -1}};
const int _cell_faces_quad[4][4] = {
    {0, 1, -1, -1}, {1, 2, -1, -1}, {2, 3, -1, -1}, {3, 0, -1, -1}};

// Both hold the same permutation, swapping positions 2 and 3 and positions 6 and 7, so each undoes
// the other.
const int _VoxelToHexahedron[8] = {0, 1, 3, 2, 4, 5, 7, 6};
const int _HexahedronToVoxel[8] = {0, 1, 3, 2, 4, 5, 7, 6};

const int (*cellFaceTable(int type, int *nfaces))[4] {
  switch (type) {
    case CELL_TRIANGLE: *nfaces = 3; return _cell_faces_triangle;
    case CELL_QUAD: *nfaces = 4; return _cell_faces_quad;
    case CELL_TETRA: *nfaces = 4; return _cell_faces_tetra;
    case CELL_VOXEL: *nfaces = 6; return _cell_faces_voxel;
    case CELL_HEXAHEDRON: *nfaces = 6; return _cell_faces_hexahedron;
    case CELL_WEDGE: *nfaces = 5; return _cell_faces_wedge;
    case CELL_PYRAMID: *nfaces = 5; return _cell_faces_pyramid;
    default: *nfaces = 0; return nullptr;
  }
}

int cellTypeNodeCount(int type) {
  switch (type) {
    case CELL_NONE: return 0;
    case CELL_TRIANGLE: return 3;
    case CELL_QUAD: return 4;
    case CELL_TETRA: return 4;
    case CELL_VOXEL: return 8;
    case CELL_HEXAHEDRON: return 8;
    case CELL_WEDGE: return 6;
    case CELL_PYRAMID: return 5;
    default: return -1;
  }
}

int getFaceOfCell(const UnstructedMesh *mesh, int cell, int face, int out[4]) {
  for (int k = 0; k < 4; ++k) out[k] = -1;
  if (cell < 0 || cell >= mesh->ncells) return -1;
  int type = mesh->cell_types[cell];
  int nfaces = 0;
  const int(*table)[4] = cellFaceTable(type, &nfaces);
  if (table == nullptr || face < 1 || face > nfaces) return -1;
  if (mesh->cell_sizes[cell] != cellTypeNodeCount(type)) return -1;
  const int *nodes = mesh->cells.data() + mesh->cell_offsets[cell];
  const int *local = table[face - 1];
  for (int k = 0; k < 4 && local[k] >= 0; ++k) out[k] = nodes[local[k]];
  return 0;
}

// Reverses the cyclic order but keeps the first node: {a,b,c,d} becomes {a,d,c,b} and {a,b,c}
// becomes {a,c,b}, an edge swaps its ends, and a face of fewer than two nodes is left alone.
int *turnOutFace(int face[4]) {
  int n = 0;
  while (n < 4 && face[n] != -1) ++n;
  int a = -1, b = -1;
  if (n == 4) { a = 1; b = 3; }
  else if (n == 3) { a = 1; b = 2; }
  else if (n == 2) { a = 0; b = 1; }
  if (a >= 0) {
    int t = face[a];
    face[a] = face[b];
    face[b] = t;
  }
  return face;
}

static int faceNodeCount(const int f[4]) {
  int n = 0;
  while (n < 4 && f[n] != -1) ++n;
  return n;
}

int _cmp_2faces(const int a[4], const int b[4]) {
  int n = faceNodeCount(a);
  if (n == 0 || n != faceNodeCount(b)) return 0;
  // Rotations first: an edge read backwards is its reverse, not a rotation.
  for (int shift = 0; shift < n; ++shift) {
    bool same = true;
    for (int k = 0; k < n && same; ++k) same = a[k] == b[(k + shift) % n];
    // E.g. a={1,2}, b={2,1}: shift 1 matches but is skipped here, and the loop below then returns
    // -1.
    if (same && (n != 2 || shift == 0)) return 1;
  }
  for (int shift = 0; shift < n; ++shift) {
    bool reversed = true;
    // b is read backwards from index shift, and adding n keeps the index non-negative: a={1,2,3},
    // b={3,2,1} matches at shift 2.
    for (int k = 0; k < n && reversed; ++k) reversed = a[k] == b[(shift - k + n) % n];
    if (reversed) return -1;
  }
  return 0;
}

int checkFaceOnCell(const UnstructedMesh *mesh, int cell, const int face[4], int *local) {
  int nfaces = 0;
  if (cell < 0 || cell >= mesh->ncells) return -1;
  if (cellFaceTable(mesh->cell_types[cell], &nfaces) == nullptr) return -1;
  for (int f = 1; f <= nfaces; ++f) {
    int nodes[4];
    // The type has faces but the cell's size does not match it, which is reported here as 0, not
    // -1.
    if (getFaceOfCell(mesh, cell, f, nodes) != 0) return 0;
    if (_cmp_2faces(nodes, face) != 0) {
      *local = f;
      return 1;
    }
  }
  return 0;
}
