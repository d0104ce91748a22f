/*
 * Fills a TriangleQualities record with per-triangle, per-edge and per-point measures of a
 * triangle surface. computeQualities sizes every array to the surface counts and fills the
 * triangle arrays through measureTriangle. It then computes edge lengths and the angle between the
 * normals of the two triangles at each edge. Last, for each point it finds the largest angle
 * between the point normal and its triangles' normals. It reads face_normals and point_normals, so
 * these must be computed first.
 */
#include "tools/facetgrade/triangle_qualities.h"

#include <cstddef>
#include <limits>

#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

namespace facetgrade {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kSqrt3 = 1.7320508075688772;

const double *point(const Polyhedron *s, int p) { return s->points.data() + 3 * static_cast<size_t>(p); }

const double *faceNormal(const Polyhedron *s, int t) { return s->face_normals.data() + 3 * static_cast<size_t>(t); }

// Angle at corner q between the directions to r and s.
double cornerAngle(const double *q, const double *r, const double *s) {
  double u[3], v[3];
  vecdec(vecmov(u, r), q);
  vecdec(vecmov(v, s), q);
  return vecang(u, v);
}

void measureTriangle(const Polyhedron *s, int t, TriangleQualities *q) {
  const int *tri = s->faces.data() + 3 * static_cast<size_t>(t);
  const double *P0 = point(s, tri[0]), *P1 = point(s, tri[1]), *P2 = point(s, tri[2]);
  q->quality[t] = triangle_quality(s->points.data(), tri);
  q->area[t] = triangle_square(P0, P1, P2);

  // Takes the interior angles at P0, P1 and P2 in turn, in radians until the conversion to degrees
  // below.
  double amin = cornerAngle(P1, P0, P2), amax = amin;
  for (double a : {cornerAngle(P2, P1, P0), cornerAngle(P0, P2, P1)}) {
    if (a < amin) amin = a;
    if (a > amax) amax = a;
  }
  q->minAngle[t] = amin * 180 / kPi;
  q->maxAngle[t] = amax * 180 / kPi;

  double side = vecdiff(P0, P1);
  for (double l : {vecdiff(P0, P2), vecdiff(P1, P2)})
    if (l < side) side = l;
  double centre[3], radius = 0.0;
  // Aspect ratio is the circumradius over the shortest side times √3, which gives 1 for an
  // equilateral triangle (R = s/√3). A failed circumcircle or a zero-length side gives infinity
  // instead of a division.
  if (triangle_circumcircle(P0, P1, P2, centre, &radius) == 0 || side == 0.0)
    q->aspectRatio[t] = std::numeric_limits<double>::infinity();
  else
    q->aspectRatio[t] = radius / side * kSqrt3;
}

// The triangles at each point: the surface's own lists, or, when its build
// left none (a topology conflict), lists made from the triangles into `own`.
const std::vector<std::vector<int>> &pointTriangles(const Polyhedron *s, std::vector<std::vector<int>> *own) {
  // The surface's own lists are used only when it has one list per point.
  if (s->point_faces.size() == static_cast<size_t>(s->npoints)) return s->point_faces;
  std::vector<int> counts;
  _polyhedron_point_face_lists(s, &counts, own);
  return *own;
}

}  // namespace

void initQualities(TriangleQualities *q) { *q = TriangleQualities{}; }

void freeQualities(TriangleQualities *q) { *q = TriangleQualities{}; }

void computeQualities(const Polyhedron *surface, TriangleQualities *q) {
  const Polyhedron *s = surface;
  const size_t nf = static_cast<size_t>(s->nfaces), ne = static_cast<size_t>(s->nedges);
  const size_t np = static_cast<size_t>(s->npoints);
  // The arrays are assigned rather than appended to, so the same record can be filled again.
  for (auto *a : {&q->quality, &q->area, &q->minAngle, &q->maxAngle, &q->aspectRatio}) a->assign(nf, 0.0);
  for (int t = 0; t < s->nfaces; ++t) measureTriangle(s, t, q);

  q->edgeLength.assign(ne, 0.0);
  q->edgeAngle.assign(ne, 0.0);
  for (size_t e = 0; e < ne; ++e) {
    q->edgeLength[e] = vecdiff(point(s, s->edges[2 * e]), point(s, s->edges[2 * e + 1]));
    const int t1 = s->edge_faces[2 * e], t2 = s->edge_faces[2 * e + 1];
    // A boundary edge has a negative triangle index on one side and keeps its angle at 0.
    if (t1 >= 0 && t2 >= 0) q->edgeAngle[e] = vecang(faceNormal(s, t1), faceNormal(s, t2)) * 180 / kPi;
  }

  q->devNormals.assign(np, 0.0);
  std::vector<std::vector<int>> own;
  const std::vector<std::vector<int>> &lists = pointTriangles(s, &own);
  for (size_t p = 0; p < np; ++p) {
    const double *normal = s->point_normals.data() + 3 * p;
    // A point with no triangles reports a deviation of 0.
    double worst = 0.0;
    for (int t : lists[p]) {
      const double a = vecang(faceNormal(s, t), normal);
      if (a > worst) worst = a;
    }
    q->devNormals[p] = worst * 180 / kPi;
  }
}

}  // namespace facetgrade
