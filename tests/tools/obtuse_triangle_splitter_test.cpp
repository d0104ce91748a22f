/*
 * Runs the obtuse_triangle_splitter tool on a single isosceles triangle and checks its exit
 * status, its log and its output file. The triangle has base (0,0,0)–(2,0,0) and apex (1,h,0).
 * Each base angle is atan(h), so the apex angle is 180 - 2·atan(h): h = tan(10°) gives 160°, and
 * tan(14.5°) and tan(15.5°) give 151° and 149°. These angles sit just above and just below the
 * default threshold of 150°. The tests cover argument errors, the split itself, the -i and -a
 * options, and refused inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "vorlix_version.h"

namespace {

// Some errors print their message before this text, others after it, and the cases below pin each
// order.
std::string help() {
  return "Compute triangle quality for triangle mesh\n" + std::string(VORLIX_BANNER) +
         "\nCall obtuse_triangle_splitter [-i max_iter] [-a angle] file_in file_out\n\nParameters\n"
         "\t-i int - set limit iteration (0 - infinite, 10 - default)\n"
         "\t-a double - set angle of obtuse triangle in degree (150 - default)\n\t-h\tprint this help\n";
}

// One triangle with the apex angle 160 degrees (or 149 / 151 for the other apex heights).
std::string apexTriangle(const std::string &height) {
  return "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 3 double\n0 0 0\n2 0 0\n1 " + height +
         " 0\nCELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n";
}
const std::string kApex160 = "0.17632698070846498";  // tan(10 deg)
const std::string kApex151 = "0.25534192122103627";  // tan(14.5 deg)
const std::string kApex149 = "0.27044891650492196";  // tan(15.5 deg)

// The lines printed before any mesh work. The angle is printed with six decimals.
std::string head(const std::string &max_iter, const std::string &angle) {
  return "file in = in.vtk\nfile out = out.vtk\nmax iter = " + max_iter + "\nangle = " + angle +
         "\nreading in.vtk\nVTK file\n";
}

}  // namespace

// Every case exits with 1 and writes nothing. A "-h" anywhere gives only the help text, but an
// earlier unknown argument still adds its complaint. Combined flags such as "-ih" are not split.
// An option alone does not supply a file name.
TEST(ObtuseTriangleSplitter, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, "Not set filein\n" + help()},
      {{"-h"}, help()},
      {{"a.vtk", "-h"}, help()},
      {{"-x", "-h"}, help() + "Unknown argument -x\n"},
      {{"-ih"}, help() + "Unknown argument -ih\n"},
      {{"a.vtk", "-i"}, help() + "Don't set number after -i\n"},
      {{"a.vtk", "-a"}, help() + "Don't set angle after -a\n"},
      {{"-i", "3"}, "Not set filein\n" + help()},
      {{"a.vtk"}, "Not set fileout\n" + help()},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("obtuse_triangle_splitter", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

// The 160° apex is split at the foot of its altitude, (1,0,0), which becomes point 3. The two
// halves 0 3 2 and 3 1 2 are right triangles, so afterwards 0 of 2 triangles are obtuse.
TEST(ObtuseTriangleSplitter, SplitsAtTheAltitudeFoot) {
  // The third file name is ignored.
  RunResult r = run_program("obtuse_triangle_splitter", {"in.vtk", "out.vtk", "more.vtk"},
                            {{"in.vtk", apexTriangle(kApex160)}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, head("10", "150.000000") +
                       "Initial 1/1 obtuse_triangles\n### divide_obtuse_triangles START\n"
                       "### divide_obtuse_triangles FINISH\nAfter 0/2 obtuse_triangles\nwriting out.vtk\n");
  const std::string &out = r.files["out.vtk"];
  EXPECT_NE(out.find("POINTS 4 double\n"), std::string::npos);
  EXPECT_NE(out.find(" 1.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\nCELLS 2 8\n"
                     "3 0 3 2\n3 3 1 2\n"),
            std::string::npos)
      << out;
}

// With -i 0, the log shows no splitting pass. A 149° triangle is not counted as obtuse, so no pass
// runs at all.
TEST(ObtuseTriangleSplitter, LimitsAndPasses) {
  struct Case {
    std::string height;
    std::vector<std::string> options;
    std::string out;
  };
  const Case cases[] = {
      {kApex151, {"-i", "0"}, head("0", "150.000000") + "Initial 1/1 obtuse_triangles\nwriting out.vtk\n"},
      {kApex149, {}, head("10", "150.000000") + "Initial 0/1 obtuse_triangles\nwriting out.vtk\n"},
      {kApex160, {"-i", "0"}, head("0", "150.000000") + "Initial 1/1 obtuse_triangles\nwriting out.vtk\n"},
      // Below 90 degrees every pass refuses and the count stays.
      {kApex160, {"-i", "2", "-a", "80"},
       head("2", "80.000000") +
           "Initial 1/1 obtuse_triangles\n### divide_obtuse_triangles START\nAfter 1/1 obtuse_triangles\n"
           "### divide_obtuse_triangles START\nAfter 1/1 obtuse_triangles\nwriting out.vtk\n"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"in.vtk", "out.vtk"});
    RunResult r = run_program("obtuse_triangle_splitter", args, {{"in.vtk", apexTriangle(c.height)}});
    EXPECT_EQ(r.status, 0);
    // Only the start of the log is compared; the rest is not checked.
    EXPECT_EQ(r.out.substr(0, c.out.size()), c.out);
    EXPECT_TRUE(r.files.count("out.vtk"));
  }
}

TEST(ObtuseTriangleSplitter, RefusedInputs) {
  RunResult missing = run_program("obtuse_triangle_splitter", {"none.vtk", "out.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(missing.files.empty());

  const std::string quad =
      "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
      "CELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n9\n";
  // A single quad cell is refused right after reading, and no file is written.
  RunResult q = run_program("obtuse_triangle_splitter", {"in.vtk", "out.vtk"}, {{"in.vtk", quad}});
  EXPECT_EQ(q.status, 1);
  EXPECT_EQ(q.out, head("10", "150.000000") + "Error mesh isn't triangle mesh\n");
  EXPECT_TRUE(q.files.empty());

  // The unknown ".xyz" extension fails only at writing, after the split.
  RunResult w = run_program("obtuse_triangle_splitter", {"in.vtk", "out.xyz"}, {{"in.vtk", apexTriangle(kApex149)}});
  EXPECT_EQ(w.status, 1);
  EXPECT_NE(w.out.find("writing out.xyz\nerror writing file out.xyz\n"), std::string::npos);
}
