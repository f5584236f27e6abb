// Hotspots: interactive rectangles in drawing buffers. Every button of every screen, the controls
// of the message dialog, the help bubble and many game-drawn areas are hotspots, all kept in one
// list ordered by group and then id, highest first, so that the newest screens come first. Once
// per frame the dispatcher walks the list, hit-tests the frame's pointer and drives each hotspot
// through Process; a hotspot that reports activation has its logic called, which by default
// sends message 9216 with its id to its window. The draw pass redraws the hotspots that ask.
//
// Hotspot functions may register and remove hotspots, their own included, while a dispatch or
// draw pass runs, also from inside a nested modal loop: every pass keeps a record of the entry it
// stands on and removals move every such record, so each walk stays valid.
//
// User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/window_types.h"
#include "toolbox/core/tb_types.h"

class TBBuffer;
class TBDirty;
class TBHotspot;

// Hotspot flags; the values are also stored in interface files.
enum TBHotspotFlag : uint32_t {
  kTBHotspotProcess = 0x001,    // processed every frame, not only when clicked
  kTBHotspotNew = 0x002,        // registered in this frame: the dispatcher stops before it
  kTBHotspotHidden = 0x004,     // not drawn; still hit-tested and processed
  kTBHotspotDisabled = 0x008,   // not processed, requests no cursor, skipped by Tab, drawn dithered
  kTBHotspotDefault = 0x010,    // chosen by Enter
  kTBHotspotCancel = 0x020,     // chosen by Escape
  kTBHotspotRestore = 0x040,    // restore the area of the previous frame before drawing a new one
  kTBHotspotNavigable = 0x080,  // takes part in keyboard navigation
  kTBHotspotInterface = 0x100,  // belongs to an interface
  kTBHotspotFollower = 0x200,   // processed with input 0 when another hotspot of its group is busy
  kTBHotspotPassive = 0x400,    // never processed: the input is taken as the result
  kTBHotspotEditNotify = 0x80000000u,  // edit buttons: logic on every text change
};

// Inputs of Process.
constexpr uint32_t kTBInputOver = 1;            // the pointer is over the hotspot
constexpr uint32_t kTBInputFocusLeaving = 2;    // the keyboard focus moves away from this captured hotspot
constexpr uint32_t kTBInputFocusArrived = 4;    // the keyboard focus arrived and the pointer was moved onto it
constexpr uint32_t kTBInputDestroyControl = 8;  // edit buttons: destroy the edit control

// Result bits (the input bits pass through).
constexpr uint32_t kTBResultBusy = 0x100;       // the hotspot consumes this frame's input
constexpr uint32_t kTBResultActivated = 0x200;  // the logic is called

using TBHotspotDrawFunction = void (*)(TBHotspot* hotspot);
using TBHotspotProcessFunction = uint32_t (*)(TBHotspot* hotspot, uint32_t input);
using TBHotspotLogicFunction = uint32_t (*)(uint32_t id, uint32_t result);

class TBHotspot {
 public:
  TBHotspot() = default;
  explicit TBHotspot(const TBRect& area) : rect(area) {}
  TBHotspot(const TBHotspot&) = delete;
  TBHotspot& operator=(const TBHotspot&) = delete;
  // Leaves the list (or the chain it was removed in) and gives up the capture.
  virtual ~TBHotspot();

  virtual void Draw() {}
  // The input, plus activation when the left button was pressed in this frame.
  virtual uint32_t Process(uint32_t input);
  // Sends 9216 (id, result) to the window of the buffer and returns the reply; without a window
  // the result is returned unchanged.
  virtual uint32_t Notify(uint32_t result);

  // Neighbours in the list, or in the chain a removal returned.
  TBHotspot* Next() const { return next_; }
  TBHotspot* Previous() const { return previous_; }
  bool Registered() const { return registered_; }

