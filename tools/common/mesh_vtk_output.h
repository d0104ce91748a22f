#pragma once
// VTK field output of a mesh: a legacy VTK record of the mesh's points and
// cells, to which the caller adds its fields before writing it.

#include <memory>

#include "rw_mesh/vtk_struct.h"
#include "src/mesh/mesh_records.h"

// The mesh's points and cells with their own sizes and offsets, and their
// own types but for the voxels, which the record gives as hexahedra.
std::unique_ptr<rw_mesh_vtk_struct> mesh_vtk_record(const UnstructedMesh *mesh);
// The same record for a mesh that is not needed after it: the points and
// cell arrays move into the record when they hold exactly what it takes (it
// copies them otherwise). The mesh keeps its counts and other arrays.
std::unique_ptr<rw_mesh_vtk_struct> mesh_vtk_record_taking(UnstructedMesh *mesh);

// Writes the record as ASCII legacy VTK whatever the name's suffix and
// releases it: 0 when written, 1 when the write failed.
int write_mesh_vtk_record(std::unique_ptr<rw_mesh_vtk_struct> vtk, const char *path);
