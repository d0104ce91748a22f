#pragma once
// Local face tables of the cell types and the face utilities built on them.
// Faces are numbered from 1; each face holds four node places, unused ones -1.
// For a volume cell with positive volume every face is oriented outward.

#include "src/mesh/mesh_records.h"

extern const int _cell_faces_tetra[4][4];
extern const int _cell_faces_voxel[6][4];
extern const int _cell_faces_hexahedron[6][4];
extern const int _cell_faces_wedge[5][4];
extern const int _cell_faces_pyramid[5][4];
extern const int _cell_faces_triangle[3][4];
extern const int _cell_faces_quad[4][4];

// Node k of a voxel is node table[k] of a hexahedron and the other way round.
extern const int _VoxelToHexahedron[8];
extern const int _HexahedronToVoxel[8];

// The face table of a cell type with its face count, or nullptr when the type
// has none (emptied cells, polygons, unknown codes).
const int (*cellFaceTable(int type, int *nfaces))[4];
// Number of nodes of a cell type with a fixed size, -1 otherwise.
int cellTypeNodeCount(int type);

// Writes the point numbers of local face `face` of `cell` into out (unused
// places -1). Returns -1 (out all -1) when the type has no face table, the
// face number is out of range or the cell's size does not match its type.
int getFaceOfCell(const UnstructedMesh *mesh, int cell, int face, int out[4]);
int *turnOutFace(int face[4]);
// 1 same cyclic order, -1 reversed cyclic order, 0 different faces.
int _cmp_2faces(const int a[4], const int b[4]);
// 1 with *local set when a face of the cell matches, 0 when none does,
// -1 when the cell's type has no face table.
int checkFaceOnCell(const UnstructedMesh *mesh, int cell, const int face[4], int *local);
