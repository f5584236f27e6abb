#include "toolbox/graphics/tb_bitmap_table.h"

#include <cstring>
#include <map>
#include <optional>
#include <span>

#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_bmp_reader.h"
#include "toolbox/graphics/tb_byte_reader.h"
#include "toolbox/graphics/tb_pixel_block.h"
#include "toolbox/resources/tb_file.h"

namespace {
constexpr int kRefusedVersion = 20041;
constexpr uint32_t kHasSubChunks = 0x80000000u;
constexpr int kChunkDepth = 8;

std::map<std::string, TBBitmapTable*>& OpenTables() {
  static std::map<std::string, TBBitmapTable*> tables;
  return tables;
}

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

struct Chunk {
  size_t start;  // of the data
  size_t size;
};

// The first chunk with the tag, searched depth first through chunks holding sub-chunks.
std::optional<Chunk> FindChunk(const std::string& bytes, size_t from, size_t end, const char* tag, int depth = 0) {
  size_t at = from;
  while (end - at >= 8) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + at;
    const uint32_t length = uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
    const size_t size = length & ~kHasSubChunks;
    if (size > end - at - 8) return std::nullopt;
    if (std::memcmp(p, tag, 4) == 0) return Chunk{at + 8, size};
    if ((length & kHasSubChunks) && depth < kChunkDepth)
      if (auto inner = FindChunk(bytes, at + 8, at + 8 + size, tag, depth + 1)) return inner;
    at += 8 + size;
  }
  return std::nullopt;
}

std::optional<Chunk> FindChunk(const std::string& bytes, const char* tag) {
  return FindChunk(bytes, 0, bytes.size(), tag);
}
}  // namespace

TBBitmapTable::TBBitmapTable(std::string name, int flags) : name_(std::move(name)), flags_(flags) {}

TBBitmapTable::~TBBitmapTable() = default;

TBBitmapTable* TBBitmapTable::Open(const std::string& name, int flags) {
  auto& tables = OpenTables();
  if (auto it = tables.find(name); it != tables.end()) {
    ++it->second->references_;
    return it->second;
  }
  auto* table = new TBBitmapTable(name, flags);
  tables[name] = table;
  if (flags == kLoadAll) table->GetBitmap(-1);
  return table;
}

std::unique_ptr<TBBitmapTable> TBBitmapTable::FromBytes(std::string bytes, int flags) {
  std::unique_ptr<TBBitmapTable> table(new TBBitmapTable("", flags));
  table->memory_ = std::move(bytes);
  table->fromMemory_ = true;
  if (flags == kLoadAll) table->GetBitmap(-1);
  return table;
}

void TBBitmapTable::Release() {
  if (--references_ > 0 || fromMemory_) return;
  OpenTables().erase(name_);
  delete this;
}

bool TBBitmapTable::ReadSource(std::string& bytes) const {
  if (fromMemory_) {
    bytes = memory_;
    return true;
  }
  TBFile file;
  return file.Open(name_, "rb") && file.ReadAll(bytes);
}

TBBitmap* TBBitmapTable::GetBitmap(int index) {
  if (index >= 0 && index < count_ && records_[index].pixels) return &records_[index];
  if (index < -1) {
    TBSetStatus(kTBIndexOutOfRange);
    return nullptr;
  }
  std::string bytes;
  if (!ReadSource(bytes)) {
    TBSetStatus(kTBFileNotOpened);
    return nullptr;
  }
  if (!headerLoaded_) {
    TBSetStatus(kTBOk);
    const bool tbb = ReadTbbHeader(bytes);
    if (!tbb && TBGetStatus() != kTBNoMemory) ReadBmp(bytes);
    if (count_ == 0) return nullptr;
    // A current-version table that is not read one by one comes in whole with its header.
    if (tbb && flags_ != kLoadOneByOne && version_ == kCurrentVersion) LoadAll(bytes);
  }
  if (index == -1) {
    LoadAll(bytes);
    return nullptr;
  }
  if (index >= count_) {
    TBSetStatus(kTBIndexOutOfRange);
    return nullptr;
  }
  return LoadBitmap(bytes, index) ? &records_[index] : nullptr;
}

bool TBBitmapTable::LoadAll(const std::string& bytes) {
  int status = kTBOk;
  for (int i = 0; i < count_; ++i)
    if (!LoadBitmap(bytes, i)) status = TBGetStatus();
  TBSetStatus(status);
  return status == kTBOk;
}

int TBBitmapTable::GetCount() {
  if (!headerLoaded_) GetBitmap(0);
  return count_;
}

void TBBitmapTable::Unload(int index) {
  for (int i = 0; i < count_; ++i) {
    if (index != -1 && i != index) continue;
    pixels_[i].reset();
    records_[i].pixels = nullptr;
  }
}

void TBBitmapTable::Clear() {
  headerLoaded_ = false;
  count_ = 0;
  records_.clear();
  pixels_.clear();
  offsets_.clear();
  palette_.reset();
  hasColorMap_ = false;
  bmp_ = false;
}

