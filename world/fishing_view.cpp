/*
 * Maintains the grid of tiles seen around the angler, turned in quarter turns to suit the heading.
 * Entering picks the rotation and a grid-aligned origin, loads the surrounding section cells and
 * fills every tile from the screen library; scrolling shifts the tiles by one and reads only the
 * line that came into sight. Each view tile is traced through its world position to a section
 * cell, then to a tile of a stored screen. The origin, the rotation and the tiles must agree, so a
 * change of origin is followed by a shift or a refill.
 */
#include "world/fishing_view.h"

#include <string>
#include <string_view>

#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/resources/tb_file.h"
#include "toolbox/resources/tb_text.h"
#include "world/fishing_view_transforms.h"
#include "world/section_map.h"

namespace {

constexpr int kTextTwinFirst = 10001;
constexpr TBPoint kAnglerInView = {420, 839};

// Rounds towards minus infinity, as plain division would round negatives towards zero: -1 gives
// -60, not 0.
int FloorToTile(int32_t v) { return v >= 0 ? v / kTileSize * kTileSize : -((-v + kTileSize - 1) / kTileSize) * kTileSize; }

// The origin on the 60-unit grid nearest to angler - (420, 839) that keeps the angler on the view.
TBPoint OriginOnGrid(TBPoint angler, int r) {
  // Rounded down, so the wanted origin lies between this point and its neighbours one tile on,
  // which are the four candidates tried below.
  const TBPoint base = {FloorToTile(angler.x - kAnglerInView.x), FloorToTile(angler.y - kAnglerInView.y)};
  TBPoint best = base;
  uint32_t nearest = UINT32_MAX;
  for (int dy = 0; dy <= 1; ++dy) {
    for (int dx = 0; dx <= 1; ++dx) {
      const TBPoint origin = {base.x + dx * kTileSize, base.y + dy * kTileSize};
      const TBPoint v = ::WorldToView(angler, origin, r);
      // With no rotation, an angler at y 1000 gives a base of 120 and a view row of 880, which is
      // off the view; the next candidate, 180, gives 820. If no candidate fits, the base is
      // returned.
      if (v.x < 0 || v.y < 0 || v.x >= kScreenSize || v.y >= kScreenSize) continue;
      const uint32_t distance = TBOctagonalDistance(v.x - kAnglerInView.x, v.y - kAnglerInView.y);
      if (distance < nearest) {
        nearest = distance;
        best = origin;
      }
    }
  }
  return best;
}

// The view position's row and column.
TilePosition At(int position) { return {position / kScreenTiles, position % kScreenTiles}; }
int PositionOf(TilePosition p) { return p.row * kScreenTiles + p.column; }

// The world's direction of one view step (dx, dy) under rotation r.
TBPoint WorldStep(int dx, int dy, int r) {
  // Rotations are multiples of 4, one quarter turn each. Under rotation 4 a step forward of (0,
  // -840) becomes (840, 0) in the world.
  switch (r & 12) {
    case 4: return {-dy, dx};
    case 8: return {-dx, -dy};
    case 12: return {dy, -dx};
    default: return {dx, dy};
  }
}

// Special screens belong to the river of the current section map.
int LibraryRiver() { return CurrentSectionMap().river(); }

// The lines of a text twin, or none when it cannot be read.
bool TextTwinLines(int number, std::vector<std::string_view>& lines, TBText*& table) {
  // On success the caller must release the table, and only after it has finished with the lines,
  // which are views and own no text.
  table = TBText::Load(kTextTwinFirst, ScreenLibraryFileName(number, LibraryRiver(), true));
  if (table == nullptr) return false;
  lines.clear();
  for (int i = 0; i < table->count(); ++i) lines.emplace_back(table->String(i));
  return true;
}

// Screen `number`'s record from the binary library, else from its text twin.
bool ReadScreen(int number, ScreenRecord& out, bool& from_text) {
  const int k = ScreenRecordNumber(number);
  TBFile file;
  // Once the binary library opens, its result is final; a screen that fails there is not looked
  // for in the text twin.
  if (file.Open(ScreenLibraryFileName(number, LibraryRiver()), "rb")) {
    from_text = false;
    const ScreenReadResult result = ReadScreenRecord(file, k, out);
    if (result == ScreenReadResult::kBadVersion) TBDebugReport("LoadScreen : bad Version number (screen %d)", k);
    return result == ScreenReadResult::kOk;
  }
  from_text = true;
  std::vector<std::string_view> lines;
  TBText* table = nullptr;
  if (!TextTwinLines(number, lines, table)) return false;
  const bool found = ReadScreenRecordText(lines, k, out) == ScreenReadResult::kOk;
  table->Release();
  if (!found) TBDebugReport("LoadScreen : Can't find screen %d", k);
  return found;
}

}  // namespace

