// surface_patch_coloring: the command line, the patches with and without
// sharp edges, the colour combinations and the failures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/mesh_fixtures.h"
#include "support/run_program.h"
#include "tests/tools/surface_files.h"
#include "tests/tools/tool_fixtures.h"

namespace {

// Expected help text; every HelpAndArgumentErrors case prints it in full.
const std::string kHelp =
    "Coloring triangle mesh on unconnected patches.\n" + bannerLine() +
    "If original mesh has color, it is taken into account when splitting\n"
    "Additionally program can split by sharp edges\n"
    "Call surface_patch_coloring [-i] [-s [float]] file_in [file_out]\n\n"
    "Input file support formats:\n"
    "\t*.tec, *.dat - Tecplot structured format\n\t*.mesh - MESH format\n\t*.vtk - VTK format\n"
    "\t*multilayered.vtk - multilayered VTK format \n\t*.neu - NEU format\n\t*.stl - STL format\n"
    "Output files support formats, if skipped then equals file_in\n"
    "\t*.mesh - MESH format\n\t*.vtk - VTK format\n\t*.neu - NEU format\n\t*.stl - STL format\n"
    "\t*.cgns - SGNS format\n"
    "Parameters:\n\t-i\tignore original mesh color\n"
    "\t-b\tsharp edges will be found only on boundary between materials\n"
    "\t-s [float]\tdivide by sharp edge, where angle less than angle in degree (default 30)\n"
    "\t-mat\tsharp edges will be detected only for one material\n\t-h\tprint this help\n";

// Two triangles folded at a right angle along the edge 0-1, and a third
// triangle apart, listed from its largest point.
std::string foldAndApart(const std::vector<int> &mask = {}) {
  // Points 0 to 3 form the fold: triangle 0 lies in z = 0 and triangle 1 in y = 0, both on edge
  // 0-1. Points 4 to 6 belong only to the third triangle, away from the others.
  UnstructedMesh m = meshOf({0, 0, 0, 1, 0, 0, 0.5, 1, 0, 0.5, 0, 1, 5, 0, 0, 6, 0, 0, 5, 1, 0},
                            {{CELL_TRIANGLE, {0, 1, 2}}, {CELL_TRIANGLE, {1, 0, 3}}, {CELL_TRIANGLE, {6, 4, 5}}});
  // The mask is written as the cells' colours; the default passes an empty one.
  m.cell_mask = mask;
  return meshFileText(m, "s.vtk");
}

// One run of the program, together with the colours read back from its output.
struct Colored {
  RunResult run;
  std::vector<int> colors;
};

// Options come first, then in.vtk and out.vtk. Each call must succeed, and its colours are the
// cell mask of out.vtk read back through the mesh reader.
Colored color(const std::vector<std::string> &options, const std::vector<int> &mask = {}) {
  std::vector<std::string> args = options;
  args.push_back("in.vtk");
  args.push_back("out.vtk");
  Colored c;
  c.run = run_program("surface_patch_coloring", args, {{"in.vtk", foldAndApart(mask)}});
  EXPECT_EQ(c.run.status, 0) << c.run.out;
  c.colors = meshFromText(c.run.files["out.vtk"], "out.vtk").cell_mask;
  return c;
}

// The lines from "Start coloring" on.
std::string runTail(const RunResult &r) {
  // Without the marker the whole output is returned, so a failed comparison shows all of it.
  const size_t at = r.out.find("Start coloring\n");
  return at == std::string::npos ? r.out : r.out.substr(at);
}

}  // namespace

// Every case exits 1 and writes nothing, -h alone included. A missing input name is reported
// before the help and an unknown argument after it. -s followed by -x does not take -x as its
// angle, and -si is not read as -s -i.
TEST(SurfacePatchColoring, HelpAndArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, "Not set filein\n" + kHelp},
      {{"-i", "-b"}, "Not set filein\n" + kHelp},
      {{"-s"}, "Not set filein\n" + kHelp},
      {{"-mat", "2"}, "Not set filein\n" + kHelp},
      {{"-h"}, kHelp},
      {{"in.vtk", "-h", "-x"}, kHelp},
      {{"-x", "in.vtk"}, kHelp + "Unknown argument -x\n"},
      {{"in.vtk", "-"}, kHelp + "Unknown argument -\n"},
      {{"in.vtk", "-si"}, kHelp + "Unknown argument -si\n"},
      {{"-s", "-x", "in.vtk"}, kHelp + "Unknown argument -x\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("surface_patch_coloring", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(SurfacePatchColoring, ConnectedPiecesWithoutSharpEdges) {
  Colored c = color({});
  // Without options the fold keeps triangles 0 and 1 together as colour 1, and the separate
  // triangle gets 2.
  EXPECT_EQ(c.run.out,
            "file in = in.vtk\nfile out = out.vtk\nreading in.vtk\nVTK file\nStart coloring\nColor number = 2\n"
            "Finish coloring\nwriting out.vtk\n");
  EXPECT_EQ(c.colors, (std::vector<int>{1, 1, 2}));
  // The triangles are written from their smallest point.
  EXPECT_EQ(cellNodes(meshFromText(c.run.files["out.vtk"], "out.vtk")),
            (std::vector<std::vector<int>>{{0, 1, 2}, {0, 3, 1}, {4, 5, 6}}));
  // -i drops the input colours 4 4 9, so the patches alone decide.
  EXPECT_EQ(color({"-i"}, {4, 4, 9}).colors, (std::vector<int>{1, 1, 2}));
}

