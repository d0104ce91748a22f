/*
 * Runs boundary_condition_editor on a one-hexahedron GAMBIT file with four boundary conditions and
 * checks its exact output and files. The cases cover argument errors, -list, -implode, -rename,
 * the -d debug files, and failed reads and writes. Written conditions are compared by cutting the
 * output file from " BOUNDARY CONDITIONS" to its end with conditionsOf. The expected text is built
 * one condition at a time by condition().
 */
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"
#include "vorlix_version.h"

namespace {

// Printed for -h with status 0. Unlike the other tools, it is not preceded by startBanner.
std::string editorHelp() {
  return std::string("Boundary to BoundaryConditions\n") + VORLIX_BANNER + "\n" +
         "Call skinpatcher [params] %filein %fileout\n\t-h\tprint this help\n"
         "\t-implode 1 2\timplode boundaries in one\n"
         "\t-d\tenable debug write vtk mesh and boundary conditions\n";
}

// One hexahedron with the conditions 3 (faces 1, 2), 4 (3), 5 (4), 6 (5, 6).
std::map<std::string, std::string> cube() { return {{"in.neu", read_file(test_data("tools/cube_bcs.neu"))}}; }

// Every run that reads the cube prints these lines first.
const char *const kHead =
    "reading in.neu\nNEU file\nCount of points 8\nCount of cells 1\nCount of boundary conditions 4\n";

std::string conditionsOf(const std::string &neu) {
  const size_t at = neu.find(" BOUNDARY CONDITIONS");
  // Returns an empty string when the marker is absent, so a missing section fails the comparison
  // instead of throwing.
  return at == std::string::npos ? "" : neu.substr(at);
}

std::string condition(int id, std::initializer_list<int> faces) {
  char line[80];
  // The id is right-aligned in 32 columns, followed by 1, the face count and 0 in 8 columns each.
  // For example, condition(3, {1, 2}) puts 3 at column 32, then 1, 2 and 0.
  std::snprintf(line, sizeof line, "%32d%8d%8d%8d\n", id, 1, static_cast<int>(faces.size()), 0);
  std::string s = std::string(" BOUNDARY CONDITIONS\n") + line;
  for (int f : faces) s += "         1    4    " + std::to_string(f) + "\n";
  return s + "ENDOFSECTION\n";
}

}  // namespace

TEST(BoundaryConditionEditor, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  // Options are checked left to right, so -h wins after -d but not after the unknown -x, and -H is
  // unknown. The list after -implode is checked before the operation count, which is why -list
  // -implode without a list reports the missing list. The extra third name is echoed as given.
  const Case cases[] = {
      {{}, 1, "Not set filein\n"},
      {{"-h"}, 0, editorHelp()},
      {{"in.neu", "-d", "-h"}, 0, editorHelp()},
      {{"-x", "-h"}, 1, "Unknown argument -x\n"},
      {{"-H"}, 1, "Unknown argument -H\n"},
      {{"-list", "-implode", "3,4"}, 1, "Too many operations\n"},
      {{"-implode"}, 1, "Argument -implode need to set list of numbers\n"},
      {{"-list", "-implode"}, 1, "Argument -implode need to set list of numbers\n"},
      {{"-list", "-rename", "1"}, 1, "Too many operations\n"},
      {{"-rename", "1"}, 1, "Argument -rename need to set list of numbers\n"},
      {{"a", "b", "%s%n"}, 1, "To many parametrs %s%n\n"},
      {{"in.neu"}, 1, "Not set fileout\n"},
      {{"-list"}, 1, "Not set filein\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("boundary_condition_editor", c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    // No argument error writes a file, not even under the -h cases.
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(BoundaryConditionEditor, ListWritesNothing) {
  // Even with -d, -list writes no files at all.
  RunResult r = run_program("boundary_condition_editor", {"-d", "-list", "in.neu"}, cube());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kHead) +
                       "Count of boundary conditions 4\n"
                       "\tboundary index 0,\t name 3,\t has 2 faces\n\tboundary index 1,\t name 4,\t has 1 faces\n"
                       "\tboundary index 2,\t name 5,\t has 1 faces\n\tboundary index 3,\t name 6,\t has 2 faces\n");
  EXPECT_TRUE(r.files.empty());
}

TEST(BoundaryConditionEditor, ImplodeMovesEntriesInListOrder) {
  // Faces are appended in list order: 3's faces 1 and 2, then 4's face 3, then 5's face 4. The
  // absent 9 is named in the message but adds nothing. Four conditions become two.
  RunResult r = run_program("boundary_condition_editor", {"-implode", "3,4,9,5", "in.neu", "out.neu"}, cube());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kHead) +
                       "Implode boundary conditions #3, #4, #9, #5 into #3\nCount of boundary conditions 2\n"
                       "writing out.neu\n");
  EXPECT_EQ(conditionsOf(r.files["out.neu"]), condition(3, {1, 2, 3, 4}) + condition(6, {5, 6}));
}

