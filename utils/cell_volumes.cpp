/*
 * Computes signed volumes of tetrahedra and pyramids from corner coordinates, and the volumes of
 * tetrahedral, wedge and hexahedral cells. Each cell is split about the mean of its corners, which
 * the shared helper computes. The three cell functions then sum one tetrahedron per triangular
 * face and one pyramid per quadrilateral face, each with that centroid as fourth point or apex.
 */
#include "utils/cell_volumes.h"

#include <cstdio>
#include <initializer_list>

#include "utils/vector_kernels.h"

namespace {

// Mean of the given points, summed in order.
void centroid(std::initializer_list<const double *> pts, double *g) {
  vecnll(g);
  for (const double *p : pts) vecadd(g, p);
  const double n = static_cast<double>(pts.size());
  for (int k = 0; k < 3; ++k) g[k] = g[k] / n;
}

}  // namespace

double tetvolume(const double *p0, const double *p1, const double *p2, const double *p3) {
  double a[3], b[3], c[3];
  vecdec(vecmov(a, p1), p0);
  vecdec(vecmov(b, p2), p0);
  vecdec(vecmov(c, p3), p0);
  return vecmlt(a, b, c) / 6;
}

double pyramvolume(const double *p0, const double *p1, const double *p2, const double *p3, const double *p4) {
  double m[3], h[3], d1[3], d2[3];
  centroid({p0, p1, p2, p3}, m);
  for (int k = 0; k < 3; ++k) {
    h[k] = p4[k] - m[k];
    // d1 and d2 join the midpoints of opposite base edges. For the base p0=(0,0,0), p1=(L,0,0),
    // p2=(L,L,0), p3=(0,L,0) they are (L,0,0) and (0,L,0), so an apex at height H gives L*L*H/3.
    d1[k] = ((p1[k] + p2[k]) - (p0[k] + p3[k])) / 2;
    d2[k] = ((p2[k] + p3[k]) - (p0[k] + p1[k])) / 2;
  }
  const double v = vecmlt(h, d1, d2) / 3;
  // Only reports the negative volume; the value is still returned as computed.
  if (v < 0) std::puts("Negative pyramide volume ");
  return v;
}

double tetvolcenter(const double *p0, const double *p1, const double *p2, const double *p3) {
  double g[3];
  centroid({p0, p1, p2, p3}, g);
  return tetvolume(g, p0, p2, p1) + tetvolume(g, p0, p3, p2) + tetvolume(g, p0, p1, p3) + tetvolume(g, p1, p2, p3);
}

double prismvolcenter(const double *p0, const double *p1, const double *p2, const double *p3, const double *p4,
                      const double *p5) {
  double g[3];
  centroid({p0, p1, p2, p3, p4, p5}, g);
  return tetvolume(g, p1, p0, p2) + tetvolume(g, p3, p4, p5) + pyramvolume(p1, p0, p3, p4, g) +
         pyramvolume(p2, p1, p4, p5, g) + pyramvolume(p0, p2, p5, p3, g);
}

double hexvolcenter(const double *p0, const double *p1, const double *p2, const double *p3, const double *p4,
                    const double *p5, const double *p6, const double *p7) {
  double g[3];
  centroid({p0, p1, p2, p3, p4, p5, p6, p7}, g);
  return pyramvolume(p0, p1, p2, p3, g) + pyramvolume(p4, p7, p6, p5, g) + pyramvolume(p1, p5, p6, p2, g) +
         pyramvolume(p3, p2, p6, p7, g) + pyramvolume(p0, p3, p7, p4, g) + pyramvolume(p0, p4, p5, p1, g);
}
