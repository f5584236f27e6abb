// Pieces the films are drawn and scored with: materials that map to the game palette's ranges,
// a top-down river (water, banks, rings), the game's caster and tackle, captions, and the sound
// track made from the synthesised effects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/data/art_canvas.h"
#include "tools/data/avi_writer.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/sound_synth.h"

namespace film {

constexpr int kFps = 10;
constexpr float kPi = 3.14159265f;

// A film as made: its file name in the media directory and its bytes, or why it could not be made.
struct MadeFilm {
  std::string name;
  std::string bytes;
  std::string error;
};
// The films' format: kFps frames a second, a key frame every ten seconds, sound at 22050 Hz.
AviFormat FilmFormat(int width, int height);

enum Material : uint8_t { kNone, kSky, kWater, kBank, kPlant, kSkin, kCloth, kGear, kFish, kInk, kPanel, kGold };

PointF Lerp(PointF a, PointF b, float t);
// The quadratic curve from a to b drawn toward control, as points.
std::vector<PointF> Curve(PointF a, PointF control, PointF b);

// Canvases of these materials in the game palette ("fishing.pal"); the interface colours stay
// what they are, so tackle pictures drawn in them can be laid over a quantised frame.
CanvasQuantizer Quantizer(const TBPalette& palette);

// The top-down river the tutorials are set on: the water flows to the right, the far bank is
// along the top and the near bank, where the angler stands, along the bottom.
constexpr int kWidth = 320, kHeight = 240;
constexpr float kFarBank = 46, kNearBank = 192;
// Water, banks and their texture; t in seconds moves the water downstream at speed px/s.
void DrawRiver(Canvas& c, float t, float speed);
// Rings spreading from a rise or a landing, age in seconds, flattened by the view, on the
// pixels of the water material.
void DrawRings(Canvas& c, PointF at, float age, float strength = 1, uint8_t water = kWater, float flatten = 0.7f,
               Rgb light = {210, 232, 226});
// A fish seen from above under the water (alpha how clearly), head first along angle.
void DrawFishShadow(Canvas& c, PointF head, float angle, float length, float alpha);
// The game's caster, half as big again, with the feet at feet; the rod tip for the line is
// returned.
PointF DrawCaster(Canvas& c, PointF feet, int state, int facing, int frame);
// A line through the points, width in pixels.
void DrawLine(Canvas& c, const std::vector<PointF>& points, Rgb colour, float width, Material material = kGear);
// The pointer of the mouse, its tip at at.
void DrawPointer(Canvas& c, PointF at);
// Text centred on cx with its baseline at y, in the colour, with a dark shadow; false when no
// face is found. The material is a film material or any other the canvas uses.
bool DrawText(Canvas& c, std::string_view text, float cx, float y, int size, Rgb colour, uint8_t material,
              std::string_view face = "Sans");
// A caption in a dark band across the top, over the far bank: up to two lines split at '\n',
// faded by alpha.
bool DrawCaption(Canvas& c, std::string_view text, float alpha);

// A lure or fly of the tackle tables on a wooden card in a corner of the frame, laid over the
// quantised picture.
void LayTacklePicture(BitmapPicture& frame, const BitmapPicture& picture, int x, int y);

// The quantised canvas as one frame of the film.
void AddFrame(AviWriter& writer, const BitmapPicture& frame, const TBPalette& palette);

// The samples of a 16-bit wave file (the first channel), as a signal.
Signal SignalOf(const std::string& wave);
// A tune of plucked notes: MIDI numbers (0 a rest), one a beat.
Signal Tune(const std::vector<int>& notes, double beat, float level);
// Repeats the signal until it is the length.
Signal Looped(const Signal& signal, size_t length);
std::vector<int16_t> Pcm(const Signal& signal);
// The lapping river, seconds long, at the level.
Signal RiverSound(double seconds, float level);

}  // namespace film
