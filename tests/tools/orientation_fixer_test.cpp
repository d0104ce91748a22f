// orientation_fixer: the command line, the corrections of the three types
// and the failures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/mesh_fixtures.h"
#include "support/run_program.h"
#include "tests/tools/surface_files.h"
#include "tests/tools/tool_fixtures.h"

namespace {

using Cells = std::vector<std::vector<int>>;

// The test prefixes every expected log with "Start\n". The "-t" errors print their message without
// this help text.
const std::string kHelp =
    "Correct orientation for trisurface\n" + bannerLine() +
    "Call orientation_fixer [parameters] file_in [file_out]\n\nInput file support formats (only trisurface):\n" +
    fiveFormats() +
    "Output file support the same formats\nIf output file skipped, then it will be set as input\n"
    "Parameters\n\t-t %type [%good]\ttype\n\t\t\t0 - correct by any way (default)\n"
    "\t\t\t1 - correct by good triangle, pass good triangle index \n"
    "\t\t\t2 - correct by the most orientation\n\t-v\toutput debug info\n\t-h\tprint this help\n";

// A triangle surface file (legacy VTK) of the given triangles.
std::string surface(const Cells &tris, int npoints) {
  // Builds a legacy VTK text of CELL_TRIANGLE cells over npoints points. The name "s.vtk" selects
  // the format.
  CellList cells;
  for (const auto &t : tris) cells.push_back({CELL_TRIANGLE, t});
  return meshFileText(meshOf(cells, npoints), "s.vtk");
}

// A strip of five triangles over the points 0 .. 6, all consistently oriented.
const Cells kStrip = {{0, 2, 1}, {1, 2, 3}, {2, 4, 3}, {3, 4, 5}, {4, 6, 5}};

// Runs the program on `tris` as in.vtk with `args` before the names and
// returns the triangles written to out.vtk.
Cells corrected(const Cells &tris, int npoints, std::vector<std::string> args, RunResult *run = nullptr) {
  // The file names go after the options, so the option words are always parsed first.
  args.push_back("in.vtk");
  args.push_back("out.vtk");
  RunResult r = run_program("orientation_fixer", args, {{"in.vtk", surface(tris, npoints)}});
  EXPECT_EQ(r.status, 0) << r.out;
  // Copies the run so that callers can check its log as well as the triangles.
  if (run != nullptr) *run = r;
  return cellNodes(meshFromText(r.files["out.vtk"], "out.vtk"));
}

}  // namespace

