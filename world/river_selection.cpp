/*
 * Runs the screen where the player picks a river, sees its fish and description and sets the
 * skill. SetUpRiverList fills one shared state object from the catalogue and the text tables; the
 * interface's hotspots must be registered before it, since positions come from them. Each frame
 * RiverSelectionInput changes that state and marks it dirty, and RiverSelectionDraw repaints only
 * a dirty screen. Buttons and keys arrive through HandleRiverSelectionRequest, and results leave
 * as requests posted to the main window. Once the river list's hotspot is gone, the next input
 * step releases the state.
 */
#include "world/river_selection.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/screen_flow.h"
#include "app/screen_requests.h"
#include "app/settings.h"
#include "platform/messages.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_fill.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_list_box.h"
#include "toolbox/ui/tb_text_control.h"
#include "toolbox/ui/tb_window.h"
#include "world/fish_classes.h"
#include "world/river_catalogue.h"
#include "world/skill.h"

namespace {

constexpr int kFishNames = 20001;
constexpr int kDescriptions = 150000;
constexpr int kClassNames = 95;  // game texts 95 .. 98: the species classes
constexpr int kFactorNames = 901;  // game texts 901 .. 909: the skill factors
constexpr int kRiverFacts = 910;
constexpr int kDescriptionOpen = 2;  // the bit of LakeTextStatus
constexpr int kRowHeight = 18;
constexpr int kLevelMarkHeight = 4;

// Colours by look, found in the screen's palette when it opens: the lists are parchment framed in
// dark wood like the panels of the picture.
struct ScreenColors {
  TBColor ink = 0, parchment = 0, shade = 0, dark_wood = 0, wood = 0, gold = 0, bright_gold = 0;
  TBListBoxColors list;
};

ScreenColors ColorsOf(const TBPalette* palette) {
  auto nearest = [&](uint8_t r, uint8_t g, uint8_t b) {
    return palette ? TBColor(palette->NearestIndex(r, g, b, 0, 256)) : TBColor(0);
  };
  ScreenColors c;
  c.ink = nearest(30, 22, 14);
  c.parchment = nearest(236, 222, 190);
  c.shade = nearest(206, 186, 146);
  c.dark_wood = nearest(62, 38, 18);
  c.wood = nearest(124, 80, 42);
  c.gold = nearest(218, 170, 40);
  c.bright_gold = nearest(252, 232, 140);
  // Filled by position: the order must match the fields of TBListBoxColors, since a swap would
  // still compile and only paint the wrong colours.
  c.list = {c.parchment, c.ink, c.dark_wood, c.bright_gold, c.dark_wood, c.shade, c.wood, c.gold};
  return c;
}


// The three pointers hold references taken by Load. Release gives them back before it resets the
// whole object, so a new one added here must be released there too.
struct SelectionScreen {
  bool up = false;
  TBListBox rivers;
  TBListBox species;
  TBFont* font = nullptr;
  TBText* fish_names = nullptr;
  TBText* descriptions = nullptr;
  bool description_open = false;
  std::string description;
  RiverRecord record;  // the selected river's section-0 file
  bool has_record = false;
  int dragging = -1;  // the slider the pointer holds
  bool dirty = false;
  ScreenColors colors;
};

// Kept outside SelectionScreen so that it outlives Release and can still be read after the screen
// has closed.
int g_chosen_species = -1;

SelectionScreen& Screen() {
  static SelectionScreen screen;
  return screen;
}

// The request is queued and handled later, so the input step or request that posts it finishes
// first.
void Post(uint32_t request) { plat::PostMessage(App().main_window, kTBMsgRequest, request, 0); }

TBRect PlaceOf(uint32_t id) {
  const TBHotspot* place = FindHotspot(id, 0);
  return place ? place->rect : TBRect{};
}

bool Tournament() { return CurrentGameType() == kGameTypeTournament; }

std::string FishName(int type) {
  if (const char* name = TBText::Get(kFishNames + type)) return name;
  return "Fish " + std::to_string(type);
}

// Rebuilds the species rows from section 0 of the river. A row is a fish type, or in a tournament
// a species class, and its data holds that number for Confirm. Test has_record before using
// s.record, which holds nothing useful if the read failed.
void FillSpecies(SelectionScreen& s, int river) {
  s.species.Clear();
  s.has_record = river != kNoRiver && ReadRiverSection(river, 0, s.record);
  const RiverRecord& record = s.record;
  if (s.has_record) {
    const int slots = UsedSpeciesSlots(record);
    for (int slot = 0; slot < slots; ++slot) {
      const int type = record.fishType[size_t(slot)];
      const int cls = SpeciesClassOf(type);
      const char* class_name = GameText(kClassNames + cls);
      const std::string text = Tournament() ? (class_name ? class_name : "Fish") : FishName(type);
      // Rows are compared by text, so three slots whose types share a class give one row in a
      // tournament.
      if (s.species.Find(text) < 0) s.species.Add(text, Tournament() ? cls : type);
    }
  }
  if (Tournament() && s.species.Count() > 0) s.species.Select(0);
  // Drops the change flag raised by the fill itself, so that the next input step does not take it
  // for the player's choice.
  s.species.TakeSelectionChanged();
}

void RiverSelected(SelectionScreen& s) {
  const int river = CatalogueRiver(s.rivers.Selection());
  FillSpecies(s, river);
  s.description = river == kNoRiver ? std::string() : RiverDescription(river);
  s.dirty = true;
}

// Position and height come from the hotspot, but the length is fixed at 194, so the knob and the
// pointer's percentage share one scale.
TBRect SliderTrack(int factor) {
  TBRect track = PlaceOf(kRiverSelectionFirstSlider + uint32_t(factor));
  track.w = kSkillSliderTrack;
  return track;
}

// Without the description: the river's climate at a glance.
std::string RiverFacts(const RiverRecord& r) {
  // The format must take the four temperatures in this order with matching conversions: water
  // before air, maximum before minimum. Text past 255 characters is cut off.
  const char* format = GameText(kRiverFacts);
  if (!format) return {};
  char text[256];
  std::snprintf(text, sizeof text, format, r.waterTempMax, r.waterTempMin, r.airTempMax, r.airTempMin);
  return text;
}

void DrawDescription(SelectionScreen& s, TBBuffer& buffer) {
  const TBRect panel = PlaceOf(kRiverSelectionDescription);
  if (panel.Empty()) return;
  const ScreenColors& c = s.colors;
  TBFillRect(buffer, c.dark_wood, panel);
  const TBRect inside{panel.x + 2, panel.y + 2, panel.w - 4, panel.h - 4};
  TBFillRect(buffer, c.parchment, inside);
  if (s.font) {
    const TBRect clip = buffer.GetClipRect();
    buffer.SetClipRect(inside.x, inside.y, inside.w, inside.h);
    buffer.SetColor(c.ink);
    const std::string name(s.rivers.Text(s.rivers.Selection()));
    s.font->Draw(&buffer, name.c_str(), inside.x + 8, inside.y + 5);
    TBFillRect(buffer, c.wood, {inside.x + 8, inside.y + 8 + s.font->MaxHeight(), inside.w - 16, 1});
    buffer.SetColor(c.ink);
    // An open description is shown even when it is empty; the climate facts need it closed and a
    // record that was read.
    const std::string body = s.description_open ? s.description : s.has_record ? RiverFacts(s.record) : "";
    TBFontTextControl text(s.font);
    text.flags = kTBTextWrap;
    text.text = body.c_str();
    const int top = inside.y + 12 + s.font->MaxHeight();
    text.rect = {inside.x + 8, top, inside.w - 16, inside.Bottom() - top - 4};
    // The control's Draw takes no buffer and uses the current one, so this buffer is made current
    // just for the call.
    TBBuffer* previous = TBBuffer::SetCurrent(&buffer);
    text.Draw();
    TBBuffer::SetCurrent(previous);
    buffer.SetClipRect(clip.x, clip.y, clip.w, clip.h);
  }
  buffer.AddDirtyRect(panel.x, panel.y, panel.w, panel.h, true);
}

void DrawSliders(SelectionScreen& s, TBBuffer& buffer) {
  const SkillSetting& skill = Skill();
  for (int f = 0; f < kSkillFactorCount; ++f) {
    const TBRect track = SliderTrack(f);
    if (track.Empty()) continue;
    const TBRect area{track.x - 150, track.y - 2, track.w + 150 + 8, track.h + 4};
    const ScreenColors& c = s.colors;
    TBFillRect(buffer, c.dark_wood, area);
    if (s.font) {
      buffer.SetColor(c.bright_gold);
      const TBRect clip = buffer.GetClipRect();
      buffer.SetClipRect(area.x, area.y, 148, area.h);
      const char* name = GameText(kFactorNames + f);
      s.font->Draw(&buffer, name ? name : "", area.x + 6, area.y + (area.h - s.font->MaxHeight()) / 2);
      buffer.SetClipRect(clip.x, clip.y, clip.w, clip.h);
    }
    TBFillRect(buffer, c.wood, {track.x, track.y + track.h / 2 - 2, track.w, 4});
    // Factors run from 0 to 100. On a 194 pixel track, 50 gives 50 * 193 / 100 = 96 and 100 gives
    // 193, the last pixel; the knob extends 3 pixels to either side.
    const int knob = track.x + skill.factors[size_t(f)] * (track.w - 1) / 100;
    TBFillRect(buffer, c.gold, {knob - 3, track.y, 7, track.h});
    buffer.AddDirtyRect(area.x, area.y, area.w, area.h, true);
  }
  // The level in force is marked under its sign.
  for (int level = 0; level < kSkillLevels; ++level) {
    const TBRect sign = PlaceOf(kRiverSelectionEasy + uint32_t(level));
    if (sign.Empty()) continue;
    const TBRect mark{sign.x + 8, sign.Bottom() + 2, sign.w - 16, kLevelMarkHeight};
    TBFillRect(buffer, level == skill.level ? s.colors.bright_gold : s.colors.dark_wood, mark);
    buffer.AddDirtyRect(mark.x, mark.y, mark.w, mark.h, true);
  }
}

// Without a screen buffer it returns with dirty still set, so the painting is tried again next
// frame.
void Draw(SelectionScreen& s) {
  TBBuffer* buffer = App().screen_buffer;
  if (!buffer) return;
  const TBColor color = buffer->SetColor(0);
  s.rivers.Draw(*buffer, s.font, s.colors.list);
  s.species.Draw(*buffer, s.font, s.colors.list);
  DrawDescription(s, *buffer);
  DrawSliders(s, *buffer);
  buffer->SetColor(color);
  s.dirty = false;
}

void Release(SelectionScreen& s) {
  if (s.font) s.font->Release();
  if (s.fish_names) s.fish_names->Release();
  if (s.descriptions) s.descriptions->Release();
  s = SelectionScreen{};
}

// Tab and Shift+Tab move the keyboard between the lists (the species list only when it has rows).
void NextList(SelectionScreen& s) {
  // Tab goes to the species only from the rivers; otherwise the rivers get the keyboard, so
  // exactly one list has it.
  const bool to_species = s.rivers.Focused() && s.species.Count() > 0;
  s.rivers.SetFocused(!to_species);
  s.species.SetFocused(to_species);
  s.dirty = true;
}

void Confirm(SelectionScreen& s) {
  const int river = CatalogueRiver(s.rivers.Selection());
  if (river == kNoRiver) return;  // nothing chosen: nothing to do
  // In a tournament the species rows carry the classes.
  g_chosen_species = Tournament() && s.species.Selection() >= 0 ? int(s.species.Data(s.species.Selection())) : -1;
  // River 9 is posted as 35059. The class is stored first, so whoever handles this request can
  // already read it.
  Post(kRiverChosen + uint32_t(river));
}

// Only the bit of value 2 changes in the setting: a status of 5 becomes 7 on opening and 5 again
// on closing.
void SetDescriptionOpen(SelectionScreen& s, bool open) {
  s.description_open = open;
  const int status = ReadSetting("LakeTextStatus", kDefaultLakeTextStatus);
  WriteSetting("LakeTextStatus", open ? status | kDescriptionOpen : status & ~kDescriptionOpen);
  s.dirty = true;
}

// A press picks the slider; while the button stays down, that slider follows the pointer's x even
// when the pointer leaves the track. Releasing the button ends the hold.
void SliderInput(SelectionScreen& s, const TBInputState& input) {
  // A tournament's skill is fixed.
  if (!(input.left & kTBButtonDown) || Tournament()) {
    s.dragging = -1;
    return;
  }
  if (input.left & kTBButtonPressed) {
    s.dragging = -1;
    for (int f = 0; f < kSkillFactorCount; ++f) {
      const TBRect track = SliderTrack(f);
      const TBRect grip{track.x - 4, track.y - 2, track.w + 8, track.h + 4};
      if (grip.Contains(input.click_x, input.click_y)) s.dragging = f;
    }
  }
  if (s.dragging < 0) return;
  const int value = SliderPercent(input.x - SliderTrack(s.dragging).x, kSkillSliderTrack);
  if (value == Skill().factors[size_t(s.dragging)]) return;
  SetSkillFactor(Skill(), s.dragging, value);
  s.dirty = true;
}

}  // namespace

