// Writing MESH files.

#include <cstdio>

#include "rw_mesh/mesh_format.h"
#include "rw_mesh/text_writer.h"

namespace {

// The elements of flat arrays: count x nodes node numbers, refs or zeros.
class ArraySource : public MeshElementSource {
 public:
  ArraySource(int count, const int *conn, const int *refs, int nodes)
      : count_(count), conn_(conn), refs_(refs), nodes_(nodes) {}
  int count() const override { return count_; }
  void next(int *nodes, int *ref) override {
    // Element at_ starts at at_ x nodes_ in the flat array, computed in size_t so large arrays do
    // not overflow int; e.g. at_ 2 with 4 nodes reads entries 8 to 11.
    const int *c = conn_ + static_cast<std::size_t>(at_) * nodes_;
    for (int n = 0; n < nodes_; n++) nodes[n] = c[n];
    *ref = refs_ ? refs_[at_] : 0;
    // The writer calls next() exactly count() times, so at_ never passes the last element.
    at_++;
  }

 private:
  int count_;
  const int *conn_, *refs_;
  int nodes_, at_ = 0;
};

// " Keyword", " count", then per element " n1 n2 ... ref" with node numbers
// from 1; trailing blank after the reference when asked.
void write_block(TextWriter *out, const char *keyword, MeshElementSource *source, int nodes, bool trailing_blank) {
  // A NULL source counts as 0, and a block with no elements writes neither its keyword nor its
  // count line.
  const int count = source ? source->count() : 0;
  if (count <= 0) return;
  out->put(keyword);
  out->put("\n ");
  out->put_int(count);
  out->put_char('\n');
  // Eight entries hold the largest kind, the hexahedron. ref starts at 0 in case a source leaves
  // it unset.
  int element[8], ref = 0;
  for (int e = 0; e < count; e++) {
    source->next(element, &ref);
    for (int n = 0; n < nodes; n++) {
      out->put_char(' ');
      // Sources number nodes from 0 and the file from 1, so node 0 is written as 1.
      out->put_int(element[n] + 1);
    }
    out->put_char(' ');
    out->put_int(ref);
    out->put(trailing_blank ? " \n" : "\n");
  }
}

}  // namespace

int write_format_mesh_sources(int npoints, const double *points, const int *pointRefs, int dimension,
                              MeshElementSource *const blocks[4], const char *path) {
  // An empty path returns before any file is opened, so nothing is created.
  if (path[0] == '\0') return 0;
  std::FILE *file = std::fopen(path, "w");
  if (file == nullptr) {
    std::printf("error opening/reading output .mesh file %s \n", path);
    return -1;
  }
  bool ok;
  {
    TextWriter out(file);
    // Dimension is always written as 3, because 2D points are padded with a zero z below.
    out.put(" MeshVersionFormatted 1\n Dimension\n 3\n Vertices\n ");
    out.put_int(npoints);
    out.put_char('\n');
    if (dimension == 3 || dimension == 2) {
      for (int p = 0; p < npoints; p++) {
        // Points are read with a stride of dimension; for dimension 2, point 5 reads entries 10
        // and 11, and d = 2 writes 0.0 as its z.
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
    // Every block except hexahedra ends its element lines with a blank before the line end.
    write_block(&out, " Triangles", blocks[0], 3, true);
    write_block(&out, " Quadrilaterals", blocks[1], 4, true);
    write_block(&out, " Tetrahedra", blocks[2], 4, true);
    write_block(&out, " Hexahedra", blocks[3], 8, false);
    out.put(" End\n");
    // The writer is flushed inside its own scope so all its output is handed over before fclose; a
    // failure in either step fails the call.
    ok = out.flush();
  }
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    std::printf("error writing output .mesh file %s \n", path);
    return -1;
  }
  return 0;
}

int write_format_mesh(int npoints, const double *points, const int *pointRefs, int dimension,
                      int ntri, const int *tri, const int *triRefs,
                      int nquad, const int *quads, const int *quadRefs,
                      int ntet, const int *tets, const int *tetRefs,
                      int nhex, const int *hexes, const int *hexRefs,
                      const char *path) {
  // Each flat array becomes a source so both entry points share one writer.
  ArraySource triangles(ntri, tri, triRefs, 3), quadrilaterals(nquad, quads, quadRefs, 4),
      tetrahedra(ntet, tets, tetRefs, 4), hexahedra(nhex, hexes, hexRefs, 8);
  MeshElementSource *const blocks[4] = {&triangles, &quadrilaterals, &tetrahedra, &hexahedra};
  return write_format_mesh_sources(npoints, points, pointRefs, dimension, blocks, path);
}
