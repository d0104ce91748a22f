// Every text reader given a line that never ends (a device read as a file)
// fails its read with the line's number instead of growing its buffer until
// memory runs out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "format_test_util.h"
#include "rw_mesh/mesh_format.h"
#include "rw_mesh/nastran_format.h"
#include "rw_mesh/netgen_neutral.h"
#include "rw_mesh/netgen_volume.h"
#include "rw_mesh/neu_format.h"
#include "rw_mesh/obj_format.h"
#include "rw_mesh/off_format.h"
#include "rw_mesh/smesh_format.h"
#include "rw_mesh/stl_format.h"
#include "rw_mesh/tecplot_grid.h"
#include "rw_mesh/vtk_reader.h"
#include "src/mesh/mesh_records.h"

namespace {

// 1 << 20 = 1048576, handed to LineBound while the readers run.
constexpr std::int64_t kBound = 1 << 20;

// A name with the format's suffix for /dev/zero.
std::string endlessFile(const TempDir &dir, const std::string &suffix) {
  // Each suffix gives its own link name in the one directory. /dev/zero yields zero bytes forever
  // and never a newline.
  const std::string path = dir.file("zero" + suffix);
  // EXPECT rather than ASSERT, so a failed link is reported and the reader still runs.
  EXPECT_EQ(symlink("/dev/zero", path.c_str()), 0);
  return path;
}

}  // namespace

TEST(FormatReaders, LineThatNeverEndsFailsTheRead) {
  const LineBound bound(kBound);
  TempDir dir;
  using Read = std::function<int(const char *)>;
  // Each entry pairs a suffix with a reader call using fresh output arguments, passing null for
  // the OFF reader's other outputs.
  const std::vector<std::pair<std::string, Read>> readers = {
      {".obj",
       [](const char *path) {
         int n = 0, f = 0;
         std::vector<double> p;
         std::vector<int> nodes, offsets, groups;
         return read_format_obj(&n, &p, &f, &nodes, &offsets, &groups, path);
       }},
      {".smesh",
       [](const char *path) {
         int n = 0, f = 0;
         std::vector<double> p;
         std::vector<int> nodes, offsets;
         return read_format_smesh(&n, &p, &f, &nodes, &offsets, path);
       }},
      {".off",
       [](const char *path) {
         int n = 0, dim = 0, f = 0;
         std::vector<double> p;
         std::vector<int> nodes, offsets;
         return read_format_off(&n, &p, &dim, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, &f, &nodes, &offsets, nullptr, nullptr, nullptr, nullptr, path);
       }},
      {".vtk",
       [](const char *path) {
         rw_mesh_vtk_struct vtk;
         return read_format_vtk_struct(&vtk, path, 0);
       }},
      {".neu",
       [](const char *path) {
         neu_mesh_struct record;
         return read_format_neu_struct(&record, path, 0);
       }},
      {".neung",
       [](const char *path) {
         int n = 0, t = 0, f = 0;
         std::vector<double> p;
         std::vector<int> tets, materials, faces, conditions;
         return read_format_neutral_netgen(&n, &p, &t, &tets, &materials, &f, &faces, &conditions, path);
       }},
      {".vol",
       [](const char *path) {
         vol_netgen_mesh_struct record;
         return read_format_vol_netgen_mesh_struct(&record, path);
       }},
      {".nas",
       [](const char *path) {
         int n = 0, c = 0;
         std::vector<double> p;
         std::vector<int> nodes, offsets, types, properties;
         return read_format_nas(&n, &p, &c, &nodes, &offsets, &types, &properties, path);
       }},
      {".stl",  // a stream that starts like an ASCII STL file
       [](const char *path) {
         // This reader takes an open stream, so the lambda opens and closes it. A failed open
         // returns -1, which fails the expectation of 1.
         std::FILE *file = std::fopen(path, "r");
         if (file == nullptr) return -1;
         int n = 0;
         std::vector<double> p;
         const int r = read_format_stl_ascii(file, &n, &p, nullptr, nullptr);
         std::fclose(file);
         return r;
       }},
  };
  for (const auto &[suffix, read] : readers) {
    SCOPED_TRACE(suffix);
    const std::string path = endlessFile(dir, suffix);
    // Clears the stored error so the line and message checked below come from this reader.
    rw_mesh_set_error(0, "");
    EXPECT_EQ(read(path.c_str()), 1);
    const ErrorState e = errorState();
    // The very first line is already too long, so the line reported is 1.
    EXPECT_EQ(e.line, 1);
    EXPECT_EQ(e.message, "Line too long");
  }
}

// The MESH and Tecplot readers print their failures.
TEST(FormatReaders, LineThatNeverEndsFailsThePrintingReaders) {
  TempDir dir;
  const std::string mesh = endlessFile(dir, ".mesh"), dat = endlessFile(dir, ".dat");
  // What the block prints comes back in r.out; the bound is set inside the block.
  RunResult r = run_in_child([&] {
    const LineBound bound(kBound);
    int n = 0;
    std::printf("%d\n", read_format_mesh(&n, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, mesh.c_str()));
    StructedMesh grid;
    int i = 0, j = 0, k = 0;
    std::printf("%d\n", read_format_dat(&grid, &i, &j, &k, dat.c_str(), nullptr));
  });
  EXPECT_EQ(r.status, 0);
  // Each reader prints its message and then its return value, -1. The Tecplot reader reports the
  // failure as an error opening or reading the file.
  EXPECT_EQ(r.out, "line 1 of input .mesh file " + mesh + " is too long \n-1\nerror opening/reading input file " + dat +
                       " \n-1\n");
}
