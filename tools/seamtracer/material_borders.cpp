/*
 * Finds the edges of a triangle surface where two materials meet, or where only one triangle lies,
 * and chains them into lines per material pair. border_records makes one record per such edge,
 * sorted by pair. contour_between_materials cuts the records into groups of equal pair and passes
 * each group to chain_group. chain_group runs contour_disconnected_components_line and stores each
 * component as a contour with its segments, edges, cyclic flag and oriented pair. The output is
 * sized to one slot per group first, so extra components of a group can only be appended behind
 * all those slots.
 */
#include "tools/seamtracer/material_borders.h"

#include <algorithm>
#include <cstdio>

#include "tools/seamtracer/segment_chaining.h"
#include "utils/mesh_connectivity.h"

namespace {

// One border edge: the material pair (lo <= hi), the edge's points, +1 when
// its first triangle carries lo (-1 when it carries hi) and the edge index.
struct BorderRecord {
  int lo, hi, from, to, sign, edge;
};

// A negative second triangle marks an edge with one triangle, recorded against the outside as lo =
// -1. Edges inside one material give no record.
std::vector<BorderRecord> border_records(int ntri, const int *tri, const int *materials) {
  int nedges = 0;
  std::vector<int> edges, edge_tri;
  faces2edges(ntri, tri, &nedges, &edges, &edge_tri, nullptr);
  std::vector<BorderRecord> records;
  for (int e = 0; e < nedges; ++e) {
    const int first = edge_tri[2 * e], second = edge_tri[2 * e + 1];
    const int from = edges[2 * e], to = edges[2 * e + 1];
    if (second < 0) {
      // The only triangle carries hi here, hence sign -1.
      records.push_back({-1, materials[first], from, to, -1, e});
    } else if (materials[first] != materials[second]) {
      const int lo = std::min(materials[first], materials[second]), hi = std::max(materials[first], materials[second]);
      records.push_back({lo, hi, from, to, materials[first] == lo ? 1 : -1, e});
    }
  }
  // The stable sort keeps the records of one pair in ascending edge index.
  std::stable_sort(records.begin(), records.end(), [](const BorderRecord &a, const BorderRecord &b) {
    return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi;
  });
  return records;
}

struct Contours {
  std::vector<int> seg_counts;
  std::vector<std::vector<int>> segments;
  std::vector<std::vector<int>> edges;
  std::vector<int> cyclic;
  std::vector<int> pairs;

  int count() const { return static_cast<int>(seg_counts.size()); }
};

// Chains the group of records [first, last) and stores its components: the
// first in contour `slot`, the others appended.
void chain_group(const std::vector<BorderRecord> &records, size_t first, size_t last, int slot, Contours *out) {
  const int n = static_cast<int>(last - first);
  std::vector<int> segs(2 * static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    segs[2 * k] = records[first + k].from;
    segs[2 * k + 1] = records[first + k].to;
  }
  int ncomp = 0;
  std::vector<int> offsets, flags, order, dirs;
  contour_disconnected_components_line(n, segs.data(), &ncomp, &offsets, &flags, &order, &dirs);
  const int lo = records[first].lo, hi = records[first].hi;
  int first_pair[2] = {lo, hi};
  for (int c = 0; c < ncomp; ++c) {
    const int begin = offsets[c], end = offsets[c + 1];
    // A component's orientation comes from its first step only. sign tells whether the edge's
    // first triangle has lo, and dirs[begin] whether the chaining kept (+1) or reversed (-1) that
    // segment. Example: sign +1 with a reversed step gives s d = -1, so the pair becomes (hi, lo).
    const int s = records[first + order[begin]].sign, d = dirs[begin];
    const int pair[2] = {s * d < 0 ? hi : lo, s * d < 0 ? lo : hi};
    if (c == 0) {
      first_pair[0] = pair[0];
      first_pair[1] = pair[1];
    }
    // out->count() is read before the push_backs below, so it is the index the new contour
    // receives.
    const int target = c == 0 ? slot : out->count();
    if (c > 0) {
      out->seg_counts.push_back(0);
      out->segments.emplace_back();
      out->edges.emplace_back();
      out->cyclic.push_back(0);
      out->pairs.insert(out->pairs.end(), {0, 0});
    }
    out->seg_counts[target] = end - begin;
    // segs was rewritten by the chaining in walking order, so this copies the component's steps as
    // walked.
    out->segments[target].assign(segs.begin() + 2 * begin, segs.begin() + 2 * end);
    std::vector<int> &edge_list = out->edges[target];
    edge_list.clear();
    for (int p = begin; p < end; ++p) edge_list.push_back(records[first + order[p]].edge);
    out->cyclic[target] = flags[c];
    out->pairs[2 * target] = pair[0];
    out->pairs[2 * target + 1] = pair[1];
    // For every component, the message names the pair in the orientation of the group's component
    // 0.
    if (flags[c])
      std::printf("ATTENTION Line between materials %d and %d is cyclic\n", first_pair[0], first_pair[1]);
  }
}

}  // namespace

int contour_between_materials(int ntri, const int *tri, const int *materials, int *ncontours,
                              std::vector<int> *seg_counts, std::vector<std::vector<int>> *segments,
                              std::vector<std::vector<int>> *edge_lists, std::vector<int> *cyclic,
                              std::vector<int> *pairs) {
  const std::vector<BorderRecord> records = border_records(ntri, tri, materials);
  // Groups of equal pairs, in ascending pair order.
  std::vector<size_t> group_start;
  // A group starts where the pair changes. The pushed records.size() closes the last group, so
  // ngroups is 0 when there are no border edges.
  for (size_t r = 0; r < records.size(); ++r)
    if (r == 0 || records[r].lo != records[r - 1].lo || records[r].hi != records[r - 1].hi) group_start.push_back(r);
  group_start.push_back(records.size());
  const int ngroups = static_cast<int>(group_start.size()) - 1;
  Contours out;
  out.seg_counts.assign(ngroups, 0);
  out.segments.resize(ngroups);
  out.edges.resize(ngroups);
  out.cyclic.assign(ngroups, 0);
  out.pairs.assign(2 * static_cast<size_t>(ngroups), 0);
  for (int g = 0; g < ngroups; ++g) chain_group(records, group_start[g], group_start[g + 1], g, &out);
  *ncontours = out.count();
  *seg_counts = std::move(out.seg_counts);
  *segments = std::move(out.segments);
  // edge_lists and cyclic may be null; ncontours, seg_counts, segments and pairs must not be.
  if (edge_lists) *edge_lists = std::move(out.edges);
  if (cyclic) *cyclic = std::move(out.cyclic);
  *pairs = std::move(out.pairs);
  return 0;
}
