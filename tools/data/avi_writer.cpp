/*
 * Turns 8-bit pictures and sound samples into the bytes of one AVI file. AddFrame encodes a
 * picture at once, against the picture and palette kept from the call before, and queues the
 * result as a chunk. Sound only piles up until Finish, which shares it out among the frames, takes
 * the largest chunk sizes and then writes headers, data and index in one pass. Frames have to be
 * added in playing order, because a ZMBV delta leans both on the previous picture and on the
 * running zlib stream.
 */
#include "tools/data/avi_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "tools/data/bitmap_bytes.h"

namespace {

constexpr int kBlockSize = 16;
constexpr uint8_t kZmbvKeyFrame = 1;
constexpr uint8_t kZmbvPaletteChange = 2;
constexpr uint8_t kZmbvFormat8Bit = 4;
// A motion vector component is stored shifted left by one in a signed byte.
constexpr int kMotionMin = -64;
// Doubled, -64 gives -128 and 63 gives 126, so both ends still fit a signed byte.
constexpr int kMotionMax = 63;

constexpr uint32_t kIndexKeyFrame = 0x10;
// Finish also tells palette chunks from frames by this flag.
constexpr uint32_t kIndexNoTime = 0x100;
constexpr uint32_t kAviHasIndex = 0x10;
constexpr uint32_t kAviIsInterleaved = 0x100;

using PaletteBytes = std::array<uint8_t, 768>;

// Flat red, green, blue bytes, so that two palettes can be compared with != and XORed byte by
// byte.
PaletteBytes RgbOf(const TBPalette& palette) {
  PaletteBytes rgb;
  for (int i = 0; i < 256; ++i) {
    rgb[3 * i] = palette.Entry(i).red;
    rgb[3 * i + 1] = palette.Entry(i).green;
    rgb[3 * i + 2] = palette.Entry(i).blue;
  }
  return rgb;
}

struct Chunk {
  // Four characters and the terminating zero of the literal it is set from.
  char tag[5];
  uint32_t index_flags;
  std::string bytes;
};

// One zlib stream that runs from a key frame to the next; every frame ends on a sync flush
// so the reader can inflate it alone.
class FrameDeflater {
 public:
  FrameDeflater() { deflateInit(&stream_, 6); }
  ~FrameDeflater() { deflateEnd(&stream_); }
  FrameDeflater(const FrameDeflater&) = delete;
  FrameDeflater& operator=(const FrameDeflater&) = delete;

  // Forgets the history of earlier frames, so a key frame can be inflated without them. Needed
  // before a key frame is compressed, and wrong before a delta.
  void Restart() { deflateReset(&stream_); }
  void Compress(const std::string& in, std::string& out) {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream_.avail_in = uInt(in.size());
    unsigned char buffer[16384];
    // A buffer filled to the brim may mean that more output is waiting, so go round again. 20000
    // compressed bytes take two rounds, 16384 and then 3616.
    do {
      stream_.next_out = buffer;
      stream_.avail_out = sizeof buffer;
      deflate(&stream_, Z_SYNC_FLUSH);
      out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream_.avail_out);
    } while (stream_.avail_out == 0);
  }

 private:
  // Zeroed because deflateInit reads the allocator fields, where null selects zlib's own.
  z_stream stream_{};
};

}  // namespace

struct AviWriter::State {
  AviFormat format;
  std::vector<Chunk> video;  // frames, each possibly preceded by a palette change
  std::vector<int16_t> sound;
  // What the reader will have on screen before the next frame; deltas are taken against it.
  std::vector<uint8_t> previous;
  PaletteBytes previous_palette{};
  PaletteBytes first_palette{};  // raw 8-bit films start with it in the stream format
  int frames = 0;
  FrameDeflater deflater;

  // Rounded up: a width of 330 gives 21 columns, the last one only 10 pixels wide.
  int BlockColumns() const { return (format.width + kBlockSize - 1) / kBlockSize; }
  int BlockRows() const { return (format.height + kBlockSize - 1) / kBlockSize; }

