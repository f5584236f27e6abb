/*
 * Runs the screen that shows the day's conditions and, outside tournaments and careers, lets the
 * player step them. Opening copies the current conditions into a private setting; input changes
 * only that setting and marks it dirty, and the draw call repaints when it is dirty. Nothing
 * reaches the conditions themselves until the confirm call. One static state object serves all
 * these functions, and the menu's hot spots supply both the positions of the fields and the sign
 * that the screen is still open. The month stepping and the season lamps both ask the current
 * river's record.
 */
#include "world/environment_selection.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/app_state.h"
#include "app/menu_screens.h"
#include "app/screen_flow.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_fill.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_window.h"
#include "world/fish_classes.h"
#include "world/river_section.h"

namespace {

constexpr int kConditionsTexts = 30001;
constexpr int kEnvironmentTexts = 190000;
constexpr int kClassNames = 95;  // game texts 95 .. 98
constexpr int kSpeciesClasses = 4;
constexpr unsigned kFirstField = 13003;
constexpr unsigned kFirstLamp = 13014;

// The fields in the order of the setting's values (the sixth has no field).
constexpr std::array<ChosenValue, 7> kFields = {kChosenWeather,       kChosenMonth,     kChosenTimeOfDay,
                                                kChosenWindSpeed,     kChosenWindDirection, kChosenWaterTemp,
                                                kChosenSky};
// The text list of each value.
constexpr std::array<int, kChosenValueCount> kValueList = {30002, 30004, 30006, 0, 30013, 0, 30014, 30016};

// Ties a value to its hot spot: the enum's numeric value is the offset from 13003, so reordering
// the enum would move the fields.
unsigned FieldId(ChosenValue value) { return kFirstField + unsigned(value); }

struct Colors {
  TBColor ink = 0, parchment = 0, dim = 0, gold = 0, dark_wood = 0;
};

struct EnvironmentScreen {
  // Set only after the menu screen has opened; the input and draw functions do nothing without it.
  bool up = false;
  bool editable = false;
  bool dirty = false;
  ChosenSetting setting{};
  TBFont* font = nullptr;
  TBText* texts = nullptr;
  TBText* own_texts = nullptr;
  Colors colors;
};

EnvironmentScreen& Screen() {
  static EnvironmentScreen screen;
  return screen;
}

// Also used on a state that holds nothing, since each pointer is tested. Assigning a fresh state
// clears the pointers, so a second call cannot release them twice.
void Release(EnvironmentScreen& s) {
  if (s.font) s.font->Release();
  if (s.texts) s.texts->Release();
  if (s.own_texts) s.own_texts->Release();
  const ChosenSetting kept = s.setting;
  s = EnvironmentScreen{};
  s.setting = kept;  // the wind keeps its values from one trip to the next
}

// A missing hot spot gives an empty rectangle, which the drawing code takes as a field to skip.
TBRect PlaceOf(unsigned id) {
  const TBHotspot* place = FindHotspot(id, 0);
  return place ? place->rect : TBRect{};
}

std::string ValueText(const EnvironmentScreen& s, ChosenValue value) {
  const int v = s.setting[value];
  if (value == kChosenWindSpeed) {
    const char* format = TBText::Get(kConditionsTexts + 18);
    char text[32];
    std::snprintf(text, sizeof text, format ? format : "%d mph", v);
    return text;
  }
  // Only an editable screen shows the water temperature as a choice from the list; otherwise the
  // real degrees of the conditions are shown.
  if (value == kChosenWaterTemp && !s.editable) {
    return std::to_string(Conditions().waterTemp) + " F";
  }
  const char* list = TBText::Get(kValueList[value]);
  std::string item = list ? ListItem(list, v) : std::string();
  // A missing list or an index past its end falls back to the bare number, so the field is not
  // left blank.
  return item.empty() ? std::to_string(v) : item;
}

void DrawCentred(EnvironmentScreen& s, TBBuffer& buffer, const std::string& text, const TBRect& box) {
  if (!s.font) return;
  const int x = box.x + (box.w - s.font->TextWidth(text.c_str())) / 2;
  const int y = box.y + (box.h - s.font->MaxHeight()) / 2;
  s.font->Draw(&buffer, text.c_str(), x, y);
}

void Draw(EnvironmentScreen& s) {
  TBBuffer* buffer = App().screen_buffer;
  if (!buffer) return;
  // SetColor returns the colour it replaces; it is kept here and put back at the end because the
  // buffer is shared with other drawing.
  const TBColor before = buffer->SetColor(0);
  for (ChosenValue value : kFields) {
    const TBRect box = PlaceOf(FieldId(value));
    if (box.Empty()) continue;
    // The fill stays 3 pixels inside the box on each side, which leaves the field's edge as it
    // was: a box 40 wide is filled 34 wide.
    TBFillRect(*buffer, s.colors.parchment, {box.x + 3, box.y + 3, box.w - 6, box.h - 6});
    buffer->SetColor(s.colors.ink);
    DrawCentred(s, *buffer, ValueText(s, value), box);
    buffer->AddDirtyRect(box.x, box.y, box.w, box.h, true);
  }
  for (int c = 0; c < kSpeciesClasses; ++c) {
    const TBRect lamp = PlaceOf(kFirstLamp + unsigned(c));
    if (lamp.Empty()) continue;
    // The lamps follow the month shown, not the month of the current conditions, so stepping the
    // month relights them at the next draw.
    const bool in_season = RecordSpeciesInSeason(CurrentRiverRecord(), c, s.setting[kChosenMonth]) != 0;
    TBFillRect(*buffer, in_season ? s.colors.gold : s.colors.dark_wood, lamp);
    buffer->SetColor(in_season ? s.colors.ink : s.colors.dim);
    const char* name = GameText(kClassNames + c);
    DrawCentred(s, *buffer, name ? name : "", lamp);
    buffer->AddDirtyRect(lamp.x, lamp.y, lamp.w, lamp.h, true);
  }
  buffer->SetColor(before);
  s.dirty = false;
}

// The wind and the sixth value are the river's and do not react.
bool Steppable(ChosenValue value) { return value != kChosenWindSpeed && value != kChosenWindDirection; }

void Step(EnvironmentScreen& s, ChosenValue value, int step) {
  int& v = s.setting[value];
  if (value == kChosenMonth) {
    v = SteppedSeasonMonth(v, step, RiverSeasonMonths(CurrentRiverRecord()));
  } else {
    const int count = kChosenMaxima[value] + 1;
    // The second addition brings a negative remainder back into range: with a maximum of 3 the
    // count is 4, and stepping back from 0 gives -1, then 3.
    v = ((v + step) % count + count) % count;
  }
  s.dirty = true;
}

}  // namespace

