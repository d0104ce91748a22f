#pragma once
// isolated_point_remover: points that no cell uses, counted and removed.

#include <vector>

#include "src/mesh/mesh_records.h"
#include "tools/common/file_config.h"

// The names come first, so the shared configuration printer prints them.
struct IsolatedPointsConfig : FileConfig {
  int info = 0;  // count only, write nothing
};

namespace isolated_point_remover {

// used[p] = 1 when point p is a node of some cell, else 0. Returns the number
// of unused (isolated) points.
int markUsedPoints(const UnstructedMesh *mesh, std::vector<int> *used);

// Keeps the used points in their order (with their marks) and renumbers the
// cells' nodes. Cells, cell marks and boundary conditions stay as they are.
void removeUnusedPoints(UnstructedMesh *mesh, const std::vector<int> &used);

// Loads, counts, removes and writes. Returns the exit status.
int run(const IsolatedPointsConfig &config);

}  // namespace isolated_point_remover