  // Pixels of the block at (x, y) that differ from the previous frame seen through (dx, dy),
  // or -1 when the vector reaches outside the picture.
  int Differences(std::span<const uint8_t> pixels, int x, int y, int w, int h, int dx, int dy) const {
    // The first test keeps the vector storable, the second keeps every read from the previous
    // picture in bounds. A hint that is too large therefore just drops out as a candidate.
    if (dx < kMotionMin || dx > kMotionMax || dy < kMotionMin || dy > kMotionMax) return -1;
    if (x + dx < 0 || y + dy < 0 || x + dx + w > format.width || y + dy + h > format.height) return -1;
    int count = 0;
    for (int row = 0; row < h; ++row) {
      const uint8_t* now = &pixels[size_t(y + row) * format.width + x];
      const uint8_t* before = &previous[size_t(y + dy + row) * format.width + x + dx];
      for (int col = 0; col < w; ++col) count += now[col] != before[col];
    }
    return count;
  }

  std::string KeyFrame(std::span<const uint8_t> pixels, const PaletteBytes& palette) {
    std::string plain(palette.begin(), palette.end());
    plain.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    // These seven bytes stay outside the zlib stream: flags, version 0.1, zlib compression, pixel
    // format and block size.
    std::string frame = {char(kZmbvKeyFrame), 0, 1, 1, char(kZmbvFormat8Bit), char(kBlockSize), char(kBlockSize)};
    deflater.Restart();
    deflater.Compress(plain, frame);
    return frame;
  }

  // The data to compress is laid out as the palette XOR if there is one, the vector table, then
  // the XORed pixels of the changed blocks in block order.
  std::string DeltaFrame(std::span<const uint8_t> pixels, const PaletteBytes& palette, int hint_x, int hint_y) {
    const bool palette_changed = palette != previous_palette;
    std::string plain;
    if (palette_changed) {
      for (int i = 0; i < 768; ++i) plain.push_back(char(palette[i] ^ previous_palette[i]));
    }
    const int columns = BlockColumns();
    const int rows = BlockRows();
    const size_t vectors_at = plain.size();
    // The table is reserved in full first, since pixels are appended behind it while the vectors
    // are filled in. It is padded to four bytes: 15 blocks need 30 bytes and get 32.
    plain.resize(vectors_at + ((size_t(columns) * rows * 2 + 3) & ~size_t(3)), 0);
    // A picture that moved by (hint_x, hint_y) is found in the previous frame at minus that.
    int left_dx = 0, left_dy = 0;
    for (int by = 0; by < rows; ++by) {
      for (int bx = 0; bx < columns; ++bx) {
        const int x = bx * kBlockSize, y = by * kBlockSize;
        const int w = std::min(kBlockSize, format.width - x), h = std::min(kBlockSize, format.height - y);
        // The third candidate is the vector of the block coded just before; at the start of a row
        // that is the last block of the row above.
        const int candidates[3][2] = {{0, 0}, {-hint_x, -hint_y}, {left_dx, left_dy}};
        int best_dx = 0, best_dy = 0;
        // Standing still is always within the picture, so there is a valid result to beat. Ties
        // keep the earlier candidate.
        int best = Differences(pixels, x, y, w, h, 0, 0);
        for (const auto& c : candidates) {
          const int d = Differences(pixels, x, y, w, h, c[0], c[1]);
          if (d >= 0 && d < best) best = d, best_dx = c[0], best_dy = c[1];
        }
        left_dx = best_dx, left_dy = best_dy;
        const size_t v = vectors_at + 2 * (size_t(by) * columns + bx);
        // Doubling leaves bit 0 free to say that pixels follow. A dx of -3 is stored as 250, or
        // 251 when the block still differs.
        plain[v] = char(uint8_t(best_dx * 2) | (best > 0 ? 1 : 0));
        plain[v + 1] = char(uint8_t(best_dy * 2));
        if (best == 0) continue;
        for (int row = 0; row < h; ++row) {
          const uint8_t* now = &pixels[size_t(y + row) * format.width + x];
          const uint8_t* before = &previous[size_t(y + best_dy + row) * format.width + x + best_dx];
          for (int col = 0; col < w; ++col) plain.push_back(char(now[col] ^ before[col]));
        }
      }
    }
    // The flags byte is not compressed. There is no Restart here: the stream goes on from the
    // frame before.
    std::string frame(1, char(palette_changed ? kZmbvPaletteChange : 0));
    deflater.Compress(plain, frame);
    return frame;
  }