// Cuts the list at the semicolon, then drops one item per round until the wanted one is in front.
// For "a,b;c" index 1 gives "b" and index 2 gives nothing. A negative index never enters the loop.
std::string ListItem(std::string_view list, int index) {
  const size_t end = list.find(';');
  if (end != std::string_view::npos) list = list.substr(0, end);
  for (int i = 0; index >= 0; ++i) {
    const size_t comma = list.find(',');
    if (i == index) return std::string(list.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return {};
}

unsigned RiverSeasonMonths(const RiverRecord& river) {
  unsigned months = 0;
  for (int month = 0; month < 12; ++month) {
    for (int c = 0; c < kSpeciesClasses; ++c) months |= RecordSpeciesInSeason(river, c, month);
  }
  return months;
}

int SteppedSeasonMonth(int month, int step, unsigned seasonMonths) {
  int m = ((month % 12) + 12) % 12;
  // Twelve tries end on the starting month itself, so a river with only that month in season gets
  // it back.
  for (int tries = 0; tries < 12; ++tries) {
    m = ((m + (step < 0 ? -1 : 1)) % 12 + 12) % 12;
    if (seasonMonths & (1u << m)) return m;
  }
  return month;
}

bool OpenEnvironmentSelection() {
  EnvironmentScreen& s = Screen();
  char palette[16];
  // The clamp holds the river number to two digits, so the name is 12 characters and fits the
  // array.
  std::snprintf(palette, sizeof palette, "wellcm%02d.pal", std::clamp(CurrentRiver(), 0, 99));
  if (!OpenMenuScreen(kEnvironmentInterface, palette)) {
    TBDebugReport("Error, Can't load the Envirsel interface");
    return false;
  }
  // Comes after the menu has opened, so a failed opening leaves the old state alone. It drops what
  // an earlier visit still holds before the new font and texts are loaded.
  Release(s);
  s.up = true;
  s.editable = CurrentGameType() == kGameTypeNone;
  s.font = TBFont::Load("envrnsel.tbf");
  s.texts = TBText::Load(kConditionsTexts, "conditns.res");
  s.own_texts = TBText::Load(kEnvironmentTexts, "envirtxt.res");
  if (const TBBuffer* screen = App().screen_buffer; screen && screen->Palette()) {
    const TBPalette& p = *screen->Palette();
    auto nearest = [&](uint8_t r, uint8_t g, uint8_t b) { return TBColor(p.NearestIndex(r, g, b, 0, 256)); };
    s.colors = {nearest(30, 22, 14), nearest(236, 222, 190), nearest(150, 120, 90), nearest(218, 170, 40),
                nearest(62, 38, 18)};
  }
  s.setting = SettingOfConditions(s.setting);
  s.setting[kChosenWindSpeed] = std::clamp<int>(Conditions().windSpeed, 0, kChosenMaxima[kChosenWindSpeed]);
  // Keeps the top three bits of a 16-bit angle, which makes eight directions: 16384 becomes 2.
  s.setting[kChosenWindDirection] = Conditions().windDirection >> 13;
  s.dirty = true;
  return true;
}

bool EnvironmentSelectionUp() { return Screen().up && FindHotspot(kEnvironmentScreen, 0) != nullptr; }

void EnvironmentSelectionInput() {
  EnvironmentScreen& s = Screen();
  if (!s.up) return;
  // The vanished hot spot is how a closed screen is noticed; its font and texts are released here,
  // on the next input call.
  if (!FindHotspot(kEnvironmentScreen, 0)) {
    Release(s);
    return;
  }
  if (!s.editable) return;
  const TBInputState& input = TBWindow::FrameInput();
  const bool left = (input.left & kTBButtonPressed) && input.click_buffer == App().screen_buffer;
  const bool right = (input.right & kTBButtonPressed) && input.buffer == App().screen_buffer;
  if (!left && !right) return;
  // A left click is placed where it was made, a right click where the mouse is now; when both come
  // in one frame the left one counts.
  const int x = left ? input.click_x : input.x;
  const int y = left ? input.click_y : input.y;
  for (ChosenValue value : kFields) {
    if (Steppable(value) && PlaceOf(FieldId(value)).Contains(x, y)) Step(s, value, left ? 1 : -1);
  }
}

void EnvironmentSelectionDraw() {
  EnvironmentScreen& s = Screen();
  if (s.up && s.dirty && FindHotspot(kEnvironmentScreen, 0)) Draw(s);
}

void ConfirmEnvironmentSelection() {
  EnvironmentScreen& s = Screen();
  // Without the editable test, a tournament or career day would have its conditions replaced by
  // the shown setting.
  if (!EnvironmentSelectionUp() || !s.editable) return;
  ChosenConditions(s.setting);
}