  TBRect rect;
  TBHotspot* chain = nullptr;  // scratch link through which list queries return their results
  uint32_t id = 0;             // unique in the list
  uint32_t type = 0;           // the button type; 0 for plain hotspots
  uint32_t group = 0;          // the owner's id; never 0 in the list
  int32_t cursor = 0;          // requested while the pointer is over it; 0 none
  uint32_t flags = 0;
  uint32_t redraw = 0;  // pending redraws
  uint32_t order = 0;   // keyboard order index
  TBBuffer* buffer = nullptr;  // drawn into and hit-tested in; not owned
  TBHotspotDrawFunction draw_function = nullptr;        // replaces Draw
  TBHotspotProcessFunction process_function = nullptr;  // replaces Process
  TBHotspotLogicFunction logic_function = nullptr;      // replaces Notify

 private:
  friend struct TBHotspotList;
  TBHotspot* next_ = nullptr;
  TBHotspot* previous_ = nullptr;
  bool registered_ = false;
};

// Registers a hotspot, or each member of the chain it heads; the number registered. Refused: a
// duplicate id, group 0, a hotspot already registered. Id 0 becomes one above the largest id.
// A hotspot without buffer gets the current buffer. It stays inert until the next dispatch.
int RegisterHotspot(TBHotspot* hotspot);
// Takes hotspots out of the list: the one with the id, or with id 0 every one of the group. The
// result is a chain through Next and Previous that the caller destroys or registers again.
TBHotspot* RemoveHotspots(uint32_t id, uint32_t group);
// The hotspot with the id, or with id 0 the first of the group.
TBHotspot* FindHotspot(uint32_t id, uint32_t group);
// The head of the list, for walks in list order.
TBHotspot* FirstHotspot();

// Addressed like FindHotspot, but with id 0 every hotspot of the group; each returns the old
// value of the first hotspot concerned (0 when none). Flag 0x002 is never changed.
uint32_t SetHotspotFlags(uint32_t flags, uint32_t id, uint32_t group);
uint32_t ClearHotspotFlags(uint32_t flags, uint32_t id, uint32_t group);
uint32_t SetHotspotRedraw(uint32_t count, uint32_t id, uint32_t group);
TBHotspot* SetHotspotFunctions(uint32_t id, TBHotspotDrawFunction draw, TBHotspotProcessFunction process,
                               TBHotspotLogicFunction logic);
// Removes as RemoveHotspots, gives them the new group and registers them again; 1 when any moved.
int MoveHotspots(uint32_t id, uint32_t group, uint32_t new_group);
// Binds every hotspot of buffer old_buffer to new_buffer; the number rebound.
int ReplaceHotspotBuffer(const TBBuffer* old_buffer, TBBuffer* new_buffer);

// Draws, lowest first: the hotspot with the id; with id 0 every hotspot of the group; with both
// 0 every hotspot with a pending redraw (taking one redraw off). Returns how many were drawn.
int DrawHotspots(uint32_t id, uint32_t group);
// The same walk, drawing each hotspot clipped to every area of the dirty list in turn; the list
// ignores additions meanwhile.
int DrawHotspotsInDirtyAreas(TBDirty* dirty, uint32_t id, uint32_t group);

// The frame's walk over the hotspots of groups at or above the minimum group.
void DispatchHotspots(uint32_t minimum_group);
// Processes one hotspot (its process function, or Process) and, on activation, calls its logic
// (its logic function, or Notify) unless it was removed meanwhile. 0 when no hotspot has the id.
uint32_t ProcessHotspot(uint32_t id, uint32_t input);

// The hotspot that owns the mouse while a button is held or an animation runs.
TBHotspot* CapturedHotspot();
void CaptureHotspot(TBHotspot* hotspot);  // none releases

// The frame's pointer lies in the hotspot's buffer and rectangle.
bool PointerOverHotspot(const TBHotspot& hotspot);
// The window a buffer is shown in when it is a window buffer bound to one.
plat::WindowHandle HotspotBufferWindow(const TBBuffer* buffer);

// Empties the list (the hotspots themselves live on) and clears the capture, for tests.
void ResetHotspots();