  // Bottom row first, rows padded to four bytes.
  std::string RawFrame(std::span<const uint8_t> pixels) const {
    // A width of 321 gives a stride of 324; the three spare bytes stay zero.
    const size_t stride = (size_t(format.width) + 3) & ~size_t(3);
    std::string frame(stride * format.height, 0);
    for (int row = 0; row < format.height; ++row) {
      std::memcpy(&frame[stride * (format.height - 1 - row)], &pixels[size_t(row) * format.width], format.width);
    }
    return frame;
  }

  static std::string PaletteChange(const PaletteBytes& palette) {
    ByteWriter out;
    out.U8(0);   // first entry
    out.U8(0);   // entry count: 0 stands for all 256
    out.U16(0);  // flags
    for (int i = 0; i < 256; ++i) {
      // Red comes first here, while the colour table in the stream format starts with blue.
      out.U8(palette[3 * i]);
      out.U8(palette[3 * i + 1]);
      out.U8(palette[3 * i + 2]);
      out.U8(0);
    }
    return out.Take();
  }

  size_t SamplesBefore(int frame) const {
    // Counted from the start of the film so that rounding never adds up: 22050 samples at 12
    // frames a second give 1837 and 1838 in turn. Multiplying by the channels last keeps left and
    // right together.
    return size_t(int64_t(frame) * format.sound_rate / format.frames_per_second) * format.sound_channels;
  }
};

AviWriter::AviWriter(const AviFormat& format) : state_(std::make_unique<State>()) {
  // The limits keep later divisions and remainders away from zero; a negative sound rate becomes
  // 0, a silent film.
  state_->format = format;
  state_->format.width = std::max(1, format.width);
  state_->format.height = std::max(1, format.height);
  state_->format.frames_per_second = std::max(1, format.frames_per_second);
  state_->format.key_frame_interval = std::max(1, format.key_frame_interval);
  state_->format.sound_rate = std::max(0, format.sound_rate);
  state_->format.sound_channels = std::clamp(format.sound_channels, 1, 2);
}

AviWriter::~AviWriter() = default;

void AviWriter::AddFrame(std::span<const uint8_t> pixels, const TBPalette& palette, int motion_x, int motion_y) {
  State& s = *state_;
  const size_t area = size_t(s.format.width) * s.format.height;
  std::vector<uint8_t> picture(area, 0);
  // Missing pixels stay 0 and surplus ones are ignored, so the encoders can rely on a full
  // picture.
  std::copy_n(pixels.begin(), std::min(area, pixels.size()), picture.begin());
  const PaletteBytes rgb = RgbOf(palette);
  if (s.format.codec == AviVideoCodec::kRaw8) {
    // The first palette goes into the stream format, so a change chunk can only come from the
    // second frame on.
    if (s.frames > 0 && rgb != s.previous_palette) s.video.push_back({"00pc", kIndexNoTime, State::PaletteChange(rgb)});
    s.video.push_back({"00db", kIndexKeyFrame, s.RawFrame(picture)});
  } else if (s.frames % s.format.key_frame_interval == 0) {
    // Frame 0 always lands here, which gives the first delta a previous picture to read.
    s.video.push_back({"00dc", kIndexKeyFrame, s.KeyFrame(picture, rgb)});
  } else {
    s.video.push_back({"00dc", 0, s.DeltaFrame(picture, rgb, motion_x, motion_y)});
  }
  // Only after encoding, as the delta above still needs the old picture and palette.
  s.previous = std::move(picture);
  if (s.frames == 0) s.first_palette = rgb;
  s.previous_palette = rgb;
  ++s.frames;
}

