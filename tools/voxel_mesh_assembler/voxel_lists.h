#pragma once
// voxel_mesh_assembler: a mesh of voxels (and quads) built from a vertex list
// file and a cell list file.
//
// Vertex list: records "number x y z" (the number is ignored); record k,
// counted from 1, is vertex k. Cell list: records of twelve integers: the
// cell number, eight vertex numbers from 1 and three ignored integers. A cell
// whose fifth to eighth vertex numbers are all 0 is a quad of the first four.
// Fields may be separated by any white space.

#include <string>

#include "src/mesh/mesh_records.h"

namespace voxel_mesh_assembler {

// Fills the mesh's points from the first `count` vertex records. 0, or 1 after
// a message when the file cannot be opened or holds fewer complete records.
int readVertexList(UnstructedMesh *mesh, int count, const std::string &path);

// Fills the mesh's cells from the first `count` cell records, each in a slot
// of 8 connectivity entries. 0, or 1 after a message when the file cannot be
// opened, holds fewer complete records or names a vertex outside the mesh's
// points.
int readCellList(UnstructedMesh *mesh, int count, const std::string &path);

// Builds the mesh, glues points closer than 1e-6 and writes a MESH file.
// Returns the exit status.
int run(int nvertices, int ncells, const std::string &vertexFile, const std::string &cellFile,
        const std::string &fileOut);

}  // namespace voxel_mesh_assembler
