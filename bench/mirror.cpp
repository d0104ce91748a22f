// Times mirror on generated blocks with and without boundary conditions (an
// entry on every boundary face, one condition per side of the block), each
// measure in a child process of its own so that its peak memory is its own:
//   turn      the reflected cells turned back (node lists and entries)
//   mirror    the whole operation on the mesh built in memory: copy, reflect,
//             turn, append, glue
//   program   the mirror binary on the mesh written as a GAMBIT neutral file,
//             end to end (reading, mirroring, writing)
// Blocks, each of about a million cells at the default sizes:
//   tet n     the unit cube as n^3 cubes of six tetrahedra (n = 56: 1 053 696)
//   wedge n   n layers of n x n squares cut into two triangles (n = 80: 1 024 000)
// Prints the wall time of each timed step and the CPU time and peak memory
// (ru_maxrss) of each child.
// --keep leaves the generated input files in DIR (for timing the program by hand).
//   bench_mirror [--program PATH] [--dir DIR] [--no-program] [--keep] [tet N | wedge N ...]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "src/mesh/cell_faces.h"
#include "src/mesh/mesh_append.h"
#include "src/mesh/mesh_file_writers.h"
#include "src/mesh/point_gluing.h"
#include "tools/mirror/mirror_mesh.h"

namespace {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct Block {
  std::string kind;  // "tet" or "wedge"
  int n;
};

void addCell(UnstructedMesh &m, int type, std::initializer_list<int> nodes) {
  m.cells.insert(m.cells.end(), nodes);
  m.cell_types.push_back(type);
  m.cell_sizes.push_back(static_cast<int>(nodes.size()));
  m.cell_offsets.push_back(static_cast<int>(m.cells.size()));
  ++m.ncells;
}

// The unit cube on (n + 1)^3 points with its cells; no conditions.
UnstructedMesh cells(const Block &b) {
  const int n = b.n, np = n + 1;
  UnstructedMesh m;
  m.npoints = np * np * np;
  m.points.reserve(3 * static_cast<size_t>(m.npoints));
  for (int k = 0; k < np; ++k)
    for (int j = 0; j < np; ++j)
      for (int i = 0; i < np; ++i) m.points.insert(m.points.end(), {double(i) / n, double(j) / n, double(k) / n});
  auto id = [np](int i, int j, int k) { return i + np * (j + np * k); };
  const size_t count = static_cast<size_t>(n) * n * n * (b.kind == "tet" ? 6 : 2);
  m.cells.reserve(count * (b.kind == "tet" ? 4 : 6));
  m.cell_types.reserve(count);
  m.cell_sizes.reserve(count);
  m.cell_offsets.reserve(count + 1);
  m.cell_offsets.push_back(0);
  static const int tets[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7}, {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        int c[8];
        for (int v = 0; v < 8; ++v) c[v] = id(i + (v & 1), j + ((v >> 1) & 1), k + ((v >> 2) & 1));
        if (b.kind == "tet") {
          for (const auto &t : tets) addCell(m, CELL_TETRA, {c[t[0]], c[t[1]], c[t[2]], c[t[3]]});
        } else {  // bottom triangles clockwise from above: outward down
          addCell(m, CELL_WEDGE, {c[0], c[2], c[3], c[4], c[6], c[7]});
          addCell(m, CELL_WEDGE, {c[0], c[3], c[1], c[4], c[7], c[5]});
        }
      }
  return m;
}

// One condition per side of the cube (ids 1 to 6: x = 0, x = 1, y = 0, ...),
// each with every face of a cell that lies in that side, in cell order.
void addSideConditions(UnstructedMesh &m) {
  m.bcs.assign(6, BoundaryCondition{});
  for (int s = 0; s < 6; ++s) m.bcs[s].id = s + 1;
  for (int c = 0; c < m.ncells; ++c) {
    int nfaces = 0;
    cellFaceTable(m.cell_types[c], &nfaces);
    for (int f = 1; f <= nfaces; ++f) {
      int nodes[4];
      getFaceOfCell(&m, c, f, nodes);
      for (int s = 0; s < 6; ++s) {
        const int axis = s / 2;
        const double side = s % 2;
        bool on = true;
        for (int k = 0; k < 4 && nodes[k] >= 0 && on; ++k)
          on = m.points[3 * static_cast<size_t>(nodes[k]) + axis] == side;
        if (!on) continue;
        m.bcs[s].cells.push_back(c);
        m.bcs[s].faces.push_back(f);
        ++m.bcs[s].count;
      }
    }
  }
  m.nbcs = 6;
}

UnstructedMesh block(const Block &b, bool conditions) {
  UnstructedMesh m = cells(b);
  if (conditions) addSideConditions(m);
  return m;
}

long long entries(const UnstructedMesh &m) {
  long long total = 0;
  for (int s = 0; s < m.nbcs; ++s) total += m.bcs[s].count;
  return total;
}

const char *label(bool conditions) { return conditions ? "with bcs" : "no bcs"; }

// Runs fn in a child; prints its line with the child's CPU time and peak memory.
void measure(const char *what, const Block &b, bool conditions, const std::function<void()> &fn) {
  const ChildUsage u = runInChild(fn);
  std::printf("%-8s %-5s n %3d  %-8s  status %d  cpu %7.3f s  peak %7.1f MB\n", what, b.kind.c_str(), b.n,
              label(conditions), u.status, u.cpuSeconds, u.peakMegabytes);
}

const double kPoint[3] = {0, 0, 0}, kNormal[3] = {1, 0, 0};

void turn(const Block &b, bool conditions) {
  UnstructedMesh mesh = block(b, conditions);
  mirror::reflectPoints(&mesh, kPoint, kNormal);
  const double t0 = now();
  mirror::reverseCellNodes(&mesh);
  std::printf("turn     %-5s n %3d  %-8s  %d cells, %lld entries: %.3f s\n", b.kind.c_str(), b.n, label(conditions),
              mesh.ncells, entries(mesh), now() - t0);
}

void wholeMirror(const Block &b, bool conditions) {
  UnstructedMesh mesh = block(b, conditions);
  const double t0 = now();
  UnstructedMesh copy = mesh;
  mirror::reflectPoints(&mesh, kPoint, kNormal);
  mirror::reverseCellNodes(&mesh);
  unstructedMeshAppendUnstructedMesh(&mesh, &copy, 0);
  freeUnstructedMesh(&copy);
  gluingPointsUnstructedMesh(&mesh, mirror::kPlaneTolerance, 2);
  const double seconds = now() - t0;
  std::printf("mirror   %-5s n %3d  %-8s  %d cells, %lld entries after: %.3f s\n", b.kind.c_str(), b.n,
               label(conditions), mesh.ncells, entries(mesh), seconds);
}

void program(const std::string &path, const std::string &in, const std::string &out) {
  if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
  execl(path.c_str(), "mirror", in.c_str(), out.c_str(), "0", "0", "0", "1", "0", "0", static_cast<char *>(nullptr));
  _exit(127);
}

}  // namespace

