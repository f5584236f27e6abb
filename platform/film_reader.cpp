/*
 * Turns the bytes of a film into 8-bit pictures and 16-bit sound through the FFmpeg libraries.
 * OpenFile and OpenBytes fill a Source; Decoder::Open then sets up the decoders and reads until a
 * first picture waits, so a reader handed out already knows its size. NextPicture and ReadSound
 * pull on one packet stream: ReadPacket passes a packet to its decoder, and the frames end up in
 * the picture queue or the PCM buffer, whichever of the two was asked for. Limits on both stores
 * bound what piles up while a caller takes only one kind. Nothing here locks, so a reader serves
 * one thread at a time.
 */
#include "platform/film_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace plat {
namespace {

constexpr int kIoBufferBytes = 32768;
constexpr int kMostStreams = 32;
// Decoded ahead of what is shown, at most: pictures by count and by bytes, sound by time.
constexpr size_t kMostPicturesAhead = 32;
// A 4096 x 4096 picture takes 16 MiB, so four of them reach this limit; at 640 x 480 the count of
// 32 is reached first, at about 9.8 MB.
constexpr size_t kMostPictureBytesAhead = size_t(64) << 20;
constexpr int kMostSoundAheadSeconds = 10;
// A still longer than this between two pictures is taken as a broken time stamp.
constexpr int64_t kLongestStillMs = 5000;
// Used when the stream gives no usable frame rate: about 15 pictures a second.
constexpr int kDefaultFrameMs = 66;
constexpr int kFallbackRate = 22050;
// Sound outside these is passed over: the resampler would take an age to prepare for it.
constexpr int kLowestSoundRate = 1000, kHighestSoundRate = 384000;
constexpr int kMostSoundChannels = 32;

// The bytes of the film: a file or a block of memory, read through callbacks, so the
// container can open nothing else.
struct Source {
  // Owned, and closed by the destructor. When null, the film is read from bytes.
  std::FILE* file = nullptr;
  std::vector<uint8_t> bytes;
  // Kept in step with the file's own offset, since relative seeks are worked out from it.
  int64_t position = 0;
  // Must be set before the container is opened: it bounds reads from memory and all seeks.
  int64_t size = 0;

  ~Source() {
    if (file) std::fclose(file);
  }

  // Gives fewer bytes than asked near the end, and the end-of-file code, not 0, once nothing is
  // left, as the library expects of a read callback.
  static int Read(void* opaque, uint8_t* out, int count) {
    auto* s = static_cast<Source*>(opaque);
    if (count <= 0) return 0;
    size_t got = 0;
    if (s->file) {
      got = std::fread(out, 1, size_t(count), s->file);
    } else if (s->position < s->size) {
      got = size_t(std::min<int64_t>(count, s->size - s->position));
      std::memcpy(out, s->bytes.data() + s->position, got);
    }
    s->position += int64_t(got);
    return got ? int(got) : AVERROR_EOF;
  }

  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* s = static_cast<Source*>(opaque);
    // The force flag is only a hint and would spoil the comparisons below.
    whence &= ~AVSEEK_FORCE;
    // A question for the length, not a move: the position stays as it is.
    if (whence == AVSEEK_SIZE) return s->size;
    int64_t target = offset;
    if (whence == SEEK_CUR) target = s->position + offset;
    else if (whence == SEEK_END) target = s->size + offset;
    else if (whence != SEEK_SET) return -1;
    // A target equal to the size is allowed; the next read then reports the end.
    if (target < 0 || target > s->size) return -1;
    if (s->file && fseeko(s->file, off_t(target), SEEK_SET) != 0) return -1;
    s->position = target;
    return target;
  }
};

// A container that names other files or addresses (playlists and the like) gets none of them.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

void QuietLibraries() {
  // The static's initialiser runs once per process, however many films are opened. The log level
  // it sets is global to the library.
  static const bool done = [] {
    av_log_set_level(std::getenv("PONDARA_DEBUG") ? AV_LOG_WARNING : AV_LOG_QUIET);
    return true;
  }();
  (void)done;
}

// Rounds to the nearest millisecond: stamp 1 in a base of 1/15 s gives 67, not 66.
int64_t ToMs(int64_t value, AVRational base) { return av_rescale_q(value, base, AVRational{1, 1000}); }

}  // namespace

struct FilmReader::Decoder {
  FilmColors keep{};
  // Members are destroyed after the destructor's body has run, so the Source outlives the io
  // context that points to it.
  std::unique_ptr<Source> source;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int video_stream = -1;
  int audio_stream = -1;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  AVChannelLayout resampler_input{};
  // With the layout and format beside it, this is the input the resampler was built for;
  // Resampler() compares each frame with them.
  int resampler_rate = 0;
  int resampler_format = -1;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;

