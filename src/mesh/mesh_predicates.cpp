/*
 * Answers whole-mesh type questions through everyCell, which tests each cell's type code against a
 * predicate and stops at the first cell that fails.
 */
#include "src/mesh/mesh_predicates.h"

namespace {

template <typename Pred>
int everyCell(const UnstructedMesh *mesh, Pred pred) {
  for (int c = 0; c < mesh->ncells; ++c)
    if (!pred(mesh->cell_types[c])) return 0;
  return 1;
}

}  // namespace

int unstructedMeshIsTetramesh(const UnstructedMesh *mesh) {
  return everyCell(mesh, [](int t) { return t == CELL_TETRA; });
}

int unstructedMeshIsTriangle(const UnstructedMesh *mesh) {
  return everyCell(mesh, [](int t) { return t == CELL_TRIANGLE; });
}

int unstructedMeshIsTriangleAndQuad(const UnstructedMesh *mesh) {
  return everyCell(mesh, [](int t) { return t == CELL_TRIANGLE || t == CELL_QUAD; });
}

int unstructedMeshIsVolume(const UnstructedMesh *mesh) {
  // Codes 10 to 14: tetrahedron, voxel, hexahedron, wedge and pyramid.
  return everyCell(mesh, [](int t) { return t >= CELL_TETRA && t <= CELL_PYRAMID; });
}

int unstructedMeshIsSingleType(const UnstructedMesh *mesh, int type) {
  // Returns before cell 0 is read, so 999 on an empty mesh still gives 1.
  if (mesh->ncells == 0) return 1;
  const int want = type == 999 ? mesh->cell_types[0] : type;
  return everyCell(mesh, [want](int t) { return t == want; });
}
