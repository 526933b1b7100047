/*
 * Draws a menu bar with one drop-down box and turns keys and clicks into commands. HandleEvent
 * either rewrites an item's own key into its command or starts ExecuteMenu, which reads events in
 * a loop of its own until something is chosen or the menu is left. The chosen command is posted
 * with PutEvent after the box has closed. The bar holds the menu data, while the box is a view in
 * the bar's owner that points into that data. Bar and box also point to each other, and their
 * destructors cut that link.
 */
#include "framework/menu.h"

#include <utility>

#include "framework/group.h"

namespace fw {

namespace {
constexpr char kMenuPalette[] = "\x02\x03\x04\x05\x06\x07";
enum MenuColor : uint8_t {
  kNormal = 1,
  kDisabled,
  kShortcut,
  kSelected,
  kSelectedDisabled,
  kSelectedShortcut
};

// The low byte is the colour of the text and the high byte that of the hot letter, so a normal
// item asks for 1 | 3 << 8 = 0x0301. A disabled item has the same value in both, so its hot letter
// does not stand out.
uint16_t ItemColors(const TView& v, bool selected, bool enabled) {
  if (!enabled)
    return v.GetColor(selected ? (kSelectedDisabled | kSelectedDisabled << 8)
                               : (kDisabled | kDisabled << 8));
  return selected ? v.GetColor(kSelected | kSelectedShortcut << 8)
                  : v.GetColor(kNormal | kShortcut << 8);
}
}  // namespace

bool TMenuItem::Enabled() const { return subMenu || TView::CommandEnabled(command); }

TMenuItem MenuItem(std::string_view name, uint16_t command, uint16_t keyCode, uint16_t helpCtx,
                   std::string_view param) {
  TMenuItem i;
  i.name = name;
  i.command = command;
  i.keyCode = keyCode;
  i.helpCtx = helpCtx;
  i.param = param;
  return i;
}

TMenuItem MenuLine() { return TMenuItem{}; }

// Copies of the returned item share one TMenu, as subMenu is a shared_ptr.
TMenuItem SubMenu(std::string_view name, uint16_t helpCtx, std::vector<TMenuItem> items) {
  TMenuItem i;
  i.name = name;
  i.helpCtx = helpCtx;
  i.subMenu = std::make_shared<TMenu>();
  i.subMenu->items = std::move(items);
  return i;
}

// ---- the bar

TMenuBar::TMenuBar(const TRect& bounds, std::vector<TMenuItem> menus) : TView(bounds) {
  menu_.items = std::move(menus);
  growMode = gfGrowHiX;
  options |= ofPreProcess;
  eventMask |= evBroadcast;
}

// The open box lives in the owner's list but shows the bar's menu: it goes
// with the bar, without drawing.
TMenuBar::~TMenuBar() {
  if (TMenuBox* b = std::exchange(box_, nullptr)) {
    // The link back is cut first, so that ~TMenuBox does not touch the bar being destroyed.
    b->bar = nullptr;
    delete b;
  }
}

TPalette TMenuBar::GetPalette() const { return {kMenuPalette, 6}; }

// Titles start at column 1 and each takes its text plus a blank on both sides: lengths 5 and 4 put
// them at 1 and 8, and a third would start at 14.
int TMenuBar::TitleX(int index) const {
  int x = 1;
  for (int i = 0; i < index; ++i) x += CStrLen(menu_.items[static_cast<std::size_t>(i)].name) + 2;
  return x;
}

int TMenuBar::TitleAt(int x) const {
  for (std::size_t i = 0; i < menu_.items.size(); ++i) {
    int tx = TitleX(static_cast<int>(i));
    if (x >= tx && x < tx + CStrLen(menu_.items[i].name) + 2) return static_cast<int>(i);
  }
  return -1;
}

int TMenuBar::FindTitle(char hot) const {
  if (hot == 0) return -1;
  for (std::size_t i = 0; i < menu_.items.size(); ++i)
    if (HotKey(menu_.items[i].name) == UpCase(hot)) return static_cast<int>(i);
  return -1;
}

// Looks through the titles and one level of menus below them and returns the first match, enabled
// or not, so the caller must check that. kbNoKey is left out because it is the default of items
// without a key.
const TMenuItem* TMenuBar::FindKey(uint16_t keyCode) const {
  for (const TMenuItem& title : menu_.items) {
    if (!title.subMenu) {
      if (title.keyCode == keyCode && keyCode != kbNoKey) return &title;
      continue;
    }
    for (const TMenuItem& item : title.subMenu->items)
      if (!item.IsLine() && item.keyCode != kbNoKey && item.keyCode == keyCode) return &item;
  }
  return nullptr;
}

void TMenuBar::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(kNormal), size.x);
  for (std::size_t i = 0; i < menu_.items.size(); ++i) {
    const TMenuItem& t = menu_.items[i];
    int x = TitleX(static_cast<int>(i));
    bool selected = active_ && static_cast<int>(i) == current_;
    uint16_t colors = ItemColors(*this, selected, t.Enabled());
    b.MoveChar(x, ' ', static_cast<uint8_t>(colors), 1);
    b.MoveCStr(x + 1, t.name, colors);
    b.MoveChar(x + 1 + CStrLen(t.name), ' ', static_cast<uint8_t>(colors), 1);
  }
  WriteLine(0, 0, size.x, 1, b);
}

