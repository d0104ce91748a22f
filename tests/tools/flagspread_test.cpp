/*
 * Runs flagspread through run_program and checks that it writes a point mask derived from the cell
 * mask. A point inside cells that agree on a value gets that value, and a point where different
 * values meet gets 0. A point in no cell keeps its earlier point mask value, or 0 if there was
 * none. Given only an input name, the tool rewrites that file. A missing cell mask, an unreadable
 * input or an unsupported output format fails before anything is written.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "vorlix_version.h"

namespace {

// The five formats listed twice in the help, once for input and once for output.
const char *const kFive =
    "\t*.mesh - MESH format\n\t*.vtk - VTK format\n\t*.neu - NEU format (GAMBIT)\n"
    "\t*.vol - Vol format (NETGEN)\n\t*.neung - Neutral format (NETGEN)\n";

std::string flagspreadHelp() {
  return std::string("Convert cell mast to point mast\n") + VORLIX_BANNER + "\n" +
         "Call flagspread file_in [file_out]\n\nInput file support formats:\n" + kFive +
         "Output file support formats:\n" + kFive + "Parameters\n\t-h\tprint this help\n";
}

// Two triangles sharing the edge 1-2, an isolated point 4 and, optionally,
// a point mask and a cell mask.
std::string twoTriangles(const std::string &cellMask, const std::string &pointMask = "") {
  // Points 1 and 2 belong to both triangles, point 0 only to the first, point 3 only to the
  // second, and point 4 (5, 5, 5) to none.
  std::string s =
      "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 5 double\n"
      "0 0 0\n1 0 0\n0 1 0\n1 1 0\n5 5 5\nCELLS 2 8\n3 0 1 2\n3 1 3 2\nCELL_TYPES 2\n5 5\n";
  // When both masks are given, the point data comes before the cell data.
  if (!pointMask.empty()) s += "POINT_DATA 5\nSCALARS pm int 1\nLOOKUP_TABLE default\n" + pointMask + "\n";
  if (!cellMask.empty()) s += "CELL_DATA 2\nSCALARS cm int 1\nLOOKUP_TABLE default\n" + cellMask + "\n";
  return s;
}

// The values of the point mask written into a VTK file.
std::string pointMaskOf(const std::string &vtk) {
  // Only the mask_1 header with five points counts. "(none)" marks a file without it, and only the
  // first line of values is returned.
  const std::string head = "POINT_DATA 5\nSCALARS mask_1 int\nLOOKUP_TABLE default\n";
  const size_t at = vtk.find(head);
  if (at == std::string::npos) return "(none)";
  const size_t from = at + head.size();
  return vtk.substr(from, vtk.find('\n', from) - from);
}

}  // namespace

TEST(Flagspread, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, flagspreadHelp() + "Set file in\n"},
      {{"-h"}, flagspreadHelp()},
      {{"in.vtk", "-h"}, flagspreadHelp()},
      {{"-H"}, flagspreadHelp() + "Unknown argument -H\n"},
      {{"-"}, flagspreadHelp() + "Unknown argument -\n"},
      {{"-hx", "-h"}, flagspreadHelp() + "Unknown argument -hx\n"},
      {{"a", "b", "c"}, flagspreadHelp() + "To many arguments\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("flagspread", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Flagspread, PointsTakeTheValueTheirCellsAgreeOn) {
  struct Case {
    std::string cellMask, pointMask, expected;
  };
  // With cell masks 3 and 4, point 0 takes 3, point 3 takes 4, and points 1 and 2, shared by both
  // triangles, take 0. Points in cells overwrite the earlier value 9.
  const Case cases[] = {
      {"3 3", "", "3 3 3 3 0"},         // one value everywhere; the isolated point gets the new mask's 0
      {"3 4", "", "3 0 0 4 0"},         // the shared edge disagrees
      {"0 5", "", "0 0 0 5 0"},         // 0 and 5 meet: 0
      {"3 4", "9 9 9 9 7", "3 0 0 4 7"},  // the isolated point keeps its old value
  };
  for (const Case &c : cases) {
    RunResult r = run_program("flagspread", {"in.vtk", "out.vtk"}, {{"in.vtk", twoTriangles(c.cellMask, c.pointMask)}});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "Start flagspread\nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut : `out.vtk`\n"
              "reading in.vtk\nVTK file\nwriting\nFinish\n");
    // ASSERT ends the whole test here, so the next line never reads a file that was not written.
    ASSERT_EQ(r.files.count("out.vtk"), 1u);
    EXPECT_EQ(pointMaskOf(r.files["out.vtk"]), c.expected) << c.cellMask;
  }
}

TEST(Flagspread, OnlyInputNameRewritesTheInput) {
  RunResult r = run_program("flagspread", {"in.vtk"}, {{"in.vtk", twoTriangles("3 3")}});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\tfileOut : `in.vtk`\n"), std::string::npos) << r.out;
  // The input file is the only file written, overwritten with the new mask.
  ASSERT_EQ(r.files.size(), 1u);
  EXPECT_EQ(pointMaskOf(r.files["in.vtk"]), "3 3 3 3 0");
}

TEST(Flagspread, FailuresWriteNothing) {
  // Without cell data the run stops after reading, before "writing".
  RunResult noMask = run_program("flagspread", {"in.vtk", "out.vtk"}, {{"in.vtk", twoTriangles("")}});
  EXPECT_EQ(noMask.status, 1);
  EXPECT_EQ(noMask.out,
            "Start flagspread\nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut : `out.vtk`\n"
            "reading in.vtk\nVTK file\nCells mask empty\n");
  EXPECT_TRUE(noMask.files.empty());

  RunResult missing = run_program("flagspread", {"none.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos) << missing.out;
  EXPECT_EQ(missing.out.find("Finish"), std::string::npos);
  EXPECT_TRUE(missing.files.empty());

  // A broken input named as its own output is left as it was.
  RunResult broken = run_program("flagspread", {"bad.vtk"}, {{"bad.vtk", "# vtk DataFile Version 3.0\n"}});
  EXPECT_EQ(broken.status, 1);
  EXPECT_TRUE(broken.files.empty());

  // .xyz is not an output format, so the failure appears only after "writing" is printed.
  RunResult unwritable = run_program("flagspread", {"in.vtk", "out.xyz"}, {{"in.vtk", twoTriangles("3 3")}});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.out.find("writing\nerror writing file out.xyz\n"), std::string::npos) << unwritable.out;
  EXPECT_EQ(unwritable.out.find("Finish"), std::string::npos);
}