// When this is called relative to AddFrame does not matter: samples are matched to frames by their
// position alone.
void AviWriter::AddSound(std::span<const int16_t> samples) {
  state_->sound.insert(state_->sound.end(), samples.begin(), samples.end());
}

int AviWriter::FrameCount() const { return state_->frames; }

std::string AviWriter::Finish() {
  State& s = *state_;
  const AviFormat& f = s.format;
  const bool has_sound = f.sound_rate > 0;
  const uint32_t block_align = 2 * f.sound_channels;
  const bool raw = f.codec == AviVideoCodec::kRaw8;
  const uint32_t raw_size = ((uint32_t(f.width) + 3) & ~3u) * f.height;
  // Cut or padded with silence to the length of the film, so each slice below lies within the
  // buffer.
  if (has_sound) s.sound.resize(s.SamplesBefore(s.frames), 0);

  // Each frame is followed by the sound that plays while it shows.
  std::vector<Chunk> movi;
  uint32_t video_max = 0, sound_max = 0;
  int frame = 0;
  for (Chunk& chunk : s.video) {
    // A palette change is no frame: it takes no sound and stays directly before the picture it
    // belongs to.
    const bool palette_change = chunk.index_flags == kIndexNoTime;
    if (!palette_change) video_max = std::max(video_max, uint32_t(chunk.bytes.size()));
    movi.push_back(std::move(chunk));
    if (palette_change) continue;
    const size_t from = has_sound ? s.SamplesBefore(frame) : 0, to = has_sound ? s.SamplesBefore(frame + 1) : 0;
    ++frame;
    // Holds for every frame of a silent film, and for single frames when the rate is below the
    // frame rate.
    if (to == from) continue;
    ByteWriter samples;
    for (size_t i = from; i < to; ++i) samples.U16(uint16_t(s.sound[i]));
    sound_max = std::max(sound_max, uint32_t(samples.Size()));
    movi.push_back({"01wb", kIndexKeyFrame, samples.Take()});
  }
  s.video.clear();

  ByteWriter out;
  auto open_list = [&out](const char* kind, const char* name) {
    out.Tag(kind);
    const size_t at = out.Size();
    out.U32(0);
    out.Tag(name);
    return at;
  };
  // The size leaves out the tag and the size field itself. Inner lists are closed before outer
  // ones.
  auto close_list = [&out](size_t at) { out.PatchU32(at, uint32_t(out.Size() - at - 4)); };

  const size_t riff = open_list("RIFF", "AVI ");
  const size_t hdrl = open_list("LIST", "hdrl");
  const uint32_t sound_bytes_per_second = has_sound ? f.sound_rate * block_align : 0;
  out.Tag("avih");
  out.U32(56);
  out.U32(uint32_t(1000000 / f.frames_per_second));
  // An upper bound: every frame as large as the largest, plus the sound.
  out.U32(video_max * f.frames_per_second + sound_bytes_per_second);
  out.U32(0);
  out.U32(kAviHasIndex | kAviIsInterleaved);
  out.U32(uint32_t(s.frames));
  out.U32(0);
  out.U32(has_sound ? 2 : 1);
  // The 8 covers a chunk's tag and length.
  out.U32(std::max(video_max, sound_max) + 8);
  out.U32(uint32_t(f.width));
  out.U32(uint32_t(f.height));
  for (int i = 0; i < 4; ++i) out.U32(0);

  // Rate divided by scale gives units per second: 15 / 1 for video frames, 44100 / 2 = 22050 for
  // mono samples. A sample size of 0 means that chunks vary in size.
  auto stream_header = [&out, &f](const char* type, const char* handler, uint32_t scale, uint32_t rate, uint32_t length,
                                  uint32_t buffer, uint32_t sample_size, bool picture) {
    out.Tag("strh");
    out.U32(56);
    out.Tag(type);
    out.Bytes(handler, 4);
    out.U32(0);  // flags
    out.U32(0);  // priority, language
    out.U32(0);  // initial frames
    out.U32(scale);
    out.U32(rate);
    out.U32(0);  // start
    out.U32(length);
    out.U32(buffer);
    out.U32(0xFFFFFFFFu);  // quality: the default
    out.U32(sample_size);
    out.U16(0);
    out.U16(0);
    out.U16(picture ? uint16_t(f.width) : 0);
    out.U16(picture ? uint16_t(f.height) : 0);
  };

  const size_t video_list = open_list("LIST", "strl");
  stream_header("vids", raw ? "\0\0\0\0" : "ZMBV", 1, uint32_t(f.frames_per_second), uint32_t(s.frames), video_max, 0,
                true);
  out.Tag("strf");
  // The 40-byte bitmap header, for raw films followed by 256 colours of four bytes. ZMBV carries
  // its palette in the key frames.
  out.U32(raw ? 40 + 1024 : 40);
  out.U32(40);
  out.U32(uint32_t(f.width));
  // A positive height means bottom row first, which is how RawFrame stores its rows.
  out.U32(uint32_t(f.height));
  out.U16(1);
  out.U16(8);
  if (raw) {
    out.U32(0);
  } else {
    out.Tag("ZMBV");
  }
  out.U32(raw ? raw_size : uint32_t(f.width * f.height));
  out.U32(0);
  out.U32(0);
  out.U32(raw ? 256 : 0);
  out.U32(0);
  if (raw) {
    for (int i = 0; i < 256; ++i) {
      out.U8(s.first_palette[3 * i + 2]);
      out.U8(s.first_palette[3 * i + 1]);
      out.U8(s.first_palette[3 * i]);
      out.U8(0);
    }
  }
  close_list(video_list);

  if (has_sound) {
    const size_t sound_list = open_list("LIST", "strl");
    stream_header("auds", "\0\0\0\0", block_align, sound_bytes_per_second, uint32_t(s.sound.size() / f.sound_channels),
                  sound_max, block_align, false);
    out.Tag("strf");
    out.U32(18);
    out.U16(1);  // PCM
    out.U16(uint16_t(f.sound_channels));
    out.U32(uint32_t(f.sound_rate));
    out.U32(sound_bytes_per_second);
    out.U16(uint16_t(block_align));
    out.U16(16);
    out.U16(0);
    close_list(sound_list);
  }
  close_list(hdrl);

  const size_t movi_list = open_list("LIST", "movi");
  // Index offsets count from the list's name, just past its size field, so the first chunk is at
  // 4.
  const size_t movi_tag = movi_list + 4;
  std::vector<uint32_t> offsets;
  for (const Chunk& chunk : movi) {
    offsets.push_back(uint32_t(out.Size() - movi_tag));
    out.Tag(chunk.tag);
    out.U32(uint32_t(chunk.bytes.size()));
    out.Bytes(chunk.bytes.data(), chunk.bytes.size());
    // Chunks start at even offsets; the padding byte is not counted in the chunk's size.
    if (chunk.bytes.size() % 2) out.U8(0);
  }
  close_list(movi_list);

  out.Tag("idx1");
  out.U32(uint32_t(16 * movi.size()));
  for (size_t i = 0; i < movi.size(); ++i) {
    out.Tag(movi[i].tag);
    out.U32(movi[i].index_flags);
    out.U32(offsets[i]);
    out.U32(uint32_t(movi[i].bytes.size()));
  }
  // Closed last so that the file's size takes in the index.
  close_list(riff);
  return out.Take();
}