uint16_t TMenuBar::GetHelpCtx() {
  if (!active_) return hcNoContext;
  if (TMenuItem* i = BoxItem()) return i->helpCtx;
  if (current_ >= 0) return menu_.items[static_cast<std::size_t>(current_)].helpCtx;
  return hcNoContext;
}

TMenuItem* TMenuBar::BoxItem() {
  if (!box_ || box_->current < 0) return nullptr;
  return &box_->menu->items[static_cast<std::size_t>(box_->current)];
}

void TMenuBar::OpenBox(int title) {
  CloseBox();
  TMenuItem& t = menu_.items[static_cast<std::size_t>(title)];
  if (!t.subMenu || !owner) return;
  TPoint g = MakeGlobal({TitleX(title), 1});
  TPoint o = owner->MakeLocal(g);
  box_ = new TMenuBox(TMenuBox::BoundsFor(*t.subMenu, o.x, o.y), t.subMenu.get());
  // A box that would stick out on the right is moved left, but not past column 0. In an owner 80
  // wide, a box of 30 at column 60 would end at 90, so it goes to 50.
  if (box_->origin.x + box_->size.x > owner->size.x) {
    box_->origin.x = std::max(0, owner->size.x - box_->size.x);
  }
  box_->bar = this;
  box_->SelectFirst();
  owner->Insert(box_);
}

void TMenuBar::CloseBox() {
  if (!box_) return;
  TMenuBox* b = box_;
  box_ = nullptr;
  Destroy(b);
}

