// Content step "conditions": the environment selection screen before a trip, drawn like the
// other menu screens over the valley by day: a parchment field for each of the day's values
// (the game letters them), four lamps for the species classes in season, back and go fishing.
// Its palette is shared by every river ("wellcm%02d.pal"). And the conditions window of the river
// views ("conditns.itf").
#include <cstdio>
#include <string>
#include <vector>

#include "tools/data/anim_writer.h"
#include "tools/data/interface_writer.h"
#include "tools/data/palette_plan.h"
#include "tools/data/screens_art.h"
#include "tools/data/screens_scenes.h"
#include "toolbox/ui/tb_hotspot.h"
#include "world/conditions_screen.h"

namespace {

using screens::ScreenDesign;

constexpr int kRivers = 50;
// Seven rows start at 78, 124 and so on to 354, so the last field ends at 388, clear of the
// buttons at 424. An eighth row would run into them.
constexpr int kRowTop = 78, kRowStep = 46, kRowHeight = 34;
constexpr int kLabelCentre = 150, kFieldX = 262, kFieldWidth = 200;
constexpr int kLampX = 486, kLampWidth = 134, kLampHeight = 30;

// The name identifies the field's rectangle in the design's panels, while the label is only
// painted into the picture.
struct Field {
  const char* name;
  const char* label;
};
constexpr Field kFields[] = {{"weather", "Weather"},     {"month", "Month"},         {"time-of-day", "Time of Day"},
                             {"wind-speed", "Wind"},     {"wind-direction", "Wind From"}, {"water", "Water"},
                             {"sky", "Sky"}};

// Reports its own failure to the data set, so callers just pass the false on.
bool Letter(Canvas& picture, const char* text, int size, float centre_x, float top, DataSet& data) {
  TextMask mask;
  if (!RenderTextMask("Garamond", 700, size, text, 1, 3, mask)) {
    data.Fail("conditions: no serif face for the lettering (is fonts-ebgaramond installed?)");
    return false;
  }
  screens::DrawLettering(picture, mask, centre_x, top);
  return true;
}

bool EnvironmentSelection(ScreenDesign& s, DataSet& data) {
  s.base_name = "ENVIRSEL";
  s.interface_file = "ENVIRSEL.ITF";
  s.palette_file = "wellcm00.pal";
  // The scene must be in place first, since panels and lettering are painted onto it.
  s.picture = screens::ValleyScene(screens::Daylight::kDay);
  if (!Letter(s.picture, "The Day on the River", 40, screens::kWidth / 2.f, 8, data)) return false;
  int row = 0;
  for (const Field& field : kFields) {
    const TBRect rect{kFieldX, kRowTop + row * kRowStep, kFieldWidth, kRowHeight};
    screens::DrawPanel(s.picture, rect);
    if (!Letter(s.picture, field.label, 24, kLabelCentre, float(rect.y), data)) return false;
    s.panels.push_back({field.name, rect});
    ++row;
  }
  // The panel encloses the four lamps with a margin of 4: it spans 114 to 270 down the picture,
  // and the lamps start at 118, 156, 194 and 232, the last one ending at 262.
  const TBRect lamps{kLampX - 4, kRowTop + 36, kLampWidth + 8, 4 * (kLampHeight + 8) + 4};
  screens::DrawPanel(s.picture, lamps);
  if (!Letter(s.picture, "In Season", 24, float(kLampX + kLampWidth / 2), float(kRowTop), data)) return false;
  // The lamps are only registered as rectangles here, named class-1 to class-4; nothing is painted
  // for each one.
  for (int c = 0; c < 4; ++c) {
    s.panels.push_back({"class-" + std::to_string(c + 1),
                        {kLampX, lamps.y + 4 + c * (kLampHeight + 8), kLampWidth, kLampHeight}});
  }
  s.buttons = {{"back", "Back", {394, 424, 100, 46}, kTBHotspotCancel, 2},
               {"go-fishing", "Go Fishing", {498, 424, 136, 46}, kTBHotspotDefault, 1}};
  return true;
}

// The conditions window of the river views: a wooden plate with a box for each value down its
// right side; the game letters the labels and the values.
constexpr TBRect kWindowRect{0, 0, 230, 170};
// The order here is the order of the rows from top to bottom. The seven boxes start at 8, 30 and
// so on to 140, so the last ends at 160 in a window 170 high; another row would not fit.
constexpr uint32_t kWindowBoxes[] = {kConditionsTime,      kConditionsPlayEnd, kConditionsWeather, kConditionsMonth,
                                     kConditionsPartOfDay, kConditionsWater,   kConditionsSky};

// Paints each box onto the plate and adds a passive button over the same rectangle in one pass, so
// picture and layout cannot drift apart. The interface is written only if the animation was, and
// error then holds the reason of whichever failed.
bool ConditionsWindowFiles(std::string& interface_file, std::string& animation, std::string& error) {
  using namespace palette_plan;
  AnimDesign anim;
  anim.width = kWindowRect.w;
  anim.height = kWindowRect.h;
  AnimFrame plate(kWindowRect);
  plate.Rect(0, 0, kWindowRect.w, kWindowRect.h, kInterfaceWood, kInterfaceWood + 2);
  InterfaceLayout itf;
  itf.animation = "conditns.anm";
  int row = 0;
  for (uint32_t id : kWindowBoxes) {
    const TBRect box{110, 8 + row++ * 22, 112, 20};
    // The painted box reaches one pixel beyond the button on each side, so its edge stays outside
    // the area of the value.
    plate.Rect(box.x - 1, box.y - 1, box.w + 2, box.h + 2, kInterfaceWood, kInterfaceWood + 2);
    InterfaceButton button;
    button.type = kTBButtonUser;
    button.id = id;
    button.flags = kTBHotspotPassive;
    button.rect = box;
    itf.buttons.push_back(button);
  }
  // The frame is copied into the design, so every box has to be on the plate by now.
  anim.frames.push_back(plate);
  anim.sequences.push_back({0, 1});
  InterfaceButton back;
  back.type = kTBButtonUser;
  // The plate takes the number just below the time box's id; no box may use that id. Sequence 1 is
  // the one that shows the plate frame.
  back.id = kConditionsTime - 1;
  back.flags = kTBHotspotPassive;
  back.rect = kWindowRect;
  back.sequence = 1;
  itf.buttons.push_back(back);
  return WriteAnm(anim, animation, error) && WriteItf(itf, interface_file, error);
}

}  // namespace

