/*
 * Turns a river object's number into what is shown for it: the object to load at a current speed,
 * its animation file name and its navigation picture index. Two constant tables are scanned from
 * the top, keyed by the low 12 bits. Only ObjectForCurrent passes the orientation bits on; the
 * other two functions mask them off, so they accept its result as it is.
 */
#include "world/water_animation.h"

#include <cstdio>

#include "world/fishing_view_game.h"
#include "world/river_views.h"

namespace {

struct Variants {
  int object, calm, rough;
};

// A row whose calm number equals its object, such as 209, changes only in rough water.
constexpr Variants kVariants[] = {
    {100, 312, 11},  {101, 303, 12},  {102, 304, 15},  {103, 305, 15},  {104, 307, 15},  {150, 362, 61},
    {151, 353, 62},  {152, 354, 65},  {153, 355, 65},  {54, 357, 65},   {502, 300, 503}, {552, 350, 553},
    {208, 204, 507}, {209, 209, 15},  {210, 210, 15},  {258, 254, 557}, {259, 259, 65},  {260, 260, 65},
    {309, 313, 509}, {311, 317, 511}, {315, 310, 314}, {316, 302, 504}, {506, 321, 501}, {556, 371, 551},
    {318, 318, 505}, {325, 300, 510}, {326, 210, 512}, {327, 324, 506}, {364, 363, 550}, {366, 352, 554},
    {368, 368, 555}, {375, 350, 560}, {376, 260, 562}, {377, 374, 556}, {507, 323, 506}, {557, 373, 556},
};

struct Navigation {
  int object, picture;
};

constexpr Navigation kNavigation[] = {
    {309, 20}, {311, 19}, {500, 0},  {501, 1},  {502, 2},  {504, 3},  {505, 4},  {507, 6},
    {508, 7},  {509, 21}, {510, 8},  {511, 22}, {512, 9},  {550, 10}, {551, 11}, {552, 12},
    {553, 13}, {555, 14}, {556, 15}, {558, 16}, {560, 17}, {562, 18},
};

}  // namespace

int ObjectForCurrent(int object, int currentSpeed) {
  if (currentSpeed >= 3 && currentSpeed <= 5) return object;
  const int number = object & 0xFFF;
  for (const Variants& v : kVariants) {
    // Object 0x4000 | 54 at speed 9 finds the row {54, 357, 65} and becomes 0x4000 | 65.
    if (v.object == number) return (object & ~0xFFF) | (currentSpeed < 3 ? v.calm : v.rough);
  }
  return object;
}

std::string ObjectAnimationName(int object) {
  // Twelve bits reach 4095, so the longest name, riv4095.anm, needs 12 bytes with its terminator.
  char name[16];
  std::snprintf(name, sizeof name, "riv%03d.anm", object & 0xFFF);
  return name;
}

int NavigationPicture(int object) {
  const int number = object & 0xFFF;
  for (const Navigation& n : kNavigation) {
    if (n.object == number) return n.picture;
  }
  return -1;
}

// The fishing view's objects move, and its tiles are redrawn, every frame.
void WaterAnimationStep() { FishingViewFrame(); }
