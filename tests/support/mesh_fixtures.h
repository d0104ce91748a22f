#pragma once
// Small meshes built in memory for tests.

#include <utility>
#include <vector>

#include "src/mesh/mesh_records.h"

using CellList = std::vector<std::pair<int, std::vector<int>>>;  // (type, nodes) per cell

// A mesh of the given points (three doubles each) and cells, packed.
UnstructedMesh meshOf(std::vector<double> points, const CellList &cells);
// The same on `npoints` points at the origin.
UnstructedMesh meshOf(const CellList &cells, int npoints = 16);
// Appends a boundary condition with the given entries.
void addBc(UnstructedMesh &m, int id, std::vector<int> cells, std::vector<int> faces);
