// The river selection as a player uses it: every installed river in the list, its fish and its
// description beside it, the keyboard, the wheel and clicks moving through the lists, a slider
// dragged, and Enter on river 3 going on to the next screen.
#include <gtest/gtest.h>

#include <string>

#include "app/pn_interface.h"
#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"
#include "world/river_catalogue.h"
#include "world/river_selection.h"

namespace {

// Where the play window's client area starts on the desktop. List and button rectangles are
// relative to that area, so this offset is added both to the points a script clicks and to the
// pixels read from a screenshot.
constexpr int kPlayX = 192, kPlayY = 154;
constexpr int kRowHeight = 18;
// The first signs of the main menu and of go fish: Go Fishing, then Fishing Trip.
const std::string kToRiverSelection = "click 344 319\nwait 20\nclick 338 303\nwait 20\n";

// Dark means the three channels average below 90. The sum is what counts, so even a full pure blue
// (255 against the limit of 270) is dark.
bool Dark(uint32_t rgb) { return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) < 3 * 90; }

// The suite's setup reads the data set in the test's own process, for the rectangles and the
// catalogue. Each test then drives the program by a script and judges only its screenshots.
class RiverSelectionWalk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string install = PONDARA_BUILD_DIR "/data/install/";
    ASSERT_TRUE(TBMountVolume(install + "resource.tbv", 0));
    // A mount that fails is passed over, so the data set may lack some river numbers. The name
    // pads single digits with a space: 3 gives "RIVER 3.TBV".
    for (int n = 1; n < kMaxRivers; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "RIVER%2d.TBV", n);
      TBMountVolume(install + name, n);
    }
    // Needs the river volumes mounted. The tests go on asking the catalogue for counts and
    // positions after the volumes are gone.
    BuildRiverCatalogue();
    RiverRecord first;
    // If the section can't be read the count stays 0, and the wheel test then skips its check that
    // the fish scroll.
    if (ReadRiverSection(CatalogueRiver(0), 0, first)) first_river_fish_ = UsedSpeciesSlots(first);
    PNInterface itf;
    ASSERT_TRUE(itf.Load("RiverSel.ITF", 0));
    for (const auto& button : itf.Buttons()) {
      if (button->id == kRiverSelectionList) rivers_ = button->rect;
      if (button->id == kRiverSelectionSpecies) species_ = button->rect;
      if (button->id == kRiverSelectionDescription) description_ = button->rect;
      if (button->id == kRiverSelectionFirstSlider) slider_ = button->rect;
      if (button->id == kRiverSelectionPanorama) panorama_ = button->rect;
    }
    itf.Unload();
    TBResource::DestroyAll();
    TBUnmountAllVolumes();
  }

  // Every run starts the program anew and walks to the river selection. The assertion leaves only
  // this helper, not the calling test, so the tests check that a picture has pixels before
  // comparing.
  void Run(const std::string& script) {
    const ProgramRun run = box_.Run(kE2eSkipIntro + kToRiverSelection + script + "quit\n");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
  }

  Picture Shot(const std::string& name) {
    Picture shot;
    EXPECT_TRUE(ReadPng(box_.Path(name + ".png"), shot)) << name;
    return shot;
  }

  // Dark pixels in row i of a list (the text's ink, or the whole band when it is selected).
  static int InkInRow(const Picture& shot, const TBRect& list, int row) {
    int ink = 0;
    // Rows start one pixel below the list's top edge: row 2 begins at 1 + 2 * 18 = 37. The loops
    // stay inside the row's edges so that a neighbouring row's band isn't counted.
    const int top = list.y + 1 + row * kRowHeight;
    for (int y = top + 2; y < top + kRowHeight - 2; ++y)
      for (int x = list.x + 4; x < list.Right() - 20; ++x) ink += Dark(shot.At(kPlayX + x, kPlayY + y));
    return ink;
  }
  static bool Selected(const Picture& shot, const TBRect& list, int row) {
    // One pixel tells: two pixels in from the left is outside the columns InkInRow counts, at half
    // the row's height, where the band of a selected row is dark.
    return Dark(shot.At(kPlayX + list.x + 2, kPlayY + list.y + 1 + row * kRowHeight + kRowHeight / 2));
  }
  static int SelectedRow(const Picture& shot, const TBRect& list) {
    // Only rows that fit whole are tried. The result is a row on screen, which equals the
    // catalogue index only while the list isn't scrolled; -1 means no selected row is in view.
    for (int row = 0; (row + 1) * kRowHeight <= list.h - 2; ++row)
      if (Selected(shot, list, row)) return row;
    return -1;
  }
  static int Differences(const Picture& a, const Picture& b, const TBRect& area) {
    int n = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
      for (int x = area.x; x < area.Right(); ++x) n += a.At(kPlayX + x, kPlayY + y) != b.At(kPlayX + x, kPlayY + y);
    return n;
  }

  // Each test gets a sandbox of its own, but two runs within one test share it, so what the first
  // run saved is there for the second.
  ProgramSandbox box_;
  static inline TBRect rivers_, species_, description_, slider_, panorama_;
  static inline int first_river_fish_ = 0;
};

