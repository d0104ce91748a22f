/*
 * Checks that the suffix dispatch of unstructedMeshWriteFile and
 * unstructedMeshAppendUnstructedMeshFromFile works on two small fixtures: two marked tetrahedra
 * with one boundary condition, and a surface of two triangles and a quad. Each scenario runs
 * through run_in_child, whose result carries the exit status, the printed output and the files
 * left behind. Return codes are printed, and the read mesh is written as a text dump that the test
 * parses and compares with the source geometry. The exact messages that writers print for
 * boundary-condition faces they cannot store are also pinned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>

#include "src/mesh/mesh.h"
#include "support/mesh_fixtures.h"
#include "src/vorlix/mesh_dispatch.h"
#include "support/run_program.h"

namespace {


// Two tetrahedra sharing a face, with marks and one boundary condition of
// two faces.
UnstructedMesh volumeMesh() {
  // Five points. The second tetrahedron reuses face 0, 1, 2 in reverse order with apex 4 below the
  // plane. Condition 7 lists face 2 of cell 0 and face 3 of cell 1.
  UnstructedMesh m = meshOf({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0.25, 0.25, -1},
                            {{10, {0, 1, 2, 3}}, {10, {0, 2, 1, 4}}});
  m.cell_mask = {3, 4};
  BoundaryCondition bc;
  bc.id = 7;
  bc.cells = {0, 1};
  bc.faces = {2, 3};
  bc.count = 2;
  m.bcs = {bc};
  m.nbcs = 1;
  return m;
}

// Two triangles and a quad.
UnstructedMesh surfaceMesh() {
  // Six points: two type-5 triangles and one type-9 quad sharing edge 1 to 2.
  return meshOf({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 0, 0, 2, 1, 0},
                {{5, {0, 1, 2}}, {5, {0, 2, 3}}, {9, {1, 4, 5, 2}}});
}

// Per suffix, cellMask and bcs decide which comparisons run after the geometry check.
struct Format {
  const char *suffix;
  bool cellMask, bcs, quads, dedupPoints;
};

// Compares cells by type, size and node coordinates rather than point indices, so a writer that
// merges or renumbers points still passes. The tolerance of 1e-9 allows for text rounding.
void expectSameGeometry(const UnstructedMesh &a, const UnstructedMesh &b, const std::string &what) {
  ASSERT_EQ(a.ncells, b.ncells) << what;
  for (int c = 0; c < a.ncells; ++c) {
    EXPECT_EQ(a.cell_types[c], b.cell_types[c]) << what << " cell " << c;
    ASSERT_EQ(a.cell_sizes[c], b.cell_sizes[c]) << what << " cell " << c;
    for (int k = 0; k < a.cell_sizes[c]; ++k) {
      const int pa = a.cells[a.cell_offsets[c] + k], pb = b.cells[b.cell_offsets[c] + k];
      for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(a.points[3 * pa + d], b.points[3 * pb + d], 1e-9) << what << " cell " << c << " node " << k;
    }
  }
}

}  // namespace

TEST(Dispatch, RoundTripThroughEveryReadableWriter) {
  const Format volume[] = {{"mesh", true, false, true, true},  {"vtk", true, false, true, true},
                           {"neu", false, true, true, true},   {"neung", true, true, false, true},
                           {"vol", true, true, false, true},   {"nas", true, false, false, true}};
  const Format surface[] = {{"stl", false, false, false, false}, {"obj", false, false, true, true},
                            {"smesh", false, false, true, true}, {"mesh", false, false, true, true},
                            {"vtk", false, false, true, true},
                            {"vol", false, false, true, true}};
  for (bool isVolume : {true, false}) {
    UnstructedMesh source = isVolume ? volumeMesh() : surfaceMesh();
    for (const Format &f : isVolume ? std::vector<Format>(std::begin(volume), std::end(volume))
                                    : std::vector<Format>(std::begin(surface), std::end(surface))) {
      // The STL source drops the quad. Every other surface format resets source, because the STL
      // branch replaced it.
      if (!isVolume && std::string(f.suffix) == "stl") {
        source = meshOf(surfaceMesh().points, {{5, {0, 1, 2}}, {5, {0, 2, 3}}});
      } else if (!isVolume) {
        source = surfaceMesh();
      }
      const std::string name = std::string("out.") + f.suffix;
      RunResult r = run_in_child([&] {
        UnstructedMesh copy = source, back;
        // A return of 0 means success, as checked in the parent.
        std::printf("write %d\n", unstructedMeshWriteFile(&copy, name.c_str()));
        std::printf("read %d\n", unstructedMeshAppendUnstructedMeshFromFile(&back, name.c_str()));
        // The writer must not change the counts of the mesh it was given.
        std::printf("unchanged %d\n", copy.ncells == source.ncells && copy.npoints == source.npoints);
        // Hand the read mesh back through a file of our own.
        UnstructedMesh *keep = &back;
        std::FILE *out = std::fopen("back.txt", "w");
        // The header holds points, cells, conditions and a mask flag. %.17g keeps every double
        // exact through the text.
        std::fprintf(out, "%d %d %d %d\n", keep->npoints, keep->ncells, keep->nbcs, keep->cell_mask.empty() ? 0 : 1);
        for (int p = 0; p < keep->npoints; ++p)
          std::fprintf(out, "%.17g %.17g %.17g\n", keep->points[3 * p], keep->points[3 * p + 1], keep->points[3 * p + 2]);
        for (int c = 0; c < keep->ncells; ++c) {
          std::fprintf(out, "%d %d %d", keep->cell_types[c], keep->cell_sizes[c], keep->cell_mask.empty() ? 0 : keep->cell_mask[c]);
          for (int k = 0; k < keep->cell_sizes[c]; ++k) std::fprintf(out, " %d", keep->cells[keep->cell_offsets[c] + k]);
          std::fprintf(out, "\n");
        }
        for (int b = 0; b < keep->nbcs; ++b) {
          std::fprintf(out, "%d %d", keep->bcs[b].id, keep->bcs[b].count);
          // Each condition entry is written as a cell and face pair.
          for (int e = 0; e < keep->bcs[b].count; ++e) std::fprintf(out, " %d %d", keep->bcs[b].cells[e], keep->bcs[b].faces[e]);
          std::fprintf(out, "\n");
        }
        std::fclose(out);
      });
      ASSERT_EQ(r.status, 0) << name << "\n" << r.out;
      EXPECT_NE(r.out.find("write 0\n"), std::string::npos) << name << "\n" << r.out;
      EXPECT_NE(r.out.find("read 0\n"), std::string::npos) << name << "\n" << r.out;
      EXPECT_NE(r.out.find("unchanged 1\n"), std::string::npos) << name;
      // Parse the mesh read back.
      UnstructedMesh back;
      std::istringstream in(r.files["back.txt"]);
      int hasMask = 0;
      in >> back.npoints >> back.ncells >> back.nbcs >> hasMask;
      back.points.resize(3 * back.npoints);
      for (double &x : back.points) in >> x;
      // Offsets are prefix sums starting at 0, one more than the cell count, as expectSameGeometry
      // indexes cells through them.
      back.cell_offsets.push_back(0);
      for (int c = 0; c < back.ncells; ++c) {
        int type, size, mark;
        in >> type >> size >> mark;
        back.cell_types.push_back(type);
        back.cell_sizes.push_back(size);
        if (hasMask) back.cell_mask.push_back(mark);
        for (int k = 0; k < size; ++k) {
          int p;
          in >> p;
          back.cells.push_back(p);
        }
        back.cell_offsets.push_back(static_cast<int>(back.cells.size()));
      }
      expectSameGeometry(source, back, name);
      if (f.cellMask && isVolume) {
        EXPECT_EQ(back.cell_mask, source.cell_mask) << name;
      }
      if (f.bcs && isVolume) {
        EXPECT_EQ(back.nbcs, 1) << name;
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reads as id 7, count 2, cell 0 face 2, cell 1 face 3.
        EXPECT_NE(rest.find("7 2 0 2 1 3"), std::string::npos) << name << rest;
      }
    }
  }
}

// These suffixes have writers but no readers. cgns, vtu and ngeom return 0 and leave a file. off
// and the unknown dat return 1 and write nothing. Only vtu and ngeom report the dropped condition.
TEST(Dispatch, WritersWithoutReaders) {
  RunResult r = run_in_child([] {
    UnstructedMesh m = volumeMesh();
    const int cgns = unstructedMeshWriteFile(&m, "out.cgns");
    const int vtu = unstructedMeshWriteFile(&m, "out.vtu");
    const int ngeom = unstructedMeshWriteFile(&m, "out.ngeom");
    const int off = unstructedMeshWriteFile(&m, "out.off");
    std::printf("%d %d %d %d\n", cgns, vtu, ngeom, off);
    std::printf("%d\n", unstructedMeshWriteFile(&m, "out.dat"));
  });
  // The polyhedral formats have no place for the boundary condition.
  EXPECT_EQ(r.out,
            "writeUnstructedMeshToVtuFile: missing boundary conditions (1 counts)\n"
            "writeUnstructedMeshToNgeomFile: missing boundary conditions (1 counts)\n0 0 0 1\n1\n");
  EXPECT_TRUE(r.files.count("out.cgns"));
  EXPECT_TRUE(r.files.count("out.vtu"));
  EXPECT_TRUE(r.files.count("out.ngeom"));
  EXPECT_FALSE(r.files.count("out.off"));
  EXPECT_FALSE(r.files.count("out.dat"));
}

// A writer that cannot hold the boundary conditions counts the condition
// faces that it leaves out; a deleted entry (face 0) names no face and is not
// counted. The Netgen neutral writer holds the tetrahedra's triangles.
TEST(Dispatch, WritersCountTheConditionFacesTheyLeaveOut) {
  struct Case {
    const char *name, *writer;
    bool holdsTriangles;
  };
  const Case cases[] = {{"out.mesh", "writeUnstructedMeshToMeshFile", false},
                        {"out.vtk", "writeUnstructedMeshToVtkFile", false},
                        {"out.nas", "writeUnstructedMeshToNasFile", false},
                        {"out.neung", "writeUnstructedMeshToNeutralNengetFile", true}};
  for (const Case &c : cases) {
    RunResult r = run_in_child([&] {
      // Condition 7 gains a face-0 entry, and condition 8 has only face-0 entries. The first write
      // must report 2, the two real faces. After condition 7 is erased no message is expected,
      // since nothing real is dropped.
      UnstructedMesh m = volumeMesh();
      BoundaryCondition &bc = m.bcs[0];
      bc.cells.push_back(1);
      bc.faces.push_back(0);
      ++bc.count;
      BoundaryCondition deleted;
      deleted.id = 8;
      deleted.cells = {0, 1};
      deleted.faces = {0, 0};
      deleted.count = 2;
      m.bcs.push_back(deleted);
      m.nbcs = 2;
      std::printf("%d\n", unstructedMeshWriteFile(&m, c.name));
      m.bcs.erase(m.bcs.begin());
      m.nbcs = 1;
      std::printf("%d\n", unstructedMeshWriteFile(&m, c.name));
    });
    EXPECT_EQ(r.status, 0);
    const std::string line = std::string(c.writer) + ": missing boundary conditions (2 counts)\n";
    EXPECT_EQ(r.out, (c.holdsTriangles ? "" : line) + "0\n0\n") << c.name;
    EXPECT_TRUE(r.files.count(c.name)) << c.name;
  }
}

TEST(Dispatch, FailedReadsAreFailures) {
  struct Case {
    const char *name, *text, *firstLine;
  };
  // Each case expects the format's first line to be printed (an unknown suffix prints nothing), a
  // return of 1 and the fixture's three cells left as they were. bad.obj points at vertex 9 of
  // three.
  const Case cases[] = {
      {"missing.vtk", nullptr, "VTK file\n"},
      {"missing.stl", nullptr, "STL file\n"},
      {"missing.obj", nullptr, "OBJ file\n"},
      {"missing.dat", nullptr, "DAT file\n"},
      {"unknown.xyz", "", ""},
      {"bad.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "OBJ file\n"},
      {"bad.neu", nullptr, "NEU file\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_in_child([&] {
      if (c.text) {
        std::FILE *f = std::fopen(c.name, "w");
        std::fputs(c.text, f);
        std::fclose(f);
      }
      UnstructedMesh m = surfaceMesh();
      const int result = unstructedMeshAppendUnstructedMeshFromFile(&m, c.name);
      // The leading newline starts the result line on its own line whatever the reader printed
      // last.
      std::printf("\nresult %d cells %d\n", result, m.ncells);
    });
    EXPECT_EQ(r.out.substr(0, std::string(c.firstLine).size()), c.firstLine) << c.name;
    EXPECT_NE(r.out.find("result 1 cells 3\n"), std::string::npos) << c.name << "\n" << r.out;
  }
}

TEST(Dispatch, LoadingTwiceDoublesTheMesh) {
  RunResult r = run_in_child([] {
    UnstructedMesh m = volumeMesh();
    unstructedMeshWriteFile(&m, "v.mesh");
    UnstructedMesh twice;
    unstructedMeshAppendUnstructedMeshFromFile(&twice, "v.mesh");
    unstructedMeshAppendUnstructedMeshFromFile(&twice, "v.mesh");
    // The second read appends 5 points and 2 cells, shifting its indices by 5. cells[8] is the
    // first node of the third cell: point 0 + 5 = 5. The .mesh writer reports the two condition
    // faces it drops, and each read prints its format line.
    std::printf("%d %d %d\n", twice.npoints, twice.ncells, twice.cells[8]);
  });
  EXPECT_EQ(r.out, "writeUnstructedMeshToMeshFile: missing boundary conditions (2 counts)\nMESH file\nMESH file\n10 4 5\n");
}

TEST(Dispatch, StlWritesOneSolidPerMarkWithComputedNormals) {
  RunResult r = run_in_child([] {
    // Marks 1 and 2 must give solids face_1 then face_2. Normals follow vertex order: (1, 0, 0) ×
    // (0, 1, 0) = +z for the first triangle, and (0, 0, 1) × (1, 0, 0) = +y for the second.
    UnstructedMesh m = meshOf({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {{5, {0, 1, 2}}, {5, {0, 3, 1}}});
    m.cell_mask = {1, 2};
    std::printf("%d\n", unstructedMeshWriteFile(&m, "two.stl"));
  });
  EXPECT_EQ(r.out, "0\n");
  const std::string &stl = r.files["two.stl"];
  EXPECT_NE(stl.find("solid face_1"), std::string::npos) << stl;
  EXPECT_NE(stl.find("solid face_2"), std::string::npos) << stl;
  // (0,1,2) faces +z; (0,3,1) faces +y.
  EXPECT_NE(stl.find("facet normal  0.0000000000000000e+00  0.0000000000000000e+00  1.0000000000000000e+00"),
            std::string::npos);
  EXPECT_NE(stl.find("facet normal  0.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00"),
            std::string::npos)
      << stl;
  EXPECT_LT(stl.find("solid face_1"), stl.find("solid face_2"));
}