bool TBBitmapTable::ReadTbbHeader(const std::string& bytes) {
  std::optional<Chunk> info = FindChunk(bytes, "INF:");
  const std::optional<Chunk> body = info ? FindChunk(bytes, "BMP:") : std::nullopt;
  if (!info) info = FindChunk(bytes, "BMP:");
  if (!info) {
    TBSetStatus(kTBBadData);
    return false;
  }
  TBByteReader in(Bytes(bytes).subspan(0, info->start + info->size));
  in.Seek(info->start);
  const int version = in.U16();
  const int count = in.U16();
  const bool current = version == kCurrentVersion;
  const int depth = current ? in.U16() : 8;
  if (in.Failed() || version > kCurrentVersion || version == kRefusedVersion || (depth != 8 && depth != 16) ||
      (current && !body)) {
    TBSetStatus(kTBBadData);
    return false;
  }
  std::vector<uint32_t> offsets(count);
  for (auto& o : offsets) o = in.U32();
  std::vector<TBBitmap> records(count);
  if (current) {
    for (auto& r : records) {
      r.width = int16_t(in.U16());
      r.height = int16_t(in.U16());
    }
  }
  if (in.Failed()) {
    TBSetStatus(kTBBadData);
    return false;
  }

  Clear();
  version_ = version;
  count_ = count;
  bytesPerPixel_ = depth / 8;
  offsets_ = std::move(offsets);
  records_ = std::move(records);
  pixels_.resize(count);
  if (bytesPerPixel_ == 1) palette_ = std::make_unique<TBPalette>();
  if (current) {
    if (auto pal = FindChunk(bytes, "PAL:"); pal && palette_ && pal->size >= 4 * kTBPaletteSize) {
      TBPaletteEntry entries[kTBPaletteSize];
      std::memcpy(entries, bytes.data() + pal->start, sizeof entries);
      palette_->SetEntries(entries, 0, kTBPaletteSize);
    }
    if (auto map = FindChunk(bytes, "MAP:"); map && map->size >= sizeof colorMap_) {
      std::memcpy(colorMap_, bytes.data() + map->start, sizeof colorMap_);
      hasColorMap_ = true;
    }
  }
  for (auto& r : records_) {
    r.bytesPerPixel = bytesPerPixel_;
    r.remap = palette_ ? palette_->Remap() : nullptr;
  }
  headerLoaded_ = true;
  TBSetStatus(kTBOk);
  return true;
}

bool TBBitmapTable::ReadBmp(const std::string& bytes) {
  TBBmpPicture pic;
  if (!TBReadBmp(Bytes(bytes), pic)) {
    TBSetStatus(kTBBadData);
    return false;
  }
  Clear();
  count_ = 1;
  bytesPerPixel_ = pic.bytesPerPixel;
  palette_ = std::move(pic.palette);
  records_.resize(1);
  pixels_.resize(1);
  TBBitmap& r = records_[0];
  r.width = pic.width;
  r.height = pic.height;
  r.bytesPerPixel = pic.bytesPerPixel;
  r.stride = TBStride(pic.width, pic.bytesPerPixel);
  r.remap = palette_ ? palette_->Remap() : nullptr;
  pixels_[0] = std::make_unique<uint8_t[]>(pic.pixels.size());
  std::memcpy(pixels_[0].get(), pic.pixels.data(), pic.pixels.size());
  r.pixels = pixels_[0].get();
  bmp_ = true;
  headerLoaded_ = true;
  TBSetStatus(kTBOk);
  return true;
}

bool TBBitmapTable::LoadBitmap(const std::string& bytes, int index) {
  if (index < 0 || index >= count_) {
    TBSetStatus(kTBIndexOutOfRange);
    return false;
  }
  TBBitmap& r = records_[index];
  if (r.pixels) return true;
  if (bmp_) return ReadBmp(bytes);
  TBByteReader in(Bytes(bytes));
  in.Seek(offsets_[index]);
  const int width = int16_t(in.U16());
  const int height = int16_t(in.U16());
  r = TBBitmap{};
  if (in.Failed() || width <= 0 || height <= 0) {
    TBSetStatus(kTBBadData);
    return false;
  }
  const int stride = TBStride(width, bytesPerPixel_);
  const size_t size = size_t(stride) * size_t(height);
  std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[size]());
  if (!pixels) {
    TBSetStatus(kTBNoMemory);
    return false;
  }
  const int delivered = TBReadPixelBlock(in, version_ == kCurrentVersion, {pixels.get(), size});
  const size_t rowBytes = size_t(width) * size_t(bytesPerPixel_);
  if (delivered < 0 || (size_t(delivered) != size && size_t(delivered) != rowBytes * size_t(height))) {
    TBSetStatus(kTBBadData);
    return false;
  }
  if (size_t(delivered) != size) {
    // Rows stored without padding: spread them out in place, last row first.
    for (int y = height - 1; y > 0; --y) {
      std::memmove(pixels.get() + size_t(y) * stride, pixels.get() + size_t(y) * rowBytes, rowBytes);
    }
    for (int y = 0; y < height; ++y) std::memset(pixels.get() + size_t(y) * stride + rowBytes, 0, stride - rowBytes);
  }
  r.width = width;
  r.height = height;
  r.bytesPerPixel = bytesPerPixel_;
  r.stride = stride;
  r.remap = palette_ ? palette_->Remap() : nullptr;
  r.pixels = pixels.get();
  pixels_[index] = std::move(pixels);
  TBSetStatus(kTBOk);
  return true;
}
