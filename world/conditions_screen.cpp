/*
 * Shows the day's time, weather, month, water and sky in a small window of boxes and lets clicks
 * step some of them. kRows ties each field's id to its label, and ReadLayout places the boxes in
 * the same order. A click finds its box, StepConditionsField changes the shared conditions or the
 * calendar and calls ConditionsEdited, and the window is then drawn again. Game time reaches the
 * window through ConditionsWindowRefresh. The functions that open the selection screen and the
 * fishing view, each with a fallback, are here too.
 */
#include "world/conditions_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/app_state.h"
#include "app/menu_screens.h"
#include "app/program_menu.h"
#include "app/screen_flow.h"
#include "app/screen_requests.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_window.h"
#include "world/conditions.h"
#include "world/environment_selection.h"
#include "world/fishing_view_game.h"
#include "world/game_clock.h"
#include "world/river_section.h"

using namespace plat;

namespace {

constexpr int kConditionsTexts = 30001;
constexpr int kInk = 78;          // the interface highlight, light on the wood
constexpr int kWood = 51;         // the darkest wood
constexpr int kBoxColour = 53;    // the boxes, as the clock's
constexpr int kLabelColour = 76;
constexpr int kMargin = 6;
constexpr TBRect kDefaultBounds{0, 0, 230, 170};

struct Row {
  uint32_t id;
  int label;  // text of "conditns.res"
};
// The order fixes the fallback positions from top to bottom and the index into boxes.
constexpr std::array<Row, 7> kRows = {{{kConditionsTime, 17},
                                       {kConditionsPlayEnd, 18},
                                       {kConditionsWeather, 3},
                                       {kConditionsMonth, 5},
                                       {kConditionsPartOfDay, 7},
                                       {kConditionsWater, 10},
                                       {kConditionsSky, 11}}};

struct ConditionsWindowState {
  WindowHandle window = kNoWindow;
  TBWinBuffer* buffer = nullptr;  // the window's end deletes it
  TBFont* font = nullptr;
  TBText* texts = nullptr;
  TBRect bounds = kDefaultBounds;
  // Entry i belongs to kRows[i], and drawing and clicks both rely on that.
  std::array<TBRect, kRows.size()> boxes{};
  int shown_minutes = -1;
};

ConditionsWindowState& State() {
  static ConditionsWindowState state;
  return state;
}

// Texts count from 1, so list 2 is resource 30002. When the text or the item is missing the bare
// index is shown, so the box still tells the values apart.
std::string Listed(int list, int index) {
  const char* text = TBText::Get(kConditionsTexts + list - 1);
  std::string item = text ? ListItem(text, index) : std::string();
  return item.empty() ? std::to_string(index) : item;
}

std::string Label(int text) {
  const char* label = TBText::Get(kConditionsTexts + text - 1);
  return label ? label : "";
}

std::string FieldText(uint32_t id) {
  const CalendarTime& now = GameCalendar();
  const DayFigures& day = TheDayFigures();
  const DayConditions& c = Conditions();
  switch (id) {
    case kConditionsTime: return DialTime(now.hour, now.minute);
    case kConditionsPlayEnd: return DialTime(day.playEnd.hour, day.playEnd.minute);
    case kConditionsWeather: return Listed(2, c.weather);
    case kConditionsMonth: return Listed(4, now.month);
    case kConditionsPartOfDay: return Listed(6, PartOfDay(now.hour, day.sunset.hour));
    case kConditionsWater:
      // Free fishing shows the band's word, the same band that a click steps; other game types
      // show the exact degrees.
      if (CurrentGameType() == kGameTypeNone) return Listed(14, WaterBand(c.waterTemp));
      return std::to_string(c.waterTemp);
    case kConditionsSky: return Listed(16, c.sky);
    default: return {};
  }
}

// The window's size is the interface's bounds; its buttons are the boxes.
void ReadLayout(ConditionsWindowState& s) {
  s.bounds = kDefaultBounds;
  // Fallback boxes come first, so a failed load or a button absent from the layout still leaves
  // each row usable. Rows are 22 apart and 20 high: row 3 starts at 8 + 66 = 74, and the last ends
  // at 160 within the default height of 170.
  for (size_t i = 0; i < kRows.size(); ++i) s.boxes[i] = {110, 8 + int(i) * 22, 112, 20};
  TBInterface layout;
  if (!layout.Load(kConditionsInterface, 1)) return;
  if (layout.Bounds().w > 0 && layout.Bounds().h > 0) s.bounds = layout.Bounds();
  for (const auto& button : layout.Buttons()) {
    for (size_t i = 0; i < kRows.size(); ++i) {
      // Matched by id, so the order of buttons in the layout does not matter and buttons with
      // other ids are ignored.
      if (button->id == kRows[i].id) s.boxes[i] = button->rect;
    }
  }
  layout.Unload();
}

void Draw(ConditionsWindowState& s) {
  TBWinBuffer& b = *s.buffer;
  b.SetClipRect(0, 0, b.Width(), b.Height());
  b.Clear(kWood);
  if (s.font) b.SetFont(s.font);
  for (size_t i = 0; i < kRows.size(); ++i) {
    const TBRect& box = s.boxes[i];
    // Clear fills only the clip area, so this confines both the box colour and a value too long
    // for its box.
    b.SetClipRect(box.x, box.y, box.w, box.h);
    b.Clear(kBoxColour);
    // Without a font the boxes are still painted, only empty.
    if (!s.font) continue;
    const std::string value = FieldText(kRows[i].id);
    b.SetColor(kInk);
    b.DrawText(value.c_str(), box.x + (box.w - s.font->TextWidth(value.c_str())) / 2,
               box.y + (box.h - s.font->MaxHeight()) / 2);
    // The label starts at the left margin, outside the box, so the clip must be widened again
    // before it is drawn.
    b.SetClipRect(0, 0, b.Width(), b.Height());
    const std::string label = Label(kRows[i].label);
    b.SetColor(kLabelColour);
    b.DrawText(label.c_str(), kMargin, box.y + (box.h - s.font->MaxHeight()) / 2);
  }
  b.SetFont(nullptr);
  b.SetClipRect(0, 0, b.Width(), b.Height());
  b.AddDirtyRect(0, 0, b.Width(), b.Height(), false);
  InvalidateRect(s.window, nullptr, false);
  s.shown_minutes = GameCalendar().hour * 60 + GameCalendar().minute;
}

void Click(ConditionsWindowState& s, LParam at, int step) {
  const int x = LowWord(at), y = HighWord(at);
  for (size_t i = 0; i < kRows.size(); ++i) {
    // The hit test stands first because StepConditionsField changes the game as it answers; only
    // the box under the pointer may step.
    if (s.boxes[i].Contains(x, y) && StepConditionsField(kRows[i].id, step)) {
      // Drawn directly, since most edits leave the minute as it was and ConditionsWindowRefresh
      // would then skip them.
      Draw(s);
      RefreshMenu();
    }
  }
}

// The count is added because a C++ remainder keeps the sign: 0 stepped by -1 out of 3 gives -1,
// then 2. Stepping 2 by 1 gives 0.
void Wrap(int& value, int step, int count) { value = ((value + step) % count + count) % count; }

}  // namespace