int main(int argc, char **argv) {
  std::string programPath =
      (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "mirror").string();
  std::string dir = std::filesystem::temp_directory_path().string();
  bool withProgram = true, keep = false;
  std::vector<Block> blocks;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--program") == 0 && a + 1 < argc) programPath = argv[++a];
    else if (std::strcmp(argv[a], "--dir") == 0 && a + 1 < argc) dir = argv[++a];
    else if (std::strcmp(argv[a], "--no-program") == 0) withProgram = false;
    else if (std::strcmp(argv[a], "--keep") == 0) keep = true;
    else if ((std::strcmp(argv[a], "tet") == 0 || std::strcmp(argv[a], "wedge") == 0) && a + 1 < argc) {
      blocks.push_back({argv[a], std::atoi(argv[a + 1])});
      ++a;
    }
  }
  if (blocks.empty()) blocks = {{"tet", 56}, {"wedge", 80}};
  for (const Block &b : blocks) {
    for (bool conditions : {false, true}) {
      measure("turn", b, conditions, [&] { turn(b, conditions); });
      measure("mirror", b, conditions, [&] { wholeMirror(b, conditions); });
      if (!withProgram) continue;
      const std::string stem = dir + "/mirror_" + b.kind + std::to_string(b.n) + (conditions ? "_bcs" : "");
      const std::string in = stem + ".neu", out = stem + "_out.neu";
      measure("write", b, conditions, [&] {
        const UnstructedMesh mesh = block(b, conditions);
        if (writeUnstructedMeshToNeuFile(&mesh, in.c_str()) != 0) _exit(1);
      });
      const double t0 = now();
      measure("program", b, conditions, [&] { program(programPath, in, out); });
      std::printf("program  %-5s n %3d  %-8s  %.3f s end to end (%s)\n", b.kind.c_str(), b.n, label(conditions),
                  now() - t0, programPath.c_str());
      if (!keep) std::filesystem::remove(in);
      std::filesystem::remove(out);
    }
  }
  return 0;
}