TEST_F(RiverSelectionWalk, ListsEveryRiverWithItsFishAndDescription) {
  ASSERT_GE(CatalogueCount(), 6);
  ASSERT_FALSE(rivers_.Empty());
  Run("screenshot first.png\nkey down\nwait 3\nscreenshot second.png\n");
  const Picture first = Shot("first"), second = Shot("second");
  ASSERT_FALSE(first.pixels.empty());
  const int shown = std::min(CatalogueCount(), (rivers_.h - 2) / kRowHeight);
  for (int row = 0; row < shown; ++row) EXPECT_GT(InkInRow(first, rivers_, row), 20) << "river row " << row;
  // Only a list with room for all the rivers can show an empty row after the last one.
  if (shown == CatalogueCount()) {
    EXPECT_EQ(InkInRow(first, rivers_, shown), 0) << "a row after the last river";
  }
  EXPECT_EQ(SelectedRow(first, rivers_), 0);
  EXPECT_GT(InkInRow(first, species_, 0), 20) << "the first river's fish";
  // The next river has a description and fish of its own.
  EXPECT_EQ(SelectedRow(second, rivers_), 1);
  EXPECT_GT(Differences(first, second, description_), 200);
  EXPECT_GT(Differences(first, second, species_), 50);
}

TEST_F(RiverSelectionWalk, ClicksKeysAndTheWheelMoveThroughTheLists) {
  const int last = CatalogueCount() - 1;
  const auto row_point = [&](const TBRect& list, int row) {
    // The middle of a row: for row 2, 1 + 36 + 9 = 46 pixels below the list's top.
    return std::to_string(kPlayX + list.x + 30) + " " + std::to_string(kPlayY + list.y + 1 + row * kRowHeight + 9);
  };
  const auto slider_point = [&](int x) {
    return std::to_string(kPlayX + x) + " " + std::to_string(kPlayY + slider_.y + slider_.h / 2);
  };
  // The pointer rests on the fish before the first picture, so the wheel is all that changes
  // between "before" and "wheel". Home is tried from the last river and Up after End, so each key
  // has somewhere to go. The drag is pressed, moved and released with waits between.
  Run("move " + row_point(species_, 0) + "\nwait 2\nscreenshot before.png\nwheel -1\nwait 3\nscreenshot wheel.png\n"
      "click " + row_point(rivers_, last) + "\nwait 3\nscreenshot clicked.png\n"
      "key home\nwait 3\nscreenshot home.png\n"
      "key end\nwait 3\nkey up\nwait 3\nscreenshot up.png\n"
      "down " + slider_point(slider_.x + 2) + "\nwait 2\nmove " + slider_point(slider_.Right()) + "\nwait 2\nup " +
      slider_point(slider_.Right()) + "\nwait 3\nscreenshot slider.png\n");
  const Picture before = Shot("before"), wheel = Shot("wheel"), up = Shot("up"), slider = Shot("slider");
  ASSERT_FALSE(before.pixels.empty());
  EXPECT_EQ(SelectedRow(wheel, rivers_), 0) << "the wheel leaves the selection";
  const int fish_rows = (species_.h - 2) / kRowHeight;
  // With no more fish than rows there is nothing to scroll, and the pictures may rightly be equal.
  if (first_river_fish_ > fish_rows) {
    EXPECT_GT(Differences(before, wheel, species_), 50) << "the wheel scrolls the fish";
  }
  EXPECT_EQ(SelectedRow(Shot("clicked"), rivers_), last);
  EXPECT_EQ(SelectedRow(Shot("home"), rivers_), 0);
  EXPECT_EQ(SelectedRow(up, rivers_), last - 1);
  // The area is four pixels wider on either side, to take in a knob that overhangs the slider's
  // ends.
  EXPECT_GT(Differences(up, slider, {slider_.x - 4, slider_.y, slider_.w + 8, slider_.h}), 20) << "the knob moved";
  // The factor at 100 of nine lifts no level: the mark stays under Easy.
  EXPECT_EQ(Differences(up, slider, {24, 472, 340, 4}), 0);
}

