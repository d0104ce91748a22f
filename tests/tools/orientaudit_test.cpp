/*
 * Runs the orientaudit tool on small triangle surfaces and checks its exit status, its log and its
 * output file. The tool computes per-point normals and curvature, recomputes the normals it finds
 * incorrect, and reports the smallest normal cosine and the points whose curvature exceeds 1000. A
 * VTK file with quality fields is written only when an output name is given. The cases also cover
 * argument errors, an empty point list and failures.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

std::string orientauditHelp() {
  std::string help = "Compute quality for polyhedral complex normals\n";
  help += VORLIX_BANNER;
  help += "\n";
  help += "Call orientaudit file_in [file_out]\n\nInput file support formats:\n";
  help += fiveFormats();
  help +=
      "Output file support formats only VTK\nIf output file setted, then it will be writen with data of quality\n"
      "Parameters\n\t-h\tprint this help\n";
  return help;
}

// The start lines with the wide configuration block.
std::string startLines(const std::string &in, const std::string &out) {
  return "Start orientaudit\nConfig:\n\tfileIn  : `" + in + "`\n" +
         (out.empty() ? std::string("\tfileOut  : null\n") : "\tfileOut  : `" + out + "`\n") + "reading " + in + "\n";
}

// A closed regular tetrahedron, faces outwards.
const std::string kTetrahedron =
    vtkSurface("1 1 1\n1 -1 -1\n-1 1 -1\n-1 -1 1\n", {{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}});

}  // namespace

TEST(Orientaudit, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  // Every case, including "-h" alone, exits with 1 and prints the help text before the tail. An
  // earlier "-hx" is reported even when "-h" follows it.
  const Case cases[] = {
      {{}, "Set file in\n"},
      {{"-h"}, ""},
      {{"in.vtk", "-h"}, ""},
      {{"in.vtk", "-e"}, "Unknown argument -e\n"},
      {{"-hx", "-h"}, "Unknown argument -hx\n"},
      {{"a", "b", "c"}, "To many arguments\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("orientaudit", c.args);
    EXPECT_EQ(r.status, 1);
    std::string expected = orientauditHelp();
    expected += c.tail;
    EXPECT_EQ(r.out, expected);
    EXPECT_TRUE(r.files.empty());
  }
}

// The log includes "writing out.vtk" because an output name is given.
TEST(Orientaudit, ClosedTetrahedronNeedsNoRepair) {
  RunResult r = run_program("orientaudit", {"in.vtk", "out.vtk"}, {{"in.vtk", kTetrahedron}});
  EXPECT_EQ(r.status, 0);
  // Every point sees its faces at the same cosine 1/3: the first point wins.
  EXPECT_EQ(r.out, startLines("in.vtk", "out.vtk") +
                       "VTK file\nreconstruction done\nCurvature and normals were computed successfully\n"
                       "Normals information:\n\tMinimal cos is 0.333333\n\tPoint with minimal cos:\n\t\tIndex 0\n"
                       "\t\tCoordinates (1.000000, 1.000000, 1.000000)\n"
                       "Curvature information:\n\tFound 0 point(s) with curvature > 1000.000000!\n"
                       "writing out.vtk\nFinish\n");
  ASSERT_EQ(r.files.count("out.vtk"), 1u);
  const std::string &vtk = r.files["out.vtk"];
  // These are the five quality fields the written file must contain.
  for (const char *field :
       {"SCALARS DevNormals double\n", "SCALARS CosDevNormals double\n", "VECTORS PointNormals double\n",
        "VECTORS WorstNormals double\n", "SCALARS Curvature double\n"})
    EXPECT_NE(vtk.find(field), std::string::npos) << field;
}

TEST(Orientaudit, FoldedPointIsRepairedByTheBestNormal) {
  // Point 0 lies on a half disc with a triangle folded back over it; its
  // mean normal leans to the disc, the best normal sees every face.
  const std::string mesh =
      vtkSurface("0 0 0\n1 0 0\n0 -1 0\n-1 0 0\n0.5 -0.5 0.866\n", {{0, 2, 1}, {0, 3, 2}, {0, 1, 4}});
  // Without an output name, no file is written, although one normal is recomputed. After the
  // repair, the smallest cosine is found at point 1.
  RunResult r = run_program("orientaudit", {"in.vtk"}, {{"in.vtk", mesh}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, startLines("in.vtk", "") +
                       "VTK file\nreconstruction done\nCurvature and normals were computed successfully\n"
                       "1 incorrect normals found. They will be recomputed\nMax amount of normals in point: 3\n"
                       "Curvature and normals were computed successfully\n"
                       "Normals information:\n\tMinimal cos is 0.499994\n\tPoint with minimal cos:\n\t\tIndex 1\n"
                       "\t\tCoordinates (1.000000, 0.000000, 0.000000)\n"
                       "Curvature information:\n\tFound 0 point(s) with curvature > 1000.000000!\nFinish\n");
  EXPECT_TRUE(r.files.empty());
}

TEST(Orientaudit, SharpFoldStaysBad) {
  // Two triangles folded almost flat onto each other along edge 0-1.
  const std::string mesh = vtkSurface("0 0 0\n1 0 0\n0.5 -1 0\n0.5 -1 0.2\n", {{0, 2, 1}, {0, 1, 3}});
  RunResult r = run_program("orientaudit", {"in.vtk", "out.vtk"}, {{"in.vtk", mesh}});
  // The exit status is 1 because two points remain below cosine 0.1 after the recompute, yet the
  // file is still written.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("2 incorrect normals found. They will be recomputed\nMax amount of normals in point: 2\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Normals information:\n\tFound 2 point(s) with cos < 0.100000!\n\tMinimal cos is 0.098538\n"
                       "\tPoint with minimal cos:\n\t\tIndex 0\n"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(outputEndsWith(r.out, "writing out.vtk\nFinish\n")) << r.out;
  EXPECT_EQ(r.files.count("out.vtk"), 1u);
}

TEST(Orientaudit, FacesOfHighCurvature) {
  // Faces 1 and 2 hold a point twice: two window centres coincide.
  const std::string mesh = vtkSurface("0 0 0\n1 0 0\n0 1 0\n1 1 0\n", {{0, 1, 2}, {1, 2, 1, 3}, {0, 2, 0, 3}});
  RunResult r = run_program("orientaudit", {"in.vtk"}, {{"in.vtk", mesh}});
  // The status is not checked; only the curvature report is.
  EXPECT_NE(r.out.find("Curvature information:\n\tFound 2 point(s) with curvature > 1000.000000!\n"
                       "\tMaximum curvature is 10000000000.000000 in face 1\nFinish\n"),
            std::string::npos)
      << r.out;
}

TEST(Orientaudit, SurfaceWithoutPoints) {
  RunResult r =
      run_program("orientaudit", {"in.mesh"}, {{"in.mesh", "MeshVersionFormatted 1\nDimension 3\nVertices\n0\nEnd\n"}});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(outputEndsWith(r.out,
                             "Normals information:\n\tMinimal cos is 10000000000.000000\n"
                             "\tPoint with minimal cos:\n\t\tIndex -1\n\t\tCoordinates (-, -, -)\n"
                             "Curvature information:\n\tFound 0 point(s) with curvature > 1000.000000!\n"
                             "Finish\n"))
      << r.out;
}

TEST(Orientaudit, Failures) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> inputs;
    std::string tail;
  };
  // A single cell of VTK type 10, which the tool refuses as not a triangle mesh.
  const std::string tetra = vtkGrid("0 0 0\n1 0 0\n0 1 0\n0 0 1\n", {{0, 1, 2, 3}}, {10});
  const Case cases[] = {
      {{"in.vtk"}, {}, "error opening file in.vtk\n"},
      {{"in.vtk"}, {{"in.vtk", tetra}}, "VTK file\nError mesh isn't triangle mesh\n"},
      {{"in.vtk", "none/out.vtk"},
       {{"in.vtk", kTetrahedron}},
       "writing none/out.vtk\nerror writing file none/out.vtk\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("orientaudit", c.args, c.inputs);
    EXPECT_EQ(r.status, 1) << c.tail;
    EXPECT_TRUE(outputEndsWith(r.out, c.tail)) << r.out;
    EXPECT_TRUE(r.files.empty());
  }
}