// Where a view tile's content comes from.
struct FishingView::Source {
  bool empty = true;
  int column = 0, row = 0;  // the section-map cell
  int number = 0;           // counter-turned screen number
  TilePosition inScreen;    // the tile's position in the screen as it lies in the view
};

FishingView::~FishingView() { Leave(); }

TBPoint FishingView::ViewToWorld(TBPoint view) const { return ::ViewToWorld(view, origin_, rotation_); }
TBPoint FishingView::WorldToView(TBPoint world) const { return ::WorldToView(world, origin_, rotation_); }

TBPoint FishingView::TileCentre(int position) const {
  // The centre is used because a corner lies on the border between tiles, where a turn could land
  // in the neighbour. Position 15 is row 1, column 1, so its centre is (90, 90).
  const TilePosition p = At(position);
  return ViewToWorld({p.column * kTileSize + kTileSize / 2, p.row * kTileSize + kTileSize / 2});
}

void FishingView::SetOrigin(TBPoint origin) {
  origin_ = origin;
  // Counts every setting of the origin, so a holder of view positions can tell that they are out
  // of date.
  ++origin_generation_;
}

// The tile owns one reference to its animation; clearing the pointer makes a repeated release
// harmless.
void FishingView::Release(ViewTile& tile) {
  if (tile.anim) tile.anim->Release();
  tile.anim = nullptr;
  tile.frame = 0;
  tile.objectPlaced = false;
}

void FishingView::Leave() {
  for (ViewTile& tile : tiles_) Release(tile);
}

// Puts a stored tile into the view, turned by orientation o. The old animation is released first,
// since it belongs to the tile being replaced. Callers pass derive only for records from the
// binary library; features in text records stay as they are.
void FishingView::Take(ViewTile& tile, uint16_t number, const TileRecord& record, int o, bool derive) {
  Release(tile);
  const int r = RotationOf(o);
  tile.number = r ? TurnTileNumber(number, r) : number;
  tile.record = record;
  TileRecord& rec = tile.record;
  if (derive && (rec.feature == 0 || (r == 0 && rec.feature == 6))) {
    // Reads the overlay number as stored, so this has to come before the overlay is turned below.
    rec.feature = FeatureFromOverlay(rec.overlay);
    if (rec.feature != 0) rec.featureActive = 1;
  }
  if (rec.object != 0) rec.object = TurnTileNumber(rec.object, r);
  if (rec.overlay != 0) rec.overlay = TurnTileNumber(rec.overlay, r);
  tile.sourceRotation = r;
  tile.dirty = true;
}

void FishingView::LoadScreen(int number) {
  for (ViewTile& tile : tiles_) Release(tile);
  ScreenRecord screen;
  bool from_text = false;
  // A failed read leaves the tiles without animations but with their old numbers and records, and
  // the current screen number is unchanged.
  if (!ReadScreen(number, screen, from_text)) return;
  const int o = RotationOf(number >> 12);
  for (int p = 0; p < kScreenTileCount; ++p) {
    // Goes from each view position back to the file position, so every view tile is filled exactly
    // once whatever the turn.
    const int file = PositionOf(UnplaceTurned(o, At(p)));
    Take(tiles_[p], screen.tiles[file], screen.records[file], o, !from_text);
  }
  current_screen_ = number;
  RebuildFeatures();
}

