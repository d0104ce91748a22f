// Deviation of a moved copy of a wavy height field of 2 n^2 triangles from
// the field itself, with a consistently oriented reference (boxes grown by
// the mean edge length) and with one triangle turned over (no edges, bare
// boxes), and of the field from itself; prints the time of each comparison:
//   bench_surface_deviation [n ...]   (default 500 708: 0.5M and 1.0M triangles)
// Closed surfaces of 20 4^level triangles (level 6, 7, 8: 82k, 328k, 1.3M):
// an icosphere against a copy scaled by 1.02, and a sphere of irregular
// triangles against a copy moved by 0.02 and by 0.04 and against itself;
// each comparison in a child process of its own, with its peak memory:
//   bench_surface_deviation --spheres [level ...]   (default 6 7 8)
//   bench_surface_deviation --write case level in.vtk boundary.vtk
// --write stores the two surfaces of a case (scaled, moved-0.02, moved-0.04,
// itself) as legacy VTK files for runs of the program itself.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/child_process.h"
#include "bench/hash_noise.h"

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

void toUnitSphere(double *p) {
  const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  for (int k = 0; k < 3; ++k) p[k] /= r;
}

// The icosahedron with every triangle split into four `level` times, its
// points on the unit sphere, outward.
Field icosphere(int level) {
  const double t = (1 + std::sqrt(5.0)) / 2;
  Field f;
  f.points = {-1, t, 0, 1, t, 0, -1, -t, 0, 1, -t, 0, 0, -1, t, 0, 1, t,
              0, -1, -t, 0, 1, -t, t, 0, -1, t, 0, 1, -t, 0, -1, -t, 0, 1};
  for (std::size_t p = 0; p < f.points.size(); p += 3) toUnitSphere(&f.points[p]);
  f.triangles = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2, 10, 7, 6, 7, 1, 8,
                 3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
  for (int l = 0; l < level; ++l) {
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
      const auto key = std::minmax(a, b);
      auto [at, fresh] = middles.emplace(key, static_cast<int>(f.points.size() / 3));
      if (fresh) {
        double m[3];
        for (int k = 0; k < 3; ++k) m[k] = (f.points[3 * a + k] + f.points[3 * b + k]) / 2;
        toUnitSphere(m);
        f.points.insert(f.points.end(), m, m + 3);
      }
      return at->second;
    };
    std::vector<int> finer;
    for (std::size_t i = 0; i < f.triangles.size(); i += 3) {
      const int a = f.triangles[i], b = f.triangles[i + 1], c = f.triangles[i + 2];
      const int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
      finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    f.triangles = std::move(finer);
  }
  return f;
}

// The icosphere with its points moved along the sphere by up to a fifth of
// an edge: triangles of uneven sizes and shapes, as a mesher leaves them.
Field irregularSphere(int level) {
  Field f = icosphere(level);
  const double step = 0.2 * 1.1 / (1 << level);
  for (std::size_t p = 0; p < f.points.size(); p += 3) {
    for (int k = 0; k < 3; ++k) f.points[p + k] += step * noise(p + k, 7);
    toUnitSphere(&f.points[p]);
  }
  return f;
}

Field scaled(Field f, double s) {
  for (double &x : f.points) x *= s;
  return f;
}

Field moved(Field f, double d) {
  for (std::size_t p = 0; p < f.points.size(); p += 3) f.points[p] += d;
  return f;
}

// The measured surface and the reference of a sphere case; false for an
// unknown case.
bool sphereCase(const std::string &name, int level, Field *in, Field *reference) {
  if (name == "scaled") {
    *reference = icosphere(level);
    *in = scaled(*reference, 1.02);
    return true;
  }
  *reference = irregularSphere(level);
  if (name == "moved-0.02") *in = moved(*reference, 0.02);
  else if (name == "moved-0.04") *in = moved(*reference, 0.04);
  else if (name == "itself") *in = *reference;
  else return false;
  return true;
}

const char *const kSphereCases[] = {"scaled", "moved-0.02", "moved-0.04", "itself"};

// Legacy VTK of a triangle surface.
bool writeVtk(const Field &f, const char *path) {
  FILE *out = std::fopen(path, "w");
  if (out == nullptr) return false;
  const std::size_t np = f.points.size() / 3, nt = f.triangles.size() / 3;
  std::fprintf(out, "# vtk DataFile Version 3.0\nsphere\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS %zu double\n", np);
  for (std::size_t p = 0; p < np; ++p)
    std::fprintf(out, "%.17g %.17g %.17g\n", f.points[3 * p], f.points[3 * p + 1], f.points[3 * p + 2]);
  std::fprintf(out, "CELLS %zu %zu\n", nt, 4 * nt);
  for (std::size_t t = 0; t < nt; ++t)
    std::fprintf(out, "3 %d %d %d\n", f.triangles[3 * t], f.triangles[3 * t + 1], f.triangles[3 * t + 2]);
  std::fprintf(out, "CELL_TYPES %zu\n", nt);
  for (std::size_t t = 0; t < nt; ++t) std::fputs("5\n", out);
  return std::fclose(out) == 0;
}

// One sphere case at one level: the time of the comparison, a checksum of
// the deviations and the peak memory of the child that ran it.
bool runSphereCase(const char *name, int level) {
  const ChildUsage usage = runInChild([name, level] {
    Field in, reference;
    sphereCase(name, level, &in, &reference);
    PolyhedralComplex s = complexOf(in);
    Polyhedron r = referenceOf(reference, false);
    std::vector<double> faces, points;
    const double seconds = quietly([&] { polyhedral_complex_trisurface_compare(&s, &r, &faces, &points); });
    double checksum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) checksum += points[i] * static_cast<double>(1 + i % 7);
    for (std::size_t i = 0; i < faces.size(); ++i) checksum += faces[i] * static_cast<double>(1 + i % 5);
    std::printf("%8d triangles %-11s compare %8.3f s  checksum %.17g", r.nfaces, name, seconds, checksum);
    polyhedron_clean(&r);
    polyhedral_complex_clean(&s);
  });
  std::printf("  peak %7.1f MB\n", usage.peakMegabytes);
  return usage.status == 0;
}

int sphereMain(int argc, char **argv) {
  if (argc == 6 && std::strcmp(argv[1], "--write") == 0) {
    Field in, reference;
    const int level = std::atoi(argv[3]);
    if (level < 0 || level > 9 || !sphereCase(argv[2], level, &in, &reference)) return 1;
    return writeVtk(in, argv[4]) && writeVtk(reference, argv[5]) ? 0 : 1;
  }
  std::vector<int> levels;
  for (int i = 2; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
  if (levels.empty()) levels = {6, 7, 8};
  for (int level : levels)
    for (const char *name : kSphereCases)
      if (level < 0 || level > 9 || !runSphereCase(name, level)) return 1;
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--spheres") == 0 || std::strcmp(argv[1], "--write") == 0))
    return sphereMain(argc, argv);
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
