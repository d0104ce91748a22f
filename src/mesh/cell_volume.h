#pragma once
#include "src/mesh/mesh_records.h"

// Volume of a tetrahedron, voxel, hexahedron, wedge or pyramid, positive when
// the faces of the cell's face table point outward (VTK's orientation),
// negative for the inverted cell; 0 for any other type.
double volumeCell(const UnstructedMesh *mesh, int cell);
double volumeCellTetra(const UnstructedMesh *mesh, int cell);
double volumeCellPyramid(const UnstructedMesh *mesh, int cell);
double volumeCellWedge(const UnstructedMesh *mesh, int cell);
double volumeCellHexahedron(const UnstructedMesh *mesh, int cell);
double volumeCellVoxel(const UnstructedMesh *mesh, int cell);
