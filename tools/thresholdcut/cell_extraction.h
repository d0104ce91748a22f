#pragma once
// Reducing an unstructured VTK grid to the cells that a threshold mask selects.

#include <vector>

#include "rw_mesh/vtk_struct.h"

namespace thresholdcut {

// Keeps the cells selected by the mask (kind 0: one entry per point, a cell
// is kept when any of its points has 1; kind 1: one entry per cell) in their
// order, with their cell data; points and point data stay as they are.
// Prints the share of kept cells and of the points they use.
void extract_data(rw_mesh_vtk_struct *vtk, const std::vector<int> &mask, int kind);

}  // namespace thresholdcut
