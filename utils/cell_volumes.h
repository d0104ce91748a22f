#pragma once
// Signed volumes of tetrahedra and pyramids, and cell volumes by
// decomposition about the centroid. Points are 3-vectors; node order as in the
// cell types (wedge: bottom 0, 1, 2, top 3, 4, 5; hexahedron: bottom 0-3 in
// circular order, top 4-7 above them).

// (p1 - p0) . ((p2 - p0) x (p3 - p0)) / 6; positive in cell-type orientation.
double tetvolume(const double *p0, const double *p1, const double *p2, const double *p3);
// Pyramid on the base p0..p3 with apex p4; positive when the base, seen from the
// apex, runs counter-clockwise. A negative volume prints
// "Negative pyramide volume ".
double pyramvolume(const double *p0, const double *p1, const double *p2, const double *p3, const double *p4);
// Volumes as sums of tetrahedra and pyramids with the centroid as apex.
double tetvolcenter(const double *p0, const double *p1, const double *p2, const double *p3);
double prismvolcenter(const double *p0, const double *p1, const double *p2, const double *p3, const double *p4,
                      const double *p5);
double hexvolcenter(const double *p0, const double *p1, const double *p2, const double *p3, const double *p4,
                    const double *p5, const double *p6, const double *p7);
