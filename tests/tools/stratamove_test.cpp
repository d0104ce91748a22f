/*
 * Runs the stratamove program through run_program on legacy VTK text held in strings, and checks
 * its exit status, its printed lines and the files it leaves. kLayered is a multilayered mesh of
 * three points over two layers. kMesh is a plain mesh whose points either lie within reach of a
 * first-layer point or do not. Each reached point is expected to move to that point's last-layer
 * position. vtkPoints reads coordinates back out of written text so they compare as numbers, and
 * kLayerLines is the report that every read of kLayered prints first.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

// Builds the legacy ASCII VTK header up to and including the POINTS line for npoints double
// points; callers append exactly npoints coordinate lines and then the cell blocks.
std::string vtkHead(int npoints) {
  return "# vtk DataFile Version 3.0\nmesh\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS " + std::to_string(npoints) +
         " double\n";
}

// The triangle (0 1 2) over two point layers. Point 0 moves a little (its
// last-layer copy stays within reach of point 1), point 1 moves up, point 2
// stays where it is.
const std::string kLayered = vtkHead(6) +
                             "0 0 0\n0.008 0 0\n0 1 0\n"
                             "0.009 0 0.005\n0.008 0 2\n0 1 0\n"
                             "CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n";

// Two triangles whose points lie near the first layer, or not.
const std::string kMesh = vtkHead(5) +
                          "0.004 0 0\n"      // near points 0 and 1: follows point 0 only
                          "0.016 0 0\n"      // near point 1 only
                          "0 1.005 0\n"      // near point 2, which does not move
                          "-0.01 0 0\n"      // exactly 0.01 from point 0: out of reach
                          "0.5 0.5 0.5\n"    // far from everything
                          "CELLS 2 8\n3 0 1 2\n3 2 3 4\nCELL_TYPES 2\n5\n5\n";

// The coordinates of the POINTS block of a legacy VTK text.
std::vector<double> vtkPoints(const std::string &text) {
  // Skips the 7 characters of "POINTS ", reads the count and the type word, then reads 3 × count
  // numbers. Text without a POINTS block gives an empty vector, and numbers that cannot be read
  // stay zero, since the vector starts zero-filled.
  const size_t at = text.find("POINTS ");
  if (at == std::string::npos) return {};
  std::istringstream in(text.substr(at + 7));
  int n = 0;
  std::string type;
  in >> n >> type;
  std::vector<double> xyz(3 * static_cast<size_t>(n));
  for (double &v : xyz) in >> v;
  return xyz;
}

// Printed after reading kLayered: 6 points split into 2 layers of 3. The success test expects it
// as its opening lines, and so do the failures that get past the layered file.
const char *const kLayerLines =
    "reading l.vtk\nMultilayered:\n\tCount of points 6\n\tCount of layers 2\n\tCount of points in layer 3\n";

}  // namespace

// Each case runs with no input files and must print exactly the expected text and write nothing.
// The cases fix the parsing order: names are counted as they come, so a fourth name fails before a
// later -h; an unknown option before -h is reported instead of the help; a lone name gets the same
// message as no name.
TEST(Stratamove, ArgumentErrors) {
  const std::string help = "Stratamove\n" + bannerLine() +
                           "Call stratamove [params] %multilayered %filein %fileout\n\t-h\tprint this help\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {{}, 1, "Not set filein\n"},
      {{"l.vtk"}, 1, "Not set filein\n"},
      {{"-h"}, 0, help},
      {{"a", "b", "-h"}, 0, help},
      {{"-x", "-h"}, 1, "Unknown argument -x\n"},
      {{"a", "-"}, 1, "Unknown argument -\n"},
      {{"-help"}, 1, "Unknown argument -help\n"},
      {{"a", "b", "c", "d", "-h"}, 1, "To many parametrs d\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("stratamove", c.args);
    // Streams the expected output into the failure message, so a status mismatch shows which case
    // failed.
    EXPECT_EQ(r.status, c.status) << c.out;
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

// kMesh point 0 is 0.004 from both first-layer points 0 and 1 and takes point 0's last-layer
// position (0.009 0 0.005), so the tie goes to the lower index. Point 1, 0.008 from point 1 only,
// takes (0.008 0 2). Point 2 is reached by a point that does not move. Points 3 and 4 are out of
// reach and keep their coordinates.
TEST(Stratamove, MovesFirstLayerPointsToTheLastLayer) {
  RunResult r = run_program("stratamove", {"l.vtk", "m.vtk", "o.vtk"}, {{"l.vtk", kLayered}, {"m.vtk", kMesh}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kLayerLines) + "reading m.vtk\nVTK file\nCount of points 5\nCount of cells 2\nwriting o.vtk\n");
  // With three names the mesh file must not be rewritten; only o.vtk may appear among the written
  // files.
  ASSERT_EQ(r.files.count("m.vtk"), 0u);
  const std::vector<double> expected = {0.009, 0, 0.005, 0.008, 0, 2, 0, 1.005, 0, -0.01, 0, 0, 0.5, 0.5, 0.5};
  EXPECT_EQ(vtkPoints(r.files["o.vtk"]), expected);
  // Only coordinates change: the cell block is expected verbatim.
  EXPECT_NE(r.files["o.vtk"].find("CELLS 2 8\n3 0 1 2\n3 2 3 4\n"), std::string::npos);
}

// With two names the second is both input and output, so m.vtk is the only file written; entry 2
// is point 0's z, which is 0.005 after the move.
TEST(Stratamove, TwoNamesOverwriteTheInput) {
  RunResult r = run_program("stratamove", {"l.vtk", "m.vtk"}, {{"l.vtk", kLayered}, {"m.vtk", kMesh}});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("writing m.vtk\n"), std::string::npos);
  ASSERT_EQ(r.files.size(), 1u);
  EXPECT_EQ(vtkPoints(r.files["m.vtk"])[2], 0.005);
}

// Point 0's last-layer copy is 5e-9 away and the other points are unchanged, so every displacement
// is under 1e-8 and the written points must equal kMesh's.
TEST(Stratamove, LayersWithoutDisplacementMoveNothing) {
  // The last layer differs from the first by less than 1e-8.
  const std::string flat = vtkHead(6) + "0 0 0\n0.008 0 0\n0 1 0\n0 0 5e-9\n0.008 0 0\n0 1 0\n" +
                           "CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n";
  RunResult r = run_program("stratamove", {"l.vtk", "m.vtk", "o.vtk"}, {{"l.vtk", flat}, {"m.vtk", kMesh}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(vtkPoints(r.files["o.vtk"]), vtkPoints(kMesh));
}

// cellless has one cell of zero nodes, which the layered reader reports as "Empty layers". broken
// promises 9 points but gives one, and reads the same as a missing m.vtk. Each case must exit 1
// and leave no o.vtk.
TEST(Stratamove, Failures) {
  const std::string cellless = vtkHead(3) + "0 0 0\n1 0 0\n0 1 0\nCELLS 1 1\n0\nCELL_TYPES 1\n0\n";
  const std::string broken = vtkHead(9) + "0 0 0\n";
  struct Case {
    std::map<std::string, std::string> inputs;
    std::string head;  // what is printed first
    std::string tail;  // the last line
  };
  const Case cases[] = {
      {{{"l.vtk", cellless}, {"m.vtk", kMesh}}, "reading l.vtk\nMultilayered:\n\tCount of points 3\n",
       "Empty layers\n"},
      {{{"l.vtk", kLayered}}, std::string(kLayerLines) + "reading m.vtk\n", "error opening file m.vtk\n"},
      {{{"l.vtk", kLayered}, {"m.vtk", broken}}, std::string(kLayerLines) + "reading m.vtk\n",
       "error opening file m.vtk\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("stratamove", {"l.vtk", "m.vtk", "o.vtk"}, c.inputs);
    EXPECT_EQ(r.status, 1);
    // Only the opening lines and the last line are fixed; anything printed between them is not
    // checked.
    EXPECT_EQ(r.out.substr(0, c.head.size()), c.head);
    // Stops the case if the output is shorter than the tail, because the size difference below
    // would otherwise wrap around as size_t.
    ASSERT_GE(r.out.size(), c.tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - c.tail.size()), c.tail);
    EXPECT_EQ(r.files.count("o.vtk"), 0u);
  }
}
