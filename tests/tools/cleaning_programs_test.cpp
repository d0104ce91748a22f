/*
 * Runs isolated_point_remover and cell_deleter on in-memory inputs and checks their exit status,
 * printed log and written files. Most runs use a VTK fixture with ten points and two tetrahedra,
 * in which two points belong to no cell. Helpers give the exact help screens, and kEightPoints
 * gives the points and cells expected once the unused points are gone. The tests also cover
 * rewriting the input when no output is named, meshes without cells, GAMBIT files with boundary
 * conditions, deleting every cell and reading the result back with other tools, and failed reads
 * and writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

// The exact help screen of isolated_point_remover, printed before each argument error.
std::string isolatedHelp() {
  return "Read mesh and delete isolated vertices\n" + bannerLine() +
         "Call isolated_point_remover file_in [file_out]\n\nInput file support formats:\n" + fiveFormats() +
         "Output file support formats:\n" + fiveFormats() +
         "Parameters\n\t-h\tprint this help\n\t-i\tdo not delete, just compute vertices\n";
}

// The exact help screen of cell_deleter, built from the same banner and format lines.
std::string deleterHelp() {
  return "Read mesh and delete cell\n" + bannerLine() + "Call cell_deleter file_in cell [file_out]\n\n" +
         "Input file support formats:\n" + fiveFormats() + "Output file support formats:\n" + fiveFormats() +
         "Parameters\n\t-h\tprint this help\n";
}

// The ten-point fixture, placed under the name in.vtk. It is built anew for each run.
std::map<std::string, std::string> tenPoints() { return fixtures({{"in.vtk", "isolated_points.vtk"}}); }

// The eight used points of the fixture in their old order, the cells on them
// and the point marks that went with them.
const char *const kEightPoints =
    "POINTS 8 double\n"
    " 0.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
    " 1.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
    " 0.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00\n"
    " 0.0000000000000000e+00  0.0000000000000000e+00  1.0000000000000000e+00\n"
    " 5.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
    " 6.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
    " 5.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00\n"
    " 5.0000000000000000e+00  0.0000000000000000e+00  1.0000000000000000e+00\n"
    "CELLS 2 10\n4 0 1 2 3\n4 4 5 6 7\n";

}  // namespace

// "-i" alone still needs an input file. "-x" is reported after the help even when "-h" follows it.
// "-hi" is one unknown word, not two flags.
TEST(IsolatedPointRemover, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, isolatedHelp() + "Set file in\n"},
      {{"-i"}, isolatedHelp() + "Set file in\n"},
      {{"-h"}, isolatedHelp()},
      {{"in.vtk", "-h"}, isolatedHelp()},
      {{"-x", "-h"}, isolatedHelp() + "Unknown argument -x\n"},
      {{"-"}, isolatedHelp() + "Unknown argument -\n"},
      {{"-hi"}, isolatedHelp() + "Unknown argument -hi\n"},
      {{"a.vtk", "b.vtk", "c.vtk"}, isolatedHelp() + "To many arguments\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("isolated_point_remover", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

// With -i the log names the input as the output as well, but nothing is written.
TEST(IsolatedPointRemover, CountOnly) {
  RunResult r = run_program("isolated_point_remover", {"-i", "in.vtk"}, tenPoints());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Start\nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut : `in.vtk`\n\tinfo: yes\nreading in.vtk\nVTK file\n"
            "Count of points = 10\nCount of isolated points = 2\nFinish\n");
  EXPECT_TRUE(r.files.empty());
}

// The fixture's unused points are old indices 4 and 9. The eight survivors are renumbered 0 to 7
// and the cells follow them.
TEST(IsolatedPointRemover, RemovesUnusedPoints) {
  RunResult r = run_program("isolated_point_remover", {"in.vtk", "out.vtk"}, tenPoints());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Start\nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut : `out.vtk`\n\tinfo: no\nreading in.vtk\nVTK file\n"
            "Count of points = 10\nCount of isolated points = 2\nwriting\nFinish\n");
  const std::string &vtk = r.files["out.vtk"];
  EXPECT_NE(vtk.find(kEightPoints), std::string::npos) << vtk;
  // mask_1 gives each kept point its old index: 0 1 2 3 5 6 7 8, with 4 and 9 missing.
  EXPECT_NE(vtk.find("POINT_DATA 8\nSCALARS mask_1 int\nLOOKUP_TABLE default\n0 1 2 3 5 6 7 8\n"), std::string::npos) << vtk;

  // Without an output name the input is rewritten.
  RunResult same = run_program("isolated_point_remover", {"in.vtk"}, tenPoints());
  EXPECT_EQ(same.status, 0);
  // With no output name the input file itself receives the cleaned mesh.
  EXPECT_NE(same.files["in.vtk"].find(kEightPoints), std::string::npos);
}

// Both points of a MESH file without elements are isolated, so the output keeps no vertices.
TEST(IsolatedPointRemover, MeshWithoutCellsOrWithConditions) {
  const std::string pointsOnly =
      " MeshVersionFormatted 1\n Dimension\n 3\n Vertices\n 2\n 0 0 0 0\n 1 1 1 0\n End\n";
  RunResult empty = run_program("isolated_point_remover", {"in.mesh", "out.mesh"}, {{"in.mesh", pointsOnly}});
  EXPECT_EQ(empty.status, 0);
  EXPECT_NE(empty.out.find("Count of points = 2\nCount of isolated points = 2\nwriting\n"), std::string::npos);
  // The whole written file is compared, so the header lines must come out unchanged.
  EXPECT_EQ(empty.files["out.mesh"], " MeshVersionFormatted 1\n Dimension\n 3\n Vertices\n 0\n End\n");

  // Conditions name cells and stay; the notice runs into the next line.
  RunResult bcs = run_program("isolated_point_remover", {"in.neu", "out.neu"}, fixtures({{"in.neu", "two_tets_bc.neu"}}));
  EXPECT_EQ(bcs.status, 0);
  EXPECT_NE(bcs.out.find("Count of isolated points = 0\nInverse of boundary conditions isn't supported yet. Skipped.writing\n"
                         "Finish\n"),
            std::string::npos)
      << bcs.out;
  // No point is isolated, so the written GAMBIT file equals the fixture byte for byte.
  EXPECT_EQ(bcs.files["out.neu"], read_file(test_data("tools/two_tets_bc.neu")));
}

TEST(IsolatedPointRemover, FailedReadOrWrite) {
  // A bad input is never overwritten.
  RunResult bad = run_program("isolated_point_remover", {"in.vtk"}, {{"in.vtk", "# vtk DataFile Version 3.0\n"}});
  // A truncated VTK header fails the read. The run ends with status 1 and never reaches "writing".
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("error opening file in.vtk\n"), std::string::npos) << bad.out;
  EXPECT_EQ(bad.out.find("writing"), std::string::npos);
  EXPECT_TRUE(bad.files.empty());

  // The read succeeds and "writing" is printed, but an unknown output extension makes the write
  // fail with status 1.
  RunResult unknown = run_program("isolated_point_remover", {"in.vtk", "out.unknown"}, tenPoints());
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.out.find("writing\nerror writing file out.unknown\n"), std::string::npos);
}

// "-1" is taken as an unknown option, not as a negative cell index. "-h" after the positional
// arguments still prints the help screen alone.
TEST(CellDeleter, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, deleterHelp() + "Set file in\n"},
      {{"-h"}, deleterHelp()},
      {{"in.vtk", "1", "-h"}, deleterHelp()},
      {{"in.vtk", "-1"}, deleterHelp() + "Unknown argument -1\n"},
      {{"-"}, deleterHelp() + "Unknown argument -\n"},
      {{"in.vtk", "1", "out.vtk", "more"}, deleterHelp() + "To many arguments\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("cell_deleter", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

// The cell index defaults to 0 and the output to the input. The remaining cell keeps its old point
// indices 5 to 8, since points are not renumbered here.
TEST(CellDeleter, DeletesCellZeroInPlace) {
  RunResult r = run_program("cell_deleter", {"in.vtk"}, tenPoints());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Start\nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut : `in.vtk`\n\tcell: #0\nreading in.vtk\nVTK file\n"
            "Count of cells = 2\nDelete cell #0\nCount of cells = 1\nwriting in.vtk\nFinish\n");
  EXPECT_NE(r.files["in.vtk"].find("CELLS 1 5\n4 5 6 7 8\n"), std::string::npos) << r.files["in.vtk"];
}

TEST(CellDeleter, IndexBeyondTheCells) {
  struct Case {
    std::string word;
    int shown;
  };
  // An index beyond the int range does not wrap onto a cell.
  for (const Case &c : {Case{"99", 99}, Case{"4294967296", 2147483647}, Case{"x", 0}}) {
    RunResult r = run_program("cell_deleter", {"in.vtk", c.word, "out.vtk"}, tenPoints());
    EXPECT_EQ(r.status, 0);
    // Only index 0 names an existing cell. "x" is shown as 0 and deletes it, while 99 and the
    // clamped 2147483647 delete nothing and leave 2 cells.
    const int after = c.shown == 0 ? 1 : 2;
    EXPECT_NE(r.out.find("\tcell: #" + std::to_string(c.shown) + "\nreading in.vtk\nVTK file\nCount of cells = 2\n" +
                         "Delete cell #" + std::to_string(c.shown) + "\nCount of cells = " + std::to_string(after) +
                         "\nwriting out.vtk\nFinish\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.files["out.vtk"].find(after == 2 ? "CELLS 2 10\n" : "CELLS 1 5\n"), std::string::npos);
  }
}

// Deleting every cell leaves a file of points without cells, which the
// programs read back.
TEST(CellDeleter, EmptyResultReadsBack) {
  RunResult first = run_program("cell_deleter", {"in.vtk", "0", "one.vtk"}, tenPoints());
  ASSERT_EQ(first.status, 0);
  RunResult last = run_program("cell_deleter", {"one.vtk", "0", "none.vtk"}, {{"one.vtk", first.files["one.vtk"]}});
  ASSERT_EQ(last.status, 0);
  const std::string empty = last.files["none.vtk"];
  EXPECT_NE(empty.find("POINTS 10 double\n"), std::string::npos) << empty;
  // An empty cell list is written as "CELLS 0 0" with an empty CELL_TYPES section.
  EXPECT_NE(empty.find("CELLS 0 0\nCELL_TYPES 0\n"), std::string::npos) << empty;
  RunResult again = run_program("cell_deleter", {"none.vtk", "0", "still.vtk"}, {{"none.vtk", empty}});
  EXPECT_EQ(again.status, 0);
  // Deleting from a mesh without cells still succeeds and leaves the count at 0.
  EXPECT_NE(again.out.find("Count of cells = 0\nDelete cell #0\nCount of cells = 0\n"), std::string::npos)
      << again.out;
  // mesh_converter reads the same file back and writes all 10 points with no cells.
  RunResult converted = run_program("mesh_converter", {"none.vtk", "out.mesh"}, {{"none.vtk", empty}});
  EXPECT_EQ(converted.status, 0);
  EXPECT_EQ(converted.out,
            "reading none.vtk\nVTK file\n"
            "Count of points         10\nCount of cells           0\nCount of boundaries      0\nwriting\n");
  EXPECT_NE(converted.files["out.mesh"].find(" Vertices\n 10\n"), std::string::npos) << converted.files["out.mesh"];
}

TEST(CellDeleter, ConditionsFollowTheirCells) {
  // Cell 0 goes with its conditions' entries; the entry of cell 1 moves to cell 0.
  RunResult r = run_program("cell_deleter", {"in.neu", "0", "out.neu"}, fixtures({{"in.neu", "two_tets_bc.neu"}}));
  EXPECT_EQ(r.status, 0);
  // bc_surface_extractor reads the result back to show which condition face remains. The MESH file
  // holds a single triangle.
  RunResult faces = run_program("bc_surface_extractor", {"m.neu", "f.mesh"}, {{"m.neu", r.files["out.neu"]}});
  EXPECT_NE(faces.out.find("Boundary p5 f1\n"), std::string::npos) << faces.out;
  EXPECT_EQ(meshSection(faces.files["f.mesh"], "Triangles"), " Triangles\n 1\n 1 3 5 2 \n End\n");
}

TEST(CellDeleter, FailedReadOrWrite) {
  // A truncated VTK header fails the read with status 1, and nothing is written.
  RunResult bad = run_program("cell_deleter", {"in.vtk"}, {{"in.vtk", "# vtk DataFile Version 3.0\n"}});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("error opening file in.vtk\n"), std::string::npos) << bad.out;
  EXPECT_TRUE(bad.files.empty());

  // With an unknown extension the failure comes only after "writing out.unknown".
  RunResult unknown = run_program("cell_deleter", {"in.vtk", "0", "out.unknown"}, tenPoints());
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.out.find("writing out.unknown\nerror writing file out.unknown\n"), std::string::npos);
}
