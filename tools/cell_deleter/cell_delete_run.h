#pragma once
// cell_deleter: one cell, given by its index, removed from a mesh.

#include "tools/common/file_config.h"

// The names come first, so the shared configuration printer prints them.
struct DeleteCellConfig : FileConfig {
  int cell = 0;  // index of the cell to delete
};

namespace cell_deleter {

// Loads, deletes the cell (an index outside the cells removes nothing) and
// writes. Returns the exit status.
int run(const DeleteCellConfig &config);

}  // namespace cell_deleter
