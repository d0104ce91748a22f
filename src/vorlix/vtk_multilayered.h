#pragma once
// Layered meshes: a triangulated layer whose points are stacked in several
// copies (copy L of point p is point p + L * P, P the layer size). The
// conversion builds one wedge per triangle between every two consecutive
// layers, with boundary conditions on the bottom and top surfaces.

#include "src/mesh/mesh_records.h"

// Initialises `result` and fills it from `layered`, which is not changed.
// 0 when wedges were built; 1 when the layered mesh has no cells, fewer than
// two point layers or a negative point number (result: its points only).
// A quadrilateral in the layer ends the process.
int convertVtkMultilayeredToUnstructedMesh(const UnstructedMesh *layered, UnstructedMesh *result);
