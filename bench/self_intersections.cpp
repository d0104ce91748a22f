// Self-intersection search on geodesic spheres of 20 f^2 triangles, each
// without and with one extra triangle that pierces the sphere, and prints for
// every size the time (wall clock and processor) of the adjacency build and of
// the search, and the peak memory of the run (each run in a child process of
// its own):
//   bench_self_intersections [f ...]   (default 128 181 256: 328k, 655k, 1.31M triangles)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "src/primary_geometry/polyhedral_complex.h"
#include "src/primary_geometry/self_intersections.h"

namespace {

// The icosahedron split into f x f triangles per face, points pushed onto
// the unit sphere; with `pierce`, one triangle of about four edge lengths
// that crosses the sphere near (0.3, 0.2, 1).
PolyhedralComplex geodesic_sphere(int f, bool pierce) {
  const double g = (1 + std::sqrt(5.0)) / 2;
  const double corner[12][3] = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0}, {0, -1, g}, {0, 1, g},
                                {0, -1, -g}, {0, 1, -g}, {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
  const int face[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9},  {5, 11, 4},
                           {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6},  {3, 6, 8},
                           {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  std::vector<double> points;
  std::vector<std::vector<int>> faces;
  // A point shared by several icosahedron faces is found by its weights on
  // the icosahedron's corners: (corner, weight) pairs in corner order.
  std::unordered_map<std::uint64_t, int> known;
  auto point = [&](const int *c, int i, int j) {
    int weight[12] = {};
    weight[c[0]] += f - i - j;
    weight[c[1]] += i;
    weight[c[2]] += j;
    std::uint64_t key = 0;
    for (int v = 0; v < 12; ++v)
      if (weight[v] > 0) key = key << 20 | static_cast<std::uint64_t>(v) << 16 | static_cast<std::uint64_t>(weight[v]);
    auto [at, fresh] = known.emplace(key, static_cast<int>(points.size() / 3));
    if (fresh) {
      double p[3], len = 0;
      for (int k = 0; k < 3; ++k) {
        p[k] = (corner[c[0]][k] * (f - i - j) + corner[c[1]][k] * i + corner[c[2]][k] * j) / f;
        len += p[k] * p[k];
      }
      for (double x : p) points.push_back(x / std::sqrt(len));
    }
    return at->second;
  };
  std::vector<int> row((f + 1) * (f + 1));
  for (const auto &c : face) {
    for (int i = 0; i <= f; ++i)
      for (int j = 0; i + j <= f; ++j) row[i * (f + 1) + j] = point(c, i, j);
    for (int i = 0; i < f; ++i)
      for (int j = 0; i + j < f; ++j) {
        const int p = row[i * (f + 1) + j], q = row[(i + 1) * (f + 1) + j], r = row[i * (f + 1) + j + 1];
        faces.push_back({p, q, r});
        if (i + j < f - 1) faces.push_back({q, row[(i + 1) * (f + 1) + j + 1], r});
      }
  }
  if (pierce) {
    const int n = static_cast<int>(points.size() / 3);
    const double h = 4.0 / f;
    points.insert(points.end(), {0.3, 0.2, 0.8, 0.3 + h, 0.2, 1.2, 0.3, 0.2 + h, 1.2});
    faces.push_back({n, n + 1, n + 2});
  }
  std::vector<int> sizes(faces.size(), 3);
  PolyhedralComplex s;
  polyhedral_complex_empty(&s);
  polyhedral_complex_init(&s, static_cast<int>(points.size() / 3), points.data(), static_cast<int>(faces.size()),
                          sizes.data(), faces.data());
  return s;
}

// Wall-clock and processor seconds of a step.
struct Clock {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::clock_t cpu = std::clock();
  double wall_seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(); }
  double cpu_seconds() const { return static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC; }
};

void run(int f, bool pierce) {
  PolyhedralComplex s = geodesic_sphere(f, pierce);
  const int nfaces = s.nfaces;
  // The build's and the search's own lines go to /dev/null.
  std::fflush(stdout);
  const int out = dup(1), null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  Clock start;
  polyhedral_complex_reconstruct(&s);
  const double build = start.wall_seconds(), build_cpu = start.cpu_seconds();
  std::vector<int> mask;
  start = Clock();
  polyhedral_complex_self_intersections(&s, &mask);
  const double search = start.wall_seconds(), search_cpu = start.cpu_seconds();
  std::fflush(stdout);
  dup2(out, 1);
  close(out);
  close(null);
  int marked = 0;
  for (int m : mask) marked += m;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%8d triangles %-8s adjacency %6.3f s (cpu %6.3f s)  search %7.3f s (cpu %7.3f s)  marked %d  peak %7.1f MB\n",
              nfaces, pierce ? "pierced" : "clean", build, build_cpu, search, search_cpu, marked,
              usage.ru_maxrss / 1024.0);
  std::fflush(stdout);
  polyhedral_complex_clean(&s);
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {128, 181, 256};
  for (int f : sizes)
    for (bool pierce : {false, true}) {
      std::fflush(stdout);
      const pid_t child = fork();
      if (child == 0) {
        run(f, pierce);
        std::exit(0);
      }
      int status = 0;
      if (child < 0 || waitpid(child, &status, 0) < 0 || status != 0) {
        std::fprintf(stderr, "run of f = %d failed\n", f);
        return 1;
      }
    }
  return 0;
}
