/*
 * Checks skinattach, which takes the marked triangles of a surface file as boundary conditions for
 * a volume mesh and writes the result. conditionFaces reads a written mesh back through
 * bc_surface_extractor, so checks compare condition faces rather than the file layout. Tests cover
 * argument handling, a marked surface on two tetrahedra, an unmarked surface that clears existing
 * conditions, and runs that fail to read or write.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

std::string skinattachHelp() {
  return "Set surface as BoundaryConditions for volume mesh\n" + bannerLine() +
         "Call skinattach [params] %filein %fileboundary %fileout\n"
         "\t%filein - \tfile name of volume mesh\n"
         "\t%fileboundary - \tfile name of surface mesh\n"
         "\t%fileout - \tout file name\n"
         "\t-h\tprint this help\n";
}

// The boundary-condition faces of a written mesh, as bc_surface_extractor lists them.
std::string conditionFaces(const std::string &meshName, const std::string &meshText) {
  // An EXPECT failure here is reported from within the helper, with the extractor's stdout
  // attached.
  RunResult r = run_program("bc_surface_extractor", {meshName, "faces.mesh"}, {{meshName, meshText}});
  EXPECT_EQ(r.status, 0) << r.out;
  return meshSection(r.files["faces.mesh"], "Triangles");
}

}  // namespace

TEST(Skinattach, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int status;
  };
  // Arguments are read left to right: -h after a file name exits 0, but "-x -h" stops at -x first.
  const Case cases[] = {
      {{}, "Not set filein\n", 1},
      {{"-h"}, skinattachHelp(), 0},
      {{"vol.vtk", "-h"}, skinattachHelp(), 0},
      {{"vol.vtk", "-x", "-h"}, "Unknown argument -x\n", 1},
      {{"-"}, "Unknown argument -\n", 1},
      {{"-H"}, "Unknown argument -H\n", 1},
      {{"-help"}, "Unknown argument -help\n", 1},
      {{"vol.vtk"}, "Not set boundary file name\n", 1},
      {{"vol.vtk", "skin.vtk"}, "Not set fileout\n", 1},
      {{"vol.vtk", "skin.vtk", "out.neu", "more"}, "To many parametrs more\n", 1},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("skinattach", c.args);
    EXPECT_EQ(r.status, c.status) << c.out;
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Skinattach, ConditionsFromSurfaceMarks) {
  // Marks 1 and 2 on three faces of the volume mesh; a fourth triangle uses a
  // point that is not in the volume mesh and adds nothing.
  RunResult r = run_program("skinattach", {"vol.vtk", "skin.vtk", "out.neu"},
                            fixtures({{"vol.vtk", "two_tets.vtk"}, {"skin.vtk", "marked_skin.vtk"}}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Start\nreading vol.vtk\nVTK file\nreading boundary skin.vtk\nVTK file\n"
            "Count of points 5\nCount of cells 2\npoints\nboundary 0\nboundary 1\n"
            "Count of boundaries 2\nwriting into out.neu\nFinish\n");
  ASSERT_TRUE(r.files.count("out.neu"));
  // Each line holds three 1-based point numbers of the five points, then the mark. Only the three
  // faces present in the volume mesh appear.
  EXPECT_EQ(conditionFaces("out.neu", r.files["out.neu"]), " Triangles\n 3\n 1 2 4 1 \n 2 3 4 1 \n 1 3 5 2 \n End\n");
}

TEST(Skinattach, UnmarkedSurfaceRemovesConditions) {
  const std::string unmarked =
      "# vtk DataFile Version 3.0\nunmarked\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 3 double\n"
      "0 0 0\n1 0 0\n0 0 1\nCELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n";
  auto inputs = fixtures({{"vol.neu", "two_tets_bc.neu"}});
  // The surface is given as text and replaces any fixture of that name.
  inputs["skin.vtk"] = unmarked;
  RunResult r = run_program("skinattach", {"vol.neu", "skin.vtk", "out.neu"}, inputs);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Count of cells 2\nCount of boundaries 0\nwriting into out.neu\nFinish\n"), std::string::npos)
      << r.out;
  // The surface has no marks, so the conditions stored in two_tets_bc.neu are gone from the
  // output.
  EXPECT_EQ(conditionFaces("out.neu", r.files["out.neu"]), "");
}

TEST(Skinattach, FailedReadOrWrite) {
  // A missing surface stops the run before anything is written.
  RunResult noSkin = run_program("skinattach", {"vol.vtk", "none.vtk", "vol.vtk"}, fixtures({{"vol.vtk", "two_tets.vtk"}}));
  EXPECT_EQ(noSkin.status, 1);
  EXPECT_NE(noSkin.out.find("reading boundary none.vtk\n"), std::string::npos);
  EXPECT_NE(noSkin.out.find("error opening file none.vtk\n"), std::string::npos) << noSkin.out;
  EXPECT_TRUE(noSkin.files.empty());

  RunResult noVolume = run_program("skinattach", {"none.vtk", "skin.vtk", "out.neu"}, fixtures({{"skin.vtk", "marked_skin.vtk"}}));
  EXPECT_EQ(noVolume.status, 1);
  EXPECT_NE(noVolume.out.find("error opening file none.vtk\n"), std::string::npos);
  // The volume read fails first, so the boundary file is never read.
  EXPECT_EQ(noVolume.out.find("reading boundary"), std::string::npos);
  EXPECT_TRUE(noVolume.files.empty());

  RunResult badName = run_program("skinattach", {"vol.vtk", "skin.vtk", "out.unknown"},
                                  fixtures({{"vol.vtk", "two_tets.vtk"}, {"skin.vtk", "marked_skin.vtk"}}));
  EXPECT_EQ(badName.status, 1);
  EXPECT_NE(badName.out.find("writing into out.unknown\nerror writing file out.unknown\n"), std::string::npos);
}