uint16_t TMenuBar::ExecuteMenu(int title, bool openBox, bool byMouse) {
  if (menu_.items.empty()) return 0;
  active_ = true;
  // A title below 0 comes from a click on an empty part of the bar and stands for the first title.
  current_ = title < 0 ? 0 : title;
  if (openBox) OpenBox(current_);
  DrawView();
  uint16_t result = 0;
  // Mouse moves and releases count only while this is set. A session begun by the mouse starts
  // with it on, because HandleEvent has already used up the press.
  bool tracking = byMouse;
  bool done = false;
  auto select_title = [&](int t, bool open) {
    int n = static_cast<int>(menu_.items.size());
    // Wraps at both ends: with 4 titles, -1 becomes 3 and 4 becomes 0.
    t = (t % n + n) % n;
    // Mouse moves over one title come here repeatedly; leaving an open box alone saves rebuilding
    // it and keeps its marked item.
    if (t == current_ && (box_ != nullptr) == open) return;
    current_ = t;
    if (open)
      OpenBox(t);
    else
      CloseBox();
    DrawView();
  };
  auto choose = [&](TMenuItem* item) {
    if (!item || item->IsLine() || !item->Enabled()) return;
    result = item->command;
    done = true;
  };
  while (!done) {
    TEvent e;
    GetEvent(e);
    switch (e.what) {
      case evKeyDown: {
        tracking = false;
        uint16_t k = e.keyDown.keyCode;
        char c = static_cast<char>(e.keyDown.charCode());
        if (k == kbLeft)
          select_title(current_ - 1, box_ != nullptr);
        else if (k == kbRight)
          select_title(current_ + 1, box_ != nullptr);
        else if (k == kbDown || k == kbEnter) {
          if (!box_)
            select_title(current_, true);
          else if (k == kbDown)
            box_->Move(1);
          else
            choose(BoxItem());
        } else if (k == kbUp) {
          if (box_) box_->Move(-1);
        } else if (k == kbHome || k == kbEnd) {
          if (box_) {
            box_->current = -1;
            box_->Move(k == kbHome ? 1 : -1);
          }
        } else if (k == kbEsc) {
          // The first Esc closes the box and leaves the title marked, the next one ends the
          // session.
          if (box_) {
            CloseBox();
            DrawView();
          } else {
            done = true;
          }
        } else if (char alt = GetAltChar(k); alt) {
          int t = FindTitle(alt);
          if (t >= 0) select_title(t, true);
        } else if (c != 0) {
          if (box_) {
            for (TMenuItem& item : box_->menu->items)
              if (!item.IsLine() && HotKey(item.name) == UpCase(c) && item.Enabled()) {
                choose(&item);
                break;
              }
          } else if (int t = FindTitle(c); t >= 0) {
            select_title(t, true);
          }
        }
        break;
      }
      case evMouseDown:
      case evMouseMove:
      case evMouseAuto:
      case evMouseUp: {
        if (e.what == evMouseDown) tracking = true;
        if (!tracking && e.what != evMouseDown) break;
        bool in_bar = MouseInView(e.mouse.where);
        bool in_box = box_ && box_->MouseInView(e.mouse.where);
        if (in_bar) {
          int t = TitleAt(MakeLocal(e.mouse.where).x);
          if (t >= 0) select_title(t, true);
        } else if (in_box) {
          int i = box_->ItemAt(box_->MakeLocal(e.mouse.where));
          if (i != box_->current) {
            box_->current = i;
            box_->DrawView();
          }
        } else if (box_ && box_->current >= 0 && e.what != evMouseUp) {
          box_->current = -1;
          box_->DrawView();
        }
        // Letting go over the box picks the marked item, over the bar leaves the menu open, and
        // elsewhere ends the session. Over a separator BoxItem returns null, so nothing is picked
        // and the box stays.
        if (e.what == evMouseUp) {
          tracking = false;
          if (in_box)
            choose(BoxItem());
          else if (!in_bar)
            done = true;
        } else if (e.what == evMouseDown && !in_bar && !in_box) {
          done = true;
        }
        break;
      }
      case evCommand:
        // Another command ends the menu and is put back, to be handled once this loop is over;
        // cmMenu just closes the menu.
        if (e.message.command != cmMenu) PutEvent(e);
        done = true;
        break;
      default:
        break;
    }
  }
  CloseBox();
  active_ = false;
  current_ = -1;
  DrawView();
  return result;
}

void TMenuBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  uint16_t command = 0;
  switch (event.what) {
    case evKeyDown: {
      // An Alt letter that matches no title goes on to FindKey, so it can still be an item's own
      // key.
      if (char alt = GetAltChar(event.keyDown.keyCode); alt) {
        int t = FindTitle(alt);
        if (t >= 0) {
          ClearEvent(event);
          command = ExecuteMenu(t, true, false);
          break;
        }
      }
      const TMenuItem* item = FindKey(event.keyDown.keyCode);
      if (item && item->Enabled()) {
        // The event is changed in place, not cleared, so it leaves this method as a command. With
        // the item disabled it stays a key press.
        event.what = evCommand;
        event.message.command = item->command;
        event.message.infoPtr = nullptr;
      }
      break;
    }
    case evCommand:
      if (event.message.command == cmMenu) {
        ClearEvent(event);
        command = ExecuteMenu(0, false, false);
      }
      break;
    case evMouseDown: {
      int t = TitleAt(MakeLocal(event.mouse.where).x);
      ClearEvent(event);
      command = ExecuteMenu(t, t >= 0, true);
      break;
    }
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
  if (command != 0) {
    TEvent c;
    c.what = evCommand;
    c.message.command = command;
    PutEvent(c);
  }
}

