/*
 * Builds river 3 and checks its files by parsing them again. The suite's set-up packs the volume
 * once, writes it to a scratch file, opens it and keeps the entries by name in a map that the
 * tests share. The shared art is built apart, on first use, and the whitecap step is run alone
 * into a data set of its own. The tests only read what they share, so their order does not matter.
 */
#include "tools/data/river_content.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "platform/files.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_anim_file.h"
#include "tools/data/volume_reader.h"
#include "tools/data/whitecaps.h"
#include "world/depth.h"
#include "world/flow_file.h"
#include "world/section_joins.h"
#include "world/section_map.h"

namespace {

using namespace rivers;

const RiverDefinition& RiverThree() {
  for (const RiverDefinition& r : RiverDefinitions())
    if (r.number == 3) return r;
  return RiverDefinitions().front();
}

// River 3 alone, built once for every test here, and the entries of its volume; the shared art,
// which takes most of the time, only for the tests that look at it.
class RiverContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new DataSet;
    AddRiverVolumes({RiverThree()}, *data_);
    const std::string path = ::testing::TempDir() + "pondara_river_content_RIVER3.TBV";
    ASSERT_TRUE(data_->install_files.count("RIVER 3.TBV"));
    // VolumeFile opens a path, so the volume takes the way through a scratch file, which is
    // removed once its entries are in the map.
    ASSERT_TRUE(plat::WriteFileAtomically(path, data_->install_files["RIVER 3.TBV"]));
    VolumeFile volume;
    std::string error;
    ASSERT_TRUE(volume.Open(path, error)) << error;
    entries_ = new std::map<std::string, std::string>;
    for (size_t i = 0; i < volume.directory().records.size(); ++i) {
      TBVolumeEntryHeader header;
      std::string bytes;
      ASSERT_TRUE(volume.ReadEntryHeader(i, header, error) && volume.ReadEntryData(header, bytes, error)) << error;
      (*entries_)[header.name] = std::move(bytes);
    }
    std::remove(path.c_str());
  }
  static void TearDownTestSuite() {
    delete data_;
    delete entries_;
  }
  static const std::string& Entry(const std::string& upperName) {
    // A missing entry gives an empty string, so the caller's own check fails and not the lookup.
    // It is static because a reference to it is returned.
    static const std::string none;
    const auto it = entries_->find(upperName);
    return it == entries_->end() ? none : it->second;
  }
  static const DataSet& WithArt() {
    // The lambda runs at the first call only; later calls get the same data set.
    static const DataSet data = [] {
      DataSet d;
      AddRivers({RiverThree()}, d);
      return d;
    }();
    return data;
  }
  static DataSet* data_;
  static std::map<std::string, std::string>* entries_;
};
DataSet* RiverContentTest::data_ = nullptr;
std::map<std::string, std::string>* RiverContentTest::entries_ = nullptr;

