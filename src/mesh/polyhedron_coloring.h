#pragma once
// Patch colouring of a triangle surface.

#include "src/mesh/polyhedron.h"

// Splits the surface into patches of triangles connected across edges that
// are not cut, and writes the patch numbers into colors (one per triangle).
// An edge is cut when it has a triangle on one side only, or (angle >= 0)
// when the normals of its two triangles differ by more than angle degrees;
// with between_colors_only only edges between different colours are tested
// for the angle. With only_color != -1 the triangles of other colours get
// patch 0. With replace each colour becomes its patch number and *ncolors the
// patch count P; otherwise colour c becomes c + patch (M + 1), M the largest
// colour (at least 0), and *ncolors = P (M + 1) + M. Rebuilds the topology
// (rotating the triangles); returns 0. A degenerate triangle never cuts an
// edge by its angle, and a surface whose build fails has every triangle in
// a patch of its own.
int polyhedron_coloring(Polyhedron *surface, int *colors, int *ncolors, double angle, int only_color, int replace,
                        int between_colors_only);
