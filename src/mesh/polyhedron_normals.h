#pragma once
// Face and point normals of a triangle surface.

#include "src/mesh/polyhedron.h"

// Rebuilds the topology, then sets face_normals (the unit normal of each
// triangle, zero when it is degenerate) and point_normals (the corner-angle
// weighted sum of the face normals at each point, normalised; zero for a
// point in no triangle). A surface whose build reports a conflict still gets
// its normals from the triangles at each point; triangles that name missing
// points leave every normal zero.
void polyhedron_compute_point_normals(Polyhedron *surface);
