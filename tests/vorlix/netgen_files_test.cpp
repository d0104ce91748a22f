// Meshes written by Netgen itself read with every cell the right way out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "src/mesh/cell_volume.h"
#include "src/mesh/mesh.h"
#include "src/vorlix/mesh_dispatch.h"
#include "support/run_program.h"

namespace {

// Loads a fixture through the dispatch in a child; prints what loading
// printed, "==", then one line per cell (type, mask, nodes and the sign of
// its volume), one per boundary condition (cell/face entries), the number of
// entries and the total volume.
std::string loadAndList(const std::string &fixture) {
  return run_in_child([&] {
           UnstructedMesh m;
           if (unstructedMeshAppendUnstructedMeshFromFile(&m, test_data(fixture).c_str()) != 0) return;
           std::printf("==\n");
           double total = 0;
           for (int c = 0; c < m.ncells; ++c) {
             const double v = volumeCell(&m, c);
             total += v;
             std::printf("%d m%d:", m.cell_types[c], m.cell_mask.empty() ? 0 : m.cell_mask[c]);
             for (int k = 0; k < m.cell_sizes[c]; ++k) std::printf(" %d", m.cells[m.cell_offsets[c] + k]);
             std::printf(" %s\n", v > 0 ? "positive" : "NOT POSITIVE");
           }
           int entries = 0;
           for (const BoundaryCondition &bc : m.bcs) {
             std::printf("bc %d:", bc.id);
             for (int e = 0; e < bc.count; ++e) std::printf(" %d/%d", bc.cells[e], bc.faces[e]);
             std::printf("\n");
             entries += bc.count;
           }
           std::printf("entries %d total %.6f\n", entries, total);
         })
      .out;
}

std::size_t occurrences(const std::string &text, const std::string &what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

// A layer of prisms between two close surfaces, with the point pairs that
// Netgen identifies between them.
TEST(NetgenFiles, PrismLayerReadsWithEveryWedgePositive) {
  const std::string out = loadAndList("rw_mesh/netgen/prism_layer.vol");
  EXPECT_EQ(out.rfind("Vol NETGEN file\nSkipped 8 identified point pairs\n", 0), 0u) << out;
  EXPECT_EQ(occurrences(out, "13 m1:"), 6u) << out;
  EXPECT_EQ(occurrences(out, "positive\n"), 6u) << out;
  EXPECT_EQ(occurrences(out, "NOT POSITIVE"), 0u) << out;
  EXPECT_NE(out.find("entries 20 total 1.000000\n"), std::string::npos) << out;
}

// Netgen's neutral export and its volume file of one mesh: the same
// tetrahedra node for node, the same materials and conditions, all positive.
TEST(NetgenFiles, NeutralExportReadsAsTheVolumeFile) {
  const std::string vol = loadAndList("rw_mesh/netgen/two_domains.vol");
  const std::string neutral = loadAndList("rw_mesh/netgen/two_domains.neung");
  ASSERT_EQ(vol.rfind("Vol NETGEN file\n", 0), 0u) << vol;
  ASSERT_EQ(neutral.rfind("Neutral NETGEN file\n", 0), 0u) << neutral;
  EXPECT_EQ(vol.substr(vol.find("==\n")), neutral.substr(neutral.find("==\n")));
  EXPECT_EQ(occurrences(vol, "10 m1:") + occurrences(vol, "10 m2:"), 493u) << vol;
  EXPECT_EQ(occurrences(vol, "positive\n"), 493u);
  EXPECT_NE(vol.find("entries 322 total 1.000000\n"), std::string::npos) << vol;
}
