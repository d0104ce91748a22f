#pragma once
// Volume cells between the point layers of a layered surface.

#include <vector>

#include "src/mesh/mesh_records.h"
#include "tools/common/strata_layers.h"

namespace stratabuild {

// The cells of `layered` that the colours select (all of them without a
// colour list or without a cell mask); cells with fewer than three nodes
// are passed over.
std::vector<int> selectStrataCells(const UnstructedMesh *layered, const std::vector<int> &colors);

// Fills the empty `out` with the points (and point mask) of `layered` and
// one wedge, or three tetrahedra when `tetra`, per selected cell between each
// pair of consecutive point layers. 0, or 1 when the cell count exceeds the
// int range (nothing built).
int buildStrataCells(const UnstructedMesh *layered, const StrataLayers &layers, const std::vector<int> &selected,
                     int tetra, UnstructedMesh *out);

}  // namespace stratabuild