  // Set from the first decoded picture, not the header, and then fixed: later pictures of another
  // size are scaled to it.
  int width = 0;
  int height = 0;
  int frame_ms = kDefaultFrameMs;
  PcmFormat sound{2, 16, kFallbackRate};

  // A true-colour film's palette, made at its first picture.
  std::optional<FilmColors> made_colors;
  std::optional<FilmColorMap> color_map;
  std::vector<uint8_t> rgb;

  std::deque<FilmPicture> pictures;
  // The sum of the pixel bytes in the queue. Whatever pushes or pops a picture must adjust it, or
  // PicturesFull() goes wrong.
  size_t picture_bytes = 0;
  std::vector<uint8_t> pcm;
  // Offset of the first unread byte in pcm. Bytes before it are spent but stay until
  // TakeAudioFrame erases them.
  size_t pcm_taken = 0;
  bool ended = false;
  int picture_errors = 0;  // picture packets that did not decode
  bool first_time_known = false;
  int64_t first_time_ms = 0;
  // Time of the last queued picture; -1 means there has been none.
  int64_t last_time_ms = -1;

  // Runs after a failed Open too, with some members still null, which these calls accept.
  ~Decoder() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    av_channel_layout_uninit(&resampler_input);
    sws_freeContext(scaler);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    avformat_close_input(&format);
    // Closing the format leaves a custom io alone, so it is freed here. The buffer is taken from
    // io because the library may have replaced the one first given.
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }

  bool Open(std::string& error);
  AVCodecContext* OpenCodec(int stream, const AVCodec* codec);
  // One packet read and decoded; false at the end of the film.
  bool ReadPacket();
  void Decode(AVCodecContext* codec, const AVPacket* packet);
  void TakeVideoFrame();
  void TakeAudioFrame();
  bool ConvertPicture(FilmPicture& picture);
  bool Resampler();
  size_t PcmWaiting() const { return pcm.size() - pcm_taken; }
  bool PicturesFull() const { return pictures.size() >= kMostPicturesAhead || picture_bytes >= kMostPictureBytesAhead; }
};

// Returns null on failure: avcodec_free_context also clears the pointer, so the last return covers
// both outcomes.
AVCodecContext* FilmReader::Decoder::OpenCodec(int stream, const AVCodec* codec) {
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (!context) return nullptr;
  if (avcodec_parameters_to_context(context, format->streams[stream]->codecpar) < 0) {
    avcodec_free_context(&context);
    return nullptr;
  }
  context->thread_count = 1;
  // The header's size is checked in Open, but a stream may change size midway; this makes the
  // decoder itself refuse more than 4096 x 4096 pixels.
  context->max_pixels = int64_t(FilmReader::kMaxSide) * FilmReader::kMaxSide;
  context->pkt_timebase = format->streams[stream]->time_base;
  if (avcodec_open2(context, codec, nullptr) < 0) avcodec_free_context(&context);
  return context;
}

