#include "toolbox/graphics/tb_bitmap_table.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_bmp_reader.h"
#include "toolbox/graphics/tb_byte_reader.h"
#include "toolbox/graphics/tb_pixel_block.h"
#include "toolbox/resources/tb_bfile.h"

namespace {
constexpr int kRefusedVersion = 20041;
// The longest header a table can have: version, count and depth, then 65535 offsets and sizes.
constexpr size_t kLongestHeader = 6 + 8 * 65535;
// The most a table reads in one piece: a BMP file (read whole) larger than this is refused
// rather than allocated, and a table read whole at once that is larger is read picture by
// picture.
constexpr int64_t kLargestWholeRead = int64_t(64) << 20;

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }
}  // namespace

struct TBBitmapTable::Chunk {
  size_t start = 0;  // of the data
  size_t size = 0;
};

// The table's file, open, and where its chunks are. Parts of it are read as they are needed,
// so a picture asked for alone costs its own bytes only.
struct TBBitmapTable::FileImage {
  TBBFile file;
  int64_t length = 0;
  std::optional<Chunk> inf, bmp, pal, map;
  std::string whole;  // the file, once KeepWhole() has read it

  bool Open(const std::string& name) {
    if (!file.Open(name, "rb")) return false;
    length = file.Length();
    return length >= 0;
  }
  // Finds the chunks the header needs.
  void FindChunks() {
    inf = Find("INF:");
    bmp = Find("BMP:");
    pal = Find("PAL:");
    map = Find("MAP:");
  }
  // Keeps the whole file in memory from now on, when it is not too large, so that reading
  // every picture takes one read of the file.
  void KeepWhole() {
    if (whole.empty() && length <= kLargestWholeRead) whole = ReadAt(0, size_t(length));
  }
  // count bytes from start, fewer where the file ends first.
  std::string ReadAt(size_t start, size_t count) {
    if (!whole.empty()) return start <= whole.size() ? whole.substr(start, count) : std::string();
    std::string bytes;
    if (int64_t(start) > length || file.Seek(int64_t(start), 0) != int64_t(start)) return bytes;
    bytes.resize(size_t(std::min<int64_t>(int64_t(count), length - int64_t(start))));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
  }
  std::string ReadChunk(const Chunk& c, size_t most) { return ReadAt(c.start, std::min(c.size, most)); }

 private:
  // A chunk reaching past the end of the file is cut to it.
  std::optional<Chunk> Find(const char* tag) {
    if (!file.FindChunk(tag, 1) || file.Tell() > length) return std::nullopt;
    const size_t start = size_t(file.Tell());
    return Chunk{start, std::min<size_t>(file.ChunkLength(), size_t(length) - start)};
  }
};

TBBitmapTable::TBBitmapTable(std::string name, int flags)
    : TBResource(kKind), name_(std::move(name)), flags_(flags) {}

TBBitmapTable::~TBBitmapTable() = default;

TBBitmapTable* TBBitmapTable::Open(const std::string& name, int flags) {
  if (auto* found = TBFindResource<TBBitmapTable>(name)) {
    found->AddReference(1);
    return found;
  }
  auto* table = new TBBitmapTable(name, flags);
  table->RegisterName(name);
  if (flags == kLoadAll) table->GetBitmap(-1);
  return table;
}

TBBitmap* TBBitmapTable::GetBitmap(int index) {
  if (index >= 0 && index < count_ && records_[index].pixels) return &records_[index];
  if (index < -1) {
    TBSetStatus(kTBIndexOutOfRange);
    return nullptr;
  }
  FileImage file;
  if (!file.Open(name_)) {
    TBSetStatus(kTBFileNotOpened);
    return nullptr;
  }
  if (!headerLoaded_) {
    TBSetStatus(kTBOk);
    file.FindChunks();
    const bool tbb = ReadTbbHeader(file);
    if (!tbb && TBGetStatus() != kTBNoMemory) ReadBmp(file);
    if (count_ == 0) return nullptr;
    // A current-version table that is not read one by one comes in whole with its header.
    if (tbb && flags_ != kLoadOneByOne && version_ == kCurrentVersion) LoadAll(file);
  }
  if (index == -1) {
    LoadAll(file);
    return nullptr;
  }
  if (index >= count_) {
    TBSetStatus(kTBIndexOutOfRange);
    return nullptr;
  }
  return LoadBitmap(file, index) ? &records_[index] : nullptr;
}

