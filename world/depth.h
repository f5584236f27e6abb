// Depth at any point of the current section: the screen's coarse depth refined by the depth
// detail pictures.
//
// Detail pictures "D%02d%01d%02d%02d.TBB" (river, section, screen column / 26, screen row / 26):
// one 8-bit 728 x 728 picture per block of 26 x 26 screens; a pixel covers 30 x 30 world units (a
// screen is 28 x 28 pixels). Pixel 255 means no detail (the coarse depth); any other value u is a
// factor in tenths of the coarse depth.
#pragma once

#include <cstdint>
#include <string>

constexpr int kDepthPixelUnits = 30;
constexpr int kDepthBlockScreens = 26;
constexpr int kDepthBlockPixels = 728;                                    // 26 screens of 28 pixels
constexpr int kDepthBlockUnits = kDepthBlockPixels * kDepthPixelUnits;    // 21840
constexpr int kDepthBufferPixels = 840;
constexpr uint8_t kNoDepthDetail = 255;

std::string DepthPictureName(int river, int section, int blockColumn, int blockRow);

// The refined depth of coarse depth d by detail pixel u: d for 255; else u x d / 10, and a result
// below 10 gains u (at most 10). 0 when d is 0.
int RefineDepth(int coarse, uint8_t detail);

// The coarse depth at (x, y) refined by the detail picture of its block (Algorithms of the
// depth detail: an 840 x 840 window of detail pixels kept in memory and moved on demand).
int DetailDepth(int32_t x, int32_t y);
// The depth used for movement and fishing: 0 where the view picture shows no water at the point,
// else DetailDepth.
int WaterDepth(int32_t x, int32_t y);

// Forgets the detail window (the next query reads the pictures again).
void ForgetDepthDetail();
// How often the window has been refilled (for tests of the window).
int DepthDetailFills();