bool FishingView::ReadScreenLine(int number, int index, bool asColumn, std::array<uint16_t, kScreenTiles>& tiles,
                                 std::array<TileRecord, kScreenTiles>& records) {
  if (index < 0 || index >= kScreenTiles) return false;
  const int o = RotationOf(number >> 12);
  auto wanted = [&](int n) { return asColumn ? TilePosition{n, index} : TilePosition{index, n}; };
  // The wanted line is one row or one column of the file, perhaps in reverse.
  const TilePosition first = UnplaceTurned(o, wanted(0));
  // Two neighbouring tiles are enough to tell how the line lies in the file: if they share a
  // column there, the whole line is a file column. This lets a single line be read instead of the
  // full screen.
  const TilePosition second = UnplaceTurned(o, wanted(1));
  const bool file_column = first.column == second.column;
  const int file_index = file_column ? first.column : first.row;

  std::array<uint16_t, kScreenTiles> line_tiles{};
  std::array<TileRecord, kScreenTiles> line_records{};
  bool from_text = false;
  const int k = ScreenRecordNumber(number);
  TBFile file;
  if (file.Open(ScreenLibraryFileName(number, LibraryRiver()), "rb")) {
    const ScreenReadResult result = ReadScreenFileLine(file, k, file_index, file_column, line_tiles, line_records);
    if (result == ScreenReadResult::kBadVersion) TBDebugReport("read_bin_screen_rowV : Incorrect version number");
    if (result != ScreenReadResult::kOk) return false;
  } else {
    from_text = true;
    std::vector<std::string_view> lines;
    TBText* table = nullptr;
    if (!TextTwinLines(number, lines, table)) return false;
    ScreenRecord screen;
    const bool found = ReadScreenRecordText(lines, k, screen) == ScreenReadResult::kOk;
    table->Release();
    if (!found) {
      TBDebugReport("read_screenV : Can't find that screen!");
      return false;
    }
    for (int n = 0; n < kScreenTiles; ++n) {
      const int at = file_column ? n * kScreenTiles + file_index : file_index * kScreenTiles + n;
      line_tiles[n] = screen.tiles[at];
      line_records[n] = screen.records[at];
    }
  }
  for (int n = 0; n < kScreenTiles; ++n) {
    const TilePosition f = UnplaceTurned(o, wanted(n));
    // A scratch tile lets Take do the turning and the feature work, so a line read here matches
    // the same tiles of a full read.
    ViewTile tile;
    const int along = file_column ? f.row : f.column;
    Take(tile, line_tiles[along], line_records[along], o, !from_text);
    tiles[n] = tile.number;
    records[n] = tile.record;
  }
  return true;
}

FishingView::Source FishingView::SourceOf(int position) const {
  Source s;
  const TBPoint w = TileCentre(position);
  s.column = ScreenColumnOf(w.x);
  s.row = ScreenRowOf(w.y);
  const uint32_t cell = SectionCell(s.column, s.row);
  // No screen in this cell: the source stays empty, but its column and row are already set, so
  // tiles of the same empty cell can still be grouped.
  if (CellScreenNumber(cell) == 0) return s;
  s.empty = false;
  // Both the screen's orientation and the tile's place are turned against the view's rotation.
  // Turning only one would pick the wrong tile of the screen.
  s.number = CounterTurnScreen(static_cast<uint16_t>(CellScreenWithOrientation(cell)), rotation_);
  const TilePosition in_world = {TileInScreenOf(w.y), TileInScreenOf(w.x)};
  // The opposite turn: 4 gives 12, 12 gives 4, and 0 gives 16, which the mask brings back to 0.
  s.inScreen = PlaceTurned((16 - rotation_) & 12, in_world);
  return s;
}