bool TBBitmapTable::LoadAll(FileImage& file) {
  file.KeepWhole();
  int status = kTBOk;
  for (int i = 0; i < count_; ++i)
    if (!LoadBitmap(file, i)) status = TBGetStatus();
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

bool TBBitmapTable::ReadTbbHeader(FileImage& file) {
  const std::optional<Chunk> info = file.inf ? file.inf : file.bmp;
  if (!info) {
    TBSetStatus(kTBBadData);
    return false;
  }
  const bool hasBody = file.inf && file.bmp;
  const std::string header = file.ReadChunk(*info, kLongestHeader);
  TBByteReader in(Bytes(header));
  const int version = in.U16();
  const int count = in.U16();
  const bool current = version == kCurrentVersion;
  const int depth = current ? in.U16() : 8;
  if (in.Failed() || version > kCurrentVersion || version == kRefusedVersion || (depth != 8 && depth != 16) ||
      (current && !hasBody)) {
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
    TBPaletteEntry entries[kTBPaletteSize];
    if (file.pal && palette_ && file.pal->size >= sizeof entries) {
      const std::string pal = file.ReadChunk(*file.pal, sizeof entries);
      if (pal.size() == sizeof entries) {
        std::memcpy(entries, pal.data(), sizeof entries);
        palette_->SetEntries(entries, 0, kTBPaletteSize);
      }
    }
    if (file.map && file.map->size >= sizeof colorMap_) {
      const std::string map = file.ReadChunk(*file.map, sizeof colorMap_);
      hasColorMap_ = map.size() == sizeof colorMap_;
      if (hasColorMap_) std::memcpy(colorMap_, map.data(), sizeof colorMap_);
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

bool TBBitmapTable::ReadBmp(FileImage& file) {
  if (file.length > kLargestWholeRead) {
    TBSetStatus(kTBNoMemory);
    return false;
  }
  const std::string bytes = file.ReadAt(0, size_t(file.length));
  TBBmpPicture pic;
  if (int64_t(bytes.size()) != file.length || !TBReadBmp(Bytes(bytes), pic)) {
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

bool TBBitmapTable::LoadBitmap(FileImage& file, int index) {
  if (index < 0 || index >= count_) {
    TBSetStatus(kTBIndexOutOfRange);
    return false;
  }
  TBBitmap& r = records_[index];
  if (r.pixels) return true;
  if (bmp_) return ReadBmp(file);
  // The record's sides and block sizes first, then the block's stored bytes.
  constexpr size_t kSides = 4;
  const bool twoSizes = version_ == kCurrentVersion;
  std::string record = file.ReadAt(offsets_[index], kSides + kTBPixelBlockLongestHead);
  const size_t length = TBPixelBlockLength(Bytes(record).subspan(std::min(kSides, record.size())), twoSizes);
  if (length > record.size() - std::min(kSides, record.size())) record = file.ReadAt(offsets_[index], kSides + length);
  TBByteReader in(Bytes(record));
  const int width = int16_t(in.U16());
  const int height = int16_t(in.U16());
  r = TBBitmap{};
  if (in.Failed() || width <= 0 || height <= 0) {
    TBSetStatus(kTBBadData);
    return false;
  }
  const int stride = TBStride(width, bytesPerPixel_);
  const size_t size = size_t(stride) * size_t(height);
  const size_t rowBytes = size_t(width) * size_t(bytesPerPixel_);
  // A picture larger than the rest of the file could expand to is refused before its room is
  // made: its sides alone could ask for gigabytes.
  if (rowBytes * size_t(height) > TBPixelBlockMaxOutput(in.Remaining())) {
    TBSetStatus(kTBBadData);
    return false;
  }
  std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[size]());
  if (!pixels) {
    TBSetStatus(kTBNoMemory);
    return false;
  }
  const int delivered = TBReadPixelBlock(in, twoSizes, {pixels.get(), size});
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
