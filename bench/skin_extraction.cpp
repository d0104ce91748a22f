// Times the extraction of the free boundary of a jittered box of tetrahedra,
// n x n x n cubes of six tetrahedra each (n = 48: 663 552 cells; n = 70:
// 2 058 000 cells), every measure in a child process of its own so that its
// peak memory is its own:
//   library    getBoundaryAsUnstructedMesh on the mesh built in memory
//   each-face  the same free faces found by the search around each face,
//              with the point-to-cell lists built (only with --each-face: slow)
//   program    outer_boundary_extractor on the mesh written as legacy VTK,
//              end to end (reading, extraction, writing)
// Prints the wall time and the peak memory (ru_maxrss) of each child.
//   bench_skin_extraction [--each-face] [--program PATH] [--dir DIR] [n ...]

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "src/mesh/boundary_extraction.h"
#include "src/mesh/cell_adjacency.h"
#include "src/mesh/point_to_cell.h"

namespace {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The box on (n + 1)^3 points of spacing 1/n; inner points moved by up to a
// quarter of the spacing on each axis (a fixed pseudo-random sequence).
UnstructedMesh jitteredBox(int n) {
  UnstructedMesh m;
  const int np = n + 1;
  std::uint64_t state = 88172645463325252ull;
  auto jitter = [&state]() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return (static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5) * 0.5;
  };
  m.npoints = np * np * np;
  m.points.reserve(3 * static_cast<size_t>(m.npoints));
  for (int k = 0; k < np; ++k)
    for (int j = 0; j < np; ++j)
      for (int i = 0; i < np; ++i) {
        const int ijk[3] = {i, j, k};
        for (int a = 0; a < 3; ++a) {
          const bool inner = ijk[a] > 0 && ijk[a] < n;
          m.points.push_back((ijk[a] + (inner ? jitter() : 0.0)) / n);
        }
      }
  static const int tets[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7}, {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};
  m.ncells = 6 * n * n * n;
  m.cells.reserve(4 * static_cast<size_t>(m.ncells));
  auto id = [np](int i, int j, int k) { return i + np * (j + np * k); };
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        int c[8];
        for (int b = 0; b < 8; ++b) c[b] = id(i + (b & 1), j + ((b >> 1) & 1), k + ((b >> 2) & 1));
        for (const auto &t : tets)
          for (int v : t) m.cells.push_back(c[v]);
      }
  m.cell_offsets.resize(static_cast<size_t>(m.ncells) + 1);
  for (int c = 0; c <= m.ncells; ++c) m.cell_offsets[c] = 4 * c;
  m.cell_sizes.assign(static_cast<size_t>(m.ncells), 4);
  m.cell_types.assign(static_cast<size_t>(m.ncells), 10);
  return m;
}

void writeVtk(const UnstructedMesh &m, const std::string &path) {
  std::FILE *f = std::fopen(path.c_str(), "w");
  if (!f) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fprintf(f, "# vtk DataFile Version 3.0\njittered box\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS %d double\n", m.npoints);
  for (int p = 0; p < m.npoints; ++p)
    std::fprintf(f, "%.17g %.17g %.17g\n", m.points[3 * p], m.points[3 * p + 1], m.points[3 * p + 2]);
  std::fprintf(f, "CELLS %d %d\n", m.ncells, 5 * m.ncells);
  for (int c = 0; c < m.ncells; ++c)
    std::fprintf(f, "4 %d %d %d %d\n", m.cells[4 * c], m.cells[4 * c + 1], m.cells[4 * c + 2], m.cells[4 * c + 3]);
  std::fprintf(f, "CELL_TYPES %d\n", m.ncells);
  for (int c = 0; c < m.ncells; ++c) std::fputs("10\n", f);
  std::fclose(f);
}

// Runs fn in a child; prints its line with the child's peak memory.
void measure(const char *what, int n, const std::function<void()> &fn) {
  const ChildUsage u = runInChild(fn);
  std::printf("%-10s n %3d  %8ld tets  status %d  peak %7.1f MB\n", what, n, 6L * n * n * n, u.status,
              u.peakMegabytes);
}

void library(int n) {
  UnstructedMesh mesh = jitteredBox(n);
  UnstructedMesh surface;
  const double t0 = now();
  getBoundaryAsUnstructedMesh(&mesh, &surface);
  std::printf("library    n %3d  %d faces in %.3f s\n", n, surface.ncells, now() - t0);
}

void eachFace(int n) {
  UnstructedMesh mesh = jitteredBox(n);
  const double t0 = now();
  unstructedMeshConstructPointToCell(&mesh);
  int free = 0;
  for (int c = 0; c < mesh.ncells; ++c)
    for (int f = 1; f <= 4; ++f) free += checkCellNeighborForFace(&mesh, c, f) == 0;
  std::printf("each-face  n %3d  %d faces in %.3f s\n", n, free, now() - t0);
}

void program(const std::string &path, const std::string &in, const std::string &out) {
  if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
  execl(path.c_str(), "outer_boundary_extractor", in.c_str(), out.c_str(), static_cast<char *>(nullptr));
  _exit(127);
}

}  // namespace

int main(int argc, char **argv) {
  bool withEachFace = false;
  std::string programPath =
      (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "outer_boundary_extractor")
          .string();
  std::string dir = std::filesystem::temp_directory_path().string();
  std::vector<int> sizes;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--each-face") == 0) withEachFace = true;
    else if (std::strcmp(argv[a], "--program") == 0 && a + 1 < argc) programPath = argv[++a];
    else if (std::strcmp(argv[a], "--dir") == 0 && a + 1 < argc) dir = argv[++a];
    else sizes.push_back(std::atoi(argv[a]));
  }
  if (sizes.empty()) sizes = {48, 70};
  for (int n : sizes) {
    measure("library", n, [n] { library(n); });
    if (withEachFace) measure("each-face", n, [n] { eachFace(n); });
    const std::string in = dir + "/skin_box_" + std::to_string(n) + ".vtk", out = dir + "/skin_box_" + std::to_string(n) + "_out.vtk";
    {
      const UnstructedMesh mesh = jitteredBox(n);
      writeVtk(mesh, in);
    }
    const double t0 = now();
    measure("program", n, [&] { program(programPath, in, out); });
    std::printf("program    n %3d  %.3f s end to end (%s)\n", n, now() - t0, programPath.c_str());
    std::filesystem::remove(out);
  }
  return 0;
}
