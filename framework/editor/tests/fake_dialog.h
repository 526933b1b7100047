// Test support: an EditorDialog that records what the editor asks and
// answers from a script, and the editor's text drawn as one string.
#pragma once

#include <string>
#include <vector>

#include "framework/editor/editors.h"

namespace fw::testing {

struct FakeDialog {
  std::vector<int> asked;
  std::vector<std::string> names;  // the name of each question that has one
  // What the find and replace dialogs return.
  std::string find, replace;
  uint16_t options = 0;
  uint16_t answer = cmOK;  // for dialogs 4 to 9
  std::string prompts;     // one per replace prompt: y yes, n no, c cancel
  std::string saveAsName;

  // Installs itself as the hook for its lifetime.
  FakeDialog();
  ~FakeDialog();
  FakeDialog(const FakeDialog&) = delete;
  FakeDialog& operator=(const FakeDialog&) = delete;
};

// The text with "|" at the cursor and the selection in "[" "]".
std::string Render(const TEditor& e);
// Sets the text of `e` from the same notation ("|" the cursor); not changed.
void Load(TEditor& e, std::string_view marked);
// Keys typed into the machine and handed to `e` one by one, as the
// framework's event source reads them.
void Type(TEditor& e, const std::string& keys);

}  // namespace fw::testing
