#pragma once
// Geometric measures of a single tetrahedron: volume, shape quality, dihedral
// angles, heights, circumscribed and inscribed spheres, barycentric
// coordinates and the tests for flat tetrahedra.
//
// A tetrahedron is given either as four points (3 doubles each) or as a point
// array with `tet`, four indices into it (the vertices of a cell in cell
// order). Face k lies opposite vertex k: (1, 2, 3), (0, 3, 2), (0, 1, 3),
// (0, 2, 1), outward for a tetrahedron of positive volume. Edges in the
// order (0, 1), (0, 2), (0, 3), (2, 3), (1, 3), (1, 2): edge i and edge i + 3
// are opposite. Angles are in radians.

// Total area of the faces (a, b, c), (a, b, d), (a, c, d), (b, c, d).
double tetrahedron_square(const double *a, const double *b, const double *c, const double *d);

// (P1 - P0) . ((P2 - P0) x (P3 - P0)) / 6.
double tetrahedron_volume(const double *points, const int *tet);

// 12 (3V)^(2/3) / (sum of squared edges): 1 for the regular tetrahedron, 0 for
// a flat or inverted one.
double tetrahedron_quality(const double *points, const int *tet);

// Smallest and largest dihedral angle; NaN when a face is degenerate.
double tetrahedron_min_angle(const double *points, const int *tet);
double tetrahedron_max_angle(const double *points, const int *tet);
// The six dihedral angles between the face pairs (0,1), (0,2), (0,3), (1,2),
// (1,3), (2,3); all NaN when a face is degenerate.
void tetrahedron_angles(const double *points, const int *tet, double *angles);

// Distance of vertex k from the plane of face k.
double tetrahedron_height(const double *points, const int *tet, int k);
double tetrahedron_min_height(const double *points, const int *tet);

// Quality below q.
bool tetrahedron_is_plane(const double *points, const int *tet, double q);
// Quality below q, and exactly two pairs of faces whose normals enclose an
// angle below a.
bool tetrahedron_is_cover(const double *points, const int *tet, double q, double a);
// 1 for a sliver: two opposite edges nearly crossing (distance below r times
// the longest edge) with no vertex lying over its opposite face (barycentric
// tolerance t); else 0. `pair` (optional) receives the closest pair of
// opposite edges.
int tetrahedron_is_sliver(const double *points, const int *tet, double r, double t, int *pair);

// Centre and radius (each optional) of the circumscribed sphere: 1, or 0 with
// NaN outputs when the points are coplanar.
int tetrahedron_circumscribed_sphere(const double *A, const double *B, const double *C, const double *D,
                                     double *centre, double *radius);
// Centre and radius (each optional) of the inscribed sphere: 1, or 0 when a
// face is degenerate (outputs untouched) or the system is singular (NaN).
int tetrahedron_inscribed_sphere(const double *P0, const double *P1, const double *P2, const double *P3,
                                 double *centre, double *radius);
// Barycentric coordinates of X: 1, or 0 with the outputs untouched when the
// points are coplanar.
int tetrahedron_barycentric_coords(const double *P0, const double *P1, const double *P2, const double *P3,
                                   const double *X, double *l);
int tetrahedron_baricentric_coords(const double *P0, const double *P1, const double *P2, const double *P3,
                                   const double *X, double *l);