// On failure it just returns with the reason in error; what was made so far is freed by the
// destructor.
bool FilmReader::Decoder::Open(std::string& error) {
  QuietLibraries();
  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
  if (!buffer) return error = "out of memory", false;
  io = avio_alloc_context(buffer, kIoBufferBytes, 0, source.get(), Source::Read, nullptr, Source::Seek);
  if (!io) {
    // The buffer passes to io only once io exists, so here it must be freed by hand.
    av_free(buffer);
    return error = "out of memory", false;
  }
  format = avformat_alloc_context();
  if (!format) return error = "out of memory", false;
  format->pb = io;
  // Keeps avformat_close_input from closing io, which the destructor frees itself.
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->io_open = RefuseNestedOpen;
  format->max_streams = kMostStreams;
  if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0) {
    // On failure the library has freed the context already.
    format = nullptr;
    return error = "not a film", false;
  }
  if (avformat_find_stream_info(format, nullptr) < 0) return error = "its streams cannot be read", false;

  const AVCodec* video_codec = nullptr;
  video_stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &video_codec, 0);
  // This code is negative as well, so it has to be tested before the general case below.
  if (video_stream == AVERROR_DECODER_NOT_FOUND) return error = "no decoder for its pictures", false;
  if (video_stream < 0) return error = "no pictures", false;
  const AVCodecParameters* vp = format->streams[video_stream]->codecpar;
  if (vp->width > kMaxSide || vp->height > kMaxSide) return error = "pictures too large", false;
  video = OpenCodec(video_stream, video_codec);
  if (!video) return error = "its pictures' decoder does not open", false;
  const AVRational rate = av_guess_frame_rate(format, format->streams[video_stream], nullptr);
  // 15 pictures a second give 1000 / 15 = 66 ms, cut down. The clamp turns 1000 a second into 5 ms
  // and one every two seconds into 1000 ms.
  if (rate.num > 0 && rate.den > 0) frame_ms = int(std::clamp<int64_t>(int64_t(1000) * rate.den / rate.num, 5, 1000));

  const AVCodec* audio_codec = nullptr;
  // Naming the picture stream makes the search prefer sound that belongs to the same programme.
  audio_stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, video_stream, &audio_codec, 0);
  if (audio_stream >= 0) {
    const AVCodecParameters* ap = format->streams[audio_stream]->codecpar;
    audio = OpenCodec(audio_stream, audio_codec);
    if (audio && ap->ch_layout.nb_channels > 0) {
      // Mono stays mono; anything with more channels is mixed to stereo. A rate outside 8000 to
      // 96000 is resampled to 22050.
      sound.channels = ap->ch_layout.nb_channels == 1 ? 1 : 2;
      sound.rate = ap->sample_rate >= 8000 && ap->sample_rate <= 96000 ? ap->sample_rate : kFallbackRate;
    } else {
      // Sound that cannot be opened does not refuse the film; it plays silent.
      avcodec_free_context(&audio);
    }
  }
  // The index may be an error code, or a stream whose decoder did not open. With -1 the loop below
  // discards that stream too.
  if (!audio) audio_stream = -1;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (int(i) != video_stream && int(i) != audio_stream) format->streams[i]->discard = AVDISCARD_ALL;
  }

  packet = av_packet_alloc();
  frame = av_frame_alloc();
  if (!packet || !frame) return error = "out of memory", false;
  // Sound packets met on the way are decoded and kept, so the film's first sound is not lost to
  // this search.
  while (pictures.empty() && ReadPacket()) {
  }
  if (pictures.empty()) return error = "no picture of it decodes", false;
  // What would follow a broken start is pictures built on nothing.
  if (picture_errors > 0) return error = "its first pictures are damaged", false;
  return true;
}

// One packet may yield no frame or several, so callers loop on their own condition. After the end
// it returns false without touching the decoders, which have been drained.
bool FilmReader::Decoder::ReadPacket() {
  if (ended) return false;
  const int result = av_read_frame(format, packet);
  if (result < 0) {
    // The end, or a cut: what the decoders still hold comes out.
    ended = true;
    // A null packet asks the decoder for the frames it still holds back.
    Decode(video, nullptr);
    if (audio) Decode(audio, nullptr);
    return false;
  }
  if (packet->stream_index == video_stream) Decode(video, packet);
  else if (audio && packet->stream_index == audio_stream) Decode(audio, packet);
  av_packet_unref(packet);
  return true;
}

void FilmReader::Decoder::Decode(AVCodecContext* codec, const AVPacket* input) {
  // A packet that does not decode is passed over; the next key frame mends the picture.
  if (avcodec_send_packet(codec, input) < 0 && input) {
    if (codec == video) ++picture_errors;
    return;
  }
  // Runs until the decoder has nothing more to give, which leaves it ready to accept the next
  // packet.
  while (avcodec_receive_frame(codec, frame) >= 0) {
    if (codec == video) TakeVideoFrame();
    else TakeAudioFrame();
    av_frame_unref(frame);
  }
}

