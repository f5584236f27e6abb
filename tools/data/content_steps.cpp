/*
 * Ties each content step's name to the function that builds it, in one ordered table. The
 * functions are declared here instead of in headers of their own, so a missing or differently
 * spelled definition shows up only when the program is linked.
 */
#include "tools/data/content_steps.h"

// Declarations of the steps, one per content file.
void AddPaletteContent(DataSet& data);
void AddFontContent(DataSet& data);
void AddTextContent(DataSet& data);
void AddDialogContent(DataSet& data);
void AddHelpContent(DataSet& data);
void AddSoundContent(DataSet& data);
void AddBirdContent(DataSet& data);
void AddLogoArt(DataSet& data);
void AddTitleArt(DataSet& data);
void AddDriftArt(DataSet& data);
void AddTravelFigures(DataSet& data);
void AddTileArt(DataSet& data);
void AddScreensContent(DataSet& data);
void AddRiverContent(DataSet& data);
void AddConditionsContent(DataSet& data);
void AddLightPalettes(DataSet& data);
void AddClockContent(DataSet& data);
void AddCastingContent(DataSet& data);
void AddTackleContent(DataSet& data);
void AddRiverMapContent(DataSet& data);
void AddFilmContent(DataSet& data);
void AddLiveWellContent(DataSet& data);
void AddPanelContent(DataSet& data);
void AddFishAnimations(DataSet& data);

// Returns the same table on every call, so callers may keep the reference for the life of the
// program. A new step needs both a declaration above and a row below.
const std::vector<ContentStep>& ContentSteps() {
  // Built on the first call, which avoids depending on the order in which globals of other files
  // are initialised. The rows stand in the order callers see when they walk the list.
  static const std::vector<ContentStep> steps = {
      {"palette", AddPaletteContent},
      {"fonts", AddFontContent},
      {"texts", AddTextContent},
      {"dialog", AddDialogContent},
      {"help", AddHelpContent},
      {"sounds", AddSoundContent},
      {"birds", AddBirdContent},
      {"logo", AddLogoArt},
      {"title", AddTitleArt},
      {"drifters", AddDriftArt},
      {"travel-figures", AddTravelFigures},
      {"tile", AddTileArt},
      {"screens", AddScreensContent},
      {"rivers", AddRiverContent},
      {"conditions", AddConditionsContent},
      {"light", AddLightPalettes},
      {"clock", AddClockContent},
      {"casting", AddCastingContent},
      {"tackle", AddTackleContent},
      {"river-map", AddRiverMapContent},
      {"films", AddFilmContent},
      {"live-well", AddLiveWellContent},
      {"panel", AddPanelContent},
      {"fish", AddFishAnimations},
  };
  return steps;
}
