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
// `copies` times: a cell of every type with faces (triangle, quad,
// tetrahedron, voxel, hexahedron, wedge, pyramid), a pentagon and an emptied
// cell, each on points of its own.
UnstructedMesh everyCellType(int copies);
// Appends `count` conditions (ids 10, 11, ...) holding one entry per face of
// every cell with faces and a deleted entry (face 0) for every third face,
// shuffled with the seed and dealt in turn, so that the entries of one cell
// lie in several conditions and out of cell order.
void addShuffledFaceEntries(UnstructedMesh &m, int count, unsigned seed);
