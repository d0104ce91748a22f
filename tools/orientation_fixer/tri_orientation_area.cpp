/*
 * Measures each triangle as the length of the cross product of its two edges from vertex 0 and
 * compares that with a threshold, 1e-12 unless one is given; the array check sorts a whole array
 * into none, some or all passing.
 */
#include "tools/orientation_fixer/tri_orientation_area.h"

#include "utils/vector_kernels.h"

namespace {

constexpr double kAreaEps = 1e-12;

}  // namespace

double TriCorrectOrientationSquareTri(const double *points, const int *triangle) {
  // Indices are widened to long long before the multiply, so 3 * index cannot overflow int.
  const double *p0 = points + 3 * static_cast<long long>(triangle[0]);
  double e1[3], e2[3];
  vecdec(vecmov(e1, points + 3 * static_cast<long long>(triangle[1])), p0);
  vecdec(vecmov(e2, points + 3 * static_cast<long long>(triangle[2])), p0);
  // For (0,0,0), (1,0,0), (0,1,0) the edges are (1,0,0) and (0,1,0) and the result is 1, twice the
  // area 0.5.
  return veclen(vecmlv(e1, e2));
}

// The test is strict: a value equal to eps fails, and so does NaN.
int TriCorrectOrientationCheckSquareEps(double value, double eps) { return value > eps ? 1 : 0; }

int TriCorrectOrientationCheckSquare(double value) { return TriCorrectOrientationCheckSquareEps(value, kAreaEps); }

int TriCorrectOrientationCheckTri(const double *points, const int *triangle) {
  return TriCorrectOrientationCheckTriEps(points, triangle, kAreaEps);
}

int TriCorrectOrientationCheckTriEps(const double *points, const int *triangle, double eps) {
  return TriCorrectOrientationCheckSquareEps(TriCorrectOrientationSquareTri(points, triangle), eps);
}

int TriCorrectOrientationCheckTris(const double *points, const int *triangles, int count) {
  if (count <= 0) return 0;
  int passed = 0;
  for (int t = 0; t < count; ++t) passed += TriCorrectOrientationCheckTri(points, triangles + 3 * static_cast<long long>(t));
  if (passed == 0) return 0;
  return passed == count ? 2 : 1;
}