// Every case exits with 1 and writes nothing. The type after -t is matched exactly, so "01", "3"
// and a file name are all refused, and a missing type gives its own message. Combined flags such
// as "-hv" are not split. A third plain word is too many.
TEST(OrientationFixer, HelpAndArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, kHelp + "Set file in\n"},
      {{"-v"}, kHelp + "Set file in\n"},
      {{"-h"}, kHelp},
      {{"in.vtk", "-h", "-x"}, kHelp},
      {{"-x"}, kHelp + "Unknown argument -x\n"},
      {{"-"}, kHelp + "Unknown argument -\n"},
      {{"-hv"}, kHelp + "Unknown argument -hv\n"},
      {{"a", "b", "c"}, kHelp + "To many arguments\n"},
      {{"in.vtk", "-t"}, "Argument -t need to set name of type\n"},
      {{"-t", "3", "in.vtk"}, "Unknown construct type '3', see help\n"},
      {{"-t", "01", "in.vtk"}, "Unknown construct type '01', see help\n"},
      {{"-t", "in.vtk"}, "Unknown construct type 'in.vtk', see help\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("orientation_fixer", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Start\n" + c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

// With no output name, the result overwrites in.vtk. Both triangles run along the shared edge from
// 1 to 2, so the second is turned. In every expected list here, a turned triangle has its last two
// vertices swapped: {1,2,3} becomes {1,3,2}.
TEST(OrientationFixer, TurnsTheSecondOfTwoAlikeTrianglesOverTheInput) {
  RunResult r = run_program("orientation_fixer", {"in.vtk"}, {{"in.vtk", surface({{0, 1, 2}, {1, 2, 3}}, 4)}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Start\nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut : `in.vtk`\n\ttype : 0\n\tgoodTri : 0\n"
            "reading in.vtk\nVTK file\nwriting\nFinish\n");
  EXPECT_EQ(cellNodes(meshFromText(r.files["in.vtk"], "in.vtk")), (Cells{{0, 1, 2}, {1, 3, 2}}));
}

TEST(OrientationFixer, TypesOnAStripWithThreeTurnedTriangles) {
  // Compared with kStrip, triangles 1, 2 and 3 are turned.
  const Cells turned = {{0, 2, 1}, {1, 3, 2}, {2, 3, 4}, {3, 5, 4}, {4, 6, 5}};
  // Like triangle 0: the three turned ones come back.
  EXPECT_EQ(corrected(turned, 7, {}), kStrip);
  // Like the majority: the first and the last are turned instead.
  RunResult r;
  // Type 2 follows the majority: the three turned triangles outnumber the other two, so triangles
  // 0 and 4 are swapped instead.
  EXPECT_EQ(corrected(turned, 7, {"-t", "2", "-v"}, &r), (Cells{{0, 1, 2}, {1, 3, 2}, {2, 3, 4}, {3, 5, 4}, {4, 5, 6}}));
  EXPECT_NE(r.out.find("\ttype : 2\n\tgoodTri : 0\nreading in.vtk\nVTK file\ntri orientation: good 3, wrong 2\n"
                       "writing\nFinish\n"),
            std::string::npos)
      << r.out;
  // Like triangle 2, one of the turned ones.
  EXPECT_EQ(corrected(turned, 7, {"-t", "1", "2", "-v"}, &r), (Cells{{0, 1, 2}, {1, 3, 2}, {2, 3, 4}, {3, 5, 4}, {4, 5, 6}}));
  EXPECT_NE(r.out.find("\ttype : 1\n\tgoodTri : 2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("tri orientation: good 3, wrong 2\n"), std::string::npos) << r.out;
  // Type 1 without an index takes triangle 0; the next word is a name.
  EXPECT_EQ(corrected(turned, 7, {"-t", "1"}), kStrip);
}

TEST(OrientationFixer, EvenSplitKeepsTheLowestTrianglesOrientation) {
  // Triangles 0 and 2 agree with each other, and 1 and 3 agree with each other: an even 2-to-2
  // split. Type 2 keeps triangle 0's orientation and turns 1 and 3.
  const Cells mixed = {{0, 2, 1}, {1, 3, 2}, {2, 4, 3}, {3, 5, 4}};
  EXPECT_EQ(corrected(mixed, 6, {"-t", "2"}), (Cells{{0, 2, 1}, {1, 2, 3}, {2, 4, 3}, {3, 4, 5}}));
}

TEST(OrientationFixer, EachPieceFollowsItsOwnLowestTriangle) {
  // Two separate pieces, each with its second triangle turned.
  const Cells pieces = {{0, 1, 2}, {1, 2, 3}, {5, 4, 6}, {6, 5, 7}};
  // Triangles 0–1 and 2–3 share no point, so each pair is corrected on its own. Triangles 0 and 2
  // keep their orientation, and 1 and 3 are turned.
  EXPECT_EQ(corrected(pieces, 8, {}), (Cells{{0, 1, 2}, {1, 3, 2}, {5, 4, 6}, {6, 7, 5}}));
}

TEST(OrientationFixer, TrianglesOnTheSamePointsAreComparedOnTheirMatchingSides) {
  // Two sides of a flat pillow, the second listed from another vertex:
  // already consistent, whichever vertex comes first.
  EXPECT_EQ(corrected({{0, 1, 2}, {1, 0, 2}}, 3, {}), (Cells{{0, 1, 2}, {1, 0, 2}}));
  EXPECT_EQ(corrected({{0, 1, 2}, {1, 2, 0}}, 3, {}), (Cells{{0, 1, 2}, {1, 0, 2}}));
}

TEST(OrientationFixer, NonManifoldEdgeStopsWithoutWriting) {
  // Edge 0-1 belongs to three triangles, so each one is logged. The run then exits with 1 and
  // writes nothing.
  RunResult r = run_program("orientation_fixer", {"in.vtk", "out.vtk"},
                            {{"in.vtk", surface({{0, 1, 2}, {1, 0, 3}, {0, 1, 4}}, 5)}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("VTK file\n$edge (0 1) in tri 0 [0 1 2] 2\n$edge (0 1) in tri 1 [1 0 3] 2\n"
                       "$edge (0 1) in tri 2 [0 1 4] 2\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("writing"), std::string::npos);
  EXPECT_TRUE(r.files.empty());
}

TEST(OrientationFixer, RefusedInputs) {
  const std::string tris = surface({{0, 1, 2}, {1, 2, 3}}, 4);
  const std::string quad = meshFileText(meshOf({{CELL_QUAD, {0, 1, 2, 3}}}, 4), "q.vtk");
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string tail;
  };
  // For two triangles, the only valid indices are 0 and 1. The indices 2 and -1, and a number too
  // large for an int, all stop the run right after reading, with no message of their own.
  const Case cases[] = {
      {{"none.vtk", "out.vtk"}, "", "error opening file none.vtk\n"},
      {{"in.vtk", "out.vtk"}, quad, "reading in.vtk\nVTK file\nMesh is not a triangle surface\n"},
      {{"-t", "1", "2", "in.vtk", "out.vtk"}, tris, "reading in.vtk\nVTK file\n"},
      {{"-t", "1", "-1", "in.vtk", "out.vtk"}, tris, "reading in.vtk\nVTK file\n"},
      {{"-t", "1", "99999999999", "in.vtk", "out.vtk"}, tris, "reading in.vtk\nVTK file\n"},
      {{"in.vtk", "out.xyz"}, tris, "reading in.vtk\nVTK file\nwriting\nerror writing file out.xyz\n"},
  };
  for (const Case &c : cases) {
    std::map<std::string, std::string> inputs;
    // An empty input means no file is provided, which exercises the open error.
    if (!c.input.empty()) inputs["in.vtk"] = c.input;
    RunResult r = run_program("orientation_fixer", c.args, inputs);
    EXPECT_EQ(r.status, 1) << r.out;
    ASSERT_GE(r.out.size(), c.tail.size());
    // Only the end of the log is compared, and the size check comes first so that substr cannot
    // start before the beginning.
    EXPECT_EQ(r.out.substr(r.out.size() - c.tail.size()), c.tail) << r.out;
    EXPECT_TRUE(r.files.empty());
  }
}