// Paletted frames are copied index by index with their own palette; others go through RGB and the
// palette made for the film. On false the caller queues nothing.
bool FilmReader::Decoder::ConvertPicture(FilmPicture& picture) {
  const int fw = frame->width, fh = frame->height;
  if (fw <= 0 || fh <= 0 || fw > kMaxSide || fh > kMaxSide) return false;
  if (width == 0) {
    width = fw;
    height = fh;
  }
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(size_t(width) * height);
  if (frame->format == AV_PIX_FMT_PAL8) {
    if (!frame->data[0] || !frame->data[1]) return false;
    // In this format the second plane is the palette: 256 entries of 32 bits in native byte order,
    // alpha on top. The alpha is dropped.
    const auto* argb = reinterpret_cast<const uint32_t*>(frame->data[1]);
    for (int i = 0; i < kPaletteSize; ++i) {
      picture.colors[size_t(i)] = {uint8_t(argb[i] >> 16), uint8_t(argb[i] >> 8), uint8_t(argb[i]), 0};
    }
    // A picture of another size than the film's first is fitted to it.
    for (int y = 0; y < height; ++y) {
      // Takes the nearest row, since palette indices cannot be blended. With fh 100 and height
      // 200, row 51 comes from 51 * 100 / 200 = 25. The line size may exceed the width, so rows
      // are copied singly.
      const uint8_t* row = frame->data[0] + int64_t(y) * fh / height * frame->linesize[0];
      uint8_t* out = picture.pixels.data() + size_t(y) * width;
      if (fw == width) {
        std::memcpy(out, row, size_t(width));
      } else {
        for (int x = 0; x < width; ++x) out[x] = row[int64_t(x) * fw / width];
      }
    }
    return true;
  }
  // Hands back the same scaler while the frame's size and format stay the same, and otherwise
  // replaces it.
  scaler = sws_getCachedContext(scaler, fw, fh, AVPixelFormat(frame->format), width, height, AV_PIX_FMT_RGB24,
                                SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler) return false;
  rgb.resize(size_t(width) * height * 3);
  uint8_t* planes[4] = {rgb.data(), nullptr, nullptr, nullptr};
  int strides[4] = {width * 3, 0, 0, 0};
  if (sws_scale(scaler, frame->data, frame->linesize, 0, fh, planes, strides) != height) return false;
  // Made once: later pictures are mapped to the first one's palette, so colours do not shift
  // between pictures.
  if (!made_colors) {
    made_colors = MakeFilmPalette(rgb, keep);
    color_map.emplace(*made_colors);
  }
  picture.colors = *made_colors;
  color_map->Map(rgb.data(), picture.pixels.data(), size_t(width) * height);
  return true;
}

void FilmReader::Decoder::TakeVideoFrame() {
  FilmPicture picture;
  if (!ConvertPicture(picture)) return;
  const int64_t stamp = frame->best_effort_timestamp;
  // The guess for a picture without a time stamp: one frame period after the last.
  int64_t ms = last_time_ms < 0 ? 0 : last_time_ms + frame_ms;
  if (stamp != AV_NOPTS_VALUE) {
    const int64_t at = ToMs(stamp, format->streams[video_stream]->time_base);
    if (!first_time_known) {
      first_time_known = true;
      first_time_ms = at;
    }
    ms = at - first_time_ms;
  }
  // Times never run backwards or leap. After a picture at 1000, a stamp of 900 becomes 1000 and
  // one of 9000 becomes 6000.
  if (last_time_ms >= 0) ms = std::clamp(ms, last_time_ms, last_time_ms + kLongestStillMs);
  else ms = 0;
  last_time_ms = ms;
  picture.time_ms = ms;
  // Has to come before the move, which empties picture.pixels.
  picture_bytes += picture.pixels.size();
  pictures.push_back(std::move(picture));
}

// Makes sure the resampler fits the current frame, rebuilding it when layout, rate or format
// changes midway. False means this frame cannot be converted.
bool FilmReader::Decoder::Resampler() {
  AVChannelLayout input{};
  // Some streams give a channel count but no usable layout; the default layout for that count
  // stands in.
  if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&frame->ch_layout) == 0) {
    av_channel_layout_default(&input, frame->ch_layout.nb_channels);
  } else if (av_channel_layout_copy(&input, &frame->ch_layout) < 0) {
    return false;
  }
  if (resampler && av_channel_layout_compare(&input, &resampler_input) == 0 && resampler_rate == frame->sample_rate &&
      resampler_format == frame->format) {
    av_channel_layout_uninit(&input);
    return true;
  }
  swr_free(&resampler);
  av_channel_layout_uninit(&resampler_input);
  // The plain copy hands over whatever input owns, so input must not be uninitialised after this.
  resampler_input = input;
  resampler_rate = frame->sample_rate;
  resampler_format = frame->format;
  AVChannelLayout output{};
  av_channel_layout_default(&output, sound.channels);
  const int made = swr_alloc_set_opts2(&resampler, &output, AV_SAMPLE_FMT_S16, sound.rate, &resampler_input,
                                       AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&output);
  if (made < 0 || swr_init(resampler) < 0) {
    // Left null, so the next frame tries to build it anew.
    swr_free(&resampler);
    return false;
  }
  return true;
}

