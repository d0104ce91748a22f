#pragma once
// Consistent orientation of a triangle surface: two triangles that share an
// edge must run along it in opposite directions.
//
// Triangles are three point indices each, contiguous. Side slot s of a
// triangle is the side opposite vertex s, run from vertex s + 1 to vertex
// s + 2 (mod 3): slot 0 = (1, 2), slot 1 = (2, 0), slot 2 = (0, 1).

#include <vector>

// Neighbour table: three ints per triangle, the triangle across each slot or
// -1 at the boundary. 0; or 1 when an edge has more than two triangles: its
// three records are printed as "$edge" lines and the table is left empty.
int TriCorrectOrientationTri2TriNoOrientation(const int *triangles, int count, std::vector<int> *neighbours);

// 1 when slot slot_a of triangle a and slot slot_b of triangle b are the same
// edge run in the same direction, -1 when run in opposite directions, 0 when
// they are different edges.
int TriCorrectOrientationCmp(const int *a, int slot_a, const int *b, int slot_b);

// Relative orientation flags (0 or 1, one per triangle): triangles of one
// connected piece with equal flags have the same orientation; the lowest
// triangle of each piece has flag 0. 0; or 1 on a non-manifold edge or a
// neighbour that shares no matching side. 0 at once for count <= 0.
int TriCorrectOrientationComputeOrientation(const int *triangles, int count, std::vector<int> *flags);

// Turns (swaps vertices 1 and 2 of) every triangle oriented against the
// triangle good, piece flags taken as computed. 0 (also for count <= 0); 1
// when good lies outside [0, count) or the flags cannot be computed.
int TriCorrectOrientationByGoodTri(int *triangles, int count, int good, int verbose);

// Turns every triangle whose flag is not the one of the majority (flag 1 wins
// only with more than count / 2 triangles). 0 (also for count <= 0); 1 when
// the flags cannot be computed.
int TriCorrectOrientationByMost(int *triangles, int count, int verbose);
