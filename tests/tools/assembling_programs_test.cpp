/*
 * Runs the grid_gluer and voxel_mesh_assembler programs through run_program and checks their exact
 * stdout, exit status and written files. The grid_gluer cases give Tecplot-style point grids,
 * written inline or taken from fixtures. They check argument parsing, how many points are glued,
 * the boundary count and a section of the written mesh. The voxel_mesh_assembler cases get a
 * vertex list and a cell list from lists(). They check that duplicated vertices are glued, how
 * voxels are written, and the single line printed for each kind of bad argument, list or output
 * name. Most failure cases also check that no file was left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

// The usage line printed on bad arguments, compared verbatim after the banner.
std::string gluerFormat() { return "Format \"grid_gluer [-e gluing_epsilon] file_tec file_neu\"\n"; }

std::string assemblerFormat() {
  return "Format \"voxel_mesh_assembler VrtCount CelCount FilesInVrt FilesInCel FileOutMesh\"\n";
}

// Two unit voxels side by side, each with its own eight vertex records.
std::string twoVoxelVertices() {
  std::string text;
  int number = 1;
  // x varies fastest, then y, then z. The first voxel gets points 1 to 8 with (0,0,0), (1,0,0),
  // (0,1,0), (1,1,0) first. The second voxel gets points 9 to 16, and 9, 11, 13 and 15 coincide
  // with 2, 4, 6 and 8. That is why 16 points glue to 12.
  for (int x0 : {0, 1})
    for (int z : {0, 1})
      for (int y : {0, 1})
        for (int x : {x0, x0 + 1})
          text += std::to_string(number++) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                  std::to_string(z) + "\n";
  return text;
}

// Two voxels and a quad on the first voxel's bottom; fields split over lines.
const char *const kCells =
    "1 1 2 3 4 5 6 7 8 0 0 0\n"
    "2 9 10 11 12\n 13 14 15 16 0 0 0\n"
    "3 1 2 4 3 0 0 0 0 7 7 7\n";

// Only the cell list varies between cases. The vertex list is always the two-voxel one.
std::map<std::string, std::string> lists(const std::string &cells = kCells) {
  return {{"v.txt", twoVoxelVertices()}, {"c.txt", cells}};
}

}  // namespace

TEST(GridGluer, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // The epsilon line is printed once the options parse. A bare -e prints only the usage line, and
  // an unparsable value prints only the parse error. A single file name still prints usage.
  const Case cases[] = {
      {{}, "gluing_epsilon=1e-06\n" + gluerFormat()},
      {{"g.dat"}, "gluing_epsilon=1e-06\n" + gluerFormat()},
      {{"-e"}, gluerFormat()},
      {{"-e", "abc", "g.dat", "g.mesh"}, "Error parsing 'abc' to double\n"},
      {{"-e", "0.5", "g.dat"}, "gluing_epsilon=0.5\n" + gluerFormat()},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("grid_gluer", c.args);
    EXPECT_EQ(r.status, 1);
    // Each output starts with the banner from startBanner.
    EXPECT_EQ(r.out, startBanner() + c.out);
    // A failed argument check leaves nothing in the work directory.
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(GridGluer, ClosedGridGluesItsColumns) {
  // With epsilon 0.5, the 9 points of the fixture glue to 6. The trailing extra argument does not
  // stop the run.
  RunResult r = run_program("grid_gluer", {"-e", "0.5", "g.dat", "g.mesh", "ignored"}, fixtures({{"g.dat", "closed_grid.dat"}}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, startBanner() +
                       "gluing_epsilon=0.5\nconverting to StructedMesh\ngluing meshes\n\t9 points gluing to 6 points\n"
                       "Count of boundaries 0\nwriting\nFinish\n");
  // The checked text runs from the Quadrilaterals header to End, and the last field of each record
  // is 0.
  EXPECT_EQ(meshSection(r.files["g.mesh"], "Quadrilaterals"),
            " Quadrilaterals\n 4\n 1 2 4 3 0 \n 2 1 3 4 0 \n 3 4 6 5 0 \n 4 3 5 6 0 \n End\n");
}

TEST(GridGluer, VolumeGridKeepsItsSixConditions) {
  const std::string cube =
      "TITLE = \"cube\"\nVARIABLES = \"X\", \"Y\", \"Z\"\nZONE I=2, J=2, K=2, F=POINT\n"
      "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
  // Without -e the default epsilon 1e-06 applies. No two corners of the unit cube are that close,
  // so 8 points stay 8.
  RunResult r = run_program("grid_gluer", {"cube.dat", "cube.neu"}, {{"cube.dat", cube}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, startBanner() +
                       "gluing_epsilon=1e-06\nconverting to StructedMesh\ngluing meshes\n\t8 points gluing to 8 points\n"
                       "Count of boundaries 6\nwriting\nFinish\n");
  EXPECT_TRUE(r.files.count("cube.neu"));
}

// A format that cannot hold the grid's six conditions says so.
TEST(GridGluer, FormatWithoutConditionsCountsTheirFaces) {
  const std::string cube =
      "TITLE = \"cube\"\nVARIABLES = \"X\", \"Y\", \"Z\"\nZONE I=2, J=2, K=2, F=POINT\n"
      "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
  RunResult r = run_program("grid_gluer", {"cube.dat", "cube.mesh"}, {{"cube.dat", cube}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, startBanner() +
                       "gluing_epsilon=1e-06\nconverting to StructedMesh\ngluing meshes\n\t8 points gluing to 8 points\n"
                       "Count of boundaries 6\nwriting\n"
                       "writeUnstructedMeshToMeshFile: missing boundary conditions (6 counts)\nFinish\n");
  // The run still succeeds and the .mesh file is written, even though the six conditions are
  // reported as missing.
  EXPECT_TRUE(r.files.count("cube.mesh"));
}

TEST(GridGluer, UnusableGridIsAFailure) {
  RunResult missing = run_program("grid_gluer", {"none.dat", "g.mesh"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("error opening file none.dat\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(missing.files.empty());

  // One column of points in a volume grid forms no cell.
  const std::string flat =
      "TITLE = \"flat\"\nVARIABLES = \"X\", \"Y\", \"Z\"\nZONE I=1, J=2, K=2, F=POINT\n0 0 0\n0 1 0\n0 0 1\n0 1 1\n";
  // A grid with I=1 starts converting and then fails with the same opening-error line a missing
  // file gives.
  RunResult unusable = run_program("grid_gluer", {"flat.dat", "g.mesh"}, {{"flat.dat", flat}});
  EXPECT_EQ(unusable.status, 1);
  EXPECT_NE(unusable.out.find("converting to StructedMesh\n"), std::string::npos);
  EXPECT_NE(unusable.out.find("error opening file flat.dat\n"), std::string::npos) << unusable.out;
  EXPECT_TRUE(unusable.files.empty());

  // An output extension the program does not know fails only at the write step, after reading and
  // gluing.
  RunResult unknown = run_program("grid_gluer", {"g.dat", "g.unknown"}, fixtures({{"g.dat", "closed_grid.dat"}}));
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.out.find("writing\nerror writing file g.unknown\n"), std::string::npos);
}

TEST(VoxelMeshAssembler, TooFewArguments) {
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{}, {"16", "3", "v.txt", "c.txt"}}) {
    RunResult r = run_program("voxel_mesh_assembler", args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, startBanner() + assemblerFormat());
  }
}

TEST(VoxelMeshAssembler, VoxelsAndQuadGlued) {
  RunResult r = run_program("voxel_mesh_assembler", {"16", "3", "v.txt", "c.txt", "out.vtk"}, lists());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, startBanner() + "gluing\n\t16 points gluing to 12 points\nwriting\nFinish\n");
  // MESH whatever the name; voxels become hexahedra.
  const std::string &mesh = r.files["out.vtk"];
  EXPECT_NE(mesh.find(" Vertices\n 12\n"), std::string::npos) << mesh;
  // The voxel order a b c d e f g h is written as a b d c e f h g. Voxel 1 becomes 1 2 4 3 5 6 8
  // 7. Voxel 2's points 9 to 16 are renumbered after gluing to 2 9 4 10 6 11 8 12 and written as 2
  // 9 10 4 6 11 12 8. Record 3 lists four vertices and becomes the quad 1 2 4 3.
  EXPECT_EQ(meshSection(mesh, "Quadrilaterals"),
            " Quadrilaterals\n 1\n 1 2 4 3 0 \n Hexahedra\n 2\n 1 2 4 3 5 6 8 7 0\n 2 9 10 4 6 11 12 8 0\n End\n");
}

TEST(VoxelMeshAssembler, BadListsAreFailures) {
  struct Case {
    std::vector<std::string> args;
    std::string cells, line;
  };
  // Counts larger than the lists name the first missing record, such as 17 of 17. A non-numeric
  // field makes its record incomplete. With VrtCount 8, record 1 passes and record 2 is the first
  // to name vertex 9. A negative or too large count prints only its own line.
  const Case cases[] = {
      {{"16", "3", "none.txt", "c.txt", "o.mesh"}, kCells, "error opening file none.txt\n"},
      {{"16", "3", "v.txt", "none.txt", "o.mesh"}, kCells, "error opening file none.txt\n"},
      {{"17", "3", "v.txt", "c.txt", "o.mesh"}, kCells,
       "error reading file v.txt: vertex record 17 of 17 is missing or incomplete\n"},
      {{"16", "4", "v.txt", "c.txt", "o.mesh"}, kCells,
       "error reading file c.txt: cell record 4 of 4 is missing or incomplete\n"},
      {{"16", "1", "v.txt", "c.txt", "o.mesh"}, "1 1 2 3 x 5 6 7 8 0 0 0\n",
       "error reading file c.txt: cell record 1 of 1 is missing or incomplete\n"},
      {{"8", "3", "v.txt", "c.txt", "o.mesh"}, kCells, "error reading file c.txt: cell record 2 names vertex 9 outside 1..8\n"},
      {{"16", "1", "v.txt", "c.txt", "o.mesh"}, "1 1 2 3 4 5 0 7 8 0 0 0\n",
       "error reading file c.txt: cell record 1 names vertex 0 outside 1..16\n"},
      {{"-1", "3", "v.txt", "c.txt", "o.mesh"}, kCells, "Wrong VrtCount -1\n"},
      {{"16", "99999999999", "v.txt", "c.txt", "o.mesh"}, kCells, "Wrong CelCount 99999999999\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("voxel_mesh_assembler", c.args, lists(c.cells));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, startBanner() + c.line);
    // No case gets as far as writing an output file.
    EXPECT_TRUE(r.files.empty());
  }

  // Reading and gluing succeed here. Only the write into a directory that does not exist fails.
  RunResult unwritable = run_program("voxel_mesh_assembler", {"16", "3", "v.txt", "c.txt", "no/dir/o.mesh"}, lists());
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.out.find("error writing file no/dir/o.mesh\n"), std::string::npos) << unwritable.out;
}

TEST(VoxelMeshAssembler, DirectoryAsListIsAFailedOpen) {
  std::map<std::string, std::string> inputs = lists();
  // Giving a file inside dir makes run_program create dir as a real directory. dir/keep stays
  // unchanged, so it never appears in files.
  inputs["dir/keep"] = "";
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"16", "3", "dir", "c.txt", "o.mesh"}, {"16", "3", "v.txt", "dir", "o.mesh"}}) {
    RunResult r = run_program("voxel_mesh_assembler", args, inputs);
    EXPECT_EQ(r.status, 1) << args[2];
    EXPECT_EQ(r.out, startBanner() + "error opening file dir\n");
    // The failure is reported on stdout only, and nothing reaches stderr.
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_TRUE(r.files.empty());
  }
}

// A list that never ends (a device) is refused once it passes the bound of a
// line, as the mesh readers refuse such a line.
TEST(VoxelMeshAssembler, EndlessListIsRefused) {
  for (const std::vector<std::string> &args : {std::vector<std::string>{"16", "3", "/dev/zero", "c.txt", "o.mesh"},
                                               {"16", "3", "v.txt", "/dev/zero", "o.mesh"}}) {
    RunResult r = run_program("voxel_mesh_assembler", args, lists());
    EXPECT_EQ(r.status, 1);
    // The same message appears whichever list is the device, naming the path as given.
    EXPECT_EQ(r.out, startBanner() + "error reading file /dev/zero: longer than 268435456 bytes\n");
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(VoxelMeshAssembler, EmptyOutputNameIsAWriteFailure) {
  RunResult r = run_program("voxel_mesh_assembler", {"16", "3", "v.txt", "c.txt", ""}, lists());
  EXPECT_EQ(r.status, 1);
  // The run gets through gluing and fails only at the write, with nothing after "error writing
  // file ".
  EXPECT_EQ(r.out, startBanner() + "gluing\n\t16 points gluing to 12 points\nwriting\nerror writing file \n");
  EXPECT_TRUE(r.files.empty());
}