void FilmReader::Decoder::TakeAudioFrame() {
  if (frame->nb_samples <= 0 || frame->sample_rate < kLowestSoundRate || frame->sample_rate > kHighestSoundRate ||
      frame->ch_layout.nb_channels <= 0 || frame->ch_layout.nb_channels > kMostSoundChannels) {
    return;
  }
  if (!Resampler()) return;
  // An upper bound that counts samples the resampler still holds; the buffer is grown by it and
  // cut to the true number afterwards.
  const int room = swr_get_out_samples(resampler, frame->nb_samples);
  if (room <= 0) return;
  const size_t block = size_t(sound.BlockBytes());
  const size_t start = pcm.size();
  pcm.resize(start + size_t(room) * block);
  uint8_t* out[1] = {pcm.data() + start};
  // extended_data is used because data has only eight plane pointers, and planar sound may have up
  // to 32 channels here.
  const int got = swr_convert(resampler, out, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
  pcm.resize(start + size_t(std::max(got, 0)) * block);
  // Sound far ahead of the pictures (a film that interleaves badly) is let go, oldest first.
  const size_t most = size_t(sound.rate) * block * kMostSoundAheadSeconds;
  // Both sizes are whole blocks, so the cut never splits a sample or swaps the channels.
  if (PcmWaiting() > most) pcm_taken = pcm.size() - most;
  // Erasing only when over half is spent means fewer bytes are moved than dropped, which keeps the
  // cost low over a long film.
  if (pcm_taken > pcm.size() / 2) {
    pcm.erase(pcm.begin(), pcm.begin() + long(pcm_taken));
    pcm_taken = 0;
  }
}

FilmReader::FilmReader(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}
FilmReader::~FilmReader() = default;

std::unique_ptr<FilmReader> FilmReader::Start(std::unique_ptr<Decoder> decoder, std::string& error) {
  if (!decoder->Open(error)) return nullptr;
  return std::unique_ptr<FilmReader>(new FilmReader(std::move(decoder)));
}

std::unique_ptr<FilmReader> FilmReader::OpenFile(const std::string& path, const FilmColors& keep, std::string& error) {
  auto decoder = std::make_unique<Decoder>();
  decoder->keep = keep;
  decoder->source = std::make_unique<Source>();
  Source& source = *decoder->source;
  source.file = std::fopen(path.c_str(), "rb");
  if (!source.file) return error = "cannot be opened", nullptr;
  // The size is learned by seeking to the end; the return to the start matters because position
  // begins at 0.
  if (fseeko(source.file, 0, SEEK_END) != 0 || (source.size = ftello(source.file)) < 0 ||
      fseeko(source.file, 0, SEEK_SET) != 0) {
    return error = "cannot be read", nullptr;
  }
  return Start(std::move(decoder), error);
}

std::unique_ptr<FilmReader> FilmReader::OpenBytes(std::vector<uint8_t> bytes, const FilmColors& keep, std::string& error) {
  auto decoder = std::make_unique<Decoder>();
  decoder->keep = keep;
  decoder->source = std::make_unique<Source>();
  // Read before the move on the next line empties bytes.
  decoder->source->size = int64_t(bytes.size());
  decoder->source->bytes = std::move(bytes);
  return Start(std::move(decoder), error);
}

int FilmReader::Width() const { return decoder_->width; }
int FilmReader::Height() const { return decoder_->height; }
int FilmReader::FrameMs() const { return decoder_->frame_ms; }
bool FilmReader::HasSound() const { return decoder_->audio != nullptr; }
PcmFormat FilmReader::SoundFormat() const { return decoder_->sound; }

bool FilmReader::NextPicture(FilmPicture& picture) {
  Decoder& d = *decoder_;
  // The last ReadPacket returns false yet may have queued pictures while draining, so the queue is
  // tested again after the loop.
  while (d.pictures.empty() && d.ReadPacket()) {
  }
  if (d.pictures.empty()) return false;
  picture = std::move(d.pictures.front());
  d.pictures.pop_front();
  // The pixels have moved into picture, so their size is taken from there.
  d.picture_bytes -= picture.pixels.size();
  return true;
}

// For a film without sound this turns true once the whole film has been read.
bool FilmReader::SoundEnded() const { return decoder_->ended && decoder_->PcmWaiting() == 0; }

size_t FilmReader::ReadSound(uint8_t* out, size_t bytes) {
  Decoder& d = *decoder_;
  if (!d.audio) return 0;
  const size_t block = size_t(d.sound.BlockBytes());
  // Rounds down to whole blocks: 5 bytes asked for with 2-byte blocks become 4.
  bytes -= bytes % block;
  // Stops early when the picture queue is full, so a short or zero result is not the end of the
  // sound; SoundEnded() tells the two apart.
  while (d.PcmWaiting() < bytes && !d.PicturesFull() && d.ReadPacket()) {
  }
  const size_t n = std::min(bytes, d.PcmWaiting());
  if (n == 0) return 0;
  std::memcpy(out, d.pcm.data() + d.pcm_taken, n);
  d.pcm_taken += n;
  return n;
}

}  // namespace plat
