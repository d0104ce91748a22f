#include "utils/adt.h"

#include <algorithm>
#include <new>

namespace {

// Per-node facts needed only while building.
struct BuildState {
  std::vector<int> level;         // depth of each node (root 0)
  std::vector<int> chain_top;     // first node of the run of mid links holding the node
  std::vector<int> chain_bottom;  // for a chain's first node: its last node
};

// Writes the two coordinates as (smaller, larger); a pair holding NaN stays
// as given.
void order_pair(double x, double y, double *lo, double *hi) {
  if (x > y) std::swap(x, y);
  *lo = x;
  *hi = y;
}

double &split_of(Adt *tree, int node) { return tree->boxes[tree->nodes[node].box]; }

// Attaches node k, whose box record is filled, below the existing nodes.
void adt_insert(int k, Adt *tree, BuildState *state) {
  const int dim = tree->dim;
  const double *box = &tree->boxes[tree->nodes[k].box];
  const double *min = box + 1, *max = box + 1 + dim;
  double *cell = tree->cell_bounds.data();
  if (tree->root < 0) {
    tree->root = k;
    state->level[k] = 0;
    state->chain_top[k] = state->chain_bottom[k] = k;
    split_of(tree, k) = (tree->bbox[0] + tree->bbox[dim]) / 2;
    return;
  }
  std::copy(tree->bbox.begin(), tree->bbox.end(), cell);
  int v = tree->root, d = 0;
  int mid_moves = 0;  // consecutive mid moves, all within one chain of mid links
  while (true) {
    int axis = d % dim;
    double s = split_of(tree, v);
    AdtNode &node = tree->nodes[v];
    int *next;
    if (s > max[axis]) {
      next = &node.lo;
      cell[dim + axis] = s;
      mid_moves = 0;
    } else if (s < min[axis]) {
      next = &node.hi;
      cell[axis] = s;
      mid_moves = 0;
    } else {
      next = &node.mid;
      ++mid_moves;
    }
    if (*next < 0) {
      *next = k;
      state->level[k] = d + 1;
      if (next == &node.mid) {
        state->chain_top[k] = state->chain_top[v];
        state->chain_bottom[state->chain_top[v]] = k;
      } else {
        state->chain_top[k] = state->chain_bottom[k] = k;
      }
      int new_axis = (d + 1) % dim;
      split_of(tree, k) = (cell[new_axis] + cell[dim + new_axis]) / 2;
      return;
    }
    v = *next;
    ++d;
    if (mid_moves >= dim) {
      // Along a chain of mid links the cell stays the same, so the splits
      // repeat every dim levels: an item that went mid on every axis goes mid
      // down to the end of the chain. Skip there.
      v = state->chain_bottom[state->chain_top[v]];
      d = state->level[v];
      mid_moves = 0;
    }
  }
}

std::unique_ptr<Adt> build(int n, int dim, const int *mask, void *user, AdtRegionCallback callback) {
  if (dim < 1) return nullptr;
  try {
    auto tree = std::make_unique<Adt>();
    tree->dim = dim;
    const std::size_t record = 2 * static_cast<std::size_t>(dim) + 1;
    tree->bbox.assign(2 * dim, 0.0);
    tree->cell_bounds.assign(2 * dim, 0.0);
    tree->query_box.assign(2 * dim, 0.0);
    if (n <= 0) return tree;

    std::vector<int> items;
    for (int i = 0; i < n; ++i)
      if (!mask || mask[i] != 0) items.push_back(i);
    tree->nitems = static_cast<int>(items.size());
    tree->nodes.resize(items.size());
    tree->boxes.assign(items.size() * record, 0.0);

    std::vector<double> corner(2 * dim);
    auto fetch = [&](int item, double *out) {  // out: min[dim], max[dim]
      callback(item, corner.data(), corner.data() + dim, user);
      for (int a = 0; a < dim; ++a) order_pair(corner[a], corner[dim + a], &out[a], &out[dim + a]);
    };
    auto extend = [&](const double *b) {
      for (int a = 0; a < dim; ++a) {
        if (b[a] < tree->bbox[a]) tree->bbox[a] = b[a];
        if (b[dim + a] > tree->bbox[dim + a]) tree->bbox[dim + a] = b[dim + a];
      }
    };
    // The union starts from item 0's box, whether it is inserted or not.
    if (items.empty() || items[0] != 0) fetch(0, tree->bbox.data());
    for (std::size_t k = 0; k < items.size(); ++k) {
      tree->nodes[k].item = items[k];
      tree->nodes[k].box = k * record;
      double *b = &tree->boxes[k * record + 1];
      fetch(items[k], b);
      if (k == 0 && items[0] == 0) std::copy(b, b + 2 * dim, tree->bbox.begin());
      extend(b);
    }

    BuildState state;
    state.level.resize(items.size());
    state.chain_top.resize(items.size());
    state.chain_bottom.resize(items.size());
    for (int k = 0; k < tree->nitems; ++k) adt_insert(k, tree.get(), &state);
    tree->depth = tree->nitems > 0 ? *std::max_element(state.level.begin(), state.level.end()) + 1 : 0;
    tree->node_stack.resize(tree->depth + 1);
    tree->result.resize(tree->nitems);
    return tree;
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}

}  // namespace

std::unique_ptr<Adt> adt_construct(int n, int dim, void *user, AdtRegionCallback callback) {
  return build(n, dim, nullptr, user, callback);
}

std::unique_ptr<Adt> adt_init(int n, int dim, const int *mask, void *user, AdtRegionCallback callback) {
  return build(n, dim, mask, user, callback);
}

int adt_search(int **out, const double *a, const double *b, Adt *tree) {
  if (!tree) return -1;
  const int dim = tree->dim;
  double *q = tree->query_box.data();
  for (int k = 0; k < dim; ++k) order_pair(a[k], b[k], &q[k], &q[dim + k]);
  int count = 0;
  if (tree->root >= 0) {
    AdtVisit *stack = tree->node_stack.data();
    int top = 0;  // stack index = depth of the node there
    stack[0] = {tree->root, 0};
    while (top >= 0) {
      AdtVisit &visit = stack[top];
      const AdtNode &node = tree->nodes[visit.node];
      const double *box = &tree->boxes[node.box];
      int axis = top % dim;
      int child = -1;
      switch (visit.step++) {
        case 0:
          if (node.lo >= 0 && box[0] > q[axis]) child = node.lo;
          break;
        case 1:
          if (node.hi >= 0 && box[0] < q[dim + axis]) child = node.hi;
          break;
        case 2:
          child = node.mid;
          break;
        default: {
          bool meets = true;
          for (int k = dim - 1; k >= 0 && meets; --k)
            meets = q[k] <= box[1 + dim + k] && box[1 + k] <= q[dim + k];
          if (meets) tree->result[count++] = node.item;
          --top;
          continue;
        }
      }
      if (child >= 0) stack[++top] = {child, 0};
    }
  }
  if (out) *out = tree->result.data();
  return count;
}

void adt_free(std::unique_ptr<Adt> *tree) {
  if (tree) tree->reset();
}