// Works in a fixed order: the screen ids are read, the screen is added, then the window, and last
// the palette copies, which need the screen's palette. The first failure ends the step, leaving
// what was added before it in the data set.
void AddConditionsContent(DataSet& data) {
  std::vector<ScreenId> ids;
  std::string error;
  if (!ReadScreenIds(ids, error)) return data.Fail(error);
  ScreenDesign design;
  if (!EnvironmentSelection(design, data) || !screens::AddScreen(design, ScreenIdRegistry(std::move(ids)), data)) {
    return;
  }
  std::string itf, anm;
  if (!ConditionsWindowFiles(itf, anm, error)) return data.Fail("conditions window: " + error);
  data.AddResource(kConditionsInterface, std::move(itf));
  data.AddResource("conditns.anm", std::move(anm));
  // Reads back the palette that came with the screen, so this has to follow AddScreen. Holding a
  // copy keeps the text valid while the loop adds more resources.
  const std::string palette = data.resource_entries[design.palette_file];
  // Starts at 1 because the screen itself uses wellcm00.pal; the copies run from wellcm01.pal to
  // wellcm49.pal.
  for (int river = 1; river < kRivers; ++river) {
    char name[16];
    std::snprintf(name, sizeof name, "wellcm%02d.pal", river);
    data.AddResource(name, palette);
  }
}
