// The command tail of a test program as a list of actions: separated by
// ';', words by single spaces. Text arguments are the rest of the action
// after the numeric words, spaces kept ("caption 31 14 12 3        ~Ok").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace screenlib::testing {

struct Action {
  std::string verb;
  std::string args;  // everything after the verb and one space

  // The i-th word of args (0-based), as a number (hex with a 0x prefix).
  int Int(int i) const;
  // args after the first `words` words.
  std::string Text(int words) const;
};

std::vector<Action> Actions();

// The actions every test program knows; false for any other verb:
//   colour 0|1     ColourDisplay
//   shadow 0|1     ShadowOn
//   pattern        fills the library's segment with PatternByte (all rows)
//   cls HH         clears the screen in attribute HH (hex)
//   goto X Y       moves the cursor
//   say TEXT       reports TEXT
//   readkey        waits for a key and reports its notation
bool CommonAction(const Action& action);

// The byte at `offset` of the test pattern: every character and attribute
// value, and no two neighbouring rows alike.
inline uint8_t PatternByte(std::size_t offset) {
  return static_cast<uint8_t>(offset * 7 + offset / 251);
}

// Writes `text` at column 1 of the last row in 07h, cleared to the end of
// the row, for the test to read back.
void Report(const std::string& text);

}  // namespace screenlib::testing
