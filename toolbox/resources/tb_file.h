// The file stream every loader reads through: a plain file on disk, or an entry of a mounted
// resource volume (read-only), found by name as described in tb_volume.h.
//
// Positions are relative to the start of the data in both cases. Seek origins are 0 (from the
// start), 1 (from the current position) and 2 (offset bytes before the end); results are
// clamped to the data (a disk file may be positioned past its end for writing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class TBFile {
 public:
  TBFile() = default;
  virtual ~TBFile();
  TBFile(const TBFile&) = delete;
  TBFile& operator=(const TBFile&) = delete;

  // Opens a disk file with the C stream mode, or else (for reading) the volume entry of that
  // name. Fails when the stream is already open.
  bool Open(std::string_view name, const char* mode);
  // The close result, or -1 when the stream was not open.
  int Close();
  bool IsOpen() const { return file_ != nullptr; }
  bool IsVolumeEntry() const { return is_entry_; }

  size_t Read(void* buffer, size_t count);
  size_t Write(const void* buffer, size_t count);  // disk files only
  int64_t Seek(int64_t offset, int origin);        // the new position, or -1
  int64_t Tell() const;
  int64_t Length();
  bool AtEnd();

  // Reads up to and including a 0 byte, at most maximum bytes (0 = no maximum); text gets the
  // characters without the 0. Returns the bytes consumed.
  size_t ReadString(std::string& text, size_t maximum = 0);
  // Writes the text and its 0, at most maximum bytes (0 = no maximum). Returns bytes written.
  size_t WriteString(std::string_view text, size_t maximum = 0);
  // Formatted output to a disk file; the byte count, or -1.
  [[gnu::format(printf, 2, 3)]] int Print(const char* format, ...);

  // Little-endian fields; false when the stream ends first.
  bool Read8(uint8_t& value);
  bool Read16(uint16_t& value);
  bool Read32(uint32_t& value);
  bool Write8(uint8_t value);
  bool Write16(uint16_t value);
  bool Write32(uint32_t value);

  // Everything from the current position to the end.
  bool ReadAll(std::string& bytes);

  // Chunked files (TBBFile); a plain stream has no chunks and every call fails.
  virtual bool FindChunk(std::string_view path, int occurrence);
  virtual bool BeginChunk(std::string_view tag);
  virtual bool EndChunk();

 protected:
  // Called when the stream is opened or closed, so a subclass can forget what it read.
  virtual void ResetStreamState() {}

 private:
  std::FILE* file_ = nullptr;
  bool is_entry_ = false;
  uint64_t base_ = 0;      // start of the entry's data in the volume file
  uint32_t size_ = 0;      // entry size
  int64_t position_ = 0;   // entry position, relative to base_
};
