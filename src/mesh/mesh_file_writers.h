#pragma once
// Mesh-level writers: each selects the cells its format can hold, packs them
// into the flat arrays of the format writer and writes the file. Every
// writer returns 0 when the file was written and non-zero otherwise.

#include "src/mesh/mesh_records.h"

// Logs how many cells the format cannot hold (they are not written). The
// MESH, VTK and NASTRAN writers also log how many boundary-condition faces
// they leave out: all of them.
int writeUnstructedMeshToMeshFile(const UnstructedMesh *mesh, const char *path);
int writeUnstructedMeshToVtkFile(const UnstructedMesh *mesh, const char *path);
int writeUnstructedMeshToCgnsFile(const UnstructedMesh *mesh, const char *path);
int writeUnstructedMeshToNeuFile(const UnstructedMesh *mesh, const char *path);
// Writes the tetrahedra and the triangular boundary-condition faces, and
// logs how many other cells and condition faces it left out. The mesh itself
// is left unchanged.
int writeUnstructedMeshToNeutralNengetFile(const UnstructedMesh *mesh, const char *path);
// 1 without writing when a cell is not a triangle.
int writeUnstructedMeshToStlFile(const UnstructedMesh *mesh, const char *path, int binary);
// 1 without writing when a cell is neither a triangle nor a quad.
int writeUnstructedMeshToObjFile(const UnstructedMesh *mesh, const char *path);
int writeUnstructedMeshToSmeshFile(const UnstructedMesh *mesh, const char *path);
// Writes the triangles and tetrahedra, and logs how many other cells it left
// out.
int writeUnstructedMeshToNasFile(const UnstructedMesh *mesh, const char *path);

// The cells of a mesh with their nodes packed end to end (emptied cells and
// gaps in the connectivity dropped when `dropEmpty`), offsets ncells + 1.
struct PackedCells {
  int ncells = 0;
  std::vector<int> cells, offsets, sizes, types, marks;
};
PackedCells packCells(const UnstructedMesh *mesh, bool dropEmpty);
// True when the cells already lie end to end from 0 (and, with
// `withoutEmpty`, none is emptied), so that packing would copy them unchanged.
bool isPacked(const UnstructedMesh *mesh, bool withoutEmpty);