int ChosenTournamentSpecies() { return g_chosen_species; }

// Sections count from 1 and rivers from 0, so river 1 is the text after the second "@" line.
// Without such a marker the result is empty.
std::string RiverDescription(int river) {
  const int first = TBText::FindSection(kDescriptions, '@', river + 1);
  if (first == 0) return {};
  const int lines = TBText::SectionLength(first);
  std::string text;
  for (int i = 0; i < lines; ++i) {
    const char* line = TBText::Get(first + i);
    if (!line) break;
    if (i > 0) text += '\n';
    text += line;
  }
  return text;
}

plat::LResult HandleRiverSelectionRequest(plat::WindowHandle, uint32_t request, plat::LParam argument) {
  SelectionScreen& s = Screen();
  switch (request) {
    case kRiverSelectionCancel:
      // Back to the network game's lobby, else to the go fish screen.
      Post(App().network_game ? kRequestOnlineScreen : kRequestGoFishScreen);
      return 0;
    case kRiverSelectionConfirm:
      Confirm(s);
      return 0;
    case kRiverSelectionPanorama:
      SetDescriptionOpen(s, !s.description_open);
      return 0;
    case kRiverSelectionEasy:
    case kRiverSelectionEasy + 1:
    case kRiverSelectionEasy + 2:
      if (!Tournament()) SetSkillLevel(Skill(), int(request - kRiverSelectionEasy));
      s.dirty = true;
      return 0;
    case kRiverSelectionKey:
      if (argument == plat::VK_TAB) NextList(s);
      if (argument == plat::VK_ESCAPE) Post(kRiverSelectionCancel);
      // Enter posts the request instead of calling Confirm, so it takes the same path as a double
      // click on a river.
      if (argument == plat::VK_RETURN) Post(kRiverSelectionConfirm);
      return 0;
    default:
      return argument;
  }
}

