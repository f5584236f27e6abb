// For tests: a bitmap table opened from bytes written to a file of their own.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "toolbox/graphics/tb_bitmap_table.h"

// Little-endian fields for building test files.
inline void Put16(std::string& s, int v) {
  s.push_back(char(v));
  s.push_back(char(v >> 8));
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, int(v & 0xFFFF));
  Put16(s, int(v >> 16));
}

// A table opened from bytes written to a file of their own, released at the end of the scope.
class OpenedTable {
 public:
  OpenedTable(const std::string& bytes, int flags) {
    static int serial = 0;
    // Named after the running test, as tests run side by side.
    path_ = ::testing::TempDir() + "pondara_gfx_table_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(++serial) + ".tbb";
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    table_ = TBBitmapTable::Open(path_, flags);
  }
  ~OpenedTable() {
    table_->Release();
    std::remove(path_.c_str());
  }
  TBBitmapTable* operator->() const { return table_; }

 private:
  std::string path_;
  TBBitmapTable* table_;
};
