/*
 * Keeps animations shared by name and answers lookups on their frames, sequences and tags. Load
 * moves the contents from TBReadAnimFile into a new object, registers its name and then opens the
 * bitmap tables into slots indexed by table number. Frame lookups pass through Record, which
 * applies the frame map, while FindTag and LoadFrame read a record's instructions through
 * ForEachInstruction. The slots hold their tables until the destructor, which looks each one up
 * again by the full name noted at opening.
 */
#include "toolbox/graphics/tb_anim.h"

#include "toolbox/audio/tb_sound.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_bitmap_table.h"

TBAnim* TBAnim::Load(const std::string& name) {
  if (TBAnim* loaded = TBFindResource<TBAnim>(name)) {
    loaded->AddReference(1);
    return loaded;
  }
  TBAnimContents contents;
  const int status = TBReadAnimFile(name, contents);
  if (status != kTBOk) {
    TBSetStatus(status);
    return nullptr;
  }
  auto* anim = new TBAnim(std::move(contents));
  anim->RegisterName(name);
  // Must follow RegisterName, because OpenTables builds the table paths from FullName().
  anim->OpenTables();
  return anim;
}

void TBAnim::OpenTables() {
  int highest = -1;
  for (const TBAnimTableName& t : frames_.tables) highest = std::max(highest, t.number);
  // Table numbers index the slots directly: tables 1 and 4 give highest 4 and five slots, with 0,
  // 2 and 3 left null. Without names highest stays -1 and there are no slots.
  tables_.resize(size_t(highest + 1));
  const std::string self = FullName();
  for (const TBAnimTableName& t : frames_.tables) {
    if (!TBAnimTableNameIsPlain(t.name)) {
      TBDebugReport("TBAnim::Load : \"%s\" names the bitmap table \"%s\", which is no plain file name.", self.c_str(),
                    t.name.c_str());
      continue;
    }
    TableSlot& slot = tables_[size_t(t.number)];
    if (slot.table) continue;  // the first entry of a number counts
    // A number whose earlier entry was refused or failed to open gets another try here, since its
    // slot is still null.
    slot.table = TBBitmapTable::Open(TBAnimTablePath(self, t.name), TBBitmapTable::kLoadOnAccess);
    if (slot.table) slot.full_name = slot.table->FullName();
  }
  frames_.tables.clear();
}

TBAnim::~TBAnim() {
  // By name: when every resource is destroyed at once a shared table may have gone first.
  for (const TableSlot& t : tables_) {
    if (!t.table) continue;
    if (TBBitmapTable* table = TBFindResource<TBBitmapTable>(t.full_name)) table->Release();
  }
}

TBBitmapTable* TBAnim::Table(int number) const {
  return number >= 0 && number < TableCount() ? tables_[size_t(number)].table : nullptr;
}

const TBAnimRecord* TBAnim::Record(int frame) const {
  if (frame < 0 || frame >= Count()) return nullptr;
  // The map decides both the order and the number of frames: with {1, 0, 1} frame 2 shows record
  // 1. The decoder has checked the entries against the record count, so the index needs no test
  // here.
  const size_t index = frames_.map.empty() ? size_t(frame) : frames_.map[size_t(frame)];
  return &frames_.records[index];
}

TBRect TBAnim::GetFrameRect(int frame) const {
  const auto rect = [](const TBAnimRecord& r) { return TBRect{r.x, r.y, r.w, r.h}; };
  if (frame != kTBAnimAllFrames) {
    const TBAnimRecord* r = Record(frame);
    return r ? rect(*r) : TBRect{};
  }
  TBRect all{0, 0, Width(), Height()};
  for (int f = 0; f < Count(); ++f) all = TBUnion(all, rect(*Record(f)));
  return all;
}

int TBAnim::FirstFrame(int sequenceId) const {
  if (sequenceId == -1 || sequenceId == -2) return Count();
  for (const TBAnimSequence& s : frames_.sequences) {
    if (s.id == sequenceId) return s.first_frame;
  }
  return 0;
}

int TBAnim::FrameCount(int sequenceId) const {
  if (sequenceId == -1 || sequenceId == -2) return Count();
  const auto& seqs = frames_.sequences;
  for (size_t i = 0; i < seqs.size(); ++i) {
    if (seqs[i].id != sequenceId) continue;
    // Sequences are taken in file order. With 3 frames and sequences starting at 0 and 2, the
    // first is 2 - 0 = 2 long and the last 3 - 2 = 1. A next start that lies lower gives 0, not a
    // negative length.
    const int end = i + 1 < seqs.size() ? seqs[i + 1].first_frame : Count();
    return std::max(end - seqs[i].first_frame, 0);
  }
  return 0;
}

int TBAnim::SequenceOfFrame(int frame) const {
  if (frame < 0 || frame >= Count()) return -1;
  for (const TBAnimSequence& s : frames_.sequences) {
    if (s.first_frame == frame) return s.id;
  }
  return 0;
}

TBAnimSequence TBAnim::GetSequence(int index) const {
  return index >= 0 && index < SequenceCount() ? frames_.sequences[size_t(index)] : TBAnimSequence{};
}

std::optional<TBRect> TBAnim::FindTag(int frame, int tagId) const {
  const int first = frame == kTBAnimAllFrames ? 0 : frame;
  const int last = frame == kTBAnimAllFrames ? Count() - 1 : frame;
  for (int f = first; f <= last; ++f) {
    const TBAnimRecord* r = Record(f);
    if (!r) return std::nullopt;
    std::optional<TBRect> found;
    ForEachInstruction(*r, [&](const uint16_t* w) {
      // ForEachInstruction cannot be stopped early, so once a tag is found the remaining
      // instructions are passed over.
      if (found || w[0] != kTBAnimTag || (tagId != 0 && int16_t(w[1]) != tagId)) return;
      found = TBRect{r->x + int16_t(w[2]), r->y + int16_t(w[3]), int16_t(w[4]), int16_t(w[5])};
    });
    if (found) return found;
  }
  return std::nullopt;
}

void TBAnim::LoadFrame(const TBAnimRecord& record, bool load, bool bitmaps) {
  ForEachInstruction(record, [&](const uint16_t* w) {
    switch (w[0]) {
      case kTBAnimBitmap:
        if (TBBitmapTable* table = bitmaps ? Table(w[1]) : nullptr) {
          if (load) table->GetBitmap(w[2]);
          else table->Unload(w[2]);
        }
        break;
      case kTBAnimSound:
      case kTBAnimSoundEx:
        if (load) SoundLoad(w[1]);
        else SoundUnload(w[1]);
        break;
      default: break;
    }
  });
}

void TBAnim::LoadOrFree(int frame, bool load) {
  if (frame != kTBAnimAllFrames) {
    if (const TBAnimRecord* r = Record(frame)) LoadFrame(*r, load, true);
    return;
  }
  // Every table whole, and the sounds of every frame.
  for (const TableSlot& t : tables_) {
    if (!t.table) continue;
    if (load) t.table->GetBitmap(-1);
    else t.table->Unload(-1);
  }
  // Goes over records, not frames, so a record that the map names twice has its sounds handled
  // once. Bitmaps are off because the whole tables were dealt with above.
  for (const TBAnimRecord& r : frames_.records) LoadFrame(r, load, false);
}

void TBAnim::SetScale(int xNumerator, int xDenominator, int yNumerator, int yDenominator) {
  // Values are stored unchecked; DrawAnimFrame draws nothing while one of them is 0.
  scale_ = {xNumerator, xDenominator, yNumerator, yDenominator};
}
