// Writing MESH files.

#include <cstdio>

#include "rw_mesh/mesh_format.h"
#include "rw_mesh/text_writer.h"

namespace {

// " Keyword", " count", then per element " n1 n2 ... ref" with node numbers
// from 1; trailing blank after the reference when asked.
void write_block(TextWriter *out, const char *keyword, int count, const int *conn, const int *refs,
                 int nodes, bool trailing_blank) {
  if (count <= 0) return;
  out->put(keyword);
  out->put("\n ");
  out->put_int(count);
  out->put_char('\n');
  for (int e = 0; e < count; e++) {
    const int *c = conn + static_cast<std::size_t>(e) * nodes;
    for (int n = 0; n < nodes; n++) {
      out->put_char(' ');
      out->put_int(c[n] + 1);
    }
    out->put_char(' ');
    out->put_int(refs ? refs[e] : 0);
    out->put(trailing_blank ? " \n" : "\n");
  }
}

}  // namespace

int write_format_mesh(int npoints, const double *points, const int *pointRefs, int dimension,
                      int ntri, const int *tri, const int *triRefs,
                      int nquad, const int *quads, const int *quadRefs,
                      int ntet, const int *tets, const int *tetRefs,
                      int nhex, const int *hexes, const int *hexRefs,
                      const char *path) {
  if (path[0] == '\0') return 0;
  std::FILE *file = std::fopen(path, "w");
  if (file == nullptr) {
    std::printf("error opening/reading output .mesh file %s \n", path);
    return -1;
  }
  bool ok;
  {
    TextWriter out(file);
    out.put(" MeshVersionFormatted 1\n Dimension\n 3\n Vertices\n ");
    out.put_int(npoints);
    out.put_char('\n');
    if (dimension == 3 || dimension == 2) {
      for (int p = 0; p < npoints; p++) {
        const double *x = points + static_cast<std::size_t>(p) * dimension;
        for (int d = 0; d < 3; d++) {
          out.put_char(' ');
          out.put_exp(d < dimension ? x[d] : 0.0, 10);
        }
        out.put_char(' ');
        out.put_int(pointRefs ? pointRefs[p] : 0);
        out.put(" \n");
      }
    }
    write_block(&out, " Triangles", ntri, tri, triRefs, 3, true);
    write_block(&out, " Quadrilaterals", nquad, quads, quadRefs, 4, true);
    write_block(&out, " Tetrahedra", ntet, tets, tetRefs, 4, true);
    write_block(&out, " Hexahedra", nhex, hexes, hexRefs, 8, false);
    out.put(" End\n");
    ok = out.flush();
  }
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    std::printf("error writing output .mesh file %s \n", path);
    return -1;
  }
  return 0;
}
