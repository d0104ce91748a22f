#pragma once
// The points that share a cell with a given point.

#include <vector>

#include "src/mesh/mesh_records.h"

// In ascending order, every point of a cell that contains `point`, the point
// itself left out; empty when no cell contains it.
std::vector<int> cell_neighbour_points(const UnstructedMesh *mesh, long point);
