#pragma once
// Self-intersection search of a polygon surface: every edge, as a segment,
// against the triangle fans of the faces near it that do not hold it.

#include <vector>

#include "src/mesh/mesh_records.h"
#include "src/primary_geometry/polyhedral_complex.h"

// Replaces *mask by one int per face, 1 for a face found in an intersection.
// The surface must be built.
void polyhedral_complex_self_intersections(const PolyhedralComplex *surface, std::vector<int> *mask);

// The self-intersection mask of a surface mesh as its new cell mask: 0, or 1
// (mesh unchanged) when a cell is not a triangle, quad or polygon.
int selfIntersectionsUnstructedMesh(UnstructedMesh *mesh);
