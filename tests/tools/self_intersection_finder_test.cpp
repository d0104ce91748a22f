/*
 * Runs self_intersection_finder on small VTK inputs and compares its stdout and the
 * "intersections" cell field of its output. A closed cube must report no intersections, and two
 * triangles piercing each other must be marked 1 while a distant one stays 0. Solid cells, an
 * unwritable output path, a missing input and bad arguments must each exit 1. help() and runHead()
 * rebuild the fixed text that the program prints.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"
#include "vorlix_version.h"

namespace {

const char *kSixFormats =
    "\t*.tec, *.dat - Tecplot structured format\n\t*.mesh - MESH format\n\t*.vtk - VTK format\n"
    "\t*multilayered.vtk - multilayered VTK format \n\t*.neu - NEU format\n\t*.stl - STL format\n";

std::string help() {
  return "Find self intersections for polyhedral complex\n" + std::string(VORLIX_BANNER) +
         "\nCall self_intersection_finder file_in file_out\n\nInput file support formats:\n" + kSixFormats +
         "Output files support formats\n\t*.vtk - VTK format\nParameters\n\t-h\tprint this help\n";
}

const std::string kCubePoints = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n";
// Six quads of the unit cube; the closed-cube run reports its progress out of 12, two for each
// quad.
const std::vector<std::vector<int>> kCubeQuads = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                  {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

std::string runHead(const std::string &in) {
  return "Config:\n\tfileIn  : `" + in + "`\n\tfileOut  : `out.vtk`\nreading " + in + "\nVTK file\n";
}

// The "intersections" cell field of a written file, from its header on.
std::string intersectionsField(const std::string &vtk) {
  const size_t at = vtk.find("SCALARS intersections int");
  // Returns an empty string when the field is absent, so the comparison fails and prints the whole
  // file.
  return at == std::string::npos ? std::string() : vtk.substr(at);
}

}  // namespace

TEST(SelfIntersectionFinder, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Missing names print their message before the help, but an unknown argument prints it after the
  // help.
  const Case cases[] = {
      {{}, "Not set filein\n" + help()},
      {{"-h"}, help()},
      {{"a.vtk", "-h"}, help()},
      {{"a.vtk"}, "Not set fileout\n" + help()},
      {{"a.vtk", "-e", "b.vtk"}, help() + "Unknown argument -e\n"},
      {{"-"}, help() + "Unknown argument -\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("self_intersection_finder", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(SelfIntersectionFinder, ClosedCubeHasNoIntersections) {
  // The third name is ignored.
  RunResult r = run_program("self_intersection_finder", {"cube.vtk", "out.vtk", "more.vtk"},
                            {{"cube.vtk", vtkGrid(kCubePoints, kCubeQuads, {9, 9, 9, 9, 9, 9})}});
  EXPECT_EQ(r.status, 0);
  // "\033[2K\r" is the ANSI erase-line and carriage-return pair that the progress line uses to
  // redraw itself.
  EXPECT_EQ(r.out, runHead("cube.vtk") +
                       "reconstruction done\nfile in ready\nADT constructed\n\033[2K\r0 / 12\033[2K\r"
                       "Intersections done\nThere are no self-intersections in input model \nwriting VTK out.vtk\n");
  ASSERT_EQ(r.files.size(), 1u);
  // One 0 for each of the six quad cells.
  EXPECT_EQ(intersectionsField(r.files["out.vtk"]), "SCALARS intersections int\nLOOKUP_TABLE default\n0 0 0 0 0 0\n")
      << r.files["out.vtk"];
}

TEST(SelfIntersectionFinder, MarksCrossingTriangles) {
  // Two triangles piercing each other without a shared point, and a third far away.
  const std::string points =
      "0 0 0\n2 0 0\n0 2 0\n0.5 0.5 -1\n0.5 0.5 1\n3 3 0\n"
      "10 10 10\n11 10 10\n10 11 10\n";
  RunResult r = run_program("self_intersection_finder", {"cross.vtk", "out.vtk"},
                            {{"cross.vtk", vtkGrid(points, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}, {5, 5, 5})}});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Self-intersections have been detected. See output file \nwriting VTK out.vtk\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(intersectionsField(r.files["out.vtk"]), "SCALARS intersections int\nLOOKUP_TABLE default\n1 1 0\n")
      << r.files["out.vtk"];
}

TEST(SelfIntersectionFinder, RefusedInputs) {
  // Cell type 10 is a tetrahedron, a solid, so the input is refused after reading.
  const std::string tet = vtkGrid("0 0 0\n1 0 0\n0 1 0\n0 0 1\n", {{0, 1, 2, 3}}, {10});
  RunResult solid = run_program("self_intersection_finder", {"tet.vtk", "out.vtk"}, {{"tet.vtk", tet}});
  EXPECT_EQ(solid.status, 1);
  EXPECT_EQ(solid.out, runHead("tet.vtk") + "Error mesh isn't polyhedral complex\n");
  EXPECT_TRUE(solid.files.empty());

  // A failed write is a failure.
  RunResult unwritten = run_program("self_intersection_finder", {"cube.vtk", "no/such/dir/out.vtk"},
                                    {{"cube.vtk", vtkGrid(kCubePoints, kCubeQuads, {9, 9, 9, 9, 9, 9})}});
  EXPECT_EQ(unwritten.status, 1);
  EXPECT_NE(unwritten.out.find("writing VTK no/such/dir/out.vtk\nerror writing file no/such/dir/out.vtk\n"),
            std::string::npos)
      << unwritten.out;

  RunResult missing = run_program("self_intersection_finder", {"none.vtk", "out.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("Can't find file;\nerror opening file none.vtk\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(missing.files.empty());
}
