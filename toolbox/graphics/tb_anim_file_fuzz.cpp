// Animations: the file loaded and every frame drawn, plain and mirrored.
// fuzz seeds: ANM
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/resources/tb_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TBFuzzInputFile input(data, size, ".anm");
  TBAnim* anim = TBAnim::Load(input.Path());
  if (!anim) return 0;
  TBBuffer buffer(64, 48, true, 8);
  TBBuffer* previous = TBBuffer::SetCurrent(&buffer);
  // The limit of 64 bounds the work per input, as a map can name up to 32767 frames.
  for (int frame = 0; frame < anim->Count() && frame < 64; ++frame) {
    anim->DrawAnimFrame(frame, 2, 3, 0);
    anim->DrawAnimFrame(frame, -5, 1, kTBMirrorX | kTBMirrorY);
    anim->GetFrameRect(frame);
    anim->SequenceOfFrame(frame);
  }
  anim->GetFrameRect(kTBAnimAllFrames);
  // DrawAnimFrame draws into the current buffer, so the previous one goes back before the local
  // buffer is destroyed.
  TBBuffer::SetCurrent(previous);
  anim->Release();
  return 0;
}
