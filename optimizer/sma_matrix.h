#pragma once
// Sparse assembly store: a scalar sparse matrix collected entry by entry into
// per-row linked lists sorted by column, converted once into compressed rows
// (0-based offsets, 1-based columns) for the solvers.

#include <memory>
#include <vector>

struct SmaEntry {
  int col = 0;      // 0-based column
  int next = -1;    // next entry of the same row, -1 at the end
  double value = 0.0;
};

struct SmaMatrix {
  int upper = 1;  // 1: only entries with column >= row are kept; 0: full storage
  int nnode = 0;
  int ncomp = 0;
  int n = 0;      // rows = ncomp * nnode; component c of node p is row p + c * nnode
  std::vector<int> head;          // first entry of each row (absent after conversion)
  std::vector<SmaEntry> entries;  // the entry array (absent after conversion)
  int capacity = 0;               // entries allocated
  int used = 0;                   // entries in use
  std::vector<int> iwork;         // row buffer of sma_db_row
  std::vector<double> dwork;      // row buffer of sma_db_row
  std::vector<int> ia;            // compressed rows, present after conversion
  std::vector<int> ja;
  std::vector<double> a;
  int ireord = 1;       // reordering switch of the incomplete factorisation solvers
  int iscal = 1;        // scaling switch of the incomplete Cholesky solver
  double dens = 15.0;   // fill buffer factor
  double tau1 = 0.01;   // first drop threshold
  double tau2 = 0.0005; // second drop threshold
  double theta = 1.0;   // modification parameter of the incomplete Cholesky solver
};

// New store with a diagonal entry in every row (1.0 for nodes of mask 0,
// else 0.0); null when memory runs out.
std::unique_ptr<SmaMatrix> sma_init(int upper, int ncomp, int nnode, const int *node_mask);
// Adds value at (node_r + comp_r * nnode, node_c + comp_c * nnode); 0, or -1
// when the entry array cannot grow.
int sma_add1(SmaMatrix *m, int comp_r, int comp_c, int node_r, int node_c, double value);
// Add an element matrix (rows row-major) on the given nodes; 0 or -1.
int sma_add3(SmaMatrix *m, int comp_r, int comp_c, const int nodes[3], const double elem[3][3]);
// With nodes[3] == nodes[2] only the upper left 3 x 3 part is added.
int sma_add4(SmaMatrix *m, int comp_r, int comp_c, const int nodes[4], const double elem[4][4]);
int sma_addloc(SmaMatrix *m, int k, int comp_r, int comp_c, const int *nodes, const double *elem);
// The stored value; 0.0 when absent or below the diagonal in upper storage.
double sma_db_elem(const SmaMatrix *m, int comp_r, int comp_c, int node_r, int node_c);
// Copies a row into the store's row buffers and points the outputs at them.
int sma_db_row(SmaMatrix *m, int comp, int node, const int **cols_out, const double **vals_out);
// Converts the lists into compressed rows; m, or null on failure (the lists
// are then kept).
SmaMatrix *sma_iaja(SmaMatrix *m);
// Releases the store.
void sma_free(std::unique_ptr<SmaMatrix> m);

// Internal list walk shared with the block stores: finds or creates the entry
// of column c in the row list starting at head[r]; returns its index, or -1
// when the entry array cannot grow. grow(new_capacity) reallocates the entry
// array and returns false on failure.
template <class Entry, class Grow>
int _sma_find_or_insert(std::vector<int> &head, std::vector<Entry> &entries, int &used,
                        int &capacity, int growth, int r, int c, Grow grow, bool *created) {
  int prev = -1;
  int k = head[r];
  while (k >= 0 && entries[k].col < c) {
    prev = k;
    k = entries[k].next;
  }
  *created = false;
  if (k >= 0 && entries[k].col == c) return k;
  if (used >= capacity - 1) {
    if (static_cast<long long>(capacity) + growth > 0x7fffffff) return -1;
    if (!grow(capacity + growth)) return -1;
    capacity += growth;
  }
  const int idx = used;
  entries[idx] = Entry{};
  entries[idx].col = c;
  entries[idx].next = k;
  if (prev < 0)
    head[r] = idx;
  else
    entries[prev].next = idx;
  ++used;
  *created = true;
  return idx;
}