TEST(SurfacePatchColoring, SharpEdges) {
  // "-s" before a name: the default 30 degrees, and the name is still read.
  Colored c = color({"-s"});
  EXPECT_NE(c.run.out.find("file out = out.vtk\nsharp angle = 30.000000\nreading in.vtk\n"), std::string::npos)
      << c.run.out;
  // At the default 30 degrees the right-angle fold splits, giving three colours; at 100 it no
  // longer splits, and the result matches the run without -s.
  EXPECT_EQ(runTail(c.run), "Start coloring\nColor number = 3\nFinish coloring\nwriting out.vtk\n");
  EXPECT_EQ(c.colors, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(color({"-s", "100"}).colors, (std::vector<int>{1, 1, 2}));
  // Between colours only: the fold within one colour stays passable.
  c = color({"-s", "45", "-b", "-i"}, {3, 3, 3});
  EXPECT_NE(c.run.out.find("ignore original color\nboundary between materials will be considered \n"
                           "sharp angle = 45.000000\n"),
            std::string::npos)
      << c.run.out;
  // With -b a fold splits only where colours differ: with all 3 the fold stays whole, while 3 4 3
  // splits it. -b still reads the input colours even though -i keeps them out of the result.
  EXPECT_EQ(c.colors, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(color({"-b", "-s", "45", "-i"}, {3, 4, 3}).colors, (std::vector<int>{1, 2, 3}));
}

TEST(SurfacePatchColoring, PatchesCombinedWithColours) {
  // Colours 0 and 1 on one patch (M = 1): colour + patch x 2.
  Colored c = color({}, {0, 1, 1});
  // Patch 1 holds triangles 0 and 1 and patch 2 the third. With M = 1: 0 + 1·2 = 2, 1 + 1·2 = 3, 1
  // + 2·2 = 5, and the printed colour number is that 5.
  EXPECT_EQ(c.colors, (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(runTail(c.run), "Start coloring\nColor number = 5\nFinish coloring\nwriting out.vtk\n");
}

TEST(SurfacePatchColoring, OnlyOneMaterial) {
  // Material 2 is on triangles 0 and 2. With M = 5 each colour is colour + patch × 6: 2 + 1·6 = 8,
  // 5 + 0·6 = 5, 2 + 3·6 = 20.
  Colored c = color({"-s", "-mat", "2"}, {2, 5, 2});
  EXPECT_NE(c.run.out.find("sharp angle = 30.000000\nsharp edges detection for only material = 2 (if exists)\n"
                           "reading in.vtk\n"),
            std::string::npos)
      << c.run.out;
  // M = 5: patches 1 and 3 keep their material 2; the other triangle patch 0.
  EXPECT_EQ(c.colors, (std::vector<int>{8, 5, 20}));
  EXPECT_EQ(runTail(c.run), "Start coloring\nColor number = 23\nFinish coloring\nwriting out.vtk\n");
  // With -i the patches 1 0 3 come back unmixed.
  EXPECT_EQ(color({"-mat", "2", "-s", "-i"}, {2, 5, 2}).colors, (std::vector<int>{1, 0, 3}));
  // A negative material other than -1 prints nothing but still selects.
  c = color({"-mat", "-3", "-i"}, {2, 5, 2});
  EXPECT_EQ(c.run.out.find("only material"), std::string::npos);
  // With -mat -3 and -i, every triangle comes out as 0.
  EXPECT_EQ(c.colors, (std::vector<int>{0, 0, 0}));
}

TEST(SurfacePatchColoring, NamesAndOutputs) {
  // One name: the input is overwritten; words after the second name are ignored.
  RunResult r = run_program("surface_patch_coloring", {"-i", "in.vtk"}, {{"in.vtk", foldAndApart()}});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("file in = in.vtk\nfile out = in.vtk\nignore original color\n"), std::string::npos) << r.out;
  EXPECT_EQ(meshFromText(r.files["in.vtk"], "in.vtk").cell_mask, (std::vector<int>{1, 1, 2}));
  // A -mat with no value after it, placed after the names, is accepted too.
  r = run_program("surface_patch_coloring", {"in.vtk", "out.vtk", "more.vtk", "-mat"}, {{"in.vtk", foldAndApart()}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.files.count("out.vtk"), 1u);
  EXPECT_EQ(r.files.count("more.vtk"), 0u);
}

TEST(SurfacePatchColoring, RefusedInputs) {
  // meshOf with a point count builds a single quad on four points.
  const std::string quad = meshFileText(meshOf({{CELL_QUAD, {0, 1, 2, 3}}}, 4), "q.vtk");
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string tail;
  };
  // An empty input string means no in.vtk is provided. out.xyz fails at writing because xyz is not
  // among the output formats. A surface with conflicting edges has no edges to join patches
  // across, so coloring is refused after the conflict line, with or without a second name.
  const Case cases[] = {
      {{"none.vtk", "out.vtk"}, "", "error opening file none.vtk\n"},
      {{"in.vtk", "out.vtk"}, quad, "reading in.vtk\nVTK file\nError mesh isn't triangle mesh\n"},
      {{"in.vtk", "out.xyz"}, foldAndApart(), "writing out.xyz\nerror writing file out.xyz\n"},
      // Patches join across edges: a surface whose edges conflict has none.
      {{"in.vtk", "out.vtk"}, conflictingPair(), "reading in.vtk\nVTK file\n" + conflictLine()},
      {{"-i", "in.vtk"}, conflictingPair(), "file out = in.vtk\nignore original color\nreading in.vtk\nVTK file\n" +
                                                conflictLine()},
  };
  for (const Case &c : cases) {
    std::map<std::string, std::string> inputs;
    if (!c.input.empty()) inputs["in.vtk"] = c.input;
    RunResult r = run_program("surface_patch_coloring", c.args, inputs);
    EXPECT_EQ(r.status, 1) << r.out;
    ASSERT_GE(r.out.size(), c.tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - c.tail.size()), c.tail) << r.out;
    EXPECT_TRUE(r.files.empty());
  }
}
