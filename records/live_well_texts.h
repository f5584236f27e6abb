// The game texts of the live well, the log book and the keep-or-release dialog
// (tools/data/texts/pondara.txt).
#pragma once

constexpr int kTextPoundsOunces = 1341;    // "%d lb. %d oz."
constexpr int kTextInches = 1342;          // "%d.%d inches"
constexpr int kTextReleasedPounds = 1343;  // a fish pushed out of a full live well, by weight
constexpr int kTextReleasedOunces = 1344;  // the same under one pound
constexpr int kTextReleasedInches = 1345;  // the same in a tournament scored by length
constexpr int kTextEntryLabel = 1346;      // "%d. %s": place and species
constexpr int kTextCatchPounds = 1347;     // the keep dialog: species and weight
constexpr int kTextCatchOunces = 1348;     // the same under one pound
constexpr int kTextCatchInches = 1349;     // the same in a tournament scored by length
constexpr int kTextKeep = 1350;
constexpr int kTextRelease = 1351;
constexpr int kTextCannotKeepFull = 1352;  // "Can't Replace" and the live well is full
constexpr int kTextOnePlaceLeft = 1353;    // "Can't Replace" and one place is left
constexpr int kTextTotal = 1354;
constexpr int kTextClose = 1355;
constexpr int kTextNotKeepable = 1356;     // why a fish can only be released
constexpr int kTextLogBookTitle = 1357;    // the window's title
constexpr int kTextLogBookHeading = 1358;
