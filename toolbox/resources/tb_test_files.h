// Helpers for the resource tests: a scratch directory that is the current directory while a
// test runs, and raw volume bytes built field by field (so tests can also spoil them).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "toolbox/resources/tb_endian.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/resources/tb_volume_format.h"

// A subclass that overrides SetUp calls this one first, so that its files land in the scratch
// directory; one that overrides TearDown calls this one last.
class TBScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = plat::CurrentDirectory();
    // A writable array, because mkdtemp replaces the X's in place with the name it chose.
    char pattern[] = "/tmp/pondara-res-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(plat::SetCurrentDirectory(dir_));
  }
  void TearDown() override {
    // Mounted volumes and the current directory belong to the process, so both are reset here
    // before the directory is deleted.
    TBUnmountAllVolumes();
    plat::SetCurrentDirectory(previous_);
    std::filesystem::remove_all(dir_);
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(plat::WriteFileAtomically(dir_ + "/" + name, bytes));
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
  std::string previous_;
};

struct TBTestEntry {
  std::string name;
  std::string data;
};

// All weights get the same value, so a test can change every hash in a volume with one argument.
inline TBVolumeHashParams TBTestHashParams(uint8_t weight = 1) {
  TBVolumeHashParams params;
  params.positions = {0, 1, 2, 3};
  params.weights.fill(weight);
  return params;
}

// A volume holding the entries in order, their hashes computed with the parameters.
inline std::string TBMakeTestVolume(const std::vector<TBTestEntry>& entries,
                                    const TBVolumeHashParams& params = TBTestHashParams(),
                                    uint16_t version = kTBVolumeVersion) {
  const int field = TBVolumeNameFieldSize(version);
  std::string bytes(kTBVolumeMagic, kTBVolumeMagicSize);
  TBAppendLE16(bytes, version);
  TBAppendLE16(bytes, static_cast<uint16_t>(entries.size()));
  bytes.append(reinterpret_cast<const char*>(params.positions.data()), params.positions.size());
  bytes.append(reinterpret_cast<const char*>(params.weights.data()), params.weights.size());
  // Offsets count from the start of the volume. The first entry follows the header and one record
  // for each entry.
  uint32_t offset = static_cast<uint32_t>(kTBVolumeHeaderSize + kTBVolumeRecordSize * entries.size());
  // Entry data is gathered apart from the records, so that one pass can fill both and the records
  // stay together in front.
  std::string data;
  for (const TBTestEntry& entry : entries) {
    TBAppendLE32(bytes, TBHashName(entry.name, params).hash);
    TBAppendLE32(bytes, offset);
    std::string name_field = entry.name;
    // Pads the name with 0 bytes to the fixed field width, and cuts a longer one. The hash above
    // is taken from the whole name.
    name_field.resize(field, '\0');
    data += name_field;
    TBAppendLE32(data, static_cast<uint32_t>(entry.data.size()));
    data += entry.data;
    // An entry takes its name field, 4 bytes of size and its data: after 3 bytes of data the next
    // offset is field + 7 further on.
    offset += static_cast<uint32_t>(field + 4 + entry.data.size());
  }
  return bytes + data;
}
