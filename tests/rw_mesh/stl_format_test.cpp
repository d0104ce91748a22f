/*
 * Tests the STL reader and its writers in ASCII and binary form. readStl collects one
 * read_format_stl call into a struct whose -1 defaults show whether the reader handed anything
 * back. facetText builds the exact ASCII text expected for one facet. le32 and binaryFacet build
 * little-endian records for hand-made binary files. Tests write files through FormatFiles, read
 * them, and compare bytes, arrays and the errorState left by failures.
 */
#include "rw_mesh/stl_format.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>

#include "format_test_util.h"

namespace {

// The tests expect solids to receive a number per facet for ASCII input and to stay empty for
// binary input.
struct StlRead {
  int status = -1;
  int n = -1;
  std::vector<double> points, normals;
  std::vector<int> solids;
};

StlRead readStl(const std::string &path) {
  StlRead r;
  r.status = read_format_stl(&r.n, &r.points, &r.normals, &r.solids, path.c_str());
  return r;
}

// The text of one facet as the ASCII writer lays it out.
std::string facetText(const double *normal, const double *points) {
  // %23.16le prints 17 significant digits, which is enough for a double to read back to the same
  // value. The exact round-trip comparisons rely on this.
  std::string s = fmt("facet normal %23.16le %23.16le %23.16le\n", normal[0], normal[1], normal[2]);
  s += "outer loop\n";
  for (int k = 0; k < 3; ++k)
    s += fmt("vertex %23.16le %23.16le %23.16le\n", points[3 * k], points[3 * k + 1], points[3 * k + 2]);
  return s + "endloop\nendfacet\n";
}

// Builds the four bytes lowest first, whatever the host's byte order; 2 becomes the bytes 02 00 00
// 00.
std::string le32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int b = 0; b < 4; ++b) s[b] = static_cast<char>(v >> (8 * b));
  return s;
}

// A record is twelve 32-bit floats (normal, then three vertices) followed by two zero bytes, 50
// bytes in all. memcpy takes each float's bits without conversion.
std::string binaryFacet(const float values[12]) {
  std::string s;
  for (int k = 0; k < 12; ++k) {
    std::uint32_t bits;
    std::memcpy(&bits, &values[k], 4);
    s += le32(bits);
  }
  return s + std::string(2, '\0');
}

const char kFacet[] = "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n";

}  // namespace

// The reader numbers solids from 1 in file order and tags each facet with its solid's number.
// Writing with solids groups facets by number, each group as "solid face_N" ... "endsolid face_N"
// in increasing N, with facets in input order.
TEST(StlFormat, TwoSolidsAreNumberedAndWrittenBackAsOneSolidEach) {
  StlRead r = readStl(test_data("rw_mesh/two_solids.stl"));
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.n, 5);
  EXPECT_EQ(r.solids, (std::vector<int>{1, 1, 2, 2, 2}));
  EXPECT_EQ(r.normals[12], -1.0);
  EXPECT_EQ(r.points[44], -2.5e-3);  // last vertex z of the fifth facet

  FormatFiles files;
  std::string out = files.path("back.stl");
  // The last argument 0 gives ASCII output; the binary test passes 1 and gets binary bytes.
  ASSERT_EQ(write_format_stl(r.n, r.points.data(), r.normals.data(), r.solids.data(), out.c_str(), 0), 0);
  std::string expected;
  for (int solid = 1; solid <= 2; ++solid) {
    expected += fmt("solid face_%d\n", solid);
    for (int f = 0; f < 5; ++f)
      if (r.solids[f] == solid) expected += facetText(&r.normals[3 * f], &r.points[9 * f]);
    expected += fmt("endsolid face_%d\n", solid);
  }
  EXPECT_EQ(read_file(out), expected);

  // Read back: the same facets, exactly.
  StlRead back = readStl(out);
  ASSERT_EQ(back.status, 0);
  EXPECT_EQ(back.points, r.points);
  EXPECT_EQ(back.normals, r.normals);
  EXPECT_EQ(back.solids, r.solids);
}

// Without solid numbers, all facets go into one solid named noname. The multisolid writer with
// null ids and no facets still writes an empty noname solid. Later in this file, non-null ids with
// no facets give an empty file.
TEST(StlFormat, SingleSolidWriterNamesItNoname) {
  FormatFiles files;
  const double pts[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0}, nrm[3] = {0, 0, 1};
  std::string out = files.path("a.stl");
  ASSERT_EQ(write_format_stl(1, pts, nrm, nullptr, out.c_str(), 0), 0);
  EXPECT_EQ(read_file(out), "solid noname\n" + facetText(nrm, pts) + "endsolid noname\n");
  ASSERT_EQ(write_format_stl_multisolid(0, nullptr, nullptr, nullptr, out.c_str()), 0);
  EXPECT_EQ(read_file(out), "solid noname\nendsolid noname\n");
}