void FishingView::Fill() {
  std::array<Source, kScreenTileCount> sources;
  std::array<bool, kScreenTileCount> done{};
  // All sources are found first so that tiles can be grouped by cell below. The view can straddle
  // four screens, and each is then read once instead of once per tile.
  for (int p = 0; p < kScreenTileCount; ++p) sources[p] = SourceOf(p);
  for (int p = 0; p < kScreenTileCount; ++p) {
    if (done[p]) continue;
    ScreenRecord screen;
    bool from_text = false;
    const bool loaded = !sources[p].empty && ReadScreen(sources[p].number, screen, from_text);
    for (int q = p; q < kScreenTileCount; ++q) {
      if (done[q] || sources[q].empty != sources[p].empty || sources[q].column != sources[p].column ||
          sources[q].row != sources[p].row) {
        continue;
      }
      done[q] = true;
      if (!loaded) {
        // Tiles with no screen, or with one that cannot be read, become number 0 with a blank
        // record, so nothing old stays in view.
        Take(tiles_[q], 0, TileRecord{}, 0, false);
        continue;
      }
      const int o = RotationOf(sources[q].number >> 12);
      const int file = PositionOf(UnplaceTurned(o, sources[q].inScreen));
      Take(tiles_[q], screen.tiles[file], screen.records[file], o, !from_text);
    }
  }
  RebuildFeatures();
}

// Fills one row or column of the view, reading a line from each screen it crosses. The features
// are left to the caller to rebuild.
void FishingView::FillLine(bool column, int index) {
  std::array<bool, kScreenTiles> done{};
  for (int n = 0; n < kScreenTiles; ++n) {
    if (done[n]) continue;
    const int p = column ? n * kScreenTiles + index : index * kScreenTiles + n;
    const Source s = SourceOf(p);
    std::array<uint16_t, kScreenTiles> tiles{};
    std::array<TileRecord, kScreenTiles> records{};
    // The line index is the tile's place within its own screen, not the view index; the two differ
    // when the origin is not on a screen border.
    const bool loaded = !s.empty && ReadScreenLine(s.number, column ? s.inScreen.column : s.inScreen.row, column,
                                                   tiles, records);
    for (int m = n; m < kScreenTiles; ++m) {
      const int q = column ? m * kScreenTiles + index : index * kScreenTiles + m;
      const Source t = m == n ? s : SourceOf(q);
      if (done[m] || t.empty != s.empty || t.column != s.column || t.row != s.row) continue;
      done[m] = true;
      ViewTile& tile = tiles_[q];
      // Used only to release the old animation and mark the tile dirty. The tiles read above are
      // already turned, so passing them through Take with their orientation would turn them twice.
      Take(tile, 0, TileRecord{}, 0, false);
      if (!loaded) continue;
      const int along = column ? t.inScreen.row : t.inScreen.column;
      tile.number = tiles[along];
      tile.record = records[along];
      tile.sourceRotation = RotationOf(s.number >> 12);
    }
  }
}

void FishingView::LoadNeighbours() {
  const TBPoint at = ViewToWorld(kAnglerInView);
  const int column = ScreenColumnOf(at.x), row = ScreenRowOf(at.y);
  uint32_t world[3][3];
  for (int i = 0; i < 3; ++i) {
    // An angler west or north of the map gives nine empty cells.
    for (int j = 0; j < 3; ++j) world[i][j] = column < 0 || row < 0 ? 0 : SectionCell(column - 1 + j, row - 1 + i);
  }
  // The world turned back by r, as the view shows it.
  const int back = (16 - rotation_) & 12;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      int vi = i, vj = j;
      switch (back) {
        // A clockwise quarter turn: the top left cell (0, 0) goes to (0, 2), the top right.
        case 4: vi = j; vj = 2 - i; break;
        case 8: vi = 2 - i; vj = 2 - j; break;
        case 12: vi = 2 - j; vj = i; break;
        default: break;
      }
      uint32_t cell = world[i][j];
      // Only the low half holds the screen and its orientation; the other fields of the cell keep
      // their world values.
      if (cell != 0) cell = (cell & 0xFFFF0000u) | CounterTurnScreen(static_cast<uint16_t>(cell & 0xFFFF), rotation_);
      neighbours_[vi][vj] = cell;
    }
  }
  current_screen_ = CellScreenWithOrientation(neighbours_[1][1]);
}

