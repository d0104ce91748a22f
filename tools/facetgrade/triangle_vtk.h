#pragma once
// The triangle surface with its quality fields as legacy VTK files: the
// surface itself, and the edges shown as pairs of half-triangles.

#include "src/mesh/polyhedron.h"
#include "tools/facetgrade/triangle_qualities.h"

namespace facetgrade {

// The triangles with the per-triangle and per-point fields. Writes nothing
// without a path; 0 when written (or no path), 1 when the write failed.
int saveVtkWithData(const Polyhedron *surface, const TriangleQualities *q, const char *path);

// Two cells per edge, each joining the edge to the centroid of one of its
// triangles, with the edge's length and angle. Same results.
int saveEdgesVtkWithData(const Polyhedron *surface, const TriangleQualities *q, const char *path);

}  // namespace facetgrade