// Solids come out in increasing number, negative ones included. Ids {3, -1, 3} give face_-1
// holding facet 1, then face_3 holding facets 0 and 2. The one-second limit on the second call
// expects the work to depend on the ids present, not on the span from 0 to 2000000000.
TEST(StlFormat, MultiSolidWriterVisitsOnlyTheSolidNumbersInUse) {
  FormatFiles files;
  const double pts[27] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 0, 3, 0, 0, 2, 1, 0, 4, 0, 0, 5, 0, 0, 4, 1, 0};
  const double nrm[9] = {0, 0, 1, 0, 0, -1, 1, 0, 0};
  std::string out = files.path("m.stl");
  const int ids[3] = {3, -1, 3};
  ASSERT_EQ(write_format_stl_multisolid(3, pts, nrm, ids, out.c_str()), 0);
  EXPECT_EQ(read_file(out), "solid face_-1\n" + facetText(nrm + 3, pts + 9) + "endsolid face_-1\nsolid face_3\n" +
                                facetText(nrm, pts) + facetText(nrm + 6, pts + 18) + "endsolid face_3\n");

  // Far-apart numbers cost nothing.
  const int far[3] = {2000000000, 0, 2000000000};
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(write_format_stl_multisolid(3, pts, nrm, far, out.c_str()), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(read_file(out), "solid face_0\n" + facetText(nrm + 3, pts + 9) +
                                "endsolid face_0\nsolid face_2000000000\n" + facetText(nrm, pts) +
                                facetText(nrm + 6, pts + 18) + "endsolid face_2000000000\n");

  // No facets: an empty file.
  ASSERT_EQ(write_format_stl_multisolid(0, pts, nrm, far, out.c_str()), 0);
  EXPECT_EQ(read_file(out), "");
}

// A binary file is an 80-byte header, a little-endian 32-bit facet count and 50-byte records. This
// header does not start with "solid", so it is read as binary. Floats widen to doubles exactly, so
// points[9] equals the float 0.1f rather than the double 0.1.
TEST(StlFormat, BinaryFilesAreReadAndWritten) {
  FormatFiles files;
  const float f1[12] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
  const float f2[12] = {0, 0, -1, 0.1f, 0.2f, 0.3f, -1.5f, 2.25f, 1e10f, 7, 8, 9};
  std::string header = "binary from elsewhere" + std::string(80 - 21, ' ');
  std::string path = files.write("b.stl", header + le32(2) + binaryFacet(f1) + binaryFacet(f2));
  StlRead r = readStl(path);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.n, 2);
  EXPECT_TRUE(r.solids.empty());
  EXPECT_EQ(r.normals[5], -1.0);
  EXPECT_EQ(r.points[9], static_cast<double>(0.1f));
  EXPECT_EQ(r.points[14], 1e10f);

  std::string out = files.path("w.stl");
  ASSERT_EQ(write_format_stl(r.n, r.points.data(), r.normals.data(), nullptr, out.c_str(), 1), 0);
  std::string bytes = read_file(out);
  ASSERT_EQ(bytes.size(), 84u + 50 * 2);
  // The binary writer fills the header with "noname" padded by zero bytes, then writes back the
  // same bits it read.
  EXPECT_EQ(bytes.substr(0, 80), "noname" + std::string(74, '\0'));
  EXPECT_EQ(bytes.substr(80), le32(2) + binaryFacet(f1) + binaryFacet(f2));

  // A count of 0: no facets and no arrays.
  path = files.write("empty.stl", std::string(80, 'x') + le32(0));
  r = readStl(path);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.n, 0);
  EXPECT_TRUE(r.points.empty() && r.normals.empty());
}