// The game type must be set before this call, as it decides the species rows and the skill.
// Releasing first keeps a repeated call from losing the references already held.
void SetUpRiverList() {
  SelectionScreen& s = Screen();
  Release(s);
  s.up = true;
  s.font = TBFont::Load("riversel1.tbf");
  s.fish_names = TBText::Load(kFishNames, "fishname.res");
  s.descriptions = TBText::Load(kDescriptions, "lakecdtn.res");
  if (const TBBuffer* screen = App().screen_buffer) s.colors = ColorsOf(screen->Palette());

  // A tournament is fished at medium skill, every factor at 50.
  SetSkillLevel(Skill(), Tournament() ? 1 : 0);
  for (TBListBox* list : {&s.rivers, &s.species}) list->SetRowHeight(kRowHeight);
  s.rivers.SetRect(PlaceOf(kRiverSelectionList));
  s.species.SetRect(PlaceOf(kRiverSelectionSpecies));
  for (int i = 0; i < CatalogueCount(); ++i) {
    RiverRecord record;
    const int river = CatalogueRiver(i);
    const bool read = ReadRiverSection(river, 0, record);
    // Rows must follow the catalogue with none left out, because the selected row's index is later
    // passed to CatalogueRiver. An unreadable river therefore still gets a row, such as "River 9".
    s.rivers.Add(read ? std::string(RiverName(record)) : "River " + std::to_string(river), river);
  }
  s.rivers.SetFocused(true);
  s.rivers.Select(0);
  // Clears the flag raised by this selection, because RiverSelected is called directly at the end.
  s.rivers.TakeSelectionChanged();
  // Open until the player closes it once.
  const bool stored = !ReadSettingText("LakeTextStatus", "").empty();
  s.description_open = !stored || (ReadSetting("LakeTextStatus", kDefaultLakeTextStatus) & kDescriptionOpen) != 0;
  RiverSelected(s);
}

