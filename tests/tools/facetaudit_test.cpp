/*
 * Runs the facetaudit program through run_program with in-memory input files and checks its exact
 * console log, exit status and written files. facetauditHelp rebuilds the usage text that precedes
 * every argument error. startLines rebuilds the fixed log prefix up to the geometry step, and
 * report cuts the log down to the part that varies per mesh. The tests cover argument errors, a
 * closed tetrahedron with an output file, meshes with boundary, non-manifold and repeated-point
 * elements, and three failure paths.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

std::string facetauditHelp() {
  std::string help = "Compute quality for polyhedral complex\n";
  help += VORLIX_BANNER;
  help += "\n";
  help += "Call facetaudit file_in [file_out]\n\nInput file support formats (only tetramesh):\n";
  help += fiveFormats();
  help +=
      "Output file support formats only VTK\nIf output file setted, then it will be writen with data of quality\n"
      "Parameters\n\t-e\tenable edges qualities\n\t-h\tprint this help\n";
  return help;
}

// The config block shows the output as null when no output path is given and quotes it in
// backticks otherwise; the input is always in.vtk here.
std::string startLines(const std::string &out) {
  return "Start facetaudit\nConfig:\n\tfileIn  : `in.vtk`\n" +
         (out.empty() ? std::string("\tfileOut : null\n") : "\tfileOut : `" + out + "`\n") +
         "reading in.vtk\nVTK file\nreconstruction done\nGeometric values were computed successfully\n";
}

// The report from the Euler line on.
std::string report(const std::string &out) {
  // When the Euler line is absent the whole log is returned, so a failed comparison still prints
  // everything the program wrote.
  const size_t at = out.find("Euler characteristic");
  return at == std::string::npos ? out : out.substr(at);
}

// Every pair of these points differs by 2 in two coordinates, so all six edges have length sqrt(8)
// = 2.828427.
const std::string kTetrahedron =
    vtkSurface("1 1 1\n1 -1 -1\n-1 1 -1\n-1 -1 1\n", {{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}});

}  // namespace

TEST(Facetaudit, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  // Every case exits with status 1 and prints the help first. -h gives an empty tail, "-e" alone
  // still lacks an input file, and three plain names are one too many.
  const Case cases[] = {
      {{}, "Set file in\n"},
      {{"-e"}, "Set file in\n"},
      {{"in.vtk", "-h"}, ""},
      {{"in.vtk", "-x"}, "Unknown argument -x\n"},
      {{"a", "-e", "b", "c"}, "To many arguments\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("facetaudit", c.args);
    EXPECT_EQ(r.status, 1);
    std::string expected = facetauditHelp();
    expected += c.tail;
    EXPECT_EQ(r.out, expected);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Facetaudit, ClosedTetrahedron) {
  // A closed tetrahedron gives 4 - 6 + 4 = 2, and with no special edges or faces no example lines
  // are printed.
  const std::string expected = startLines("out.vtk") +
                               "Euler characteristic: 2\nSpecial edges:\n\t0 boundary edges\n\t0 non-manifold edges\n"
                               "\tMin length: 2.828427e+00\n\tMax length: 2.828427e+00\nSpecial faces:\n"
                               "\t0 boundary faces\n\t0 non-manifold faces\n"
                               "\tNumber of faces with duplicated points: 0\nwriting out.vtk\nFinish\n";
  RunResult r = run_program("facetaudit", {"in.vtk", "out.vtk"}, {{"in.vtk", kTetrahedron}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected);
  ASSERT_EQ(r.files.count("out.vtk"), 1u);
  const std::string &vtk = r.files["out.vtk"];
  for (const char *field : {"SCALARS Area double\n", "SCALARS MinAngle double\n", "SCALARS MaxAngle double\n"})
    EXPECT_NE(vtk.find(field), std::string::npos) << field;
  // The written file must contain none of these names for this mesh.
  for (const char *field : {"Boundary", "NonManifold", "DuplicatedPoints", "Curvature", "PointNormals"})
    EXPECT_EQ(vtk.find(field), std::string::npos) << field;

  // "-e" is taken and changes nothing.
  RunResult e = run_program("facetaudit", {"-e", "in.vtk", "out.vtk"}, {{"in.vtk", kTetrahedron}});
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.out, expected);
  EXPECT_EQ(e.files, r.files);
}

TEST(Facetaudit, SpecialEdgesAndFaces) {
  struct Case {
    const char *what;
    std::string mesh;
    std::string report;
  };
  // The square gives 4 - 4 + 1 = 1. The next mesh has 5 points, 7 edges and 3 faces, so again 1.
  // Edge 0-1 carries three faces, making it the only non-manifold edge, and the other six are
  // boundary edges. Its longest edge, from (1,0,0) to (0.5,1,0), is sqrt(1.25) = 1.118034. In the
  // last mesh, faces 1 and 2 each list a point twice, and both are printed as examples.
  const Case cases[] = {
      {"single square", vtkSurface("0 0 0\n1 0 0\n1 1 0\n0 1 0\n", {{0, 1, 2, 3}}),
       "Euler characteristic: 1\nSpecial edges:\n\t4 boundary edges\n"
       "\tExample of boundary edge: 0 with points (0, 1)\n\t0 non-manifold edges\n"
       "\tMin length: 1.000000e+00\n\tMax length: 1.000000e+00\nSpecial faces:\n\t1 boundary faces\n"
       "\tExample of boundary face: 0\n\t0 non-manifold faces\n\tNumber of faces with duplicated points: 0\n"},
      {"three faces on edge 0-1",
       vtkSurface("0 0 0\n1 0 0\n0.5 1 0\n0.5 -1 0\n0.5 0 1\n", {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}}),
       "Euler characteristic: 1\nSpecial edges:\n\t6 boundary edges\n"
       "\tExample of boundary edge: 1 with points (0, 2)\n\t1 non-manifold edges\n"
       "\tExample of non-manifold edge: 0 with points (0, 1)\n"
       "\tMin length: 1.000000e+00\n\tMax length: 1.118034e+00\nSpecial faces:\n\t3 boundary faces\n"
       "\tExample of boundary face: 0\n\t0 non-manifold faces\n\tNumber of faces with duplicated points: 0\n"},
      {"repeated points", vtkSurface("0 0 0\n1 0 0\n0 1 0\n1 1 0\n", {{0, 1, 2}, {1, 2, 1, 3}, {0, 2, 0, 3}}),
       "Euler characteristic: 2\nSpecial edges:\n\t1 boundary edges\n"
       "\tExample of boundary edge: 0 with points (0, 1)\n\t2 non-manifold edges\n"
       "\tExample of non-manifold edge: 1 with points (0, 2)\n"
       "\tMin length: 1.000000e+00\n\tMax length: 1.414214e+00\nSpecial faces:\n\t0 boundary faces\n"
       "\t3 non-manifold faces\n\tExample of non-manifold face: 0\n"
       "\tNumber of faces with duplicated points: 2\n\tExample of face with duplicated points: 1\n"
       "\tExample of face with duplicated points: 2\n"},
  };
  for (const Case &c : cases) {
    // No output name is given, so the report ends directly with Finish and no writing line.
    RunResult r = run_program("facetaudit", {"in.vtk"}, {{"in.vtk", c.mesh}});
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(report(r.out), c.report + "Finish\n") << c.what;
  }
}

TEST(Facetaudit, Failures) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> inputs;
    std::string tail;
  };
  // A grid with one four-point cell is read as a VTK file but fails the conversion to a polyhedral
  // complex.
  const std::string tetra = vtkGrid("0 0 0\n1 0 0\n0 1 0\n0 0 1\n", {{0, 1, 2, 3}}, {10});
  // A missing input, a cell grid and an output path under none/ each end with status 1 and leave
  // no file.
  const Case cases[] = {
      {{"in.vtk"}, {}, "error opening file in.vtk\n"},
      {{"in.vtk"}, {{"in.vtk", tetra}}, "VTK file\nError convert to polyhedral complex\n"},
      {{"in.vtk", "none/out.vtk"},
       {{"in.vtk", kTetrahedron}},
       "writing none/out.vtk\nerror writing file none/out.vtk\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("facetaudit", c.args, c.inputs);
    EXPECT_EQ(r.status, 1) << c.tail;
    EXPECT_TRUE(outputEndsWith(r.out, c.tail)) << r.out;
    EXPECT_TRUE(r.files.empty());
  }
}
