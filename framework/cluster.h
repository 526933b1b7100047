// Check boxes and radio buttons: a column layout of items with hot letters.
// The data is a 16-bit word: a bit per check box, the index of the radio
// button pressed.
#pragma once

#include <string>
#include <vector>

#include "framework/view.h"

namespace fw {

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> aStrings);

  uint16_t value = 0;
  int sel = 0;
  std::vector<std::string> strings;

  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  TPalette GetPalette() const override;
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  virtual bool Mark(int item) = 0;
  virtual void Press(int item) = 0;
  virtual void MovedTo(int item);

 protected:
  void DrawBox(std::string_view icon, char marker);

 private:
  int Column(int item) const;
  int ItemAt(TPoint p) const;
  void MoveSel(int item);
};

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
};

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
  void MovedTo(int item) override;
  void SetData(const void* rec) override;
};

}  // namespace fw