// ---- the box

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu) : TView(bounds), menu(aMenu) {
  state |= sfShadow;
  options |= ofPreProcess;
  eventMask |= evBroadcast;
}

// A box destroyed by its owner (the whole group going) is no longer open.
TMenuBox::~TMenuBox() {
  if (bar && bar->box_ == this) bar->box_ = nullptr;
}

// Items enabled or disabled while the box is open show so at once.
void TMenuBox::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) DrawView();
}

// The 4 is the frame and a blank on each side, and 3 more columns part the names from the labels:
// names up to 10 and labels up to 2 give 10 + 5 + 4 = 19. The 2 extra rows are for the frame.
TRect TMenuBox::BoundsFor(const TMenu& menu, int x, int y) {
  int names = 0, params = 0;
  for (const TMenuItem& i : menu.items) {
    names = std::max(names, CStrLen(i.name));
    params = std::max(params, static_cast<int>(i.param.size()));
  }
  int w = names + (params > 0 ? params + 3 : 0) + 4;
  return TRect(x, y, x + w, y + static_cast<int>(menu.items.size()) + 2);
}

TPalette TMenuBox::GetPalette() const { return {kMenuPalette, 6}; }

void TMenuBox::Draw() {
  TDrawBuffer b;
  uint8_t frame = MapColor(kNormal);
  auto edge = [&](int y, char l, char m, char r) {
    b.MoveChar(0, l, frame, 1);
    b.MoveChar(1, m, frame, size.x - 2);
    b.MoveChar(size.x - 1, r, frame, 1);
    WriteLine(0, y, size.x, 1, b);
  };
  edge(0, '\xDA', '\xC4', '\xBF');
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const TMenuItem& item = menu->items[i];
    int y = static_cast<int>(i) + 1;
    if (item.IsLine()) {
      edge(y, '\xC3', '\xC4', '\xB4');
      continue;
    }
    uint16_t colors = ItemColors(*this, static_cast<int>(i) == current, item.Enabled());
    b.MoveChar(0, '\xB3', frame, 1);
    b.MoveChar(1, ' ', static_cast<uint8_t>(colors), size.x - 2);
    b.MoveCStr(2, item.name, colors);
    if (!item.param.empty())
      b.MoveStr(size.x - 2 - static_cast<int>(item.param.size()), item.param,
                static_cast<uint8_t>(colors));
    b.MoveChar(size.x - 1, '\xB3', frame, 1);
    WriteLine(0, y, size.x, 1, b);
  }
  edge(size.y - 1, '\xC0', '\xC4', '\xD9');
}

// The first item is on row 1, below the frame. The frame and separators give -1, so the mouse
// cannot mark them.
int TMenuBox::ItemAt(TPoint p) const {
  int i = p.y - 1;
  if (p.x <= 0 || p.x >= size.x - 1 || i < 0 || i >= static_cast<int>(menu->items.size()))
    return -1;
  return menu->items[static_cast<std::size_t>(i)].IsLine() ? -1 : i;
}

// The step wraps: with 5 items, 4 goes on to 0, and 0 goes back to 4. Separators are skipped but
// disabled items are not. The count of n ends the search even when there is nothing to stop at.
void TMenuBox::Move(int step) {
  int n = static_cast<int>(menu->items.size());
  int i = current;
  for (int k = 0; k < n; ++k) {
    i = ((i + step) % n + n) % n;
    if (!menu->items[static_cast<std::size_t>(i)].IsLine()) break;
  }
  current = i;
  DrawView();
}

// An empty menu, or one of separators only, leaves current at -1, for which BoxItem returns null.
void TMenuBox::SelectFirst() {
  current = -1;
  int n = static_cast<int>(menu->items.size());
  for (int i = 0; i < n; ++i)
    if (!menu->items[static_cast<std::size_t>(i)].IsLine()) {
      current = i;
      return;
    }
}

}  // namespace fw