void RiverSelectionInput() {
  SelectionScreen& s = Screen();
  if (!FindHotspot(kRiverSelectionList, 0)) {
    if (s.up) Release(s);
    return;
  }
  if (!s.up) return;
  TBInputState& input = TBWindow::FrameInput();
  TBListBox& keyed = s.species.Focused() ? s.species : s.rivers;
  if (input.virtual_key && keyed.Key(input.virtual_key)) {
    input.virtual_key = 0;  // the arrows belong to the list, not to the buttons' focus
    s.dirty = true;
  }
  // The second press of a double click comes as a double click alone.
  if ((input.left & (kTBButtonPressed | kTBButtonDouble)) && input.click_buffer == App().screen_buffer) {
    for (TBListBox* list : {&s.rivers, &s.species}) {
      if (!list->Rect().Contains(input.click_x, input.click_y)) continue;
      list->Click(input.click_x, input.click_y);
      s.rivers.SetFocused(list == &s.rivers);
      s.species.SetFocused(list == &s.species);
      s.dirty = true;
      // A double click on a river chooses it.
      const bool on_row = list->RowAt(input.click_x, input.click_y) >= 0;
      // The row test keeps a double click on an empty part of the list from confirming the river
      // selected earlier.
      if (list == &s.rivers && (input.left & kTBButtonDouble) && on_row) Post(kRiverSelectionConfirm);
    }
  }
  for (TBListBox* list : {&s.rivers, &s.species}) {
    // No test of the pointer's place here: a drag continues outside the list until the button is
    // up.
    if (!(input.left & kTBButtonDown)) list->EndDrag();
    else if (list->DragTo(input.y)) s.dirty = true;
  }
  if (input.wheel && input.buffer == App().screen_buffer) {
    for (TBListBox* list : {&s.rivers, &s.species}) {
      if (list->Rect().Contains(input.x, input.y) && list->Wheel(input.wheel)) s.dirty = true;
    }
  }
  SliderInput(s, input);
  // Comes after keys, clicks, drags and wheel, so this step reads the river's file at most once
  // however the selection moved.
  if (s.rivers.TakeSelectionChanged()) RiverSelected(s);
  if (s.species.TakeSelectionChanged()) s.dirty = true;
}

// The hotspot is tested too, since the screen may have closed after this frame's input step.
void RiverSelectionDraw() {
  SelectionScreen& s = Screen();
  if (s.up && s.dirty && FindHotspot(kRiverSelectionList, 0)) Draw(s);
}

void RestoreRiverSelectionState() {}
void PlaceAnglerAtSectionStart() {}
void FreeRiverData() {}