// The screen's fields step themselves and its two buttons are the main level's (13002, 13011):
// nothing else of the range is asked for yet.
LResult HandleConditionsRequest(WindowHandle, uint32_t, LParam argument) { return argument; }

void OpenConditionsSelection() {
  // Only free fishing draws a new day here; for other game types the record is left as it stands.
  if (CurrentGameType() == kGameTypeNone) StartTripDay();
  if (OpenEnvironmentSelection()) return;
  // Without the screen the trip goes on with the day's own conditions.
  EnterFishingFromConditions();
}

void EnterFishingFromConditions() {
  if (OpenFishingView()) return;
  ShowScreenNotice("The rivers are still being stocked.\nPlease come back soon.");
  // Posted rather than handled on the spot, so the present call finishes before the main menu is
  // asked for.
  PostMessage(App().main_window, kTBMsgRequest, kRequestMainMenu, kRequestByProgram);
}

// Hours 0 and 12 both read 12, and 13 reads 1. AM and PM are fixed words here, whereas ClockText
// takes them from the game texts.
std::string DialTime(int hour, int minute) {
  const int dial = hour % 12 == 0 ? 12 : hour % 12;
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d %s", dial, std::clamp(minute, 0, 60), hour >= 12 ? "PM" : "AM");
  return text;
}

// The sunset hour itself is already the last part: with sunset in hour 20, 19 gives 1 and 20 gives
// 2.
int PartOfDay(int hour, int sunsetHour) { return hour < 12 ? 0 : hour < sunsetHour ? 1 : 2; }

