/*
 * Gives swap_cell_nodes_keeping_faces a rule that names the two node positions to exchange for
 * each cell type. A false result marks the type as unsupported, and reportSkipped supplies the
 * message.
 */
#include "tools/cell_inverter/cell_inversion.h"

#include "tools/common/cell_node_swap.h"
#include "utils/log.h"

namespace cell_inverter {

namespace {

bool swapRule(int type, int *a, int *b) {
  switch (type) {
    case CELL_QUAD: *a = 1, *b = 3; return true;
    case CELL_TETRA: *a = 2, *b = 3; return true;
    case CELL_TRIANGLE: *a = 1, *b = 2; return true;
    default: return false;
  }
}

void reportSkipped(int type) { log_write("Cell type %d isn't supported yet. Skipped.", type); }

}  // namespace

void invert_cells(UnstructedMesh *mesh) { swap_cell_nodes_keeping_faces(mesh, swapRule, reportSkipped); }

}  // namespace cell_inverter
