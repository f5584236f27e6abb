/*
 * Builds the clock window's plate and its interface layout in memory and adds both to the data set
 * only after both were written, so a failure leaves neither behind. The layout refers to the plate
 * by animation name and sequence id, which must match on both sides.
 */
#include "tools/data/clock_content.h"

#include "tools/data/anim_writer.h"
#include "tools/data/data_set.h"
#include "tools/data/interface_writer.h"
#include "tools/data/palette_plan.h"
#include "toolbox/ui/tb_hotspot.h"
#include "world/clock_window.h"

namespace {
constexpr const char* kClockAnimation = "clock.anm";
}  // namespace

bool ClockInterfaceFiles(std::string& interface_file, std::string& animation, std::string& error) {
  using namespace palette_plan;
  const TBRect& w = kClockWindowRect;
  const TBRect& t = kClockTimeRect;
  AnimDesign anim;
  anim.width = w.w;
  anim.height = w.h;
  // The order matters: the time box is painted over the plate. It is drawn one pixel larger on
  // each side than the button, 104 x 24 at (4, 3) for a button of 102 x 22 at (5, 4).
  anim.frames.push_back(AnimFrame(w)
                            .Rect(0, 0, w.w, w.h, kInterfaceWood, kInterfaceWood + 3)
                            .Rect(t.x - 1, t.y - 1, t.w + 2, t.h + 2, kInterfaceWood, kClockBackground));
  anim.sequences.push_back({0, 1});

  InterfaceLayout itf;
  itf.animation = kClockAnimation;
  InterfaceButton box;
  box.type = kTBButtonUser;
  box.id = kClockTimeBox;
  box.flags = kTBHotspotPassive;
  box.rect = t;
  itf.buttons.push_back(box);
  InterfaceButton plate = box;
  plate.id = kClockTimeBox + 1;
  plate.rect = w;
  plate.sequence = 1;
  itf.buttons.push_back(plate);
  return WriteAnm(anim, animation, error) && WriteItf(itf, interface_file, error);
}

void AddClockContent(DataSet& data) {
  std::string itf, anm, error;
  if (!ClockInterfaceFiles(itf, anm, error)) return data.Fail("clock window: " + error);
  data.AddResource(kClockInterface, std::move(itf));
  data.AddResource(kClockAnimation, std::move(anm));
}
