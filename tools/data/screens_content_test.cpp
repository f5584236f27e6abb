/*
 * Checks the id registry by itself, then runs the whole screens step and reads its files back
 * through the game's own loaders. The registry tests cover the parser's refusals and compare names
 * with the ids the game's headers define. The step's tests then compare the loaded buttons with
 * the same registry, so a name missing on either side shows up. The last ones look at palette
 * indices, palette entries and the help resource.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "app/menu_screens.h"
#include "app/pn_interface.h"
#include "app/screen_requests.h"
#include "platform/files.h"
#include "toolbox/ui/tb_hotspot.h"
#include "tools/data/art_test_files.h"
#include "tools/data/palette_plan.h"
#include "tools/data/screens_registry.h"
#include "world/river_selection.h"

// Declared here so that the tests can hand the step to RunStep.
void AddScreensContent(DataSet& data);

namespace {

// The checks do not stop the test, so after a failed read the caller goes on with whatever was
// parsed.
std::vector<ScreenId> RegistryIds() {
  std::string source, error;
  std::vector<ScreenId> ids;
  EXPECT_TRUE(plat::ReadWholeFile(ScreenSourceDirectory() + "/ids.txt", source));
  EXPECT_TRUE(ParseScreenIds(source, ids, error)) << error;
  return ids;
}

TEST(ScreenIds, MalformedLinesAndRepeatsAreRefusedWithTheirLine) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"1000 A.ITF x\n\n# note\n1001 A.ITF y\n", ""},
      {"1000 A.ITF\n", "ids.txt:1: expected an id, an interface file and a name"},
      {"1000 A.ITF x y\n", "ids.txt:1: expected an id, an interface file and a name"},
      {"# ok\nabc A.ITF x\n", "ids.txt:2: expected an id, an interface file and a name"},
      {"0 A.ITF x\n", "ids.txt:1: the id 0 is not a 16-bit button id"},
      {"65536 A.ITF x\n", "ids.txt:1: the id 65536 is not a 16-bit button id"},
      {"7 A.ITF x\n7 B.ITF y\n", "ids.txt:2: the id 7 is given twice"},
      {"7 A.ITF x\n8 A.ITF x\n", "ids.txt:2: A.ITF has \"x\" twice"},
  };
  // An empty error text marks a source that has to parse.
  for (const auto& c : cases) {
    std::vector<ScreenId> ids;
    std::string error;
    EXPECT_EQ(ParseScreenIds(c.source, ids, error), *c.error == 0) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
  }
}

// Covers only the listed names, each looked up by file and name together. On the river selection
// it is "back", not the background, that carries the screen's own id.
TEST(ScreenIds, TheRegistryHoldsTheIdsTheGameAnswers) {
  const ScreenIdRegistry registry(RegistryIds());
  const struct {
    const char* file;
    const char* name;
    uint32_t id;
  } expected[] = {
      {"MAINMENU.ITF", "background", kMainMenuScreen.id},
      {"MAINMENU.ITF", "quit", kRequestExit},
      {"MAINMENU.ITF", "go-fishing", kRequestGoFishScreen},
      {"MAINMENU.ITF", "how-to", kRequestHowTo},
      {"MAINMENU.ITF", "web-page", kRequestWebPage},
      {"MAINMENU.ITF", "network-game", kRequestOnlineScreen},
      {"MAINMENU.ITF", "previews", kRequestPreviews},
      {"GOFISH.ITF", "background", kGoFishScreen.id},
      {"GOFISH.ITF", "main-menu", kRequestGoFishBack},
      {"GOFISH.ITF", "fishing-trip", kRequestFishingTrip},
      {"GOFISH.ITF", "tournament", kRequestTournament},
      {"GOFISH.ITF", "career", kRequestCareer},
      {"GOFISH.ITF", "hall-of-fame", kRequestHallOfFame},
      {"ONLINE.ITF", "background", kOnlineScreen.id},
      {"ONLINE.ITF", "main-menu", kRequestOnlineBack},
      {"ONLINE.ITF", "modem-game", kRequestModemGame},
      {"ONLINE.ITF", "local-network-game", kRequestLocalNetworkGame},
      {"ONLINE.ITF", "online-tournament", kRequestOnlineTournament},
      {"RiverSel.ITF", "back", kRiverSelectionScreen.id},
      {"RiverSel.ITF", "river-list", kRiverSelectionList},
      {"RiverSel.ITF", "species-list", kRiverSelectionSpecies},
      {"RiverSel.ITF", "easy", kRiverSelectionEasy},
      {"RiverSel.ITF", "go-fishing", kRiverSelectionConfirm},
  };
  for (const auto& e : expected) EXPECT_EQ(registry.Find(e.file, e.name), e.id) << e.file << " " << e.name;
  // Ids the engine keeps for itself never name a button.
  for (const ScreenId& id : registry.All()) {
    // These ids and the range 51700 to 51703 are taken, so a new line in ids.txt has to avoid
    // them.
    EXPECT_TRUE(id.id != 16 && id.id != 32 && id.id != 10035 && id.id != 65123 && (id.id < 51700 || id.id > 51703))
        << id.id;
  }
}

class ScreensContentTest : public ArtStepTest {};

TEST_F(ScreensContentTest, EachScreenLoadsWithTheButtonsOfTheRegistry) {
  RunStep(AddScreensContent);
  std::map<std::string, std::set<uint32_t>> registered;
  // Groups the ids by interface file, giving the full set each screen must show.
  for (const ScreenId& id : RegistryIds()) registered[id.interface_file].insert(id.id);
  for (const MenuScreen& screen : {kMainMenuScreen, kGoFishScreen, kOnlineScreen, kRiverSelectionScreen}) {
    // Hotspots outlive a single interface, so they are cleared before each load; otherwise the
    // lookup by screen id below could find one from an earlier screen.
    ResetHotspots();
    PNInterface itf;
    ASSERT_NE(itf.Load(Path(screen.interface_file), 0), 0) << screen.interface_file;
    ASSERT_NE(itf.Animation(), nullptr) << screen.interface_file;
    std::set<uint32_t> ids;
    for (const auto& button : itf.Buttons()) {
      ids.insert(button->id);
      // Signs are rollover buttons with one picture per frame, six as in kButtonFrames.
      // Backgrounds and panels are the rest and must stay passive, or they would react to the
      // pointer.
      if (dynamic_cast<const PNRolloverButton*>(button.get())) {
        EXPECT_EQ(button->frame_count, 6) << button->id;
        EXPECT_TRUE(button->flags & kTBHotspotNavigable) << button->id;
      } else {
        EXPECT_TRUE(button->flags & kTBHotspotPassive) << button->id;
      }
    }
    // Equal sets catch both a button without a registered id and a registered name that no screen
    // uses. A repeated id would not show here, as a set keeps it once.
    EXPECT_EQ(ids, registered[screen.interface_file]) << screen.interface_file;
    // Has to be asked before Unload, while the screen's buttons still exist.
    EXPECT_NE(FindHotspot(screen.id, 0), nullptr) << "the screen is known by its number";
    itf.Unload();
  }
  ResetHotspots();
}

TEST_F(ScreensContentTest, PicturesKeepToThePalettePlan) {
  RunStep(AddScreensContent);
  const TBPalette game = FishingPalette();
  for (const char* name : {"MAINMENU", "GOFISH", "ONLINE", "RIVERSEL"}) {
    TBAnim* anim = Load(std::string(name) + ".ANM");
    ASSERT_NE(anim, nullptr) << name;
    const std::vector<uint8_t> background = DrawnFrame(*anim, 0);
    // Frame 0 is the background alone; the sign frames are not examined here.
    for (int used : IndicesUsed(background)) {
      EXPECT_TRUE(used >= palette_plan::kReservedLow.count && used <= palette_plan::kReservedHigh.first - 1)
          << name << " uses the reserved colour " << used;
    }
    // The river selection's palette is not named after its animation, so it is picked by hand.
    const TBPalette palette = Palette(std::string(name) == "RIVERSEL" ? "Lakesel2.PAL" : std::string(name) + ".PAL");
    // The entries have to match the game's exactly, since fitting a screen's palette must leave
    // the interface range alone.
    for (int i = palette_plan::kInterface.first; i <= palette_plan::kInterface.Last(); ++i) {
      EXPECT_EQ(palette.Entry(i), game.Entry(i)) << name << " changes interface colour " << i;
    }
  }
  // Open water down the river on the go fish screen, none in its sky.
  TBAnim* anim = Load("GOFISH.ANM");
  ASSERT_NE(anim, nullptr);
  const std::vector<uint8_t> frame = DrawnFrame(*anim, 0);
  // Samples column 300 from row 330 to 415. Signs cannot get in the way, since they are not part
  // of frame 0.
  for (int y = 330; y < 420; y += 5) EXPECT_TRUE(palette_plan::IsWater(frame[size_t(y) * 640 + 300])) << "y " << y;
  // Row 100 is sampled up to column 497, so the right end of the sky is left unchecked.
  for (int x = 0; x < 500; x += 7) EXPECT_FALSE(palette_plan::IsWater(frame[size_t(100) * 640 + x])) << "x " << x;
}

TEST_F(ScreensContentTest, TheHelpTopicsAreATextTableFromTheirNumber) {
  RunStep(AddScreensContent);
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(Path("PNHELP.RES"), bytes));
  // Searching the raw bytes works only while the resource holds its text in plain form, and it
  // ties the test to this wording in help.txt.
  EXPECT_NE(bytes.find("The main menu."), std::string::npos);
}

}  // namespace
