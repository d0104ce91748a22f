#pragma once
// Layered meshes as the stratum programs read them: the file read as legacy
// VTK and the sizes of its point layers.

#include "src/mesh/mesh_records.h"

struct StrataLayers {
  int used = 0;       // largest point number used by a cell, plus 1
  int layers = 0;     // number of point layers
  int per_layer = 0;  // points in a layer (distance between copies of a point)
};

// Prints "reading %s\n", reads `path` as legacy VTK into the empty `mesh`,
// prints the point count and, when there is a complete layer, the layer
// sizes. 0, or 1 after printing "error opening file %s\n" (unreadable) or
// "Empty layers" (no cell node, no complete layer).
int loadStrataMesh(UnstructedMesh *mesh, const char *path, StrataLayers *layers);
