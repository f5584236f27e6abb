// Content step "help": the help texts of the buttons, by button id.
#include "tools/data/help_content.h"

#include <cstdio>

#include "tools/data/res_writer.h"

// The table's order is the order of the lines in the resource, so an entry put in the middle
// shifts the number of each line after it. The button is found in the line's own text, where
// FormatButtonHelp writes the id. The table is built on the first call and lives until the program
// ends, so the reference stays valid.
const std::vector<ButtonHelp>& ButtonHelpTexts() {
  static const std::vector<ButtonHelp> texts = {
      // Main menu.
      {1002, "Quit Pondara."},
      {1003, "Go fishing: a fishing trip,\na tournament or a career."},
      {1004, "Learn how to fish: the tackle,\ncasting and playing a fish."},
      {1005, "Visit Pondara on the web."},
      {1006, "Fish with other anglers over\na network or online."},
      {1007, "Watch previews of the rivers."},
      // Go fish.
      {3001, "Back to the main menu."},
      {3002, "A fishing trip on the river\nof your choice."},
      {3003, "A tournament of one to five days\nagainst rival anglers."},
      {3004, "Start or go on with a career\nof five events."},
      {3005, "The hall of fame and its\nrecord catches."},
      // Network games.
      {30001, "Back to the main menu."},
      {30002, "Fish with another angler\nover a modem."},
      {30003, "Fish one river together over\na local network."},
      {30004, "A tournament against anglers\nof the online service."},
      // River selection.
      {35000, "Back to the screen before."},
      {35013, "Easy: the fish take\nmore readily."},
      {35014, "Medium: the fish are wary."},
      {35015, "Hard: the fish are as shy\nas they come."},
      {35025, "Go fishing on the river\nyou have chosen."},
      // The fishing window's control panel.
      {10002, "Strain on the rod and the line:\nred means give line."},
      {10003, "The time of day; click for\nthe clock."},
      {10004, "Your live well and log book."},
      {10005, "Cross to the other bank."},
      {10006, "Turn about and fish the\nother way."},
      {10007, "Row on down the river."},
      {10008, "Step left (or the Left key)."},
      {10009, "Step forward (or the Up key)."},
      {10010, "Step right (or the Right key)."},
      {10011, "Step back (or the Down key)."},
      {10012, "Casting power, then the\nline out."},
      {10013, "A pro tip; double-click\nfor all of them."},
      {10014, "The drag: 0 lets line go at once,\n5 never lets it go."},
      {10015, "Tighten the drag (or +)."},
      {10016, "Loosen the drag (or -)."},
      {10027, "Your rod and line; click to\nchange them."},
      {10035, "The depth sounder: the bottom\nand fish under your lure."},
      {10040, "Your rod: high, low, left\nor right."},
      {10041, "Get out and wade, or back\ninto the boat."},
      {10042, "Your lure or fly; click to\nchange it."},
      {10043, "Line out on the spool."},
      {10044, "Press and pull back to cast."},
      {10045, "Hold to reel in."},
      {10046, "The river map."},
  };
  return texts;
}

bool FormatButtonHelp(const ButtonHelp& help, std::string& line) {
  // The minus sign takes one of the five places, hence the uneven limits: -9999 and 99999 both
  // fill them exactly. On failure line is left as it was.
  if (help.id < -9999 || help.id > 99999) return false;
  char prefix[8];
  // Five places, a colon and a space are seven characters, and the closing zero fills the eighth
  // byte of prefix. Id 1002 gives " 1002: ", so its line reads " 1002: Quit Pondara." A six-digit
  // id would widen the field and push the text out of its column, which is why the range is
  // checked first.
  std::snprintf(prefix, sizeof prefix, "%5d: ", help.id);
  line = std::string(prefix) + help.text;
  return true;
}

// Adds the resource whole or not at all: the first id that does not fit, or a failure to encode
// the lines, is recorded in the data set and ends the step before AddResource.
void AddHelpContent(DataSet& data) {
  std::vector<std::string> lines;
  for (const ButtonHelp& help : ButtonHelpTexts()) {
    std::string line;
    if (!FormatButtonHelp(help, line)) {
      data.Fail("DESCRIPT.RES: button id " + std::to_string(help.id) + " does not fit the help text format");
      return;
    }
    // Line breaks inside a text are passed on as they are; one entry stays one line of the
    // resource however many rows its bubble has.
    lines.push_back(std::move(line));
  }
  std::string bytes, error;
  if (!WriteResText(lines, bytes, error)) {
    data.Fail("DESCRIPT.RES: " + error);
    return;
  }
  data.AddResource("DESCRIPT.RES", std::move(bytes));
}