void FishingView::Enter(int32_t anglerX, int32_t anglerY, int heading) {
  rotation_ = ViewRotationForHeading(heading);
  angler_ = {anglerX, anglerY};
  SetOrigin(OriginOnGrid(angler_, rotation_));
  LoadNeighbours();
  // Nothing behind the angler: step one screen forward, once.
  if (CellScreenNumber(neighbours_[2][1]) == 0 && CellScreenNumber(neighbours_[1][1]) != 0) {
    // The angler and the origin move by the same step, so the angler keeps his place in the view.
    // The neighbours are then reloaded because the centre cell has changed.
    const TBPoint step = WorldStep(0, -kScreenSize, rotation_);
    angler_ = {angler_.x + step.x, angler_.y + step.y};
    SetOrigin({origin_.x + step.x, origin_.y + step.y});
    LoadNeighbours();
  }
  // Comes last because the tile sources depend on the final origin and rotation.
  Fill();
}

void FishingView::Turn(int heading) {
  const int r = ViewRotationForHeading(heading);
  if (r == rotation_) return;
  // Starts from the stored position, which an earlier entry may have moved one screen forward.
  Enter(angler_.x, angler_.y, heading);
}

bool FishingView::ScrollView(int dx, int dy) {
  dx = (dx > 0) - (dx < 0);
  // One line per call: a sideways step wins over a forward or backward one, so a diagonal request
  // moves sideways only.
  dy = dx != 0 ? 0 : (dy > 0) - (dy < 0);
  if (dx == 0 && dy == 0) return false;
  const TBPoint step = WorldStep(dx * kTileSize, dy * kTileSize, rotation_);
  const TBPoint next = {origin_.x + step.x, origin_.y + step.y};
  const auto outside = [](int32_t v, int32_t was, int32_t limit) {
    // Refuses only steps that lead further out. From 0 to -60 is refused, but from -120 to -60 is
    // allowed, so a view already beyond the edge can come back.
    return (v < 0 && v < was) || (v > limit && v > was);
  };
  if (outside(next.x, origin_.x, kWorldWidth - kScreenSize) || outside(next.y, origin_.y, kWorldHeight - kScreenSize)) {
    return false;
  }
  SetOrigin(next);
  // Shift by one line: the tiles moving out release their animations.
  std::array<ViewTile, kScreenTileCount> moved{};
  for (int p = 0; p < kScreenTileCount; ++p) {
    const TilePosition at = At(p);
    const TilePosition from = {at.row + dy, at.column + dx};
    if (from.row < 0 || from.row >= kScreenTiles || from.column < 0 || from.column >= kScreenTiles) continue;
    moved[p] = tiles_[PositionOf(from)];
    // The animation now belongs to the moved copy; without this the release loop below would
    // release it while the copy still uses it.
    tiles_[PositionOf(from)].anim = nullptr;
  }
  for (ViewTile& tile : tiles_) Release(tile);
  tiles_ = moved;
  // Even tiles with unchanged content need drawing, as each now stands in another place.
  for (ViewTile& tile : tiles_) tile.dirty = true;
  // The new line is on the side the view moves towards; the shift left it blank.
  if (dx != 0) FillLine(true, dx > 0 ? kScreenTiles - 1 : 0);
  if (dy != 0) FillLine(false, dy > 0 ? kScreenTiles - 1 : 0);
  RebuildFeatures();
  LoadNeighbours();
  return true;
}

void FishingView::CellCurrent(int32_t x, int32_t y, int& direction, int& speed) const {
  ::CellCurrent(x, y, direction, speed);
  // One rotation unit is 4096 of the 65536 in a circle. Under rotation 4, a world direction of 0
  // becomes -16384, which the mask wraps to 49152.
  direction = (direction - rotation_ * 4096) & 0xFFFF;
}
