#pragma once
// Load adapters: a format reader's arrays or record turned into an
// unstructured mesh. Each fills an initialised, empty mesh and leaves it
// empty after a failure.

#include "src/mesh/mesh_records.h"

struct vol_netgen_mesh_struct;

int structedMeshLoadFromDatFile(StructedMesh *grid, const char *path);
int structedMeshWriteToVtksgFile(const StructedMesh *grid, const char *path);
// The OFF adapter has no result of its own; this one returns the reader's
// result (0, or non-zero with the mesh left empty).
int unstructedMeshLoadFromOffFile(UnstructedMesh *mesh, const char *path);
int unstructedMeshLoadFromMeshFile(UnstructedMesh *mesh, const char *path);
int unstructedMeshLoadFromNeuFile(UnstructedMesh *mesh, const char *path);
int unstructedMeshLoadFromNeutralNetgenFile(UnstructedMesh *mesh, const char *path);
int unstructedMeshLoadFromVolNetgenStruct(UnstructedMesh *mesh, const vol_netgen_mesh_struct *record);
int unstructedMeshLoadFromVolNetgenFile(UnstructedMesh *mesh, const char *path);
int unstructedMeshConvertToVolNetgenStruct(const UnstructedMesh *mesh, vol_netgen_mesh_struct *record);
int writeUnstructedMeshToVolNetgenFile(const UnstructedMesh *mesh, const char *path, int flag);
int unstructedMeshLoadFromStlFile(UnstructedMesh *mesh, const char *path);
int unstructedMeshLoadFromObjFile(UnstructedMesh *mesh, const char *path);
int unstructedMeshLoadFromSmeshFile(UnstructedMesh *mesh, const char *path);
int unstructedMeshLoadFromNasFile(UnstructedMesh *mesh, const char *path);

// Cell type of a polygon given by its node count: 1 -> 1, 2 -> 3, 3 ->
// triangle, 4 -> quad, 5 or more -> polygon, 0 -> emptied cell.
int cellTypeFromNodeCount(int count);
