#pragma once
#include "src/mesh/mesh_records.h"

// Volume of a tetrahedron (signed), voxel, hexahedron, wedge or pyramid;
// 0 for any other type.
double volumeCell(const UnstructedMesh *mesh, int cell);
double volumeCellTetra(const UnstructedMesh *mesh, int cell);
double volumeCellPyramid(const UnstructedMesh *mesh, int cell);
double volumeCellWedge(const UnstructedMesh *mesh, int cell);
double volumeCellHexahedron(const UnstructedMesh *mesh, int cell);
double volumeCellVoxel(const UnstructedMesh *mesh, int cell);
