/*
 * Runs the facetslicer tool as a child process through run_program, giving it in-memory input
 * files, and checks its exit status, printed text and written VTK file. Most inputs come from
 * twoSquares, two unit quads sharing an edge. Expected output is built from help, config, kRead
 * and mask, which reproduce the tool's text exactly. Written files are mostly compared from the
 * CELLS keyword on, so point formatting is checked in only one test. The cases cover argument
 * errors, plane and sphere cuts with their parts labels, a cut limited to one material and -s
 * colouring, refused surfaces, unreadable or unwritable files and a non-manifold edge.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/tools/tool_fixtures.h"

namespace {

// ArgumentErrors compares the whole output to help() plus a tail, so any change to the tool's help
// wording has to be copied here character for character.
std::string help() {
  return "Cut polyhedral complex by plane or sphere\n" + bannerLine() +
         "Call facetslicer file_in fileout [params]\n\nInput file support formats (only tetramesh):\n" + fiveFormats() +
         "Output file support formats only VTK\nIf output file setted, then it will be writen with data of quality\n"
         "Parameters\n\t-h\tprint this help\n\t-s\tsuperposition of cell mask and cell coloring while cutting\n"
         "\t-p %x %y %z \tpoint for plane or sphere center defined \n"
         "\t-n %x %y %z \tnormal vector for plane defined \n\t-R %R \tradius for cutting sphere defined \n"
         "\t-eps %eps \tepsilon for cutting will be changed \n\t-k1 %N1 \tnumber of first point from the surface \n"
         "\t-k2 %N2 \tnumber of second point from the surface \n\t-mat %i \tonly one material will be cutting \n"
         "\tOnly one of cutting surface is allowable: cutting plane or curring sphere. \n"
         "\tIf points k1 and k2 are defined, the surface for cutting will be ignored\n"
         "\tCutting by plane through 2 point doesn't work  \n";
}

// Printed after the help when the surface options do not select exactly one cut. The cases reach
// it with no surface, with -p alone, with both -n and -R, with -n next to -k1 and -k2, and with
// -k1 alone.
const char *const kChoose =
    "Choose one option:\n\t1. cut by sphere (set params -p and -R)\n\t2. cut by plane (set params -p and -n)\n"
    "\t3. cut by line between two points (set params -k1 and -k2)\n";

// Legacy VTK header up to and including the POINTS line. The caller must append exactly npoints
// coordinate lines.
std::string vtkHead(int npoints) {
  return "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS " + std::to_string(npoints) +
         " double\n";
}

// Two unit squares side by side at height z, materials 3 and 4 (optional).
std::string twoSquares(const std::string &z, bool materials = true) {
  // Points 0, 1 and 2 lie at y = 0 and points 3, 4 and 5 at y = 1, so the quads 0-1-4-3 and
  // 1-2-5-4 share the edge 1-4. "CELLS 2 10" counts two cells and ten integers, one count plus
  // four ids per cell, and type 9 is the VTK quad.
  std::string s = vtkHead(6) + "0 0 " + z + "\n1 0 " + z + "\n2 0 " + z + "\n0 1 " + z + "\n1 1 " + z + "\n2 1 " +
                  z + "\nCELLS 2 10\n4 0 1 4 3\n4 1 2 5 4\nCELL_TYPES 2\n9\n9\n";
  // The left square gets material 3 and the right square material 4. MaterialAndSuperposition uses
  // these values to restrict the cut and to compute colours.
  if (materials) s += "CELL_DATA 2\nSCALARS mat int 1\nLOOKUP_TABLE default\n3 4\n";
  return s;
}

// Rebuilds the Config block the tool echoes. Callers pass point, normal and radius already
// formatted as the tool prints them, with 0.000000 for options left out. Material -1 is echoed
// when -mat is absent, and k is the text after "p1 : ", so passing "1, p2 : 2" fills in both
// surface points.
std::string config(const std::string &point, const std::string &normal, const std::string &radius,
                   const std::string &eps = "1.000000e-04", int material = -1, const std::string &k = "-1, p2 : -1") {
  return "Config:\n\tfileIn  : `in.vtk`\n\tfileOut : `out.vtk`\n\tpoint : (" + point + ")\n\tnormal : (" + normal +
         ")\n\tradius : " + radius + "\n\tepsilon : " + eps + "\n\tmaterial : " + std::to_string(material) +
         "\n\tp1 : " + k + "\n";
}

// The lines printed while reading a VTK input and building the complex; they sit between the
// Config block and the result lines.
const char *const kRead = "reading in.vtk\nVTK file\nreconstruction done\n";

// The cell block of a written file, from CELLS on.
std::string cellsOf(const std::string &vtk) {
  // An output without CELLS gives an empty string, so a failed comparison shows the whole expected
  // block as missing.
  const size_t at = vtk.find("CELLS ");
  return at == std::string::npos ? std::string() : vtk.substr(at);
}

// The written form of an int mask: no component count after the type, unlike the inputs, and all
// values on one line.
std::string mask(const char *name, const std::string &values) {
  return std::string("SCALARS ") + name + " int\nLOOKUP_TABLE default\n" + values + "\n";
}

}  // namespace

// Each case must exit with 1, print the help followed by its tail, and write no file. "-h" gives
// the help alone even when it follows other words, and options missing some of their values also
// give the help with no reason.
TEST(Facetslicer, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;  // printed after the help text
  };
  const Case cases[] = {
      {{}, "Set file in\n"},
      {{"-h"}, ""},
      {{"in.vtk", "-h", "-x"}, ""},
      {{"in.vtk", "-p", "0", "0", "0", "-n", "0", "0", "1"}, "Set file out\n"},
      {{"in.vtk", "out.vtk"}, kChoose},
      {{"in.vtk", "out.vtk", "-p", "0", "0", "0"}, kChoose},
      {{"in.vtk", "out.vtk", "-p", "0", "0", "0", "-n", "0", "0", "1", "-R", "1"}, kChoose},
      {{"in.vtk", "out.vtk", "-n", "0", "0", "1", "-k1", "1", "-k2", "2"}, kChoose},
      {{"in.vtk", "out.vtk", "-k1", "1"}, kChoose},
      {{"in.vtk", "out.vtk", "-x"}, "Too many arguments\n"},
      {{"in.vtk", "-hx", "third", "-p", "0", "0", "0", "-R", "1"}, "Too many arguments\n"},
      // Options without all their values.
      {{"in.vtk", "out.vtk", "-n", "0", "0", "1", "-p", "0", "0"}, ""},
      {{"in.vtk", "out.vtk", "-p", "0", "0", "0", "-R"}, ""},
      {{"in.vtk", "out.vtk", "-p", "0", "0", "0", "-R", "1", "-mat"}, ""},
  };
  // The argument count streamed into each failure is the only label a case has.
  for (const Case &c : cases) {
    RunResult r = run_program("facetslicer", c.args);
    EXPECT_EQ(r.status, 1) << c.args.size();
    EXPECT_EQ(r.out, help() + c.tail) << c.args.size();
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Facetslicer, PlaneCutWithLabels) {
  RunResult r = run_program("facetslicer", {"in.vtk", "out.vtk", "-p", "0", "0.5", "0", "-n", "0", "2", "0"},
                            {{"in.vtk", twoSquares("0")}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Start facetslicer\n" +
                       config("0.000000, 0.500000, 0.000000", "0.000000, 2.000000, 0.000000", "0.000000") + kRead +
                       "Finish\n");
  const std::string &vtk = r.files["out.vtk"];
  // The only full comparison of the header and point lines. Points are written in %.16e form, and
  // the three cut points 6, 7 and 8 at y = 0.5 are appended after the six input points.
  EXPECT_EQ(vtk.substr(0, vtk.find("CELLS")),
            "# vtk DataFile Version 3.0\nFile generated be rw_mesh\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 9 double\n"
            " 0.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
            " 1.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
            " 2.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
            " 0.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00\n"
            " 1.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00\n"
            " 2.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00\n"
            " 0.0000000000000000e+00  5.0000000000000000e-01  0.0000000000000000e+00\n"
            " 1.0000000000000000e+00  5.0000000000000000e-01  0.0000000000000000e+00\n"
            " 2.0000000000000000e+00  5.0000000000000000e-01  0.0000000000000000e+00\n");
  // Each square is split into the piece on the normal's side (y > 0.5, label 0) and the piece
  // opposite (label 1), written in that order. For example, "4 7 4 3 6" is the upper half of the
  // left square. The count 20 is four cells of five integers each.
  EXPECT_EQ(cellsOf(vtk), "CELLS 4 20\n4 7 4 3 6\n4 6 0 1 7\n4 8 5 4 7\n4 7 1 2 8\nCELL_TYPES 4\n9 9 9 9\n"
                          "CELL_DATA 4\n" + mask("parts", "0 1 0 1"));
}

// Every square here lies wholly on one side of the plane z = 0 or in it, so no cell is split and
// only the parts labels change. The labels are 0 on the normal's side, 1 opposite and 2 within
// epsilon.
TEST(Facetslicer, LabelsAgainstTheGivenPlane) {
  struct Case {
    const char *what;
    std::string z;
    std::vector<std::string> options;
    std::string cells;
  };
  // The two input cells written back unchanged; the writer puts the cell types on one line.
  const std::string whole = "CELLS 2 10\n4 0 1 4 3\n4 1 2 5 4\nCELL_TYPES 2\n9 9\nCELL_DATA 2\n";
  const Case cases[] = {
      {"above the plane", "1", {"-n", "0", "0", "1"}, whole + mask("parts", "0 0")},
      {"below the plane", "-1", {"-n", "0", "0", "1"}, whole + mask("parts", "1 1")},
      {"in the plane", "0", {"-n", "0", "0", "1"}, whole + mask("parts", "2 2")},
      // A normal of length 10: 0.04 off the plane is within epsilon 0.5 in the
      // labels, 0.06 is not (the cut itself works with the unit normal).
      {"within epsilon of a long normal", "0.04", {"-n", "0", "0", "10", "-eps", "0.5"}, whole + mask("parts", "2 2")},
      {"beyond it", "0.06", {"-n", "0", "0", "10", "-eps", "0.5"}, whole + mask("parts", "0 0")},
  };
  for (const Case &c : cases) {
    // The point is always the origin, so with the normal along z each case cuts by the plane z =
    // 0.
    std::vector<std::string> args = {"in.vtk", "out.vtk", "-p", "0", "0", "0"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // Each case writes a fresh input with both squares at the height c.z.
    RunResult r = run_program("facetslicer", args, {{"in.vtk", twoSquares(c.z)}});
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(cellsOf(r.files["out.vtk"]), c.cells) << c.what;
  }
}

TEST(Facetslicer, MaterialAndSuperposition) {
  const std::vector<std::string> cut = {"in.vtk", "out.vtk", "-p", "0", "0.5", "0", "-n", "0", "1", "0"};
  // Only material 3 is cut: the square of material 4 gains the shared new
  // point and is labelled 0.
  std::vector<std::string> args = cut;
  // Only the left square, material 3, is split. The right square becomes the polygon "5 7 1 2 5 4"
  // of VTK type 7, giving 5 + 5 + 6 = 16 integers.
  args.insert(args.end(), {"-mat", "3"});
  RunResult r = run_program("facetslicer", args, {{"in.vtk", twoSquares("0")}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(cellsOf(r.files["out.vtk"]), "CELLS 3 16\n4 7 4 3 6\n4 6 0 1 7\n5 7 1 2 5 4\nCELL_TYPES 3\n9 9 7\n"
                                         "CELL_DATA 3\n" + mask("parts", "0 1 0"));
  // Colours (largest material + 1) * label + material of the source face.
  args.push_back("-s");
  r = run_program("facetslicer", args, {{"in.vtk", twoSquares("0")}});
  // Searched rather than compared, because only the echoed material 3 matters here.
  EXPECT_NE(r.out.find(config("0.000000, 0.500000, 0.000000", "0.000000, 1.000000, 0.000000", "0.000000",
                              "1.000000e-04", 3)),
            std::string::npos)
      << r.out;
  // The largest material is 4, so each colour is 5 * label + material: 5*0+3 = 3 for the upper
  // left piece, 5*1+3 = 8 for the lower left piece and 5*0+4 = 4 for the right polygon.
  EXPECT_NE(r.files["out.vtk"].find("CELL_DATA 3\n" + mask("colors", "3 8 4")), std::string::npos);
  // Without a cell mask every face counts as material 0.
  r = run_program("facetslicer", {"in.vtk", "out.vtk", "-s", "-p", "0", "0.5", "0", "-n", "0", "1", "0"},
                  {{"in.vtk", twoSquares("0", false)}});
  // With every material 0 the largest is 0, so the colour is 1 * label + 0, which is just the
  // parts label of each of the four pieces.
  EXPECT_NE(r.files["out.vtk"].find("CELL_DATA 4\n" + mask("colors", "0 1 0 1")), std::string::npos);
}

// The options may come in any order: -R is given before -p here.
TEST(Facetslicer, SphereCut) {
  // A sphere of radius 0.5 round point 4 (1, 1): the three sides at that
  // point are cut, and each square is split into the corner triangle inside
  // the sphere and a pentagon outside.
  RunResult r = run_program("facetslicer", {"in.vtk", "out.vtk", "-R", "0.5", "-p", "1", "1", "0"},
                            {{"in.vtk", twoSquares("0")}});
  EXPECT_EQ(r.status, 0);
  // The normal is echoed as zeros because -n is absent.
  EXPECT_EQ(r.out, "Start facetslicer\n" +
                       config("1.000000, 1.000000, 0.000000", "0.000000, 0.000000, 0.000000", "0.500000") + kRead +
                       "Finish\n");
  // Point 6 is (1, 0.5), point 7 is (0.5, 1) and point 8 is (1.5, 1), each 0.5 from point 4.
  // Triangles (type 5) are labelled 1 and pentagons (type 7) are labelled 0, for 4 + 6 + 4 + 6 =
  // 20 integers.
  EXPECT_EQ(cellsOf(r.files["out.vtk"]),
            "CELLS 4 20\n3 6 4 7\n5 7 3 0 1 6\n3 8 4 6\n5 6 1 2 5 8\n"
            "CELL_TYPES 4\n5 7 5 7\nCELL_DATA 4\n" + mask("parts", "1 0 1 0"));
}

TEST(Facetslicer, RefusedSurfacesAndBadInputs) {
  // Two surface points pass the parser, but the cut has no surface to cut by:
  // the run stops with the cut's reason as its last line.
  RunResult k = run_program("facetslicer", {"in.vtk", "out.vtk", "-k1", "1", "-k2", "2"},
                            {{"in.vtk", twoSquares("0")}});
  // The refusal comes after reading: status 1, stdout ends with the read lines, the reason goes to
  // stderr and no file is written.
  EXPECT_EQ(k.status, 1);
  EXPECT_EQ(k.out, "Start facetslicer\n" +
                       config("0.000000, 0.000000, 0.000000", "0.000000, 0.000000, 0.000000", "0.000000",
                              "1.000000e-04", -1, "1, p2 : 2") +
                       kRead);
  EXPECT_EQ(k.err, "wrong dir0 or Radius\n");
  EXPECT_TRUE(k.files.empty());
  // A zero normal, a zero radius and a negative radius all get through the parser and are refused
  // by the cut with the same reason. options[4] names the option used, -n or -R.
  const std::vector<std::vector<std::string>> refused = {
      {"-p", "0", "0", "0", "-n", "0", "0", "0"},
      {"-p", "0", "0", "0", "-R", "0"},
      {"-p", "0", "0", "0", "-R", "-1"},
  };
  for (const auto &options : refused) {
    std::vector<std::string> words = {"in.vtk", "out.vtk"};
    words.insert(words.end(), options.begin(), options.end());
    RunResult r = run_program("facetslicer", words, {{"in.vtk", twoSquares("0")}});
    EXPECT_EQ(r.status, 1) << options[4];
    EXPECT_TRUE(outputEndsWith(r.out, kRead)) << r.out;
    EXPECT_EQ(r.err, "wrong dir0 or Radius\n");
    EXPECT_TRUE(r.files.empty());
  }
  // One stream for both: the reason still comes last.
  RunResult merged = run_in_child([] {
    write_file("in.vtk", twoSquares("0"));
    dup2(1, 2);
    execl(program_path("facetslicer").c_str(), "facetslicer", "in.vtk", "out.vtk", "-k1", "1", "-k2", "2",
          static_cast<char *>(nullptr));
    _exit(127);
  });
  EXPECT_EQ(merged.status, 1);
  EXPECT_TRUE(outputEndsWith(merged.out, std::string(kRead) + "wrong dir0 or Radius\n")) << merged.out;

  // A valid plane cut by z = 0, so in the following runs only the input can fail.
  const std::vector<std::string> args = {"in.vtk", "out.vtk", "-p", "0", "0", "0", "-n", "0", "0", "1"};
  RunResult missing = run_program("facetslicer", args);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("reading in.vtk\n"), std::string::npos);
  EXPECT_NE(missing.out.find("error opening file in.vtk\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(missing.files.empty());

  // One tetrahedron (VTK type 10) is read, but as a volume cell it cannot become a polyhedral
  // complex. The substr skips the Start and Config lines.
  const std::string tet = vtkHead(4) + "0 0 0\n1 0 0\n0 1 0\n0 0 1\nCELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n10\n";
  RunResult solid = run_program("facetslicer", args, {{"in.vtk", tet}});
  EXPECT_EQ(solid.status, 1);
  EXPECT_EQ(solid.out.substr(solid.out.find("reading")),
            "reading in.vtk\nVTK file\nError converting mesh to polyhedral complex\n");
  EXPECT_TRUE(solid.files.empty());

  // A triangle with a node beyond the points is a failed read.
  const std::string bad = vtkHead(3) + "0 0 0\n1 0 0\n0 1 0\nCELLS 1 4\n3 0 1 7\nCELL_TYPES 1\n5\n";
  RunResult broken = run_program("facetslicer", args, {{"in.vtk", bad}});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.out.find("error opening file in.vtk\n"), std::string::npos) << broken.out;
  EXPECT_TRUE(broken.files.empty());
}

TEST(Facetslicer, UnwritableOutputIsAFailure) {
  // The output directory does not exist, so writing fails after the cut. The run reports it, exits
  // with 1 and never prints Finish.
  RunResult r = run_program("facetslicer", {"in.vtk", "no/such/dir/out.vtk", "-p", "0", "0", "0", "-n", "0", "0", "1"},
                            {{"in.vtk", twoSquares("0")}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("error writing file no/such/dir/out.vtk\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Finish"), std::string::npos);
}

TEST(Facetslicer, NonManifoldEdge) {
  // Three triangles on the edge (0, 1), crossed by x = 0.25: the message once,
  // and every triangle is split at the edge's one new point.
  const std::string fan = vtkHead(5) +
                          "0 0 0\n1 0 0\n0.5 1 0\n0.5 -1 0\n0.5 0 1\nCELLS 3 12\n3 0 1 2\n3 1 0 3\n3 0 1 4\n"
                          "CELL_TYPES 3\n5\n5\n5\n";
  // The plane x = 0.25 meets edge 0-1 at the new point 5, which all three triangles share. It
  // meets edges 0-2, 0-3 and 0-4 at the points 6, 7 and 8.
  RunResult r = run_program("facetslicer", {"in.vtk", "out.vtk", "-p", "0.25", "0", "0", "-n", "1", "0", "0"},
                            {{"in.vtk", fan}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(r.out.find("reading")), std::string(kRead) + "Non-manifold edges found\nFinish\n");
  // Each triangle gives a quad on the x > 0.25 side, labelled 0, and a triangle at point 0,
  // labelled 1, for 5+4+4+5+5+4 = 27 integers.
  EXPECT_EQ(cellsOf(r.files["out.vtk"]),
            "CELLS 6 27\n4 5 1 2 6\n3 6 0 5\n3 5 0 7\n4 7 3 1 5\n4 5 1 4 8\n3 8 0 5\n"
            "CELL_TYPES 6\n9 5 5 9 9 5\nCELL_DATA 6\n" + mask("parts", "0 1 1 0 0 1"));
}
