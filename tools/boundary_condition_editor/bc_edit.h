#pragma once
// Listing, merging and renaming the boundary conditions of a mesh.

#include <vector>

#include "src/mesh/mesh_records.h"

namespace boundary_condition_editor {

// The count line, then index, id and entry count of every condition.
void listBoundaryConditions(const UnstructedMesh *mesh);

// Moves the entries of the conditions ids[1], ids[2], ... in this order into
// condition ids[0] (ids that name no condition are passed over), announcing
// the merge first and the new count after it.
void implodeBoundaryConditions(UnstructedMesh *mesh, const std::vector<int> &ids);

// Every condition of id `from` gets id `to`.
void renameBoundaryConditions(UnstructedMesh *mesh, int from, int to);

}  // namespace boundary_condition_editor
