/*
 * Makes fonts from files or TrueType faces and shares them by name. Load and Add first look for a
 * registered font and raise its count; otherwise they obtain decoded contents and pass them to
 * Create, which registers the new font so that the next lookup finds it. Drawing and measuring are
 * left to the glyph set, and Draw supplies it with the locked pixels of a buffer.
 */
#include "toolbox/graphics/tb_font.h"

#include <cstdio>

#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_font_file.h"
#include "toolbox/graphics/tb_truetype.h"
#include "toolbox/resources/tb_bfile.h"

namespace {

// The font file's "TBF:" chunk, decoded; a status code.
int ReadFontFile(const std::string& name, TBFontFileContents& contents) {
  TBBFile file;
  if (!file.Open(name, "rb")) return kTBFileNotOpened;
  if (!file.FindChunk("TBF:", 1)) return kTBBadData;
  std::string chunk(file.ChunkLength(), '\0');
  if (file.Read(chunk.data(), chunk.size()) != chunk.size()) return kTBBadData;
  return TBDecodeFontChunk({reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size()}, contents);
}

}  // namespace

// The contents were checked when read or built, so the glyph set takes them as they are.
TBFont* TBFont::Create(TBFontFileContents&& contents, const std::string& name) {
  auto* font = new TBFont;
  font->faceName_ = std::move(contents.faceName);
  font->glyphs_.Assign(contents.glyphs, std::move(contents.data));
  font->RegisterName(name);
  return font;
}

TBFont* TBFont::Load(const std::string& name) {
  if (TBFont* loaded = TBFindResource<TBFont>(name)) {
    loaded->AddReference(1);
    return loaded;
  }
  TBFontFileContents contents;
  const int status = ReadFontFile(name, contents);
  if (status != kTBOk) {
    TBSetStatus(status);
    return nullptr;
  }
  return Create(std::move(contents), name);
}

TBFont* TBFont::Add(const TBTrueTypeFont& face) {
  // The longest name is 31 characters, a dot, 16 hex digits and the terminator, 49 bytes, so it is
  // not cut and the serial stays whole.
  char name[96];
  std::snprintf(name, sizeof name, "%.*s.%llx", int(kTBFontFaceNameMax), face.FaceName().c_str(),
                static_cast<unsigned long long>(face.Serial()));
  if (TBFont* added = TBFindResource<TBFont>(name)) {
    added->AddReference(1);
    return added;
  }
  if (!face.IsTrueType()) {
    TBSetStatus(kTBBadData);
    TBDebugReport("TBFont::Add()\nA non-true-type Windows font can not be added.");
    return nullptr;
  }
  TBFontFileContents contents;
  if (face.Rasterise(contents) != kTBOk) {
    // Whatever code Rasterise returned, the caller sees bad data.
    TBSetStatus(kTBBadData);
    return nullptr;
  }
  return Create(std::move(contents), name);
}

bool TBFont::Save(const std::string& name) const {
  TBFontFileContents contents{faceName_, glyphs_.Glyphs(), glyphs_.Data()};
  const std::string chunk = TBEncodeFontChunk(contents);
  TBBFile file;
  if (!file.Open(name, "wb")) return false;
  const bool written = file.BeginChunk("TBF:") && file.Write(chunk.data(), chunk.size()) == chunk.size() &&
                       file.EndChunk();
  // Close stands first so that the file is closed even after a failed write; its own failure also
  // makes the save fail.
  return file.Close() == 0 && written;
}

TBFont::~TBFont() {
  // The buffers form a ring, so the walk ends on coming back to the start; with no buffers it does
  // not begin.
  TBBuffer* const start = TBBuffer::RingStart();
  TBBuffer* buffer = start;
  while (buffer) {
    if (buffer->Font() == this) buffer->SetFont(nullptr);
    buffer = buffer->Next();
    if (buffer == start) break;
  }
}

void TBFont::Draw(TBBuffer* buffer, const char* text, int32_t x, int32_t y) const {
  if (!buffer) buffer = TBBuffer::Current();
  if (!buffer || !text) return;
  buffer->Lock(0);
  // Bits are looked at only under the lock, and the unlock below runs whether or not there were
  // any.
  if (buffer->Bits()) {
    glyphs_.Draw({buffer->Bits(), buffer->Stride(), buffer->Width(), buffer->Height(), buffer->BytesPerPixel() * 8,
                  buffer->GetClipRect(), buffer->Color()},
                 text, x, y);
  }
  buffer->Unlock(0);
}
