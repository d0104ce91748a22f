/*
 * Runs the mirror tool through run_program on input files held in memory, then checks its exit
 * status, its log and the files it writes. The plane is given as six words after the two file
 * names: three for a point, then three for a normal. The tests cover argument handling, points
 * near the plane and how the two halves are glued, cell orientation after reflection, boundary
 * conditions and failed reads or writes. Helpers build the expected help text, append the plane
 * words and read cell volumes back through the mesh library.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/mesh/cell_volume.h"
#include "src/vorlix/mesh_dispatch.h"
#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

// Builds the help text from the shared fixture pieces bannerLine and fiveFormats, so it follows
// them when they change. Every argument error prints this text before its own complaint.
std::string mirrorHelp() {
  return "Reflect the mesh in a plane (point and normal are required)\n" + bannerLine() +
         "Call mirror file_in [file_out]\n\nInput file support formats:\n" + fiveFormats() +
         "Output file support formats only VTK\nIf output file setted, then it will be writen with data of quality\n"
         "Parameters\n\t-h\tprint this help\n";
}

// Takes names by value and returns the extended copy, so calls can be nested to add a ninth word
// after the plane, as ArgumentErrors does.
std::vector<std::string> withPlane(std::vector<std::string> names, const std::vector<std::string> &plane) {
  names.insert(names.end(), plane.begin(), plane.end());
  return names;
}

// One cell of every volume type, each of positive volume, all at x >= 1.
const char *const kVolumeCells =
    "# vtk DataFile Version 3.0\nvolume cells\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 31 double\n"
    "1 0 0\n2 0 0\n1 1 0\n1 0 1\n"                                  // tetrahedron
    "1 2 0\n2 2 0\n1 3 0\n2 3 0\n1 2 1\n2 2 1\n1 3 1\n2 3 1\n"      // voxel
    "1 4 0\n2 4 0\n2 5 0\n1 5 0\n1 4 1\n2 4 1\n2 5 1\n1 5 1\n"      // hexahedron
    "1 6 0\n1 7 0\n2 6 0\n1 6 1\n1 7 1\n2 6 1\n"                    // wedge
    "1 8 0\n2 8 0\n2 9 0\n1 9 0\n1.5 8.5 1\n"                       // pyramid
    "CELLS 5 36\n4 0 1 2 3\n8 4 5 6 7 8 9 10 11\n8 12 13 14 15 16 17 18 19\n6 20 21 22 23 24 25\n"
    "5 26 27 28 29 30\nCELL_TYPES 5\n10\n11\n12\n13\n14\n";

// Cell volumes of a mesh text, read through the library.
std::vector<double> cellVolumes(const std::string &name, const std::string &text) {
  // Writes the text to a temporary file named `name`, because the file name selects the reader.
  TempDir dir;
  write_file(dir.file(name), text);
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  std::vector<double> volumes;
  // An unreadable file gives an empty vector, and a loop over an empty vector checks nothing.
  // Callers therefore need a size check to catch a failed read.
  if (unstructedMeshAppendUnstructedMeshFromFile(&mesh, dir.file(name).c_str()) != 0) return volumes;
  for (int c = 0; c < mesh.ncells; ++c) volumes.push_back(volumeCell(&mesh, c));
  freeUnstructedMesh(&mesh);
  return volumes;
}

}  // namespace

// Every case must exit with 1, write no file and print the help text followed by at most one
// complaint. A "-h" anywhere among the words suppresses the complaint. Seven words leave the
// normal one component short, which gives "Set point and normal".
TEST(Mirror, ArgumentErrors) {
  const std::vector<std::string> plane = {"0", "0", "0", "1", "0", "0"};
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, mirrorHelp() + "Set file in\n"},
      {{"-h"}, mirrorHelp()},
      {{"in.vtk", "out.vtk", "-1", "-h"}, mirrorHelp()},
      {{"-x"}, mirrorHelp() + "Unknown argument -x\n"},
      {{"-"}, mirrorHelp() + "Unknown argument -\n"},
      {{"in.vtk"}, mirrorHelp() + "Set file out\n"},
      {{"in.vtk", "out.vtk", "0", "0", "0", "1", "0"}, mirrorHelp() + "Set point and normal\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("mirror", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
  // A ninth word: "-h" shows only the help text, any other word also the complaint.
  RunResult help = run_program("mirror", withPlane(withPlane({"in.vtk", "out.vtk"}, plane), {"-h"}));
  EXPECT_EQ(help.status, 1);
  EXPECT_EQ(help.out, mirrorHelp());
  RunResult more = run_program("mirror", withPlane(withPlane({"in.vtk", "out.vtk"}, plane), {"x"}));
  EXPECT_EQ(more.status, 1);
  EXPECT_EQ(more.out, mirrorHelp() + "To many arguments\n");
}

// The plane is x = 0 with normal (1,0,0). Point 0 lies within the 1e-10 tolerance, so it is merged
// with its image: 3 + 3 points become 5. In the written file the reflected triangle comes first,
// with its vertex order reversed (2 1 0). The original triangle follows as 0 3 4, because its
// points were renumbered after the shared point. The shared point keeps x = 1e-10 and is not moved
// onto the plane.
TEST(Mirror, TriangleTouchingThePlane) {
  // The first point lies exactly 1e-10 from the plane and stays; the third,
  // 2e-10 away, is reflected and does not meet its original.
  const std::string triangle =
      "# vtk DataFile Version 3.0\ntriangle\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 3 double\n"
      "1e-10 0 0\n1 0 0\n2e-10 1 0\nCELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n";
  std::string written;
  // Runs with normal x components 1 and 2 must write identical files, which shows that the
  // normal's length has no effect.
  for (const char *nx : {"1", "2"}) {  // the normal is normalised
    RunResult r = run_program("mirror", {"tri.vtk", "out.vtk", "0", "0", "0", nx, "0", "0"}, {{"tri.vtk", triangle}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("Start mirror\nConfig:\n\tfileIn  : `tri.vtk`\n\tfileOut : `out.vtk`\n"
                                 "\tp : (0.000000, 0.000000, 0.000000)\n\tn : (") +
                         nx +
                         ".000000, 0.000000, 0.000000)\nreading tri.vtk\nVTK file\nreflecting points\n"
                         "1 points are on the distance from -1e-10 to 1e-10 from the surface\ngluing meshes\n"
                         "\t6 points gluing to 5 points\nCount of boundaries 0\nwriting\n");
    // The first run stores its file, and the second run is compared against that stored file.
    if (written.empty()) written = r.files["out.vtk"];
    EXPECT_EQ(r.files["out.vtk"], written);
  }
  EXPECT_NE(written.find("POINTS 5 double\n"
                         " 1.0000000000000000e-10  0.0000000000000000e+00  0.0000000000000000e+00\n"
                         "-1.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
                         "-2.0000000000000001e-10  1.0000000000000000e+00  0.0000000000000000e+00\n"
                         " 1.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
                         " 2.0000000000000001e-10  1.0000000000000000e+00  0.0000000000000000e+00\n"
                         "CELLS 2 8\n3 2 1 0\n3 0 3 4\n"),
            std::string::npos)
      << written;
}

TEST(Mirror, ReflectedVolumeCellsKeepPositiveVolume) {
  // Checks the input volumes first, so a non-positive volume after the run can only come from the
  // reflection.
  for (double v : cellVolumes("in.vtk", kVolumeCells)) EXPECT_GT(v, 0);
  RunResult r = run_program("mirror", {"in.vtk", "out.vtk", "0", "0", "0", "1", "0", "0"}, {{"in.vtk", kVolumeCells}});
  EXPECT_EQ(r.status, 0);
  const std::vector<double> volumes = cellVolumes("out.vtk", r.files["out.vtk"]);
  // Five cells plus their five images gives 10. All points have x >= 1, so nothing lies on the
  // plane x = 0 and no cell is merged.
  ASSERT_EQ(volumes.size(), 10u);
  for (double v : volumes) EXPECT_GT(v, 0);
}

TEST(Mirror, ConditionsStayOnTheirFaces) {
  // Tetrahedra: each reflected face is the mirror image of the original one,
  // turned outward; the copy's conditions get new ids.
  RunResult tets = run_program("mirror", {"in.neu", "out.neu", "0", "0", "0", "1", "0", "0"},
                               fixtures({{"in.neu", "two_tets_bc.neu"}}));
  EXPECT_EQ(tets.status, 0);
  // Three points lie on the plane, so the 10 points of the two halves glue to 10 - 3 = 7.
  EXPECT_NE(tets.out.find("3 points are on the distance from -1e-10 to 1e-10 from the surface\ngluing meshes\n"
                          "\t10 points gluing to 7 points\nCount of boundaries 4\nwriting\n"),
            std::string::npos)
      << tets.out;
  // Feeds the mirror's written file into bc_surface_extractor, so the check covers what was
  // actually written. In each expected row, the last number is the condition id of that face.
  RunResult faces = run_program("bc_surface_extractor", {"m.neu", "f.mesh"}, {{"m.neu", tets.files["out.neu"]}});
  EXPECT_EQ(meshSection(faces.files["f.mesh"], "Triangles"),
            " Triangles\n 6\n 2 1 4 1 \n 3 2 4 1 \n 3 1 5 2 \n 1 6 4 4 \n 6 3 4 4 \n 1 3 7 5 \n End\n");

  // A voxel with its six conditions (from a grid).
  const std::string cube =
      "TITLE = \"cube\"\nVARIABLES = \"X\", \"Y\", \"Z\"\nZONE I=2, J=2, K=2, F=POINT\n"
      "1 0 0\n2 0 0\n1 1 0\n2 1 0\n1 0 1\n2 0 1\n1 1 1\n2 1 1\n";
  // The structured grid text describes a single voxel. Because it lies at x >= 1, mirroring in x =
  // 0 merges nothing: 6 conditions per half gives 12, on 8 + 8 = 16 points.
  RunResult voxel = run_program("mirror", {"cube.dat", "out.neu", "0", "0", "0", "1", "0", "0"}, {{"cube.dat", cube}});
  EXPECT_EQ(voxel.status, 0);
  EXPECT_NE(voxel.out.find("Count of boundaries 12\n"), std::string::npos);
  RunResult quads = run_program("bc_surface_extractor", {"m.neu", "f.mesh"}, {{"m.neu", voxel.files["out.neu"]}});
  EXPECT_EQ(meshSection(quads.files["f.mesh"], "Quadrilaterals"),
            " Quadrilaterals\n 12\n 4 3 1 2 1 \n 7 8 6 5 2 \n 5 6 2 1 3 \n 8 7 3 4 4 \n 7 5 1 3 5 \n 6 8 4 2 6 \n"
            " 10 9 11 12 8 \n 13 14 16 15 9 \n 9 10 14 13 10 \n 12 11 15 16 11 \n 11 9 13 15 12 \n 10 12 16 14 13 \n"
            " End\n");
}

TEST(Mirror, ConditionIdThatCannotBeShiftedStopsTheRun) {
  RunResult r = run_program("mirror", {"in.neu", "out.neu", "0", "0", "0", "1", "0", "0"},
                            fixtures({{"in.neu", "two_tets_largest_bc_id.neu"}}));
  EXPECT_EQ(r.status, 1);
  // The run stops after the reflection and before gluing, exits with 1 and writes nothing. The
  // shift reported in the message is one more than the largest 32-bit int.
  EXPECT_TRUE(outputEndsWith(r.out, "from the surface\nerror appending mesh: boundary condition id 1 cannot be shifted "
                                    "by 2147483648\n"))
      << r.out;
  EXPECT_TRUE(r.files.empty());
}

TEST(Mirror, FailedReadOrWrite) {
  // A missing input stops the run right after "reading", before any reflection, and leaves no
  // file.
  RunResult missing = run_program("mirror", {"none.vtk", "none.vtk", "0", "0", "0", "1", "0", "0"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("reading none.vtk\n"), std::string::npos);
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos) << missing.out;
  EXPECT_EQ(missing.out.find("reflecting"), std::string::npos);
  EXPECT_TRUE(missing.files.empty());

  // The read succeeds, and the unknown output extension fails only at the writing step.
  RunResult bad = run_program("mirror", {"in.vtk", "out.unknown", "0", "0", "0", "1", "0", "0"}, fixtures({{"in.vtk", "two_tets.vtk"}}));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("writing\nerror writing file out.unknown\n"), std::string::npos) << bad.out;
}

TEST(Mirror, MixedCellsWithConditionsGiveThePinnedFile) {
  // A tetrahedron, wedge, pyramid and brick beside a second tetrahedron; three
  // conditions whose entries name the cells out of order, several faces of
  // one cell, and the same face in two conditions. Mirrored in x = 0 faces on
  // the plane become interior and go; mirrored in y = -1 nothing touches.
  struct Case {
    std::vector<std::string> plane;
    std::string points, onPlane, glued, expected;
  };
  // With the plane x = 0, 11 points lie on the plane, so 48 glue to 48 - 11 = 37. With the plane y
  // = -1 and normal (0,2,0), no point lies on the plane and all 48 stay. The printed config shows
  // the normal exactly as given, not normalised.
  const Case cases[] = {
      {{"0", "0", "0", "1", "0", "0"}, "(0.000000, 0.000000, 0.000000)\n\tn : (1.000000, 0.000000, 0.000000)\n", "11",
       "48 points gluing to 37", "mixed_cells_bcs_mirror_x.neu"},
      {{"0", "-1", "0", "0", "2", "0"}, "(0.000000, -1.000000, 0.000000)\n\tn : (0.000000, 2.000000, 0.000000)\n", "0",
       "48 points gluing to 48", "mixed_cells_bcs_mirror_y.neu"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("mirror", withPlane({"in.neu", "out.neu"}, c.plane),
                              fixtures({{"in.neu", "mixed_cells_bcs.neu"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Start mirror\nConfig:\n\tfileIn  : `in.neu`\n\tfileOut : `out.neu`\n\tp : " + c.points +
                         "reading in.neu\nNEU file\nreflecting points\n" + c.onPlane +
                         " points are on the distance from -1e-10 to 1e-10 from the surface\ngluing meshes\n\t" +
                         c.glued + " points\nCount of boundaries 6\nwriting\n");
    // The written file must match the pinned fixture byte for byte.
    EXPECT_EQ(r.files["out.neu"], read_file(test_data("tools/" + c.expected))) << c.expected;
  }
}

// Condition faces that the mirror makes interior are conditions no more (a
// condition left without faces goes): a format that cannot hold conditions
// counts only the faces left, and says nothing when none are left.
TEST(Mirror, FormatWithoutConditionsCountsTheFacesLeft) {
  struct Case {
    std::string fixture, tail;
  };
  // From the existing note, the ten surviving sides of 4 faces each give the 40 face counts that
  // the VTK writer reports as missing conditions.
  const Case cases[] = {
      // 6 sides of 4 faces, twice, less the two sides on the plane.
      {"bricks_six_sides.neu",
       "Count of boundaries 10\nwriting\nwriteUnstructedMeshToVtkFile: missing boundary conditions (40 counts)\n"},
      {"bricks_side_x1.neu", "Count of boundaries 0\nwriting\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fixture);
    RunResult r = run_program("mirror", {"in.neu", "out.vtk", "1", "0", "0", "1", "0", "0"},
                              fixtures({{"in.neu", c.fixture}}));
    EXPECT_EQ(r.status, 0);
    // Nine points lie on the plane x = 1 in both fixtures, so 54 glue to 45.
    EXPECT_TRUE(outputEndsWith(r.out, "\t54 points gluing to 45 points\n" + c.tail)) << r.out;
    EXPECT_EQ(r.files.count("out.vtk"), 1u);
  }
}
