/*
 * Turns an interface layout into the bytes of an ITF file. The name length and button count are
 * checked first, then each button is checked and copied into a toolbox button that the interface
 * takes over. Only when all have passed is the interface saved to a scratch file and read back, so
 * a refused layout leaves the caller's file string untouched.
 */
#include "tools/data/interface_writer.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>

#include "platform/files.h"
#include "toolbox/resources/tb_bfile.h"
#include "toolbox/ui/tb_button_edit.h"
#include "toolbox/ui/tb_interface.h"

namespace {

constexpr size_t kMaxAnimationName = 300;

// The 64-bit parameter takes signed and unsigned 32-bit fields unchanged: -1 stays negative and
// 4294967295 stays too large, where a narrower type could wrap.
bool FitsUnsigned16(int64_t v) { return v >= 0 && v <= UINT16_MAX; }
bool FitsSigned16(int64_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

// Returns false every time, so a caller can set the reason and leave in one statement.
bool Fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

// What does not fit the button's record, or empty.
std::string Misfit(const InterfaceButton& b) {
  if (!FitsUnsigned16(b.type)) return "type";
  if (b.id == 0 || !FitsUnsigned16(b.id)) return "id";
  if (!FitsSigned16(b.cursor)) return "cursor";
  if (!FitsSigned16(b.rect.x) || !FitsSigned16(b.rect.y)) return "position";
  if (!FitsUnsigned16(b.rect.w) || !FitsUnsigned16(b.rect.h)) return "size";
  if (!FitsUnsigned16(b.order)) return "order";
  if (!FitsUnsigned16(b.sequence)) return "sequence";
  if (!FitsSigned16(b.dx) || !FitsSigned16(b.dy)) return "frame offset";
  if (!FitsSigned16(b.state)) return "state";
  if (!FitsUnsigned16(b.edit_style)) return "edit style";
  return {};
}

// Expects a layout that Misfit has passed. Style and colours belong to the edit button class, so
// they are set before the pointer becomes a plain button pointer.
std::unique_ptr<TBIButton> MakeButton(const InterfaceButton& layout) {
  std::unique_ptr<TBIButton> button;
  if (layout.type == kTBButtonEdit) {
    auto edit = std::make_unique<TBIEditButton>();
    edit->SetStyle(layout.edit_style);
    edit->SetColors(layout.text_color, layout.background_color);
    button = std::move(edit);
  } else {
    button = std::make_unique<TBIButton>();
  }
  button->type = layout.type;
  button->id = layout.id;
  button->flags = layout.flags;
  button->cursor = layout.cursor;
  button->rect = layout.rect;
  button->order = layout.order;
  button->sequence = layout.sequence;
  button->dx = layout.dx;
  button->dy = layout.dy;
  button->state = layout.state;
  return button;
}

// Save writes through a chunk file on disk: a private scratch file, read back and removed.
bool SaveToBytes(const TBInterface& interface, std::string& file) {
  std::string path = (std::filesystem::temp_directory_path() / "pondara-itf-XXXXXX").string();
  // mkstemp creates the file and replaces the X's in place, so path names the real file from here
  // on.
  const int descriptor = ::mkstemp(path.data());
  if (descriptor < 0) return false;
  ::close(descriptor);
  bool saved = false;
  {
    TBBFile out;
    // Close counts as part of saving, since buffered bytes may fail to reach the disk only then.
    saved = out.Open(path, "wb") && interface.Save(out) && out.Close() == 0;
  }
  saved = saved && plat::ReadWholeFile(path, file);
  // Reached after a failed save as well, so no scratch file stays behind.
  plat::RemoveFile(path);
  return saved;
}

}  // namespace

bool WriteItf(const InterfaceLayout& layout, std::string& file, std::string& error) {
  if (layout.animation.size() >= kMaxAnimationName) return Fail(error, "animation name of 300 bytes or more");
  if (layout.buttons.size() > size_t(INT16_MAX)) return Fail(error, "more than 32767 buttons");
  TBInterface interface;
  interface.SetAnimationName(layout.animation);
  std::set<uint32_t> ids;
  for (const InterfaceButton& b : layout.buttons) {
    const std::string misfit = Misfit(b);
    if (!misfit.empty()) return Fail(error, "button " + std::to_string(b.id) + ": " + misfit + " does not fit");
    if (!ids.insert(b.id).second) return Fail(error, "button " + std::to_string(b.id) + " given twice");
    interface.AddButton(MakeButton(b));
  }
  if (!SaveToBytes(interface, file)) return Fail(error, "the interface cannot be written");
  return true;
}
