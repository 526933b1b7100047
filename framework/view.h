// The view: a rectangle of the screen that draws itself and takes events.
// Views live in groups (their owner) in Z-order; writes are clipped by the
// owner and by the views in front, so a view can draw at any time.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "framework/draw_buffer.h"
#include "framework/event.h"
#include "framework/heap.h"
#include "framework/objects.h"
#include "framework/palette.h"

namespace fw {

class TGroup;

// The commands that are enabled; a change is told to all views by the
// broadcast cmCommandSetChanged on the next idle pass.
class TCommandSet {
 public:
  TCommandSet() { bits_.set(); }
  bool Has(uint16_t command) const { return bits_.test(command); }
  void Enable(uint16_t command) { bits_.set(command); }
  void Disable(uint16_t command) { bits_.reset(command); }
  bool operator==(const TCommandSet&) const = default;

 private:
  std::bitset<65536> bits_;
};

class TView : public THeapObject {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  TGroup* owner = nullptr;
  TPoint origin, size, cursor;
  uint8_t growMode = 0;
  uint8_t dragMode = dmLimitLoY;
  uint16_t helpCtx = hcNoContext;
  uint16_t state = sfVisible;
  uint16_t options = 0;
  uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

  // Geometry.
  TRect GetBounds() const;
  TRect GetExtent() const;
  void SetBounds(const TRect& bounds);
  virtual void ChangeBounds(const TRect& bounds);
  // Moves and sizes the view, redrawing what it uncovers.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  // The bounds after the owner's size changed by `delta` (grow mode).
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  bool MouseInView(TPoint global) const;
  bool ContainsMouse(const TEvent& event) const;

  // Drawing.
  virtual void Draw();
  void DrawView();
  // Whether any of it can show: visible up to an owner chain that ends at
  // the application.
  bool Exposed() const;
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& b);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& b);
  void WriteChar(int x, int y, char c, uint8_t color, int count);
  void WriteStr(int x, int y, std::string_view s, uint8_t color);

  // Colours.
  virtual TPalette GetPalette() const;
  // The attribute of colour number `color` of this view.
  uint8_t MapColor(uint8_t color) const;
  // Two colours at once: low byte and high byte mapped.
  uint16_t GetColor(uint16_t colors) const;

  // Events.
  virtual void HandleEvent(TEvent& event);
  void ClearEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  // Waits for the next mouse event of `mask`; false when the button went up.
  bool MouseEvent(TEvent& event, uint16_t mask);
  bool EventAvail();

  // State.
  virtual void SetState(uint16_t aState, bool enable);
  bool GetState(uint16_t aState) const { return (state & aState) == aState; }
  void Select();
  void Show();
  void Hide();
  void Focus();
  virtual bool Valid(uint16_t command);
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  // The modal view the events go to.
  TView* TopView();
  virtual uint16_t GetHelpCtx();
  void MakeFirst();
  // Moves the view to just behind `target` in its owner (null: to the front).
  void MoveBehind(TView* target);
  TView* NextView() const;
  TView* PrevView() const;

  // Data transfer with a record: DataSize bytes from the record's start.
  virtual uint16_t DataSize();
  virtual void GetData(void* rec);
  virtual void SetData(const void* rec);

  // Cursor of the focused view.
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void NormalCursor();
  void BlockCursor();
  void ResetCursor();

  // Moves or sizes the view with the mouse (from a mouse-down event) or
  // the keyboard (arrows move, Shift + arrows size, Enter ends, Esc
  // restores).
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // The command set shared by all views.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void EnableCommands(std::initializer_list<uint16_t> commands);
  static void DisableCommands(std::initializer_list<uint16_t> commands);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);
  static inline TCommandSet curCommandSet;
  static inline bool commandSetChanged = false;
  static inline TPoint shadowSize{2, 1};
  static inline uint8_t shadowAttr = 0x08;
  static inline uint8_t errorAttr = 0xCF;

 private:
  void DrawUnderRect(const TRect& r);
};

// Sends an event of `what` with `command` to `receiver`; the infoPtr of the
// view that cleared it (handled), else null.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// Removes a view from its owner and deletes it.
void Destroy(TView* view);

}  // namespace fw
