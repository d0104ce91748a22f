#pragma once
// Adt: a static search tree over the axis-aligned boxes of n items, in any
// dimension. A ternary tree with one item per node: each node splits its cell
// at the midpoint along the axis (node depth) mod dim; items entirely below
// the split go to `lo`, entirely above to `hi`, the others to `mid`.
// Insertion order decides the shape, so the tree may be as deep as it holds
// items (coincident boxes, NaN coordinates): build and query are iterative.

#include <cstddef>
#include <memory>
#include <vector>

// Writes the box of one item into min and max (either order per axis); the
// result is ignored.
using AdtRegionCallback = int (*)(int item, double *min, double *max, void *user);

struct AdtNode {
  int lo = -1;  // child node numbers, -1 when absent
  int mid = -1;
  int hi = -1;
  std::size_t box = 0;  // offset of the item's box record in Adt::boxes
  int item = 0;         // the item's index as passed to the callback
};

// One entry of the query's depth-first walk: a node and the next step there.
struct AdtVisit {
  int node = -1;
  int step = 0;
};

struct Adt {
  int root = -1;                    // first node inserted, -1 when empty
  int dim = 0;
  std::vector<double> bbox;         // min[dim], max[dim] of all boxes
  int nitems = 0;
  std::vector<AdtNode> nodes;       // in insertion order
  std::vector<double> boxes;        // per node: split, min[dim], max[dim]
  int depth = 0;                    // number of levels, 0 when empty
  std::vector<int> result;          // items of the last query
  std::vector<AdtVisit> node_stack; // depth + 1 entries
  std::vector<double> cell_bounds;  // min[dim], max[dim] of the current cell
  std::vector<double> query_box;    // min[dim], max[dim] of the query
};

// Builds the tree over items 0 .. n-1; null when dim < 1 or memory runs out.
std::unique_ptr<Adt> adt_construct(int n, int dim, void *user, AdtRegionCallback callback);
// The same over the items whose mask entry is not 0 (all when mask is null);
// the bounding box also covers item 0's box.
std::unique_ptr<Adt> adt_init(int n, int dim, const int *mask, void *user, AdtRegionCallback callback);
// Number of items whose box meets the closed box spanned by corners a and b;
// *out (when given) = the tree's result list holding them, in post-order
// (lo, hi, mid, then the node). -1 when the tree is null.
int adt_search(int **out, const double *a, const double *b, Adt *tree);
// Releases the tree; a null tree is accepted.
void adt_free(std::unique_ptr<Adt> *tree);