// Returns true only when a field was stepped and the light, hatch and tackle were brought up to
// date. Outside free fishing, and for the time and play end boxes, nothing changes and the caller
// does not redraw.
bool StepConditionsField(uint32_t field, int step) {
  if (CurrentGameType() != kGameTypeNone) return false;
  DayConditions& c = Conditions();
  const CalendarTime& now = GameCalendar();
  const DayFigures& day = TheDayFigures();
  switch (field) {
    case kConditionsWeather: {
      int weather = c.weather;
      Wrap(weather, step, kWeatherKinds);
      c.weather = int16_t(weather);
      break;
    }
    case kConditionsMonth: {
      const int month = SteppedSeasonMonth(now.month, step, RiverSeasonMonths(CurrentRiverRecord()));
      // Taken before InitCalendar sets up the new month, so that SetTimeOfDay can put the same
      // time of day back.
      const int hour = now.hour, minute = now.minute;
      InitCalendar(now.year + 1900, month + 1, 0, 0);
      SetTimeOfDay(hour, minute);
      break;
    }
    case kConditionsPartOfDay: {
      int part = PartOfDay(now.hour, day.sunset.hour);
      Wrap(part, step, 3);
      if (part == 0) SetTimeOfDay(day.sunrise.hour, day.sunrise.minute);
      if (part == 1) SetTimeOfDay(12, 0);
      // On the hour of sunset PartOfDay returns 2, so the next step forward wraps to sunrise.
      if (part == 2) SetTimeOfDay(day.sunset.hour, 0);
      break;
    }
    case kConditionsWater: {
      int band = WaterBand(c.waterTemp);
      Wrap(band, step, kWaterBands);
      // Both fields change because PickHatch tests the base temperature while the window shows the
      // other. From 54 degrees one step up goes from band 3 to band 4 and sets 55.
      c.waterTemp = c.baseWaterTemp = int16_t(WaterBandTemperature(band));
      break;
    }
    case kConditionsSky: {
      int sky = c.sky;
      Wrap(sky, step, kSkyKinds);
      c.sky = sky;
      break;
    }
    default: return false;
  }
  ConditionsEdited();
  return true;
}

void ToggleConditionsWindow() {
  ConditionsWindowState& s = State();
  AppState& app = App();
  if (s.window) {
    CloseConditionsWindow();
    return;
  }
  if (!app.play_window) return;
  // Must precede CreateChild, which takes the window's size from the bounds read here.
  ReadLayout(s);
  const TBPoint corner = ScreenToClient(app.main_window, ClientToScreen(app.play_window, {0, 0}));
  s.window = TBWindow::CreateChild("", ConditionsWndProc, 0, s.bounds.h, s.bounds.w, corner.y + kMargin,
                                   corner.x + kMargin);
  if (!s.window) return;
  s.buffer = new TBWinBuffer(s.window, 8, true);
  if (app.screen_buffer && app.screen_buffer->Palette()) s.buffer->SetPalette(app.screen_buffer->Palette());
  s.font = TBFont::Load(kConditionsFont);
  s.texts = TBText::Load(kConditionsTexts, "conditns.res");
  Draw(s);
}

bool ConditionsWindowShown() { return State().window != kNoWindow; }

// Reached every game second through the clock listener, so it returns at once when no window is
// open and draws only when the minute differs.
void ConditionsWindowRefresh() {
  ConditionsWindowState& s = State();
  if (!s.window || !s.buffer) return;
  if (GameCalendar().hour * 60 + GameCalendar().minute != s.shown_minutes) Draw(s);
}

// Each handle is tested and then cleared, so calling this with the window already gone only
// releases what is still held.
void CloseConditionsWindow() {
  ConditionsWindowState& s = State();
  if (s.window && IsWindow(s.window)) DestroyWindow(s.window);
  s.window = kNoWindow;
  s.buffer = nullptr;
  if (s.font) s.font->Release();
  if (s.texts) s.texts->Release();
  s.font = nullptr;
  s.texts = nullptr;
}

LResult ConditionsWndProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  ConditionsWindowState& s = State();
  switch (message) {
    case WM_CLOSE:
      CloseConditionsWindow();
      RefreshMenu();
      return 0;
    case WM_DESTROY:
      // The window is going away and takes its buffer with it; clearing both stops a later refresh
      // from drawing into them.
      if (window == s.window) {
        s.window = kNoWindow;
        s.buffer = nullptr;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // The left button steps a field forward and the right button back; the message then still
      // goes on to ProcessChild.
      if (window == s.window && s.buffer) Click(s, lParam, message == WM_LBUTTONDOWN ? 1 : -1);
      break;
    default: break;
  }
  return TBWindow::ProcessChild(window, message, wParam, lParam);
}
