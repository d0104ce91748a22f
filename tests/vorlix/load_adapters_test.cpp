/*
 * Checks the mesh loaders reached through unstructedMeshAppendUnstructedMeshFromFile, and the
 * adapters to and from the Netgen volume record. Each load runs in a child process, so what the
 * loader prints and the summary printed after it arrive as one captured string, which is compared
 * whole. The summary gives the point count and, for each cell, its type, its offset and, when a
 * cell mask exists, its mask value. Refused files are expected to return 1 and leave an empty
 * mesh.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "rw_mesh/netgen_volume.h"
#include "src/mesh/mesh.h"
#include "src/vorlix/load_adapters.h"
#include "src/vorlix/mesh_dispatch.h"
#include "support/run_program.h"

namespace {

std::string describe(const UnstructedMesh &m) {
  // For a triangle at offset 0 on three points with no mask, this yields "3 points; 5@0"; a mask
  // value of 7 would add "m7".
  std::string s = std::to_string(m.npoints) + " points;";
  for (int c = 0; c < m.ncells; ++c) {
    s += " " + std::to_string(m.cell_types[c]) + "@" + std::to_string(m.cell_offsets[c]);
    if (!m.cell_mask.empty()) s += "m" + std::to_string(m.cell_mask[c]);
  }
  return s;
}

// Loads `text` saved as `name` through the dispatch; returns the mesh summary
// and what was printed.
std::string loadText(const std::string &name, const std::string &text) {
  RunResult r = run_in_child([&] {
    write_file(name, text);
    UnstructedMesh m;
    // The loader's own messages, such as the format line, print before the "=" summary, so every
    // expected string begins with them.
    const int result = unstructedMeshAppendUnstructedMeshFromFile(&m, name.c_str());
    std::printf("=%d %s", result, describe(m).c_str());
  });
  return r.out;
}

}  // namespace

TEST(LoadAdapters, OneFilePerFormat) {
  struct Case {
    const char *name, *text, *expected;
  };
  // In the OFF case the two-node face "2 0 1" yields no cell, so offsets run 0, 3, 7. OBJ indices
  // are one-based and each OBJ cell gets mask 0. In the .mesh case both triangles come before the
  // tetrahedron, and each reference number becomes that cell's mask.
  const Case cases[] = {
      {"f.off", "OFF\n6 4 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n2 0 0\n2 1 0\n3 0 1 2\n4 0 1 2 3\n2 0 1\n5 0 1 4 5 2\n",
       "OFF file\n=0 6 points; 5@0 9@3 7@7"},
      {"two_d.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", "OFF file\n=0 3 points; 5@0"},
      {"f.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\nf 1/1/1 2/2/2 3/3/3\n", "OBJ file\n=0 3 points; 3@0m0 5@2m0"},
      {"f.mesh",
       " MeshVersionFormatted 1\n Dimension\n 3\n Vertices\n 4\n 0 0 0 0\n 1 0 0 0\n 0 1 0 0\n 0 0 1 0\n"
       " Tetrahedra\n 1\n 1 2 3 4 9\n Triangles\n 2\n 1 2 3 5\n 1 2 4 6\n End\n",
       "MESH file\n=0 4 points; 5@0m5 5@3m6 10@6m9"},
  };
  for (const Case &c : cases) EXPECT_EQ(loadText(c.name, c.text), c.expected) << c.name;
}

// An OFF file that cannot become a mesh says on which line and why.
TEST(LoadAdapters, RefusedOffFilesGiveLineAndReason) {
  struct Case {
    const char *name, *text, *expected;
  };
  const Case cases[] = {
      {"plane.off", "nOFF\n2\n3 1 0\n0 0\n1 0\n0 1\n3 0 1 2\n",
       "OFF file\nError parsing file 'plane.off' on line 2: Points of dimension 2 can't be read, only 3;\n=1 0 points;"},
      {"four.off", "4OFF\n4\n1 0 0\n0 0 0 0 1\n",
       "OFF file\nError parsing file 'four.off' on line 2: Points of dimension 4 can't be read, only 3;\n=1 0 points;"},
      {"empty_face.off", "OFF\n3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n0\n",
       "OFF file\nError parsing file 'empty_face.off' on line 7: Face's #1 size must be at least 1: `0`;\n"
       "=1 0 points;"},
  };
  for (const Case &c : cases) EXPECT_EQ(loadText(c.name, c.text), c.expected) << c.name;
}

TEST(LoadAdapters, NetgenVolumeSurfaceElements) {
  RunResult r = run_in_child([] {
    vol_netgen_mesh_struct rec;
    rec.dim = 3;
    rec.npoints = 5;
    rec.points.assign(15, 0.0);
    rec.nsurf = 2;
    rec.surfSizes = {3, 4};
    // Offsets carry nsurf + 1 entries, ending at the connectivity length 7.
    rec.surfOffsets = {0, 3, 7};
    rec.surfConn = {0, 1, 2, 1, 2, 3, 4};
    rec.surfBc = {7, 8};
    UnstructedMesh m;
    int result = unstructedMeshLoadFromVolNetgenStruct(&m, &rec);
    std::printf("%d %s\n", result, describe(m).c_str());
    // A two-node surface element is refused. The expected output shows result 1 and a mesh emptied
    // to 0 points, even though the first load had filled it.
    rec.surfSizes = {3, 2};
    rec.surfOffsets = {0, 3, 5};
    result = unstructedMeshLoadFromVolNetgenStruct(&m, &rec);
    std::printf("%d %s\n", result, describe(m).c_str());
    UnstructedMesh tri;
    tri.npoints = 3;
    tri.points.assign(9, 0.0);
    tri.ncells = 1;
    tri.cells = {0, 1, 2};
    tri.cell_offsets = {0, 3};
    tri.cell_sizes = {3};
    tri.cell_types = {5};
    vol_netgen_mesh_struct out;
    // A triangle mesh without a cell mask becomes one surface element, no volume element, and
    // boundary condition 1.
    unstructedMeshConvertToVolNetgenStruct(&tri, &out);
    std::printf("%d %d bc %d\n", out.nvol, out.nsurf, out.surfBc[0]);
  });
  EXPECT_EQ(r.out, "0 5 points; 5@0m7 9@3m8\nUnknown 2d cell type of size `2`\n1 0 points;\n0 1 bc 1\n");
}
