#pragma once
// Look-ups, boundary masks and edge-length statistics of a built Polyhedron.

#include "src/mesh/polyhedron.h"

// Sets min_edge_length, max_edge_length and average_edge_length from the
// lengths of all edges (left as they are without edges); returns 0.
int polyhedron_compute_edge_lengths(Polyhedron *surface);
// 1 when every edge has a triangle on both sides (also without edges), else 0.
int polyhedron_is_unbounded_surface(const Polyhedron *surface);
// The edge joining pair[0] and pair[1] in either order, or -1.
int polyhedron_find_edge(const Polyhedron *surface, const int pair[2]);
int polyhedron_find_edge2(const Polyhedron *surface, int a, int b);
// The first triangle at tri[0] with the vertex set of tri (any order), or -1;
// -1 also when an index lies outside the points.
int polyhedron_find_face(const Polyhedron *surface, const int tri[3]);
// mask[p] = 1 at both ends of every triangle side without a triangle across
// it, else 0; returns the number of such points.
int polyhedron_get_boundary_points_mask(const Polyhedron *surface, int *mask);
// mask[e] = 1 for every edge that is a triangle side without a triangle
// across it, else 0.
void polyhedron_get_boundary_edges_mask(const Polyhedron *surface, int *mask);
