/*
 * Runs skinpatcher, which splits a mesh boundary into boundary-condition sets, and compares its
 * whole stdout. Results are checked by counting condition sections in the written GAMBIT file with
 * setsIn. Kind SIMPLE gives one set, UNBOUND one set for each separate surface, and SHARP a
 * further split at sharp edges. Other tests cover debug files, existing conditions, failing reads
 * and writes, self-touching boundaries that end the run, and formats that cannot hold conditions.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"
#include "vorlix_version.h"

namespace {

std::string skinHelp() {
  return std::string("Boundary to BoundaryConditions\n") + VORLIX_BANNER + "\n" +
         "Call skinpatcher [params] %filein %fileout\n\t-h\tprint this help\n"
         "\t-t\ttype of construct boundary\n"
         "\t\t\tSIMPLE  or 0 (default) - all boundary set to boundary conditions\n"
         "\t\t\tUNBOUND or 1           - boundary is divided to unbound surfaces that set to boundary conditions\n"
         "\t\t\tSHARP   or 2           - boundary is divided to unbound surfaces, then by sharped edges on "
         "subsurfaces that set to boundary conditions\n"
         "\t-a\tthreshold angle for sharp edges construct\n"
         "\t-d\tenable debug write vtk mesh and boundary conditions\n";
}

// Two unit cubes as hexahedra, apart from each other.
const char *const kTwoCubes =
    "# vtk DataFile Version 3.0\ncubes\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 16 double\n"
    "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n"
    "3 0 0\n4 0 0\n4 1 0\n3 1 0\n3 0 1\n4 0 1\n4 1 1\n3 1 1\n"
    "CELLS 2 18\n8 0 1 2 3 4 5 6 7\n8 8 9 10 11 12 13 14 15\nCELL_TYPES 2\n12\n12\n";

// Options go first, then the input and output names that every run uses.
RunResult runSkin(const std::vector<std::string> &options) {
  std::vector<std::string> args = options;
  args.push_back("in.vtk");
  args.push_back("out.neu");
  return run_program("skinpatcher", args, {{"in.vtk", kTwoCubes}});
}

// The number of condition sets in a GAMBIT file.
int setsIn(const std::string &neu) {
  // Counts each occurrence once: the search resumes one character past the last hit, and no match
  // gives 0.
  int n = 0;
  for (size_t at = neu.find(" BOUNDARY CONDITIONS"); at != std::string::npos;
       at = neu.find(" BOUNDARY CONDITIONS", at + 1))
    ++n;
  return n;
}

}  // namespace

TEST(Skinpatcher, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  // Type names are matched without regard to case, but numbers only as the exact text "0", "1" or
  // "2", so "00" is refused.
  const Case cases[] = {
      {{}, 1, "Not set filein\n"},
      {{"-h"}, 0, skinHelp()},
      {{"a", "-t", "sharp", "-h"}, 0, skinHelp()},
      {{"-hh"}, 1, "Unknown argument -hh\n"},
      {{"-"}, 1, "Unknown argument -\n"},
      {{"-t"}, 1, "Argument -t need to set name of type\n"},
      {{"-t", "3"}, 1, "Unknown construct type '3', see help\n"},
      {{"-t", "00"}, 1, "Unknown construct type '00', see help\n"},
      {{"-t", "%n%s"}, 1, "Unknown construct type '%n%s', see help\n"},
      {{"-a"}, 1, "Argument -a need to set angle threshold\n"},
      {{"a", "b", "c"}, 1, "To many parametrs c\n"},
      {{"a"}, 1, "Not set fileout\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("skinpatcher", c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Skinpatcher, ConstructionKinds) {
  struct Case {
    std::vector<std::string> options;
    int conditions;
  };
  // Two separate cubes give 2 UNBOUND sets. At 100 and 135 degrees the right-angle cube edges
  // split every face, giving 12 = 2 cubes × 6 faces. At 80 they do not, leaving one set per cube.
  const Case cases[] = {
      {{}, 1},
      {{"-t", "0"}, 1},
      {{"-t", "Simple"}, 1},
      {{"-t", "unbound"}, 2},
      {{"-t", "1"}, 2},
      {{"-t", "2", "-a", "80"}, 2},
      {{"-t", "sharp", "-a", "100"}, 12},
      {{"-t", "SHARP"}, 12},  // default threshold 135 degrees
  };
  for (const Case &c : cases) {
    RunResult r = runSkin(c.options);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "reading in.vtk\nVTK file\nCount of points 16\nCount of cells 2\nCount of boundaries " +
                         std::to_string(c.conditions) + "\nwriting out.neu\n");
    EXPECT_EQ(setsIn(r.files["out.neu"]), c.conditions);
  }
}

TEST(Skinpatcher, ExistingConditionsStay) {
  const std::map<std::string, std::string> cube = {{"in.neu", read_file(test_data("tools/cube_bcs.neu"))}};
  for (const char *kind : {"simple", "unbound", "sharp"}) {
    RunResult r = run_program("skinpatcher", {"-t", kind, "in.neu", "out.neu"}, cube);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Count of boundaries 4\n"), std::string::npos) << kind;
    // The input already holds 4 condition sets, and each kind must write it back byte for byte.
    EXPECT_EQ(r.files["out.neu"], cube.at("in.neu")) << kind;
  }
}

TEST(Skinpatcher, DebugFilesHoldTheBoundaryFaces) {
  RunResult r = runSkin({"-d"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("writing out.neu\nwriting out.neu.vtk\nwriting out.neu_bc.vtk\n"), std::string::npos);
  ASSERT_EQ(r.files.size(), 3u);
  const std::string &mesh = r.files["out.neu.vtk"];
  // 32 points are the 16 mesh points plus 16 more for the faces. 14 cells are the 2 hexahedra and
  // 12 face quads, and 78 = 2 × 9 + 12 × 5.
  EXPECT_NE(mesh.find("POINTS 32 double\n"), std::string::npos);
  EXPECT_NE(mesh.find("CELLS 14 78\n8 0 1 2 3 4 5 6 7\n8 8 9 10 11 12 13 14 15\n4 16 17 21 20\n"),
            std::string::npos)
      << mesh;
  const std::string &faces = r.files["out.neu_bc.vtk"];
  EXPECT_NE(faces.find("POINTS 16 double\n"), std::string::npos);
  EXPECT_NE(faces.find("CELLS 12 60\n4 0 1 5 4\n"), std::string::npos) << faces;
  // Twelve 1s, one per face, all in the single SIMPLE set, written ten to a line.
  EXPECT_NE(faces.find("LOOKUP_TABLE default\n1 1 1 1 1 1 1 1 1 1\n1 1\n"), std::string::npos);
}

TEST(Skinpatcher, FailedReadOrWriteIsAFailure) {
  RunResult missing = run_program("skinpatcher", {"none.vtk", "out.neu"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(missing.files.empty());

  // An unknown extension fails the main write, and the debug files are not written either.
  RunResult unwritable = run_program("skinpatcher", {"-d", "in.vtk", "out.xyz"}, {{"in.vtk", kTwoCubes}});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.out.find("writing out.xyz\nerror writing file out.xyz\n"), std::string::npos);
  EXPECT_TRUE(unwritable.files.empty());
}

// A boundary that touches itself cannot be cut into patches: the program says
// where before its fatal stop.
TEST(Skinpatcher, TouchingBoundaryIsNamedBeforeTheStop) {
  // Two triangles meeting at point 2 only.
  const std::string bowTie =
      "# vtk DataFile Version 3.0\nbow tie\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 5 double\n"
      "-0.5 -2.25 2\n-0.5 -0.25 2\n0.5 -1.25 2\n1.5 -2.25 2.5\n1.5 -0.25 2.5\n"
      "CELLS 2 8\n3 0 2 1\n3 2 3 4\nCELL_TYPES 2\n5\n5\n";
  // Two cubes sharing the edge from point 2 to point 6 only.
  const std::string edgeCubes =
      "# vtk DataFile Version 3.0\ncubes on an edge\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 14 double\n"
      "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n2 1 0\n2 2 0\n1 2 0\n2 1 1\n2 2 1\n1 2 1\n"
      "CELLS 2 18\n8 0 1 2 3 4 5 6 7\n8 2 8 9 10 6 11 12 13\nCELL_TYPES 2\n12\n12\n";
  const std::string atPoint =
      "Boundary touches itself at point 2 (0.5, -1.25, 2): more than two boundary edges meet there\n";
  const std::string atEdge =
      "Boundary touches itself at edge 6 (1, 1, 1) - 2 (1, 1, 0): more than two boundary faces share it\n";
  struct Case {
    std::string mesh, kind, counts, found, stop;
  };
  // Kinds "2" and "sharp" stop at the same place, while kind "1" stops at another.
  const Case cases[] = {
      {bowTie, "1", "Count of points 5\nCount of cells 2\n", atPoint, "3228"},
      {bowTie, "2", "Count of points 5\nCount of cells 2\n", atPoint, "3353"},
      {edgeCubes, "1", "Count of points 14\nCount of cells 2\n", atEdge, "3228"},
      {edgeCubes, "sharp", "Count of points 14\nCount of cells 2\n", atEdge, "3353"},
  };
  for (const Case &c : cases) {
    // Tags each failure with its expected message and stop.
    SCOPED_TRACE(c.found + c.stop);
    RunResult r = run_program("skinpatcher", {"-t", c.kind, "in.vtk", "out.neu"}, {{"in.vtk", c.mesh}});
    EXPECT_EQ(r.status, 1);
    // Compared only up to "Time:\t", since the text after it varies; the end of the output is
    // checked on its own.
    const std::string head = "reading in.vtk\nVTK file\n" + c.counts + c.found + "Time:\t";
    EXPECT_EQ(r.out.compare(0, head.size(), head), 0) << r.out;
    EXPECT_TRUE(outputEndsWith(r.out, "\n\nDie on line " + c.stop + " in file src/mesh/mesh\n")) << r.out;
    EXPECT_TRUE(r.files.empty());
  }
}

// The conditions that skinpatcher builds do not survive a format that cannot
// hold them: the writer counts their faces. The debug mesh file shows them
// as cells and says nothing of them.
TEST(Skinpatcher, FormatWithoutConditionsCountsTheirFaces) {
  struct Case {
    std::vector<std::string> args;
    std::string written;
  };
  // The .mesh, .vtk and .nas writers cannot store conditions and report the 12 boundary faces they
  // drop. The .nas writer also drops the 2 hexahedra.
  const Case cases[] = {
      {{"in.vtk", "out.mesh"},
       "writing out.mesh\nwriteUnstructedMeshToMeshFile: missing boundary conditions (12 counts)\n"},
      {{"-t", "sharp", "in.vtk", "out.vtk"},
       "writing out.vtk\nwriteUnstructedMeshToVtkFile: missing boundary conditions (12 counts)\n"},
      {{"-d", "in.vtk", "out.nas"},
       "writing out.nas\nwriteUnstructedMeshToNasFile: missing some types of cells (2 counts)\n"
       "writeUnstructedMeshToNasFile: missing boundary conditions (12 counts)\n"
       "writing out.nas.vtk\nwriting out.nas_bc.vtk\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("skinpatcher", c.args, {{"in.vtk", kTwoCubes}});
    EXPECT_EQ(r.status, 0);
    // The set count is 12 only for the sharp run and 1 for the default SIMPLE kind, while the
    // dropped face count stays 12 in every case.
    const std::string conditions = c.args[0] == "-t" ? "12" : "1";
    EXPECT_EQ(r.out, "reading in.vtk\nVTK file\nCount of points 16\nCount of cells 2\nCount of boundaries " +
                         conditions + "\n" + c.written);
  }
}
