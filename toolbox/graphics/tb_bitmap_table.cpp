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

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }
}  // namespace

struct TBBitmapTable::Chunk {
  size_t start = 0;  // of the data
  size_t size = 0;
};

// The whole file and where its chunks are.
struct TBBitmapTable::FileImage {
  std::string bytes;
  std::optional<Chunk> inf, bmp, pal, map;

  bool Read(const std::string& name) {
    TBBFile file;
    if (!file.Open(name, "rb")) return false;
    inf = Find(file, "INF:");
    bmp = Find(file, "BMP:");
    pal = Find(file, "PAL:");
    map = Find(file, "MAP:");
    if (file.Seek(0, 0) != 0 || !file.ReadAll(bytes)) return false;
    for (auto* c : {&inf, &bmp, &pal, &map}) Fit(*c);
    return true;
  }

 private:
  static std::optional<Chunk> Find(TBBFile& file, const char* tag) {
    if (!file.FindChunk(tag, 1)) return std::nullopt;
    return Chunk{size_t(file.Tell()), file.ChunkLength()};
  }
  // A chunk reaching past the end of the file is cut to it.
  void Fit(std::optional<Chunk>& c) const {
    if (c && c->start <= bytes.size()) c->size = std::min(c->size, bytes.size() - c->start);
    else c.reset();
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
  if (!file.Read(name_)) {
    TBSetStatus(kTBFileNotOpened);
    return nullptr;
  }
  if (!headerLoaded_) {
    TBSetStatus(kTBOk);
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

bool TBBitmapTable::LoadAll(const FileImage& file) {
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

bool TBBitmapTable::ReadTbbHeader(const FileImage& file) {
  const std::optional<Chunk> info = file.inf ? file.inf : file.bmp;
  if (!info) {
    TBSetStatus(kTBBadData);
    return false;
  }
  const std::string& bytes = file.bytes;
  const bool hasBody = file.inf && file.bmp;
  TBByteReader in(Bytes(bytes).subspan(0, info->start + info->size));
  in.Seek(info->start);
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
    if (file.pal && palette_ && file.pal->size >= 4 * kTBPaletteSize) {
      TBPaletteEntry entries[kTBPaletteSize];
      std::memcpy(entries, bytes.data() + file.pal->start, sizeof entries);
      palette_->SetEntries(entries, 0, kTBPaletteSize);
    }
    if (file.map && file.map->size >= sizeof colorMap_) {
      std::memcpy(colorMap_, bytes.data() + file.map->start, sizeof colorMap_);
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

bool TBBitmapTable::ReadBmp(const FileImage& file) {
  TBBmpPicture pic;
  if (!TBReadBmp(Bytes(file.bytes), pic)) {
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

bool TBBitmapTable::LoadBitmap(const FileImage& file, int index) {
  if (index < 0 || index >= count_) {
    TBSetStatus(kTBIndexOutOfRange);
    return false;
  }
  TBBitmap& r = records_[index];
  if (r.pixels) return true;
  if (bmp_) return ReadBmp(file);
  TBByteReader in(Bytes(file.bytes));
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
  const int delivered = TBReadPixelBlock(in, version_ == kCurrentVersion, {pixels.get(), size});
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