TEST(BoundaryConditionEditor, RenameChangesOnlyTheNamedId) {
  // The renamed condition keeps its place at the end of the list.
  RunResult renamed = run_program("boundary_condition_editor", {"-rename", "6", "2", "in.neu", "out.neu"}, cube());
  EXPECT_EQ(renamed.status, 0);
  EXPECT_EQ(renamed.out, std::string(kHead) + "Rename boundary conditions #6 to #2\nwriting out.neu\n");
  EXPECT_EQ(conditionsOf(renamed.files["out.neu"]),
            condition(3, {1, 2}) + condition(4, {3}) + condition(5, {4}) + condition(2, {5, 6}));

  RunResult absent = run_program("boundary_condition_editor", {"-rename", "7", "2", "in.neu", "out.neu"}, cube());
  EXPECT_EQ(absent.status, 0);
  // Renaming an absent id writes a file byte-identical to the input.
  EXPECT_EQ(absent.files["out.neu"], read_file(test_data("tools/cube_bcs.neu")));
}

TEST(BoundaryConditionEditor, DebugFilesHoldTheConditionFaces) {
  RunResult r = run_program("boundary_condition_editor", {"-d", "in.neu", "out.neu"}, cube());
  EXPECT_EQ(r.status, 0);
  // The two debug files follow the main output, and their names extend out.neu.
  EXPECT_EQ(r.out, std::string(kHead) + "writing out.neu\nwriting out.neu.vtk\nwriting out.neu_bc.mesh\n");
  ASSERT_EQ(r.files.size(), 3u);
  // The main output is written before the faces are appended.
  EXPECT_EQ(r.files["out.neu"], read_file(test_data("tools/cube_bcs.neu")));
  const std::string &vtk = r.files["out.neu.vtk"];
  EXPECT_NE(vtk.find("POINTS 16 double\n"), std::string::npos);
  // The brick, a voxel in the mesh, is written as a hexahedron.
  EXPECT_NE(vtk.find("CELLS 7 39\n8 0 1 2 3 4 5 6 7\n4 8 9 13 12\n"), std::string::npos) << vtk;
  EXPECT_NE(vtk.find("CELL_TYPES 7\n12 9 9 9 9 9 9\n"), std::string::npos);
  // Each face quad ends with the id of its condition: faces 1 and 2 carry 3, and face 3 carries 4.
  EXPECT_NE(r.files["out.neu_bc.mesh"].find(" Quadrilaterals\n 6\n 1 2 6 5 3 \n 2 3 7 6 3 \n 3 4 8 7 4 \n"),
            std::string::npos)
      << r.files["out.neu_bc.mesh"];
}

TEST(BoundaryConditionEditor, DebugFacesThatCannotBeMarkedStopTheRun) {
  // The faces would be marked with their ids past the cells' zero marks.
  RunResult r = run_program("boundary_condition_editor", {"-d", "in.neu", "out.neu"},
                            fixtures({{"in.neu", "two_tets_largest_bc_id.neu"}}));
  EXPECT_EQ(r.status, 1);
  // The main output was already written when the debug step fails, so the run exits with 1 and
  // leaves only out.neu.
  EXPECT_TRUE(outputEndsWith(r.out, "writing out.neu\nerror appending mesh: cell mark 2147483647 cannot be shifted by 1\n"))
      << r.out;
  EXPECT_EQ(r.files.size(), 1u);
  EXPECT_TRUE(r.files.count("out.neu"));
}

TEST(BoundaryConditionEditor, FailedReadOrWriteIsAFailure) {
  RunResult missing = run_program("boundary_condition_editor", {"-list", "none.neu"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("reading none.neu\n"), std::string::npos);
  EXPECT_NE(missing.out.find("error opening file none.neu\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(missing.files.empty());

  // The unknown .xyz extension fails at the main write, before the debug files, so nothing is
  // left.
  RunResult unwritable = run_program("boundary_condition_editor", {"-d", "in.neu", "out.xyz"}, cube());
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.out.find("writing out.xyz\nerror writing file out.xyz\n"), std::string::npos);
  EXPECT_TRUE(unwritable.files.empty());
}

// The edited conditions written to a format that cannot hold them: the
// writer counts their faces; to GAMBIT nothing more is said.
TEST(BoundaryConditionEditor, FormatWithoutConditionsCountsTheirFaces) {
  struct Case {
    std::string out, line;
  };
  const Case cases[] = {
      {"out.mesh", "writeUnstructedMeshToMeshFile: missing boundary conditions (6 counts)\n"},
      {"out.vtk", "writeUnstructedMeshToVtkFile: missing boundary conditions (6 counts)\n"},
      {"out.neu", ""},
  };
  for (const Case &c : cases) {
    // After merging 3 and 4, three conditions remain, and all six faces still belong to one of
    // them.
    RunResult r = run_program("boundary_condition_editor", {"-implode", "3,4", "in.neu", c.out}, cube());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string(kHead) + "Implode boundary conditions #3, #4 into #3\nCount of boundary conditions 3\n"
                                          "writing " + c.out + "\n" + c.line);
    // Each run still succeeds and writes its output file.
    EXPECT_EQ(r.files.count(c.out), 1u);
  }
}
