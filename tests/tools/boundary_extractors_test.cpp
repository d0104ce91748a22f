/*
 * Runs bc_surface_extractor and outer_boundary_extractor through run_program with given arguments
 * and input files, then checks exit status, exact console text and the files left behind. The
 * shared failure paths (too few arguments, unreadable input, unwritable output) loop over both
 * programs, and the remaining tests pin each program's output text. kFivePoints is the Vertices
 * block both programs write for the five-point fixtures. The gmsh box test cross-checks the two
 * programs: every marked face from one must appear exactly once in the other's outer skin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

// Vertices block of the MESH output for the five-point fixtures used below: x y z and a point mark
// of 0 per line, in ten-digit exponent form that the expected text must match character for
// character.
const char *const kFivePoints =
    " Vertices\n 5\n"
    " 0.0000000000e+00 0.0000000000e+00 0.0000000000e+00 0 \n"
    " 1.0000000000e+00 0.0000000000e+00 0.0000000000e+00 0 \n"
    " 0.0000000000e+00 1.0000000000e+00 0.0000000000e+00 0 \n"
    " 0.0000000000e+00 0.0000000000e+00 1.0000000000e+00 0 \n"
    " 2.5000000000e-01 2.5000000000e-01 -1.0000000000e+00 0 \n";

// Legacy VTK grid with one cell of type 10 (tetrahedron) over four points, given inline so the
// expected triangle indices can be read against these four coordinates.
const char *const kSingleTet =
    "# vtk DataFile Version 3.0\none tetrahedron\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n"
    "0 0 0\n1 0 0\n0 1 0\n0 0 1\nCELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n10\n";

}  // namespace

// Each program needs an input and an output name; with zero or one argument it prints the banner
// and a usage line, exits with 1 and creates no file.
TEST(BoundaryExtractors, TooFewArguments) {
  for (const char *program : {"bc_surface_extractor", "outer_boundary_extractor"}) {
    for (const std::vector<std::string> &args : {std::vector<std::string>{}, {"in.vtk"}}) {
      RunResult r = run_program(program, args);
      EXPECT_EQ(r.status, 1);
      // The usage line embeds the program's own name, so the expected text is built from the loop
      // variable.
      EXPECT_EQ(r.out, startBanner() + "Format \"" + program + " file_in file_out\"\n");
      EXPECT_TRUE(r.files.empty());
    }
  }
}

// A nonexistent input is reported after the reading line; no Finish line and no file may appear,
// so the run stops before any writing.
TEST(BoundaryExtractors, MissingInputIsAFailure) {
  for (const char *program : {"bc_surface_extractor", "outer_boundary_extractor"}) {
    RunResult r = run_program(program, {"none.vtk", "out.mesh"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("reading none.vtk\n"), std::string::npos);
    EXPECT_NE(r.out.find("error opening file none.vtk\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Finish"), std::string::npos);
    EXPECT_TRUE(r.files.empty());
  }
}

// The three triangles carry marks 1, 1 and 2, and node numbers are 1-based as MESH requires; p5 f3
// in the log matches the five vertices and three triangles written.
TEST(BcSurfaceExtractor, ConditionFacesMarkedWithIds) {
  // Further arguments are ignored; the output is MESH whatever its name.
  RunResult r = run_program("bc_surface_extractor", {"in.neu", "faces.vtk", "extra"}, fixtures({{"in.neu", "two_tets_bc.neu"}}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, startBanner() + "reading in.neu\nNEU file\nBoundary p5 f3\nFinish\n");
  // The whole file is compared, so any change to the MESH writer's header, spacing or section
  // order breaks this test.
  EXPECT_EQ(r.files["faces.vtk"], std::string(" MeshVersionFormatted 1\n Dimension\n 3\n") + kFivePoints +
                                      " Triangles\n 3\n 1 2 4 1 \n 2 3 4 1 \n 1 3 5 2 \n End\n");
}

// A box meshed by gmsh and written as a GAMBIT neutral file, with the
// physical surfaces inlet (4 triangles), outlet (4) and walls (16): its sets
// come through, and together they are exactly the outer boundary.
TEST(BcSurfaceExtractor, SetsOfAFileFromGmsh) {
  // One input map feeds both runs, so both outputs describe the same mesh.
  const auto input = fixtures({{"box.neu", "gmsh_box.neu"}});
  RunResult sets = run_program("bc_surface_extractor", {"box.neu", "sets.mesh"}, input);
  EXPECT_EQ(sets.status, 0);
  EXPECT_EQ(sets.out, startBanner() + "reading box.neu\nNEU file\nBoundary p14 f24\nFinish\n");
  RunResult skin = run_program("outer_boundary_extractor", {"box.neu", "skin.mesh"}, input);
  EXPECT_EQ(skin.status, 0);
  // Triangles as sorted node triples, with their marks.
  auto triangles = [](const std::string &mesh) {
    std::istringstream in(meshSection(mesh, "Triangles"));
    std::string keyword;
    int count = 0;
    in >> keyword >> count;
    // Sorting each triple makes a face comparable whatever its winding or starting node, and the
    // multimap keeps duplicates, so a face listed twice would count 2.
    std::multimap<std::array<int, 3>, int> faces;
    for (int k = 0; k < count; ++k) {
      std::array<int, 3> nodes;
      int mark = 0;
      in >> nodes[0] >> nodes[1] >> nodes[2] >> mark;
      std::sort(nodes.begin(), nodes.end());
      faces.emplace(nodes, mark);
    }
    return faces;
  };
  const auto marked = triangles(sets.files["sets.mesh"]);
  const auto outer = triangles(skin.files["skin.mesh"]);
  // 24 marked faces are 4 + 4 + 16 from the three sets; each must then occur exactly once in the
  // skin, which itself holds 24 faces.
  ASSERT_EQ(marked.size(), 24u);
  std::map<int, int> perSet;
  for (const auto &[nodes, mark] : marked) {
    ++perSet[mark];
    EXPECT_EQ(outer.count(nodes), 1u) << nodes[0] << " " << nodes[1] << " " << nodes[2];
  }
  EXPECT_EQ(perSet, (std::map<int, int>{{1, 4}, {2, 4}, {3, 16}}));
  EXPECT_EQ(outer.size(), 24u);
}

// An empty output name cannot be opened; the message ends with that empty name, so the expected
// tail has a space right before the newline.
TEST(BoundaryExtractors, EmptyOutputNameIsAWriteFailure) {
  for (const char *program : {"bc_surface_extractor", "outer_boundary_extractor"}) {
    RunResult r = run_program(program, {"in.neu", ""}, fixtures({{"in.neu", "two_tets_bc.neu"}}));
    EXPECT_EQ(r.status, 1) << program;
    EXPECT_TRUE(outputEndsWith(r.out, "\nerror writing file \n")) << r.out;
    EXPECT_EQ(r.out.find("Finish"), std::string::npos);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(BcSurfaceExtractor, ConditionIdThatCannotBeShiftedStopsTheRun) {
  // The faces are appended to the mesh marked past its cell marks (zeros
  // here): the largest id has no room.
  RunResult r = run_program("bc_surface_extractor", {"in.neu", "faces.mesh"},
                            fixtures({{"in.neu", "two_tets_largest_bc_id.neu"}}));
  EXPECT_EQ(r.status, 1);
  // 2147483647 is the largest int, so a shift of 1 cannot be added; the run exits with 1 after the
  // read and before anything is written.
  EXPECT_EQ(r.out, startBanner() + "reading in.neu\nNEU file\n"
                                   "error appending mesh: cell mark 2147483647 cannot be shifted by 1\n");
  EXPECT_TRUE(r.files.empty());
}

// A VTK input has no conditions here: all five points are still written, no Triangles section
// appears and the log reports f0.
TEST(BcSurfaceExtractor, MeshWithoutConditions) {
  RunResult r = run_program("bc_surface_extractor", {"in.vtk", "faces.mesh"}, fixtures({{"in.vtk", "two_tets.vtk"}}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, startBanner() + "reading in.vtk\nVTK file\nBoundary p5 f0\nFinish\n");
  EXPECT_EQ(r.files["faces.mesh"], std::string(" MeshVersionFormatted 1\n Dimension\n 3\n") + kFivePoints + " End\n");
}

TEST(OuterBoundaryExtractor, SingleTetrahedron) {
  RunResult r = run_program("outer_boundary_extractor", {"tet.vtk", "skin.mesh"}, {{"tet.vtk", kSingleTet}});
  EXPECT_EQ(r.status, 0);
  // p4 f4: all four faces of a lone tetrahedron are boundary faces, each marked 0.
  EXPECT_EQ(r.out, startBanner() + "reading tet.vtk\nVTK file\nBoundary p4 f4\nFinish\n");
  // Four triangles, each turned away from the fourth point.
  EXPECT_EQ(meshSection(r.files["skin.mesh"], "Triangles"),
            " Triangles\n 4\n 2 1 3 0 \n 1 2 4 0 \n 2 3 4 0 \n 3 1 4 0 \n End\n");
}

// CELLS 6 24 counts six triangles of three indices plus a size entry each; the first three faces
// get mark 3 and the last three mark 4.
TEST(OuterBoundaryExtractor, MarksAndFormatFollowInput) {
  // Cell marks of the volume cells go to their faces; the name selects VTK.
  RunResult r = run_program("outer_boundary_extractor", {"in.vtk", "skin.vtk"}, fixtures({{"in.vtk", "two_tets.vtk"}}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, startBanner() + "reading in.vtk\nVTK file\nBoundary p5 f6\nFinish\n");
  const std::string &vtk = r.files["skin.vtk"];
  EXPECT_NE(vtk.find("CELLS 6 24\n3 0 1 3\n3 1 2 3\n3 2 0 3\n3 0 2 4\n3 2 1 4\n3 1 0 4\n"), std::string::npos) << vtk;
  EXPECT_NE(vtk.find("3 3 3 4 4 4"), std::string::npos) << vtk;

  // An unknown extension has no writer: status 1 and an error naming the file.
  RunResult bad = run_program("outer_boundary_extractor", {"in.vtk", "skin.unknown"}, fixtures({{"in.vtk", "two_tets.vtk"}}));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("error writing file skin.unknown\n"), std::string::npos);
}
