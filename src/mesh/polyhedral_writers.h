#pragma once
// VTK XML unstructured grids of polyhedron cells and ngeom files.

#include "src/mesh/mesh_records.h"
#include "src/mesh/polyhedral_mesh.h"

// 0, or 1 when the file cannot be created.
int polyhedralMeshWriteVtu(const PolyhedralMesh *record, const char *path);
int polyhedralMeshWriteNgeom(const PolyhedralMesh *record, const char *path);

// Convert, write, free. 0, or 1 when the mesh could not be converted or the
// file could not be written. Neither format holds boundary conditions: a mesh
// that has some gets a line with their count.
int writeUnstructedMeshToVtuFile(UnstructedMesh *mesh, const char *path);
int writeUnstructedMeshToNgeomFile(UnstructedMesh *mesh, const char *path);
