// TBAnim: the Toolbox's composite picture. An ANM file holds numbered frames, each a small
// drawing program (bitmaps from bitmap tables, rectangles, lines, sound cues, tags), grouped
// into sequences by id. The bitmaps live in the bitmap tables the file names; they are opened
// with the animation and read when first drawn. Animations are shared by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolbox/core/tb_types.h"
#include "toolbox/graphics/tb_anim_file.h"
#include "toolbox/graphics/tb_anim_program.h"
#include "toolbox/resources/tb_resource.h"

class TBBitmapTable;

class TBAnim : public TBResource {
 public:
  static constexpr int kKind = kTBKindAnim;

  // The loaded animation of that name with its reference count raised, or the file read.
  // None when it cannot be; the Toolbox status then says why (1 the file did not open, 2 no
  // "ANM:" chunk or a bad one, a version above 1005). Release() lowers the count; the last
  // release lets the bitmap tables go.
  static TBAnim* Load(const std::string& name);

  // Draws a frame into the current buffer with the animation's corner at (x, y). Mode bits
  // kTBMirrorX and kTBMirrorY (kTBRotate180 is both) mirror the whole frame within the
  // animation's size. Nothing for a frame out of range or a scale with a 0 in it.
  void DrawAnimFrame(int frame, int32_t x, int32_t y, int mode);

  // The frame record's rectangle (empty for a frame out of range); kTBAnimAllFrames: the union
  // of every frame's rectangle with (0, 0, width, height).
  TBRect GetFrameRect(int frame) const;
  // The sequence's first frame and its length (up to the next sequence's first frame, the last
  // one to the end of the frames). Ids -1 and -2 give the number of frames for both; an id no
  // sequence has gives 0.
  int FirstFrame(int sequenceId) const;
  int FrameCount(int sequenceId) const;
  // The id of the sequence starting at the frame: 0 if none, -1 for a frame out of range.
  int SequenceOfFrame(int frame) const;
  // The index-th sequence; a zero pair past the last one.
  TBAnimSequence GetSequence(int index) const;
  // The first tag instruction with the id (any tag for 0) in the frame, or in every frame for
  // kTBAnimAllFrames, moved by its frame record's corner.
  std::optional<TBRect> FindTag(int frame, int tagId) const;

  // Reads the bitmaps and loads the sounds a frame uses; kTBAnimAllFrames reads every table
  // whole and loads every sound. Unload frees the same.
  void Preload(int frame) { LoadOrFree(frame, true); }
  void Unload(int frame) { LoadOrFree(frame, false); }

  // Positions and sizes are multiplied by numerator / denominator on each axis (1 : 1 at load).
  void SetScale(int xNumerator, int xDenominator, int yNumerator, int yDenominator);

  int Count() const { return int(frames_.map.empty() ? frames_.records.size() : frames_.map.size()); }
  int Width() const { return frames_.width; }
  int Height() const { return frames_.height; }
  int Version() const { return frames_.version; }
  int SequenceCount() const { return int(frames_.sequences.size()); }
  // One more than the highest table number the file names (there is no table 0).
  int TableCount() const { return int(tables_.size()); }
  // The opened table of that number, none if missing or not opened.
  TBBitmapTable* Table(int number) const;

 private:
  struct TableSlot {
    TBBitmapTable* table = nullptr;
    std::string full_name;  // the table's registered name, to find it again at release
  };
  struct Scale {
    int x_numerator = 1, x_denominator = 1, y_numerator = 1, y_denominator = 1;
  };
  class Painter;

  explicit TBAnim(TBAnimContents&& contents) : TBResource(kKind), frames_(std::move(contents)) {}
  ~TBAnim() override;
  void OpenTables();
  // The frame's record, none for a frame out of range.
  const TBAnimRecord* Record(int frame) const;
  // Each instruction of the record's program up to the frame's end, as a pointer to its words.
  template <class Visit>
  void ForEachInstruction(const TBAnimRecord& record, Visit visit) const;
  void LoadOrFree(int frame, bool load);
  void LoadFrame(const TBAnimRecord& record, bool load, bool bitmaps);

  TBAnimContents frames_;
  std::vector<TableSlot> tables_;
  Scale scale_;
};

// The program was checked when it was read; the bounds are kept all the same.
template <class Visit>
void TBAnim::ForEachInstruction(const TBAnimRecord& record, Visit visit) const {
  const std::vector<uint16_t>& program = frames_.program;
  size_t pc = record.program;
  while (pc < program.size()) {
    const uint16_t opcode = program[pc];
    const size_t words = size_t(TBAnimInstructionWords(opcode));
    if (opcode == kTBAnimEndFrame || opcode == kTBAnimEndProgram || words == 0 || words > program.size() - pc) return;
    visit(&program[pc]);
    pc += words;
  }
}
