// Writes and reads back a large triangulated grid in the STL (ASCII and
// binary), OBJ, OFF, SMESH and NASTRAN formats and prints the times:
// bench_surface_formats_io [cells per edge] [work directory]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "rw_mesh/nastran_format.h"
#include "rw_mesh/obj_format.h"
#include "rw_mesh/off_format.h"
#include "rw_mesh/smesh_format.h"
#include "rw_mesh/stl_format.h"

namespace {

// Runs the step and ORs its return value into *status, so a nonzero return from any write or read
// leaves main's exit status nonzero; returns the wall-clock seconds of the step, file access
// included.
double timed(const std::function<int()> &step, int *status) {
  auto t0 = std::chrono::steady_clock::now();
  *status |= step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char **argv) {
  // Cells per edge, default 700: (n + 1)^2 points and 2 n^2 triangles, so 700 gives 491401 points
  // and 980000 triangles.
  const int n = argc > 1 ? std::atoi(argv[1]) : 700;
  const std::string dir = argc > 2 ? argv[2] : ".";
  std::vector<double> points;
  for (int j = 0; j <= n; j++)
    for (int i = 0; i <= n; i++) points.insert(points.end(), {i * 0.013, j * 0.017, 0.001 * ((i * j) % 7)});
  std::vector<int> conn, offsets{0}, types, props;
  for (int j = 0; j < n; j++)
    for (int i = 0; i < n; i++) {
      // Corners of square (i, j): a and b on row j, c and d on row j + 1; both triangles use the
      // diagonal a-d.
      int a = i + (n + 1) * j, b = a + 1, c = a + n + 1, d = c + 1;
      conn.insert(conn.end(), {a, b, d, a, d, c});
      // Two offsets per square, one per triangle: triangle t's corners are conn[offsets[t]] to
      // conn[offsets[t + 1]], and offsets ends with nt + 1 entries, the last 3 nt.
      offsets.push_back(offsets.back() + 3);
      offsets.push_back(offsets.back() + 3);
      types.insert(types.end(), {5, 5});
      // Two property values per square, one per triangle. They go to the ASCII STL writer and the
      // NASTRAN writer, and only the NASTRAN read-back is compared with them.
      props.insert(props.end(), {i % 3, j % 5});
    }
  const int np = static_cast<int>(points.size() / 3), nt = static_cast<int>(types.size());
  std::vector<double> facets, normals(3 * static_cast<std::size_t>(nt), 0.0);
  // STL stores each triangle's corners without sharing, so each facet gets its own nine
  // coordinates copied from points through conn.
  for (int k : conn) facets.insert(facets.end(), points.begin() + 3 * k, points.begin() + 3 * k + 3);
  // The vector starts at zero, so setting z alone makes every normal (0, 0, 1).
  for (int t = 0; t < nt; t++) normals[3 * t + 2] = 1.0;
  std::printf("%d points, %d triangles\n", np, nt);

  int status = 0;
  // The read-back counts and vectors are shared by all five reads, and each read replaces what the
  // previous one left.
  int rn = 0, rf = 0;
  std::vector<double> rp, rnrm;
  std::vector<int> rc, ro, rt, rs;
  const std::string stl = dir + "/bench.stl", obj = dir + "/bench.obj", off = dir + "/bench.off",
                    smesh = dir + "/bench.smesh", nas = dir + "/bench.nas";
  double w, r;
  // The final argument selects the STL variant: 0 here for ASCII, 1 below for binary. The binary
  // write passes no properties and reuses the same file name.
  w = timed([&] { return write_format_stl(nt, facets.data(), normals.data(), props.data(), stl.c_str(), 0); }, &status);
  r = timed([&] { return read_format_stl(&rn, &rp, &rnrm, &rs, stl.c_str()); }, &status);
  std::printf("STL ascii: write %.3f s, read %.3f s (%d facets)\n", w, r, rn);
  w = timed([&] { return write_format_stl(nt, facets.data(), normals.data(), nullptr, stl.c_str(), 1); }, &status);
  r = timed([&] { return read_format_stl(&rn, &rp, &rnrm, &rs, stl.c_str()); }, &status);
  std::printf("STL binary: write %.3f s, read %.3f s (%d facets)\n", w, r, rn);
  w = timed([&] { return write_format_obj(np, points.data(), nt, conn.data(), offsets.data(), obj.c_str()); }, &status);
  r = timed([&] { return read_format_obj(&rn, &rp, &rf, &rc, &ro, &rs, obj.c_str()); }, &status);
  // Prints 1 only if the read connectivity equals the written one exactly, in the same order.
  std::printf("OBJ: write %.3f s, read %.3f s (same %d)\n", w, r, rc == conn);
  w = timed(
      [&] {
        return write_format_off(np, points.data(), 3, nullptr, nullptr, nullptr, nullptr, nullptr, nt, conn.data(),
                                offsets.data(), nullptr, nullptr, off.c_str());
      },
      &status);
  r = timed(
      [&] {
        // nullptr for each output the benchmark does not need; only points and faces are
        // requested.
        return read_format_off(&rn, &rp, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, &rf, &rc, &ro, nullptr, nullptr, nullptr, nullptr,
                               off.c_str());
      },
      &status);
  std::printf("OFF: write %.3f s, read %.3f s (same %d)\n", w, r, rc == conn);
  w = timed([&] { return write_format_smesh(np, points.data(), nt, conn.data(), offsets.data(), smesh.c_str()); },
            &status);
  r = timed([&] { return read_format_smesh(&rn, &rp, &rf, &rc, &ro, smesh.c_str()); }, &status);
  std::printf("SMESH: write %.3f s, read %.3f s (same %d)\n", w, r, rc == conn);
  w = timed(
      [&] {
        return write_format_nas(np, points.data(), nt, conn.data(), offsets.data(), types.data(), props.data(),
                                nas.c_str());
      },
      &status);
  r = timed([&] { return read_format_nas(&rn, &rp, &rf, &rc, &ro, &rt, &rs, nas.c_str()); }, &status);
  // NASTRAN must round-trip both the connectivity and the per-triangle properties to print 1.
  std::printf("NASTRAN: write %.3f s, read %.3f s (same %d)\n", w, r, rc == conn && rs == props);
  // The files are removed even when a step failed; the OR of the steps' returns becomes the exit
  // status.
  for (const std::string &p : {stl, obj, off, smesh, nas}) std::remove(p.c_str());
  return status;
}
