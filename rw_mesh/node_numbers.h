#pragma once
// Turning the node numbers that a file's cells use into positions in its
// node list, for files whose nodes carry their own numbers (SMESH, NASTRAN).

#include <utility>
#include <vector>

// Position of node `number` in a file that counts its nodes from 1: number
// - 1, or -1 (no node) for every number below 1, the smallest int included.
inline int node_from_one(int number) { return number >= 1 ? number - 1 : -1; }

// Index over the numbers of the node lines (number[j] for node line j). The
// number i resolves to, in this order of rules:
//   1. i, when 0 <= i < n and number[i] == i (numbering from 0);
//   2. i - 1, when 1 <= i <= n and number[i - 1] == i (numbering from 1);
//   3. the first j with number[j] == i;
//   4. i itself when no node has that number (or there are no nodes).
class NodeNumberIndex {
 public:
  explicit NodeNumberIndex(const std::vector<int> &numbers) : numbers_(numbers) {}
  int resolve(int i);

 private:
  const std::vector<int> &numbers_;
  std::vector<std::pair<int, int>> sorted_;  // (number, position), built when rule 3 is first needed
};
