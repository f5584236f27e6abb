// Bitmap tables: the numbered pictures of one TBB file (or of a BMP file, as a table of one),
// shared by name and read lazily. A picture that is not in memory is read from its place in the
// table's file whenever it is asked for, so pictures may be unloaded at any time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolbox/graphics/tb_bitmap.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/resources/tb_resource.h"

class TBBitmapTable : public TBResource {
 public:
  static constexpr int kKind = kTBKindBitmapTable;
  enum OpenFlags : int {
    kLoadOnAccess = 0,  // the first access reads the header and the picture asked for
    kLoadOneByOne = 1,  // the first access reads the header only; pictures one at a time
    kLoadAll = 2,       // everything is read when the table is opened
  };
  static constexpr int kCurrentVersion = 1001;

  // The loaded table of that name with its reference count raised, or a new one. Release()
  // lowers the count; the last release frees everything.
  static TBBitmapTable* Open(const std::string& name, int flags);

  // The picture, reading what is needed first; none when it cannot be had (the Toolbox status
  // says why). Index -1 reads every picture and gives none.
  TBBitmap* GetBitmap(int index);
  int GetCount();
  // Whether the picture's pixels are in memory now.
  bool Loaded(int index) const { return index >= 0 && index < count_ && records_[index].pixels; }
  // Frees one picture's pixels, or with -1 all of them; the records stay.
  void Unload(int index);

  const std::string& Name() const { return name_; }
  int BytesPerPixel() const { return bytesPerPixel_; }
  int Version() const { return version_; }
  // The table's palette (8-bit tables), none otherwise.
  const TBPalette* Palette() const { return palette_.get(); }
  // The colour map of the file's MAP: chunk, none without one.
  const uint8_t* ColorMap() const { return hasColorMap_ ? colorMap_ : nullptr; }

 private:
  struct Chunk;
  struct FileImage;

  TBBitmapTable(std::string name, int flags);
  ~TBBitmapTable() override;
  bool ReadTbbHeader(FileImage& file);
  bool ReadBmp(FileImage& file);
  bool LoadBitmap(FileImage& file, int index);
  bool LoadAll(FileImage& file);
  void Clear();

  std::string name_;
  bool bmp_ = false;  // a BMP file: one picture, read whole
  int flags_ = 0;
  bool headerLoaded_ = false;
  int count_ = 0;
  int bytesPerPixel_ = 1;
  int version_ = 0;
  std::vector<TBBitmap> records_;
  std::vector<std::unique_ptr<uint8_t[]>> pixels_;
  std::unique_ptr<TBPalette> palette_;
  uint8_t colorMap_[256] = {};
  bool hasColorMap_ = false;
  std::vector<uint32_t> offsets_;
};