TEST_F(RiverSelectionWalk, TabGoesToTheFishAndPanoramaClosesTheDescriptionForNextTimeToo) {
  const std::string panorama =
      std::to_string(kPlayX + panorama_.x + panorama_.w / 2) + " " + std::to_string(kPlayY + panorama_.y + panorama_.h / 2);
  Run("screenshot open.png\nkey tab\nwait 3\nkey down\nwait 3\nscreenshot fish.png\n"
      "click " + panorama + "\nwait 20\nscreenshot closed.png\n");
  // A second start of the program in the same sandbox: the closed description must have outlived
  // the first one.
  Run("screenshot again.png\n");
  const Picture open = Shot("open"), fish = Shot("fish"), closed = Shot("closed"), again = Shot("again");
  ASSERT_FALSE(open.pixels.empty());
  EXPECT_EQ(SelectedRow(open, species_), -1);
  EXPECT_EQ(SelectedRow(fish, species_), 0) << "Tab then Down: the first fish";
  EXPECT_EQ(SelectedRow(fish, rivers_), 0) << "the river stays chosen";
  EXPECT_GT(Differences(open, closed, description_), 200) << "Panorama closes the description";
  EXPECT_EQ(Differences(closed, again, description_), 0) << "and it stays closed on the next visit";
}

TEST_F(RiverSelectionWalk, EnterOnRiverThreeLeavesForTheNextScreen) {
  const int index = CatalogueIndexOf(3);
  ASSERT_GE(index, 0) << "the data set has no river 3";
  std::string script;
  // The walk starts on row 0, so one Down for each place before river 3 reaches it. The index is
  // its place in the list, not its number.
  for (int i = 0; i < index; ++i) script += "key down\nwait 2\n";
  Run(script + "wait 3\nscreenshot chosen.png\nanswer 1\nkey enter\nwait 40\nscreenshot next.png\n");
  const Picture chosen = Shot("chosen"), next = Shot("next");
  ASSERT_FALSE(chosen.pixels.empty());
  EXPECT_EQ(SelectedRow(chosen, rivers_), index);
  // Moving the selection recolours a row or two; only another screen changes more than half of the
  // list's pixels.
  EXPECT_GT(Differences(chosen, next, rivers_), rivers_.w * rivers_.h / 2) << "the river selection is still up";
}

TEST_F(RiverSelectionWalk, ADoubleClickOnARiverChoosesIt) {
  const int index = CatalogueIndexOf(3);
  ASSERT_GE(index, 0);
  // The click goes straight to the row without scrolling, so river 3 must be among the rows first
  // shown.
  const std::string row = std::to_string(kPlayX + rivers_.x + 30) + " " +
                          std::to_string(kPlayY + rivers_.y + 1 + index * kRowHeight + 9);
  Run("screenshot before.png\nanswer 1\ndclick " + row + "\nwait 40\nscreenshot next.png\n");
  const Picture before = Shot("before"), next = Shot("next");
  ASSERT_FALSE(before.pixels.empty());
  EXPECT_GT(Differences(before, next, rivers_), rivers_.w * rivers_.h / 2) << "the river selection is still up";
}

}  // namespace