TEST_F(RiverContentTest, EverySectionHasItsFilesReadableByTheGame) {
  ASSERT_TRUE(data_->errors.empty()) << data_->errors.front();
  for (int s = 0; s < 5; ++s) {
    RiverRecord record;
    ASSERT_TRUE(ReadRiverFile(Entry("RIV030" + std::to_string(s) + ".RIV"), record)) << "section " << s;
    EXPECT_EQ(record.version, 103);
    EXPECT_EQ(RiverName(record), "Tamarack Fork");
    EXPECT_GT(UsedSpeciesSlots(record), 0);
    EXPECT_GT(AccessPointCount(record), 4);
    EXPECT_GT(HatchGroupCount(record), 0);

    const std::string& map = Entry("RIV3" + std::to_string(s) + ".SCR");
    ASSERT_EQ(map.size(), size_t(640 * 480 * 4));
    const auto cellAt = [&](int column, int row) {
      uint32_t cell;
      // Cells lie row by row, 640 to a row and 4 bytes each: column 10, row 2 starts at byte (2 *
      // 640 + 10) * 4 = 5160. The string's bytes need not be aligned for a uint32_t, hence memcpy.
      std::memcpy(&cell, map.data() + (size_t(row) * 640 + size_t(column)) * 4, 4);
      return DecodeSectionCell(cell);
    };
    // The angler starts on a landing screen of the river's own, on moving water with depth.
    const SectionCellFields start = cellAt(record.startColumn, record.startRow);
    EXPECT_GT(start.screen, 3900) << "section " << s;
    EXPECT_GT(start.coarseDepth, 0);

    FlowMap flow;
    ASSERT_TRUE(ParseFlowFile(std::span(reinterpret_cast<const uint8_t*>(Entry("RIV3" + std::to_string(s) + ".FLO").data()),
                                        Entry("RIV3" + std::to_string(s) + ".FLO").size()),
                              flow));
    EXPECT_GT(flow.Speed(record.startColumn, record.startRow), 0);
    // The section map and the flow file both take the speed from the same placed screen, so they
    // must agree.
    EXPECT_EQ(flow.Speed(record.startColumn, record.startRow), start.currentSpeed);

    // A depth picture covers 26 by 26 screens: a start at column 30, row 60 lies in block column
    // 1, block row 2.
    const std::string depth = DepthPictureName(3, s, record.startColumn / 26, record.startRow / 26);
    std::string upper = depth;
    // The map is keyed by upper-case names. The cast is needed because toupper is undefined for a
    // negative char value.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(Entry(upper).empty()) << depth;
  }
  EXPECT_FALSE(Entry("RSPCL03.SCR").empty());
}

TEST_F(RiverContentTest, SharedFilesGoToTheResourceVolume) {
  ASSERT_TRUE(WithArt().errors.empty()) << WithArt().errors.front();
  const auto& resources = WithArt().resource_entries;
  for (const char* name : {"screensr.scr", "tbcr.bmp", "tbpr.bmp", "tbsr.bmp", "tt.bmp", "WATERANM.TBB", "RIVOBJ.TBB",
                           "riv502.anm", "riv300.anm", "riv503.anm", "lakecdtn.res", "MAPS.RES", "whitecap.anm",
                           "WHITECAP.TBB"})
    EXPECT_TRUE(resources.count(name)) << name;
  EXPECT_EQ(resources.at("screensr.scr").size(), size_t(4 + 7 * 88 * 6675));
  const SectionJoins joins = ParseSectionJoins(resources.at("MAPS.RES"));
  // A river has one joinEdge for all its joins, so the four must be equal.
  for (int j = 0; j < 4; ++j) EXPECT_EQ(joins.Edge(3, j), kEdgeRight);
  EXPECT_EQ(joins.Edge(2, 0), kEdgeNotSet);  // only river 3 was built here
}

// The whitecaps step alone: the test above sees that the rivers' step adds it.
TEST_F(RiverContentTest, TheWhitecapsHaveEverySequenceTheConditionsCanAskFor) {
  DataSet data;
  ASSERT_TRUE(AddWhitecaps(data)) << (data.errors.empty() ? "" : data.errors.front());
  const auto& resources = data.resource_entries;
  ASSERT_TRUE(resources.count("whitecap.anm") && resources.count("WHITECAP.TBB"));
  const std::string path = ::testing::TempDir() + "pondara_river_content_whitecap.anm";
  ASSERT_TRUE(plat::WriteFileAtomically(path, resources.at("whitecap.anm")));
  TBAnimContents anim;
  const int status = TBReadAnimFile(path, anim);
  // Removed before the status is asserted, so a failed read leaves no file behind.
  std::remove(path.c_str());
  ASSERT_EQ(status, kTBOk);
  ASSERT_EQ(anim.sequences.size(), 73u);
  for (size_t s = 0; s < anim.sequences.size(); ++s) {
    // A sequence ends where the next one begins, and the last one at the end of the records:
    // starts 0 and 4 with 9 records make 4 and 5 frames.
    const int end = s + 1 < anim.sequences.size() ? anim.sequences[s + 1].first_frame : int(anim.records.size());
    EXPECT_GT(end, anim.sequences[s].first_frame) << "sequence " << s << " has frames";
  }
}

}  // namespace
