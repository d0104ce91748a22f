// The height search of surface_height_quality: the normal line from the
// centre of every triangle of a noisy closed surface met with a second noisy
// surface around it (both cubes of 12 f^2 triangles pushed onto spheres of
// radius 1 and 1 + 0.4 / f, with radial noise), as the program does it. For every size it prints the time of the search's build
// and of the queries, the number of lines that hit, a checksum of the heights
// and the peak memory of the run (each run in a child process of its own):
//   bench_surface_height_quality [--scan] [f ...]   (default 20 41 91 289:
//                                                    4.8k, 20k, 99k, 1.0M triangles)
//   bench_surface_height_quality --write f in.vtk boundary.vtk
// --scan meets every line with every triangle instead (the search's reference;
// quadratic, for small sizes). --write stores the two surfaces as legacy VTK
// files for runs of the program itself.

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "bench/child_process.h"
#include "bench/hash_noise.h"
#include "src/primary_geometry/line_crossing_search.h"
#include "src/primary_geometry/surface_projection.h"
#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

namespace {

struct Surface {
  std::vector<double> points;
  std::vector<int> tris;
  int ntris() const { return static_cast<int>(tris.size() / 3); }
};

// The cube [-1, 1]^3 split into f x f squares per face, two triangles each
// (outward), its points moved to radius `radius` with a radial noise of
// `bumps` edge lengths.
Surface noisy_sphere(int f, double radius, double bumps, std::uint64_t seed) {
  Surface s;
  std::unordered_map<std::uint64_t, int> known;  // lattice point -> point number
  const double edge = radius * 2.0 / f;
  auto point = [&](const int *q) {
    const std::uint64_t key = (static_cast<std::uint64_t>(q[0]) * (f + 1) + q[1]) * (f + 1) + q[2];
    auto [at, fresh] = known.emplace(key, static_cast<int>(s.points.size() / 3));
    if (fresh) {
      double p[3];
      for (int k = 0; k < 3; ++k) p[k] = 2.0 * q[k] / f - 1.0;
      const double r = (radius + bumps * edge * noise(key, seed)) / veclen(p);
      for (double x : p) s.points.push_back(x * r);
    }
    return at->second;
  };
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side <= f; side += f) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const bool flip = side == 0;  // keeps every face outward
      for (int i = 0; i < f; ++i)
        for (int j = 0; j < f; ++j) {
          int corner[4][3];
          const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
          int id[4];
          for (int c = 0; c < 4; ++c) {
            corner[c][axis] = side;
            corner[c][u] = i + di[c];
            corner[c][v] = j + dj[c];
            id[c] = point(corner[c]);
          }
          if (flip)
            s.tris.insert(s.tris.end(), {id[0], id[2], id[1], id[0], id[3], id[2]});
          else
            s.tris.insert(s.tris.end(), {id[0], id[1], id[2], id[0], id[2], id[3]});
        }
    }
  return s;
}

// The measured surface and the boundary around it.
Surface input_surface(int f) { return noisy_sphere(f, 1.0, 0.2, 1); }
Surface boundary_surface(int f) { return noisy_sphere(f, 1.0 + 0.4 / f, 0.2, 2); }

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void run(int f, bool scan) {
  const Surface input = input_surface(f), boundary = boundary_surface(f);
  auto start = std::chrono::steady_clock::now();
  LineCrossingSearch search(scan ? 0 : boundary.ntris(), boundary.points.data(), boundary.tris.data());
  const double build = seconds_since(start);
  start = std::chrono::steady_clock::now();
  int hits = 0;
  double checksum = 0;
  for (int t = 0; t < input.ntris(); ++t) {
    const double *P[3];
    for (int c = 0; c < 3; ++c) P[c] = input.points.data() + 3 * input.tris[3 * t + c];
    double M[3], N[3], X[3], D[3];
    for (int k = 0; k < 3; ++k) M[k] = (P[0][k] + P[1][k] + P[2][k]) * (1.0 / 3.0);
    if (triangle_normal(P[0], P[1], P[2], N) != 0) continue;
    vecnrm(N);
    int hit = -1;
    const double h = scan ? project_point_to_tris_along_line_sign(M, N, boundary.ntris(), boundary.points.data(),
                                                                  nullptr, boundary.tris.data(), nullptr, nullptr, X,
                                                                  D, &hit)
                          : search.nearest(M, N, X, D, &hit);
    if (hit >= 0) {
      ++hits;
      checksum += h * (1 + hit % 7);
    }
  }
  const double queries = seconds_since(start);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double n = input.ntris();
  std::printf("%8d triangles %-6s build %7.3f s  lines %9.3f s  (%6.3f us per n log2 n)  hits %8d  checksum %.17g  "
              "peak %7.1f MB\n",
              input.ntris(), scan ? "scan" : "search", build, queries, 1e6 * (build + queries) / (n * std::log2(n)),
              hits, checksum, usage.ru_maxrss / 1024.0);
  std::fflush(stdout);
}

// One size in a child process of its own, so that each peak is its own;
// false when the child failed.
bool run_in_child(int f, bool scan) { return runInChild([f, scan] { run(f, scan); }).status == 0; }

// Legacy VTK of a triangle surface.
bool write_vtk(const Surface &s, const char *path) {
  FILE *out = std::fopen(path, "w");
  if (out == nullptr) return false;
  const std::size_t np = s.points.size() / 3, nt = s.tris.size() / 3;
  std::fprintf(out, "# vtk DataFile Version 3.0\nnoisy sphere\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS %zu double\n",
               np);
  for (std::size_t p = 0; p < np; ++p)
    std::fprintf(out, "%.17g %.17g %.17g\n", s.points[3 * p], s.points[3 * p + 1], s.points[3 * p + 2]);
  std::fprintf(out, "CELLS %zu %zu\n", nt, 4 * nt);
  for (std::size_t t = 0; t < nt; ++t) std::fprintf(out, "3 %d %d %d\n", s.tris[3 * t], s.tris[3 * t + 1], s.tris[3 * t + 2]);
  std::fprintf(out, "CELL_TYPES %zu\n", nt);
  for (std::size_t t = 0; t < nt; ++t) std::fputs("5\n", out);
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 5 && std::strcmp(argv[1], "--write") == 0) {
    const int f = std::atoi(argv[2]);
    if (f < 1) return 1;
    const bool done = write_vtk(input_surface(f), argv[3]) && write_vtk(boundary_surface(f), argv[4]);
    return done ? 0 : 1;
  }
  bool scan = false;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scan") == 0)
      scan = true;
    else
      sizes.push_back(std::atoi(argv[i]));
  }
  if (sizes.empty()) sizes = {20, 41, 91, 289};
  for (int f : sizes)
    if (!run_in_child(f, scan)) {
      std::fprintf(stderr, "run of f = %d failed\n", f);
      return 1;
    }
  return 0;
}
