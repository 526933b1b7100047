// Menus: a menu bar on the top line with drop-down boxes. A menu is a list
// of items; an item has a text with a hot letter ("~O~ffnen"), a command,
// a key of its own, a help context and a label shown at its right ("F3"),
// or it is a separator line, or it opens a menu of its own (a title of the
// bar). Items whose command is disabled show greyed and cannot be chosen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/view.h"

namespace fw {

struct TMenu;

struct TMenuItem {
  std::string name;  // empty: a separator line
  uint16_t command = 0;
  uint16_t keyCode = kbNoKey;
  uint16_t helpCtx = hcNoContext;
  std::string param;
  std::shared_ptr<TMenu> subMenu;

  bool IsLine() const { return name.empty(); }
  bool Enabled() const;
};

struct TMenu {
  std::vector<TMenuItem> items;
};

TMenuItem MenuItem(std::string_view name, uint16_t command, uint16_t keyCode,
                   uint16_t helpCtx = hcNoContext, std::string_view param = {});
TMenuItem MenuLine();
TMenuItem SubMenu(std::string_view name, uint16_t helpCtx, std::vector<TMenuItem> items);

class TMenuBox;

class TMenuBar : public TView {
  friend class TMenuBox;

 public:
  TMenuBar(const TRect& bounds, std::vector<TMenuItem> menus);
  ~TMenuBar() override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  uint16_t GetHelpCtx() override;
  // Whether a menu session is running (the menu has the keyboard).
  bool Active() const { return active_; }
  const TMenu& Menu() const { return menu_; }

  // Runs the menu from title `title`, with its box open or not; returns the
  // chosen command or 0.
  uint16_t ExecuteMenu(int title, bool openBox, bool byMouse);

 private:
  int TitleAt(int x) const;
  int TitleX(int index) const;
  int FindTitle(char hot) const;
  const TMenuItem* FindKey(uint16_t keyCode) const;
  void OpenBox(int title);
  void CloseBox();
  TMenuItem* BoxItem();

  TMenu menu_;
  int current_ = -1;
  bool active_ = false;
  TMenuBox* box_ = nullptr;
};

// The drop-down box of one title.
class TMenuBox : public TView {
 public:
  TMenuBox(const TRect& bounds, TMenu* menu);
  ~TMenuBox() override;
  static TRect BoundsFor(const TMenu& menu, int x, int y);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  // The item row under a local point, or -1.
  int ItemAt(TPoint local) const;
  void Move(int step);
  void SelectFirst();

  TMenu* menu;
  int current = -1;
  TMenuBar* bar = nullptr;  // that opened it
};

}  // namespace fw
