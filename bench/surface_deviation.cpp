// Deviation of a moved copy of a wavy height field of 2 n^2 triangles from
// the field itself, with a consistently oriented reference (boxes grown by
// the mean edge length) and with one triangle turned over (no edges, bare
// boxes), and of the field from itself; prints the time of each comparison:
//   bench_surface_deviation [n ...]   (default 500 708: 0.5M and 1.0M triangles)

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "src/mesh/polyhedron.h"
#include "src/mesh/polyhedron_queries.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "src/primary_geometry/trisurface_compare.h"

namespace {

struct Field {
  std::vector<double> points;
  std::vector<int> triangles;
};

Field wavyField(int n, double dx, double dy, double dz) {
  Field f;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const double x = static_cast<double>(i) / n, y = static_cast<double>(j) / n;
      f.points.insert(f.points.end(), {x + dx, y + dy, 0.05 * std::sin(9 * x) * std::cos(7 * y) + dz});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i;
      f.triangles.insert(f.triangles.end(), {a, a + 1, a + n + 2, a, a + n + 2, a + n + 1});
    }
  return f;
}

// Seconds of `step`, its own lines sent to /dev/null.
template <class Step>
double quietly(Step &&step) {
  std::fflush(stdout);
  const int out = dup(1), null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  const auto start = std::chrono::steady_clock::now();
  step();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fflush(stdout);
  dup2(out, 1);
  close(out);
  close(null);
  return seconds;
}

PolyhedralComplex complexOf(const Field &f) {
  std::vector<std::vector<int>> faces;
  for (size_t t = 0; t < f.triangles.size(); t += 3)
    faces.push_back({f.triangles[t], f.triangles[t + 1], f.triangles[t + 2]});
  std::vector<int> sizes(faces.size(), 3);
  PolyhedralComplex s;
  polyhedral_complex_empty(&s);
  polyhedral_complex_init(&s, static_cast<int>(f.points.size() / 3), f.points.data(), static_cast<int>(faces.size()),
                          sizes.data(), faces.data());
  quietly([&] { polyhedral_complex_reconstruct(&s); });
  return s;
}

Polyhedron referenceOf(Field f, bool turnOne) {
  if (turnOne) std::swap(f.triangles[1], f.triangles[2]);
  Polyhedron r;
  polyhedron_empty(&r);
  polyhedron_init(&r, static_cast<int>(f.points.size() / 3), f.points.data(), static_cast<int>(f.triangles.size() / 3),
                  f.triangles.data());
  polyhedron_reconstruct(&r, nullptr);
  polyhedron_compute_edge_lengths(&r);
  return r;
}

double compare(const PolyhedralComplex &s, const Polyhedron &r) {
  std::vector<double> faces, points;
  return quietly([&] { polyhedral_complex_trisurface_compare(&s, &r, &faces, &points); });
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {500, 708};
  for (int n : sizes) {
    const double h = 1.0 / n;
    PolyhedralComplex moved = complexOf(wavyField(n, 0.37 * h, 0.61 * h, -0.45 * h));
    PolyhedralComplex same = complexOf(wavyField(n, 0, 0, 0));
    for (bool turnOne : {false, true}) {
      Polyhedron r = referenceOf(wavyField(n, 0, 0, 0), turnOne);
      const double copy = compare(moved, r), self = compare(same, r);
      std::printf("%8d triangles %-11s moved copy %7.3f s  itself %7.3f s\n", r.nfaces,
                  turnOne ? "one turned" : "consistent", copy, self);
      polyhedron_clean(&r);
    }
    polyhedral_complex_clean(&moved);
    polyhedral_complex_clean(&same);
  }
  return 0;
}