TEST(StlFormat, BadFilesFailWithLineAndMessage) {
  const std::string head80(80, 'x');
  const std::string solid = "solid s\n";
  struct Case {
    std::string text;
    int line;
    const char *message;
  } cases[] = {
      {"soli", 1, "Can't read header"},
      {"abcdefgh", 1, "Can't read header"},
      {head80 + "\x01\x00", 1, "Can't read count of faces"},
      {head80 + le32(1) + std::string(49, '\0'), 1, "Can't read data"},
      // A count that the file cannot hold is refused before anything is read.
      {head80 + le32(2000000000) + std::string(50, '\0'), 1, "Can't read data"},
      {head80 + le32(0x80000000u), 1, "Can't read data"},
      // A binary header that begins with "solid" is taken for ASCII.
      {"solid by cad\n" + std::string(67, ' ') + le32(1) + std::string(50, '\1'), 2, "unsuspected keyword"},
      {solid + "facet Normal 0 0 1\n", 2, "it's must be 'facet normal ni nj nk'"},
      {solid + "facet normal 0 0\n", 2, "it's must be 'facet normal ni nj nk'"},
      {solid + "facet normal 0 0 1\nouter  loop\n", 3, "it's must be 'outer loop'"},
      {solid + "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0\n", 5, "it's must be 'vertex vx vy vz'"},
      {solid + "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nend loop\n", 7,
       "it's must be 'endloop'"},
      {solid + "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendface\n", 8,
       "it's must be 'endfacet'"},
      {solid + kFacet, 9, "Unsuspected end of file"},
      {solid + "facet normal 0 0 1\nouter loop\n", 4, "Unsuspected end of file"},
      {solid + "\n", 2, "unsuspected keyword"},
      {solid + "vertex 0 0 0\n", 2, "unsuspected keyword"},
      {solid + "endsolid s\n\n", 3, "unsuspected keyword"},
      {solid + "endsolid s\nendsolid\n", 3, "unsuspected keyword"},
  };
  FormatFiles files;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::string path = files.write("bad.stl", c.text);
    StlRead r = readStl(path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.n, -1);  // nothing handed back
    EXPECT_TRUE(r.points.empty());
    ErrorState e = errorState();
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.message, c.message);
    EXPECT_EQ(e.file, path);
  }
  int n = -1;
  EXPECT_EQ(read_format_stl(&n, nullptr, nullptr, nullptr, files.path("missing.stl").c_str()), 1);
  EXPECT_EQ(errorState().line, 0);
  EXPECT_EQ(errorState().message, "Can't find file");
  EXPECT_EQ(write_format_stl_legacy(0, nullptr, nullptr, files.path("no/dir.stl").c_str(), 0), 1);
  EXPECT_EQ(errorState().message, "Can't find file");
}

// Facet and vertex lines are split into words, so repeated blanks, tabs, \r and extra trailing
// words are accepted. Keyword lines are trimmed and then compared whole: " outer loop " passes,
// while the table above rejects "outer  loop". Solid names are optional, and the second, empty
// solid adds no facets.
TEST(StlFormat, AsciiWordsAreSplitOnWhiteSpaceAndKeywordLinesComparedWhole) {
  FormatFiles files;
  std::string path = files.write("w.stl",
                                 "solid\r\n  facet  normal\t0 0 1 extra\r\n outer loop \r\n vertex 0 0 0\n"
                                 "vertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid whatever\n"
                                 "solid two\nendsolid\n");
  StlRead r = readStl(path);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.n, 1);
  EXPECT_EQ(r.solids, std::vector<int>{1});
  // An empty ASCII file body: no facets.
  r = readStl(files.write("e.stl", "solid x"));
  EXPECT_EQ(r.status, 1);  // ends inside the solid
  EXPECT_EQ(errorState().message, "Unsuspected end of file");
}

// The triangles index four shared points. Reading back gives one point per corner, so 2 triangles
// become 6 points (18 coordinates) and the list 0..5. Triangle 1's points 0, 3 and 1 appear as
// positions 3 to 5.
TEST(StlFormat, SimplifiedFormsBuildAndTakeTriangleLists) {
  FormatFiles files;
  const double pts[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  const int tri[6] = {0, 1, 2, 0, 3, 1};
  const double nrm[6] = {0, 0, 1, 0, -1, 0};
  std::string out = files.path("s.stl");
  ASSERT_EQ(write_format_stl_simpifiled(4, pts, 2, tri, nullptr, nrm, out.c_str(), 1), 0);
  int ncoords = -1, ntri = -1;
  std::vector<double> p, n;
  std::vector<int> t;
  ASSERT_EQ(read_format_stl_simplified(&ncoords, &p, &ntri, &t, &n, nullptr, out.c_str()), 0);
  EXPECT_EQ(ncoords, 18);
  EXPECT_EQ(ntri, 2);
  EXPECT_EQ(t, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(p, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(n, (std::vector<double>(nrm, nrm + 6)));
  // A triangle naming a point that does not exist is refused.
  const int bad[3] = {0, 1, 4};
  // Index 4 is past the four points, so the writer returns 1.
  EXPECT_EQ(write_format_stl_simpifiled(4, pts, 1, bad, nullptr, nrm, out.c_str(), 0), 1);
}
