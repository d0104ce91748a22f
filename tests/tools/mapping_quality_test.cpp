/*
 * Runs mapping_quality through run_program on pairs of triangle meshes with the same points and
 * checks its messages and written quality fields. It computes an area distortion and a shape
 * condition number for each triangle, and 0 for a degenerate source triangle, with a warning. A
 * missing input name prints its reason before the help, while an unknown argument prints it after.
 * Differing point counts or an unreadable file stop the run. Without an output name the mapped
 * file is rewritten, which the tool allows only when that file is VTK.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "vorlix_version.h"

namespace {

// Matched exactly, including the order of the help against the reason, which differs between the
// error cases.
std::string help() {
  return "Compute triangle mapping quality for two triangle meshes\n" + std::string(VORLIX_BANNER) +
         "\nCall mapping_quality file_orig file_mapped [file_out]\n\nInput files support formats:\n"
         "\t*.tec, *.dat - Tecplot structured format\n\t*.mesh - MESH format\n\t*.vtk - VTK format\n"
         "\t*.neu - NEU format\n\t*.stl - STL format\n"
         "Output files support formats (if missing, will be written in file_mapped\n\t*.vtk - VTK format\n"
         "Parameters\n\t-h\tprint this help\n";
}

// Two triangles over four points; the second uses the points 0, 3 and 1.
std::string triangles(const std::string &scale) {
  // Point 3 repeats point 0, so the second triangle 0 3 1 has zero area. Scaling by s multiplies
  // the first triangle's area by s squared.
  return "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0\n" + scale +
         " 0 0\n0 " + scale + " 0\n0 0 0\nCELLS 2 8\n3 0 1 2\n3 0 3 1\nCELL_TYPES 2\n5\n5\n";
}

}  // namespace

TEST(MappingQuality, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, "Not set fileOrig\n" + help()},
      {{"-h"}, help()},
      {{"a.vtk", "-x"}, help() + "Unknown argument -x\n"},
      {{"a.vtk"}, "Not set fileMapped\n" + help()},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("mapping_quality", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
  }
}

TEST(MappingQuality, ScalingAndDegenerateSource) {
  RunResult r = run_program("mapping_quality", {"src.vtk", "map.vtk", "out.vtk", "ignored"},
                            {{"src.vtk", triangles("1")}, {"map.vtk", triangles("2")}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "file orig = src.vtk\nfile mapped = map.vtk\nfile out = out.vtk\nreading src.vtk\nVTK file\n"
            "reading map.vtk\nVTK file\n#warn can't compute J for cell #1\nwriting VTK out.vtk\n");
  // The first triangle grows by 2 squared = 4 in area and keeps its shape, so its condition number
  // is 1. The degenerate second triangle, warned about as cell #1, gets 0 in both fields.
  EXPECT_NE(r.files["out.vtk"].find("CELL_DATA 2\nSCALARS areaDistortion double\nLOOKUP_TABLE default\n"
                                    " 4.0000000000000000e+00  0.0000000000000000e+00\n"
                                    "SCALARS shapeConditionNumber double\nLOOKUP_TABLE default\n"
                                    " 1.0000000000000000e+00  0.0000000000000000e+00\n"),
            std::string::npos)
      << r.files["out.vtk"];
}

TEST(MappingQuality, RefusedInputs) {
  RunResult missing = run_program("mapping_quality", {"src.vtk", "none.vtk"}, {{"src.vtk", triangles("1")}});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(missing.files.empty());
  const std::string three =
      "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 3 double\n0 0 0\n1 0 0\n0 1 0\n"
      "CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n";
  // The mapped mesh has three points against the source's four.
  RunResult counts = run_program("mapping_quality", {"src.vtk", "map.vtk"}, {{"src.vtk", triangles("1")}, {"map.vtk", three}});
  EXPECT_EQ(counts.status, 1);
  EXPECT_NE(counts.out.find("Error count of points isn't equal\n"), std::string::npos);
  EXPECT_TRUE(counts.files.empty());
}

TEST(MappingQuality, InPlaceOnlyOverVtk) {
  // Without an output name the mapped file is rewritten; a non-VTK file would be lost.
  const std::string stl = "solid s\nendsolid s\n";
  RunResult refused = run_program("mapping_quality", {"src.vtk", "map.stl"},
                                   {{"src.vtk", triangles("1")}, {"map.stl", stl}});
  EXPECT_EQ(refused.status, 1);
  // The refusal comes before anything is read, so this one line is the whole output.
  EXPECT_EQ(refused.out, "Error file_mapped map.stl isn't a VTK file and would be overwritten: set file_out\n");
  EXPECT_TRUE(refused.files.empty());

  RunResult named = run_program("mapping_quality", {"src.vtk", "map.stl", "out.vtk"},
                                {{"src.vtk", triangles("1")}, {"map.stl", stl}});
  EXPECT_NE(named.out.find("file out = out.vtk\n"), std::string::npos) << named.out;
  // With an output name given, the STL file is not written back.
  EXPECT_EQ(named.files.count("map.stl"), 0u);

  RunResult in_place = run_program("mapping_quality", {"src.vtk", "map.vtk"},
                                   {{"src.vtk", triangles("1")}, {"map.vtk", triangles("2")}});
  EXPECT_EQ(in_place.status, 0);
  EXPECT_NE(in_place.out.find("writing VTK map.vtk\n"), std::string::npos) << in_place.out;
  EXPECT_NE(in_place.files["map.vtk"].find("SCALARS areaDistortion double"), std::string::npos);
}
