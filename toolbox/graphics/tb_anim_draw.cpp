// Running a frame's program into the current buffer.
#include "toolbox/audio/tb_sound.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_buffer.h"

// One frame being drawn: where its record lands, how it is mirrored and scaled.
class TBAnim::Painter {
 public:
  // scaled_ reads scale_, which works because scale_ is declared before it. A ratio such as 2 : 2
  // counts as unscaled, and one scaled axis is enough to send both through the scaling path.
  Painter(const TBAnim& anim, TBBuffer& buffer, const TBAnimRecord& record, int mirror)
      : anim_(anim), buffer_(buffer), record_(record), mirror_(mirror), scale_(anim.scale_),
        scaled_(scale_.x_numerator != scale_.x_denominator || scale_.y_numerator != scale_.y_denominator) {}

  // Fixes the origin that the drawing methods add to, so it has to run before Run. Mirroring
  // happens within the animation's size: at width 120 a record with x 10 and w 30 moves to 120 -
  // 10 - 30 = 80. The caller's x and y are not scaled.
  void PlaceAt(int32_t x, int32_t y) {
    int64_t rx = record_.x, ry = record_.y;
    if (mirror_ & kTBMirrorX) rx = int64_t(anim_.Width()) - record_.x - record_.w;
    if (mirror_ & kTBMirrorY) ry = int64_t(anim_.Height()) - record_.y - record_.h;
    originX_ = x + ScaleX(rx);
    originY_ = y + ScaleY(ry);
  }

  // Reads operands without bounds checks; ForEachInstruction passes on only instructions whose
  // words are all present.
  void Run(const uint16_t* w) {
    switch (w[0]) {
      case kTBAnimBitmap: Bitmap(w[1], w[2], S(w[3]), S(w[4]), w[5]); break;
      case kTBAnimRect: Rect(S(w[1]), S(w[2]), S(w[3]), S(w[4]), w[5], w[6]); break;
      case kTBAnimLine: Line(S(w[1]), S(w[2]), S(w[3]), S(w[4]), w[5]); break;
      case kTBAnimSound: SoundPlay(w[1], 1, 0, 0, -1, 0); break;
      case kTBAnimSoundEx: SoundPlay(w[1], w[2], w[3], 0, -1, 0); break;
      case kTBAnimStopSound: SoundStop(w[1]); break;
      default: break;  // tags are not drawn
    }
  }

 private:
  // Brings back the sign of a coordinate word: 0xFFFD becomes -3.
  static int32_t S(uint16_t word) { return int16_t(word); }
  // Multiplies in 64 bits before dividing, so the fraction is lost only once. The division drops
  // it towards zero: at 1 : 2 both 5 and -5 lose their half and give 2 and -2.
  int32_t ScaleX(int64_t v) const { return scaled_ ? int32_t(v * scale_.x_numerator / scale_.x_denominator) : int32_t(v); }
  int32_t ScaleY(int64_t v) const { return scaled_ ? int32_t(v * scale_.y_numerator / scale_.y_denominator) : int32_t(v); }

  // A corner of something w x h mirrored within the frame record.
  int64_t MirrorX(int32_t x, int32_t w) const { return mirror_ & kTBMirrorX ? int64_t(record_.w) - x - w : x; }
  // In a record 8 high, something 4 high at y 1 lands at 8 - 1 - 4 = 3. The sizes are unscaled;
  // callers scale the result.
  int64_t MirrorY(int32_t y, int32_t h) const { return mirror_ & kTBMirrorY ? int64_t(record_.h) - y - h : y; }

  void Bitmap(int tableNumber, int index, int32_t x, int32_t y, int mode) {
    TBBitmapTable* table = anim_.Table(tableNumber);
    const TBBitmap* bitmap = table ? table->GetBitmap(index) : nullptr;
    if (!bitmap) return;
    // Exclusive or lets the two mirrorings cancel out: a bitmap its program already mirrors on an
    // axis is drawn unmirrored there when the frame is mirrored on it too.
    mode ^= mirror_;
    // A quarter turn lays the picture on its side.
    const bool turned = TBNormalizeOrientation(mode) & kTBRotate90;
    // Mirroring and scaling need the extent as drawn: a 20 x 10 bitmap given a quarter turn covers
    // 10 x 20.
    const int32_t w = turned ? bitmap->height : bitmap->width;
    const int32_t h = turned ? bitmap->width : bitmap->height;
    const int32_t bx = originX_ + ScaleX(MirrorX(x, w)), by = originY_ + ScaleY(MirrorY(y, h));
    if (scaled_) buffer_.DrawScaled(bitmap, bx, by, ScaleX(w), ScaleY(h), mode);
    else buffer_.Draw(bitmap, bx, by, mode);
  }

  void Rect(int32_t x, int32_t y, int32_t w, int32_t h, TBColor outline, uint16_t fill) {
    const TBRect r{originX_ + ScaleX(MirrorX(x, w)), originY_ + ScaleY(MirrorY(y, h)), ScaleX(w), ScaleY(h)};
    // The buffer is shared with the caller, so its colour and fill flag are noted here and put
    // back at the end.
    const TBColor savedColor = buffer_.Color();
    const uint32_t hadFill = buffer_.TestFlags(kTBFill);
    if (fill & kTBAnimFilled) {
      const TBColor fillColor = fill & ~kTBAnimFilled;
      buffer_.SetFlags(kTBFill);
      buffer_.SetColor(fillColor);
      buffer_.DrawRect(r);
      // With outline 5 and fill word 0x8006 the inside is painted in 6 and the border then drawn
      // in 5. Equal colours need no second pass.
      if (outline != fillColor) Outline(r, outline);
    } else {
      Outline(r, outline);
    }
    buffer_.SetColor(savedColor);
    if (hadFill) buffer_.SetFlags(kTBFill);
    else buffer_.ClearFlags(kTBFill);
  }

  void Outline(const TBRect& r, TBColor color) {
    // The fill flag may still be set by the fill pass or by the caller, and would make this
    // rectangle cover the inside.
    buffer_.ClearFlags(kTBFill);
    buffer_.SetColor(color);
    buffer_.DrawRect(r);
  }

  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TBColor color) {
    const auto end = [&](int32_t x, int32_t y) {
      return TBPoint{originX_ + ScaleX(MirrorX(x, 0)), originY_ + ScaleY(MirrorY(y, 0))};
    };
    const TBColor savedColor = buffer_.SetColor(color);
    buffer_.DrawLine({end(x1, y1), end(x2, y2)});
    buffer_.SetColor(savedColor);
  }

  const TBAnim& anim_;
  TBBuffer& buffer_;
  const TBAnimRecord& record_;
  const int mirror_;
  const Scale scale_;
  const bool scaled_;
  int32_t originX_ = 0;
  int32_t originY_ = 0;
};

void TBAnim::DrawAnimFrame(int frame, int32_t x, int32_t y, int mode) {
  const TBAnimRecord* record = Record(frame);
  TBBuffer* buffer = TBBuffer::Current();
  if (!record || !buffer) return;
  // A denominator of 0 would divide by zero in ScaleX or ScaleY.
  if (!scale_.x_numerator || !scale_.x_denominator || !scale_.y_numerator || !scale_.y_denominator) return;
  // Only the mirror bits are kept, so no rotation bit reaches the Painter.
  Painter painter(*this, *buffer, *record, TBNormalizeOrientation(mode) & (kTBMirrorX | kTBMirrorY));
  painter.PlaceAt(x, y);
  ForEachInstruction(*record, [&](const uint16_t* w) { painter.Run(w); });
}
