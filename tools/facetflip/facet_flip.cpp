/*
 * Reverses each triangle or quad by swapping the two nodes swapRule picks.
 * swap_cell_nodes_keeping_faces does the swap and keeps the boundary faces in step.
 */
#include "tools/facetflip/facet_flip.h"

#include "tools/common/cell_node_swap.h"

namespace facetflip {

namespace {

bool swapRule(int type, int *a, int *b) {
  if (type == CELL_TRIANGLE) {
    *a = 1, *b = 2;
    return true;
  }
  if (type == CELL_QUAD) {
    *a = 1, *b = 3;
    return true;
  }
  return false;
}

}  // namespace

void flip_facets(UnstructedMesh *mesh) { swap_cell_nodes_keeping_faces(mesh, swapRule, nullptr); }

}  // namespace facetflip
