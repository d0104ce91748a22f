/*
 * Tests the .mesh writer and reader. It checks the exact text that write_format_mesh produces and
 * reads that text back, reads sample files with extra, repeated and two-dimensional sections, and
 * checks null outputs and the message and result for each malformed input. Tests that expect
 * printed messages run the code through run_in_child. Its out field then holds the error text and
 * the child's final printf together, so both are compared as one string. The file numbers vertices
 * from 1, while the arrays handed back number them from 0, as the round trip shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rw_mesh/line_reader.h"
#include "rw_mesh/mesh_format.h"
#include "support/run_program.h"

namespace {

// Everything read_format_mesh hands back; counts start at -1 and arrays
// hold a marker so that untouched outputs show.
struct MeshData {
  int np = -1, ntri = -1, nquad = -1, ntet = -1, nhex = -1;
  std::vector<double> points{-1};
  std::vector<int> pointRefs{-1}, tri{-1}, triRefs{-1}, quads{-1}, quadRefs{-1}, tets{-1},
      tetRefs{-1}, hexes{-1}, hexRefs{-1};

  // Passes every output to read_format_mesh. The counts and arrays of element kinds absent from
  // the file keep their -1 marker, as later tests check for quadrilaterals and hexahedra.
  int read(const std::string &path) {
    return read_format_mesh(&np, &points, &pointRefs, &ntri, &tri, &triRefs, &nquad, &quads,
                            &quadRefs, &ntet, &tets, &tetRefs, &nhex, &hexes, &hexRefs, path.c_str());
  }
};

// Runs the reader in a child on the given file text; prints what it read.
RunResult read_text(const std::string &text) {
  // The file is written and read under the relative name in.mesh, which is the name every expected
  // message quotes. Only np, ntri and ntet are printed, after whatever the reader itself printed.
  return run_in_child([text] {
    write_file("in.mesh", text);
    MeshData m;
    int r = m.read("in.mesh");
    std::printf("result %d np %d ntri %d ntet %d\n", r, m.np, m.ntri, m.ntet);
  });
}

const char *kHeader = " MeshVersionFormatted 1\n Dimension\n 3\n Vertices\n 4\n"
                      " 0 0 0 0\n 1 0 0 0\n 0 1 0 0\n 0 0 1 0\n";

}  // namespace

TEST(MeshFormat, WritesTheFileLayout) {
  TempDir dir;
  std::string path = dir.file("out.mesh");
  const double points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1.25};
  const int pointRefs[] = {1, 2, 3, 4};
  const int tet[] = {0, 1, 2, 3};
  const int tetRef[] = {1};
  const int tri[] = {0, 2, 1};
  const int triRef[] = {7};
  // The arguments run: point count, coordinates, point references, dimension, then count,
  // connectivity and references for triangles, quadrilaterals, tetrahedra and hexahedra, and
  // finally the path.
  ASSERT_EQ(write_format_mesh(4, points, pointRefs, 3, 1, tri, triRef, 0, nullptr, nullptr, 1, tet,
                              tetRef, 0, nullptr, nullptr, path.c_str()),
            0);
  // Coordinates are written with ten decimals in exponent form. Indices are written plus one, so
  // triangle {0, 2, 1} becomes "1 3 2", followed by its reference 7 and a trailing blank.
  EXPECT_EQ(read_file(path),
            " MeshVersionFormatted 1\n"
            " Dimension\n"
            " 3\n"
            " Vertices\n"
            " 4\n"
            " 0.0000000000e+00 0.0000000000e+00 0.0000000000e+00 1 \n"
            " 1.0000000000e+00 0.0000000000e+00 0.0000000000e+00 2 \n"
            " 0.0000000000e+00 1.0000000000e+00 0.0000000000e+00 3 \n"
            " 0.0000000000e+00 0.0000000000e+00 1.2500000000e+00 4 \n"
            " Triangles\n"
            " 1\n"
            " 1 3 2 7 \n"
            " Tetrahedra\n"
            " 1\n"
            " 1 2 3 4 1 \n"
            " End\n");

  // and it reads back
  MeshData m;
  ASSERT_EQ(m.read(path), 0);
  EXPECT_EQ(m.np, 4);
  EXPECT_EQ(m.points, std::vector<double>(points, points + 12));
  EXPECT_EQ(m.pointRefs, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(m.tri, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(m.triRefs, (std::vector<int>{7}));
  EXPECT_EQ(m.tets, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(m.tetRefs, (std::vector<int>{1}));
  // No quadrilateral section was written, so the quadrilateral outputs keep their -1 markers.
  EXPECT_EQ(m.nquad, -1);
  EXPECT_EQ(m.quads, (std::vector<int>{-1}));
}

TEST(MeshFormat, WriterVariants) {
  TempDir dir;
  // two-dimensional points, no references, quads and hexahedra; no trailing
  // blank on hexahedron lines
  const double xy[] = {0.5, -2, 3, 4};
  const int quad[] = {0, 1, 1, 0};
  const int hex[] = {0, 1, 1, 0, 0, 1, 1, 0};
  std::string path = dir.file("v.mesh");
  // With dimension 2 each point takes two values from xy and is written with a third coordinate 0.
  // Null reference arrays are written as 0: after each point, each quadrilateral and each
  // hexahedron.
  ASSERT_EQ(write_format_mesh(2, xy, nullptr, 2, 0, nullptr, nullptr, 1, quad, nullptr, 0, nullptr,
                              nullptr, 1, hex, nullptr, path.c_str()),
            0);
  EXPECT_EQ(read_file(path),
            " MeshVersionFormatted 1\n Dimension\n 3\n Vertices\n 2\n"
            " 5.0000000000e-01 -2.0000000000e+00 0.0000000000e+00 0 \n"
            " 3.0000000000e+00 4.0000000000e+00 0.0000000000e+00 0 \n"
            " Quadrilaterals\n 1\n 1 2 2 1 0 \n"
            " Hexahedra\n 1\n 1 2 2 1 1 2 2 1 0\n"
            " End\n");

  // no points at all
  ASSERT_EQ(write_format_mesh(0, nullptr, nullptr, 3, 0, nullptr, nullptr, 0, nullptr, nullptr, 0,
                              nullptr, nullptr, 0, nullptr, nullptr, path.c_str()),
            0);
  // With no points the Vertices section still appears, with a count of 0, followed directly by
  // End.
  EXPECT_EQ(read_file(path), " MeshVersionFormatted 1\n Dimension\n 3\n Vertices\n 0\n End\n");
}

TEST(MeshFormat, WriterFailures) {
  // The empty path returns 0 with no message. The missing directory and /dev/full each print a
  // message and return -1; /dev/full opens but fails on writing, which gives the second message.
  RunResult r = run_in_child([] {
    int a = write_format_mesh(0, nullptr, nullptr, 3, 0, nullptr, nullptr, 0, nullptr, nullptr, 0,
                              nullptr, nullptr, 0, nullptr, nullptr, "");
    int b = write_format_mesh(0, nullptr, nullptr, 3, 0, nullptr, nullptr, 0, nullptr, nullptr, 0,
                              nullptr, nullptr, 0, nullptr, nullptr, "no/such/dir/x.mesh");
    int c = write_format_mesh(0, nullptr, nullptr, 3, 0, nullptr, nullptr, 0, nullptr, nullptr, 0,
                              nullptr, nullptr, 0, nullptr, nullptr, "/dev/full");
    std::printf("%d %d %d\n", a, b, c);
  });
  EXPECT_EQ(r.out,
            "error opening/reading output .mesh file no/such/dir/x.mesh \n"
            "error writing output .mesh file /dev/full \n"
            "0 -1 -1\n");
  EXPECT_TRUE(r.files.empty());
}

TEST(MeshFormat, ReadsPastOtherSections) {
  MeshData m;
  ASSERT_EQ(m.read(test_data("rw_mesh/sections.mesh")), 0);
  EXPECT_EQ(m.np, 4);  // "RequiredVertices" counts as the Vertices keyword
  EXPECT_EQ(m.pointRefs, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(m.ntri, 1);
  EXPECT_EQ(m.tri, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(m.triRefs, (std::vector<int>{7}));
  EXPECT_EQ(m.ntet, 1);
  EXPECT_EQ(m.tets, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(m.tetRefs, (std::vector<int>{9}));
  EXPECT_EQ(m.nhex, -1);
  EXPECT_EQ(m.hexes, (std::vector<int>{-1}));
}

TEST(MeshFormat, RepeatedBlockReplacesTheFirst) {
  MeshData m;
  ASSERT_EQ(m.read(test_data("rw_mesh/repeated.mesh")), 0);
  // the last block has no number on its count line and reuses the count 2
  EXPECT_EQ(m.ntri, 2);
  EXPECT_EQ(m.tri, (std::vector<int>{1, 0, 2, 2, 0, 1}));
  EXPECT_EQ(m.triRefs, (std::vector<int>{10, 11}));
}

TEST(MeshFormat, DimensionTwoFileStillHasThreeCoordinates) {
  MeshData m;
  ASSERT_EQ(m.read(test_data("rw_mesh/dim2.mesh")), 0);
  EXPECT_EQ(m.np, 2);
  // Six values for two points show that three coordinates per point come back, even though the
  // file declares dimension 2.
  EXPECT_EQ(m.points, (std::vector<double>{1.5, -2, 30, 0.25, 1e-3, 0}));
  EXPECT_EQ(m.pointRefs, (std::vector<int>{4, -5}));
  EXPECT_EQ(m.ntri, -1);
  EXPECT_EQ(m.tri, (std::vector<int>{-1}));
}

TEST(MeshFormat, NullOutputsAreSkipped) {
  TempDir dir;
  write_file(dir.file("a.mesh"), std::string(kHeader) + " Triangles\n 1\n 1 2 3 0\n End\n");
  int ntri = 0;
  std::vector<int> tri;
  // Only the triangle outputs are passed, with every other output null, and the read still
  // succeeds with 0-based indices.
  ASSERT_EQ(read_format_mesh(nullptr, nullptr, nullptr, &ntri, &tri, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             dir.file("a.mesh").c_str()),
            0);
  EXPECT_EQ(ntri, 1);
  EXPECT_EQ(tri, (std::vector<int>{0, 1, 2}));
}

TEST(MeshFormat, EndOfFileEndsTheElementScan) {
  // The file ends after the tetrahedron without End, and the result is still 0.
  RunResult r = read_text(std::string(kHeader) + " Tetrahedra\n 1\n 1 2 3 4 0\n");
  EXPECT_EQ(r.out, "result 0 np 4 ntri -1 ntet 1\n");
  // a blank line is no keyword
  r = read_text(std::string(kHeader) + "\n   \n End\n");
  EXPECT_EQ(r.out, "result 0 np 4 ntri -1 ntet -1\n");
  // the shortest lines that can hold their values, the last without line end
  r = read_text("Vertices\n2\n0 0 0 0\n0-1-2-3\nTriangles\n1\n1 2 1 0");
  EXPECT_EQ(r.out, "result 0 np 2 ntri 1 ntet -1\n");
}

TEST(MeshFormat, ReadFailures) {
  const std::string head4 = kHeader;
  struct Case {
    std::string text;
    std::string message;
  };
  // A count with too few element lines after it is reported against the count's own line, and so
  // are counts of 2000000000 and -1. Vertex numbers must lie from 1 to the vertex count, so with
  // four vertices both 5 and 0 fail. A line with too few or unreadable values gives "missing
  // values" on that line.
  const std::vector<Case> cases = {
      {"", "input .mesh file in.mesh is empty \n"},
      {" MeshVersionFormatted 1\n Dimension\n 3\n End\n", "no vertices in input .mesh file in.mesh \n"},
      {" MeshVersionFormatted 1\n Dimension\n 3\n", "no vertices in input .mesh file in.mesh \n"},
      {" Vertices\n", "unexpected end of input .mesh file in.mesh on line 2 \n"},
      {" Vertices\n 2\n 0 0 0 0\n", "wrong count 2 on line 2 of input .mesh file in.mesh \n"},
      {" Vertices\n 2\n 0 0 0 0          \n", "unexpected end of input .mesh file in.mesh on line 4 \n"},
      {" Vertices\n 2000000000\n 0 0 0 0\n", "wrong count 2000000000 on line 2 of input .mesh file in.mesh \n"},
      {" Vertices\n -1\n End\n", "wrong count -1 on line 2 of input .mesh file in.mesh \n"},
      {" Vertices\n 2\n 0 0 0 0\n 0 0 0\n End\n", "missing values on line 4 of input .mesh file in.mesh \n"},
      {" Vertices\n 2\n 0 0 0 0\n 1 x 0 0\n End\n", "missing values on line 4 of input .mesh file in.mesh \n"},
      {head4 + " Triangles\n 1\n 1 2 5 0\n End\n",
       "wrong vertex number 5 on line 12 of input .mesh file in.mesh \n"},
      {head4 + " Tetrahedra\n 1\n 0 1 2 3 0\n End\n",
       "wrong vertex number 0 on line 12 of input .mesh file in.mesh \n"},
      {head4 + " Hexahedra\n 1\n 1 2 3 4 1 2 3\n End\n",
       "missing values on line 12 of input .mesh file in.mesh \n"},
      {head4 + " Triangles\n 2\n 1 2 3 0\n", "wrong count 2 on line 11 of input .mesh file in.mesh \n"},
      {head4 + " Triangles\n 2\n 1 2 3 0\n        \n", "missing values on line 13 of input .mesh file in.mesh \n"},
      {head4 + " Triangles\n 2\n 1 2 3 0          \n", "unexpected end of input .mesh file in.mesh on line 13 \n"},
      {head4 + " Quadrilaterals\n", "unexpected end of input .mesh file in.mesh on line 11 \n"},
  };
  for (const auto &c : cases) {
    RunResult r = read_text(c.text);
    // Each failure prints its message before the child's result line, and that line shows -1 with
    // np, ntri and ntet all still -1.
    EXPECT_EQ(r.out, c.message + "result -1 np -1 ntri -1 ntet -1\n") << c.text;
  }
  RunResult r = run_in_child([] {
    MeshData m;
    // A missing file gives the open/read message and -1.
    std::printf("%d\n", m.read("missing.mesh"));
  });
  EXPECT_EQ(r.out, "error opening/reading input .mesh file missing.mesh \n-1\n");
}

TEST(MeshFormat, ReadLineKeepsTheLineEnd) {
  TempDir dir;
  write_file(dir.file("l.txt"), " Vertices\r\nlast");
  LineReader in;
  ASSERT_EQ(in.open(dir.file("l.txt").c_str()), 0);
  std::string_view line;
  // Unlike rw_mesh_read_line, mesh_read_line keeps the line end: 11 is the 9 characters of "
  // Vertices" plus "\r\n". The last line, which has no end, gives 4, and the end of the file gives
  // -1.
  EXPECT_EQ(mesh_read_line(&in, &line), 11);
  EXPECT_EQ(line, " Vertices\r\n");
  EXPECT_EQ(mesh_read_line(&in, &line), 4);
  EXPECT_EQ(mesh_read_line(&in, &line), -1);
}
