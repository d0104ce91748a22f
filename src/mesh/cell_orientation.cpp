/*
 * Reverses cell orientation by swapping node positions in place, then moves boundary-condition
 * face numbers to the face that now has the same nodes. inversionSwaps supplies the swap pairs to
 * both invertCellNodes, which applies them, and invertedCellFace, which maps old face numbers to
 * new. The whole-mesh pass flags each inverted cell and hands that mapping to
 * renumberChangedCellFaces.
 */
#include "src/mesh/cell_orientation.h"

#include <utility>

#include "src/mesh/cell_faces.h"

namespace {

// Node swaps that reverse a cell of a fixed-size type; count 0 when none.
int inversionSwaps(int type, const int (**swaps)[2]) {
  static const int triangle[1][2] = {{1, 2}};
  static const int quad[1][2] = {{1, 3}};
  // A hexahedron or voxel swaps nodes 0 to 3 with nodes 4 to 7 pairwise, and a wedge swaps its two
  // triangles node for node. A pyramid swaps base nodes 1 and 3 and keeps the apex.
  static const int layers[4][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}};
  static const int wedge[3][2] = {{0, 3}, {1, 4}, {2, 5}};
  switch (type) {
    case CELL_TRIANGLE:
    case CELL_TETRA: *swaps = triangle; return 1;
    case CELL_QUAD:
    case CELL_PYRAMID: *swaps = quad; return 1;
    case CELL_VOXEL:
    case CELL_HEXAHEDRON: *swaps = layers; return 4;
    case CELL_WEDGE: *swaps = wedge; return 3;
    default: return 0;
  }
}

}  // namespace

bool invertCellNodes(UnstructedMesh *mesh, int cell) {
  const int type = mesh->cell_types[cell], size = mesh->cell_sizes[cell];
  int *n = mesh->cells.data() + mesh->cell_offsets[cell];
  if (type == CELL_POLYGON) {
    // Node 0 stays and the rest are reversed, so {a,b,c,d,e} becomes {a,e,d,c,b}.
    for (int k = 1; k <= (size - 1) / 2; ++k) std::swap(n[k], n[size - k]);
    return true;
  }
  const int(*swaps)[2] = nullptr;
  const int count = inversionSwaps(type, &swaps);
  if (count == 0 || size != cellTypeNodeCount(type)) return false;
  for (int s = 0; s < count; ++s) std::swap(n[swaps[s][0]], n[swaps[s][1]]);
  return true;
}

int invertedCellFace(int type, int f) {
  int nfaces = 0;
  const int(*table)[4] = cellFaceTable(type, &nfaces);
  const int(*swaps)[2] = nullptr;
  const int count = inversionSwaps(type, &swaps);
  if (table == nullptr || f < 1 || f > nfaces) return 0;
  auto moved = [&](int p) {
    for (int s = 0; s < count; ++s) {
      if (swaps[s][0] == p) return swaps[s][1];
      if (swaps[s][1] == p) return swaps[s][0];
    }
    return p;
  };
  unsigned want = 0;
  // Face f is found again by its set of node positions after the swaps: for a tetrahedron, face 2
  // {0,1,3} becomes {0,2,3}, which is the set of face 4.
  for (int k = 0; k < 4 && table[f - 1][k] >= 0; ++k) want |= 1u << moved(table[f - 1][k]);
  for (int g = 0; g < nfaces; ++g) {
    unsigned have = 0;
    for (int k = 0; k < 4 && table[g][k] >= 0; ++k) have |= 1u << table[g][k];
    if (have == want) return g + 1;
  }
  return 0;
}

int unstructedMeshInvertCell(UnstructedMesh *mesh, int cell) {
  if (cell < 0 || cell >= mesh->ncells || !invertCellNodes(mesh, cell)) return 1;
  for (int b = 0; b < mesh->nbcs; ++b) {
    BoundaryCondition &bc = mesh->bcs[b];
    for (int e = 0; e < bc.count; ++e)
      if (bc.cells[e] == cell && bc.faces[e] > 0) bc.faces[e] = invertedCellFace(mesh->cell_types[cell], bc.faces[e]);
  }
  return 0;
}

int unstructedMeshInvertCells(UnstructedMesh *mesh) {
  std::vector<char> inverted(static_cast<size_t>(mesh->ncells), 0);
  for (int c = 0; c < mesh->ncells; ++c) inverted[c] = invertCellNodes(mesh, c) ? 1 : 0;
  if (mesh->nbcs > 0)
    renumberChangedCellFaces(mesh, inverted, [mesh](int c, int f) { return invertedCellFace(mesh->cell_types[c], f); });
  return 0;
}
