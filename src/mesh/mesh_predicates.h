#pragma once
// Whole-mesh cell-type tests (1 or 0; 1 for a mesh without cells).

#include "src/mesh/mesh_records.h"

int unstructedMeshIsTetramesh(const UnstructedMesh *mesh);
int unstructedMeshIsTriangle(const UnstructedMesh *mesh);
int unstructedMeshIsTriangleAndQuad(const UnstructedMesh *mesh);
int unstructedMeshIsVolume(const UnstructedMesh *mesh);
// type 999 stands for the type of cell 0.
int unstructedMeshIsSingleType(const UnstructedMesh *mesh, int type);
