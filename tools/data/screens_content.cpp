// Content step "screens": the menu screens (main menu, go fish, network games and the river
// selection's frame) with their pictures, interfaces and palettes, and the help topics
// "PNHELP.RES".
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/data/res_writer.h"
#include "tools/data/screens_art.h"
#include "tools/data/screens_scenes.h"
#include "tools/data/text_registry.h"
#include "toolbox/ui/tb_hotspot.h"

namespace {

using screens::ScreenButton;
using screens::ScreenDesign;

constexpr uint32_t kDefault = kTBHotspotDefault;
constexpr uint32_t kCancel = kTBHotspotCancel;

// Place and Tab order are missing here because Column derives them from the position in the list.
struct Sign {
  const char* name;
  const char* label;
  uint32_t flags = 0;
};

// A column of signs from the top down, in Tab order.
std::vector<ScreenButton> Column(int x, int top, int width, std::initializer_list<Sign> signs) {
  // Signs are 46 high and 52 apart, leaving 6 pixels between them. The main menu's six from 142
  // put the last at 402, ending at 448 of 480. The Tab order starts at 1.
  std::vector<ScreenButton> buttons;
  for (const Sign& sign : signs) {
    const int i = int(buttons.size());
    buttons.push_back({sign.name, sign.label, {x, top + i * 52, width, 46}, sign.flags, uint32_t(i + 1)});
  }
  return buttons;
}

// Draws into the picture it is given, so the scene has to be assigned before; assigning it later
// would wipe the title out.
bool Title(Canvas& picture, const char* text, int size, float top, DataSet& data) {
  TextMask mask;
  if (!RenderTextMask("Garamond", 700, size, text, 2, 6, mask)) {
    data.Fail("screens: no serif face for the titles (is fonts-ebgaramond installed?)");
    return false;
  }
  screens::DrawLettering(picture, mask, screens::kWidth / 2.f, top);
  return true;
}

// The names of the signs are keys into the id registry, so renaming one here needs the same change
// in ids.txt. The labels are free text.
bool MainMenu(ScreenDesign& s, DataSet& data) {
  s.base_name = "MAINMENU";
  s.interface_file = "MAINMENU.ITF";
  s.palette_file = "MAINMENU.PAL";
  s.picture = title_scene::StillScene();
  if (!Title(s.picture, "Pondara", 84, 8, data)) return false;
  s.buttons = Column(34, 142, 236,
                     {{"go-fishing", "Go Fishing", kDefault},
                      {"network-game", "Network Game"},
                      {"how-to", "How To Fish"},
                      {"previews", "Previews"},
                      {"web-page", "Visit Our Web Site"},
                      {"quit", "Quit", kCancel}});
  return true;
}

// A screen over the valley: its choices down the left, the way back to the main menu at the
// bottom right.
bool ValleyScreen(ScreenDesign& s, const char* base, screens::Daylight light, const char* title, int width,
                  std::initializer_list<Sign> choices, DataSet& data) {
  // All file names come from the base, so "GOFISH" gives "GOFISH.ITF" and "GOFISH.PAL".
  s.base_name = base;
  s.interface_file = s.base_name + ".ITF";
  s.palette_file = s.base_name + ".PAL";
  s.picture = screens::ValleyScene(light);
  if (!Title(s.picture, title, 56, 12, data)) return false;
  s.buttons = Column(28, 126, width, choices);
  // Comes last in Tab order: after four choices it gets 5. Its place is fixed, so a longer column
  // does not push it down.
  s.buttons.push_back({"main-menu", "Main Menu", {420, 422, 196, 46}, kCancel, uint32_t(choices.size() + 1)});
  return true;
}

bool GoFish(ScreenDesign& s, DataSet& data) {
  return ValleyScreen(s, "GOFISH", screens::Daylight::kDay, "Go Fishing", 236,
                      {{"fishing-trip", "Fishing Trip", kDefault},
                       {"tournament", "Tournament"},
                       {"career", "Career"},
                       {"hall-of-fame", "Hall of Fame"}},
                      data);
}

bool Online(ScreenDesign& s, DataSet& data) {
  return ValleyScreen(s, "ONLINE", screens::Daylight::kDusk, "Network Game", 256,
                      {{"local-network-game", "Local Network", kDefault},
                       {"modem-game", "Modem"},
                       {"online-tournament", "Online Tournament"}},
                      data);
}

// Panels and headings are painted into the picture here, before AddScreen fits the palette, so
// their colours count in the fit.
bool RiverSelection(ScreenDesign& s, DataSet& data) {
  s.base_name = "RIVERSEL";
  s.interface_file = "RiverSel.ITF";
  // Unlike the other screens, interface and palette are not named after the base, so changing the
  // base renames only the animation and the bitmap table.
  s.palette_file = "Lakesel2.PAL";
  s.picture = screens::MapTable();
  if (!Title(s.picture, "Choose a River", 44, 6, data)) return false;
  // The same rectangles are painted as parchment and handed on as panels, which keeps the game's
  // lists on their paper.
  const TBRect rivers{400, 84, 216, 172}, fish{400, 296, 216, 112};
  screens::DrawPanel(s.picture, rivers);
  screens::DrawPanel(s.picture, fish);
  TextMask label;
  for (const auto& [text, rect] : {std::pair{"Rivers", rivers}, std::pair{"Fish", fish}}) {
    if (!RenderTextMask("Garamond", 700, 20, text, 1, 3, label)) return false;
    screens::DrawLettering(s.picture, label, float(rect.x + rect.w / 2), float(rect.y - 30));
  }
  // The game draws the description and the nine skill sliders (each place is its track).
  s.panels = {{"river-list", rivers}, {"species-list", fish}, {"description", {24, 64, 352, 158}}};
  // The tracks are 11 high and 15 apart: "skill-1" is at 288 and "skill-9" at 408, ending at 419,
  // just above the buttons at 424.
  for (int f = 0; f < 9; ++f) s.panels.push_back({"skill-" + std::to_string(f + 1), {174, 288 + 15 * f, 194, 11}});
  // The last number is the Tab order, given by hand because it differs from the list: "panorama"
  // is first, then the three levels, "go-fishing" and "back". The position in the list sets only
  // the order of pictures and sequences.
  s.buttons = {{"easy", "Easy", {24, 424, 112, 46}, 0, 2},
               {"medium", "Medium", {142, 424, 112, 46}, 0, 3},
               {"hard", "Hard", {260, 424, 112, 46}, 0, 4},
               {"back", "Back", {394, 424, 100, 46}, kCancel, 6},
               {"go-fishing", "Go Fishing", {498, 424, 136, 46}, kDefault, 5},
               {"panorama", "Panorama", {24, 230, 180, 40}, 0, 1}};
  return true;
}

// Parser errors already name the file and the line, so they are passed on as they are.
bool ReadIds(DataSet& data, std::vector<ScreenId>& ids) {
  const std::string path = ScreenSourceDirectory() + "/ids.txt";
  std::string source, error;
  if (!plat::ReadWholeFile(path, source)) {
    data.Fail(path + ": cannot be read");
    return false;
  }
  if (!ParseScreenIds(source, ids, error)) {
    data.Fail(error);
    return false;
  }
  return true;
}

// Each stage runs only if the one before succeeded, and the resource is named by the table itself,
// not by this code.
void AddHelpTopics(DataSet& data) {
  const std::string path = ScreenSourceDirectory() + "/help.txt";
  std::string source, error, bytes;
  TextTable table;
  if (!plat::ReadWholeFile(path, source)) {
    data.Fail(path + ": cannot be read");
  } else if (!ParseTextTable(source, "help.txt", table, error) || !WriteResText(table.Lines(), bytes, error)) {
    data.Fail(error);
  } else {
    data.AddResource(table.file, std::move(bytes));
  }
}

}  // namespace

// The ids are read first because no screen can be built without them.
void AddScreensContent(DataSet& data) {
  std::vector<ScreenId> ids;
  if (!ReadIds(data, ids)) return;
  const ScreenIdRegistry registry(std::move(ids));
  // Each screen starts from a fresh design, so no buttons or panels carry over. The first failure
  // ends the step: screens already added stay, later ones and the help topics are left out.
  for (bool (*make)(ScreenDesign&, DataSet&) : {MainMenu, GoFish, Online, RiverSelection}) {
    ScreenDesign design;
    if (!make(design, data) || !screens::AddScreen(design, registry, data)) return;
  }
  AddHelpTopics(data);
}
