// Ctrl-C and Ctrl-Break, looked for as DOS's console looks for them between
// the steps of its work: before each batch line, between the blocks TYPE
// writes.
#pragma once

namespace command_processor {

// A Ctrl-C or Ctrl-Break first in the keyboard buffer: taken, "^C" shown
// on the screen, true.
bool BreakPressed();

// "Terminate batch job (Y/N)? " until Y or N is typed: true for Y.
bool TerminateBatch();

}  // namespace command_processor
