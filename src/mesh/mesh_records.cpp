/*
 * Sets records to their empty state and releases their arrays by assigning default-constructed
 * records, and gives integer equality tests that return 1 or 0.
 */
#include "src/mesh/mesh_records.h"

UnstructedMesh *initUnstructedMesh(UnstructedMesh *mesh) {
  *mesh = UnstructedMesh{};
  return mesh;
}

StructedMesh *initStructedMesh(StructedMesh *grid) {
  *grid = StructedMesh{};
  return grid;
}

BoundaryCondition *initBoundaryCondition(BoundaryCondition *bc) {
  *bc = BoundaryCondition{};
  return bc;
}

void freeBoundaryCondition(BoundaryCondition *bc) {
  // Swapping with empty vectors frees the capacity as well as the contents; count and id go back
  // to 0.
  std::vector<int>().swap(bc->cells);
  std::vector<int>().swap(bc->faces);
  bc->count = 0;
  bc->id = 0;
}

void freeUnstructedMesh(UnstructedMesh *mesh) {
  // Move-assigning a fresh record releases every array, capacity included.
  *mesh = UnstructedMesh{};
}

void freeStructedMesh(StructedMesh *grid) {
  *grid = StructedMesh{};
}

int _eq2(int a, int b) { return a == b ? 1 : 0; }
int _eq3(int a, int b, int c) { return (a == b && a == c) ? 1 : 0; }
// Gives 1 when each pair matches on its own, so (1, 1, 2, 2) gives 1.
int _eq2_2(int a, int b, int c, int d) { return (a == b && c == d) ? 1 : 0; }
int _eq4(int a, int b, int c, int d) { return (a == b && a == c && a == d) ? 1 : 0; }
