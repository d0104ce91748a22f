#pragma once
// Distances between points, lines, segments and planes with the projections
// that realise them, and the closest points of two lines. A line or segment
// ab whose b - a passes the null test (every component below 1e-12) behaves as
// the point a with t = 0. Optional outputs may be null.

double distance_point_to_point_sq(const double *p, const double *q);
double distance_point_to_point(const double *p, const double *q);

// Squared distance from p to the line ab; proj = nearest point a + t (b - a).
double project_point_to_line_b_sq(const double *p, const double *a, const double *b, double *proj, double *t);
double project_point_to_line_sq(const double *p, const double *a, const double *b, double *proj);
double project_point_to_line(const double *p, const double *a, const double *b, double *proj);
double distance_point_to_line_sq(const double *p, const double *a, const double *b);
double distance_point_to_line(const double *p, const double *a, const double *b);

// As for the line, with t clamped into [0, 1].
double project_point_to_segment_b_sq(const double *p, const double *a, const double *b, double *proj, double *t);
double project_point_to_segment_sq(const double *p, const double *a, const double *b, double *proj);
double project_point_to_segment(const double *p, const double *a, const double *b, double *proj);
double distance_point_to_segment_sq(const double *p, const double *a, const double *b);
double distance_point_to_segment(const double *p, const double *a, const double *b);

// Signed distance of p from the plane through o with normal n; +infinity when
// |n| < 1e-12.
double distance_point_to_plane(const double *p, const double *o, const double *n);
// Signed distance of p from the plane through q0, q1, q2 with the normal
// (q2 - q0) x (q1 - q0); +infinity when that normal is shorter than 1e-12.
double distance_point_to_plane_3p(const double *p, const double *q0, const double *q1, const double *q2);

// Closest points p0 + s (p1 - p0) and q0 + t (q1 - q0) of two lines. Returns 1,
// or 0 for parallel or degenerate lines with s = t = 0.
int segmentBetweenLines(const double *p0, const double *p1, const double *q0, const double *q1, double *s,
                        double *t);
// Closest points P on ab and Q on cd, PQ = Q - P, and their line parameters.
// Returns 1, or 0 (nothing written) for parallel or degenerate lines.
int find_n_for_two_lines(const double *a, const double *b, const double *c, const double *d, double *P, double *Q,
                         double *PQ, double *s, double *t);
