// Ctrl-C and Ctrl-Break, looked for as DOS's console looks for them between
// the steps of its work: between batch lines, between the blocks TYPE and
// COPY write.
#pragma once

namespace command_processor {

// A Ctrl-C or Ctrl-Break first in the keyboard buffer: taken, "^C" shown
// on the screen, true. The command that looked stops.
bool BreakPressed();

// A key as DOS's console input with the Ctrl-C check reads it (PAUSE): a
// Ctrl-C or Ctrl-Break shows "^C", counts as taken, and gives false.
bool ReadKeyUnlessBreak();

// Whether a Ctrl-C came since the last call: one a command took, or one
// waiting now. Between batch lines.
bool TakeBreak();
// At the prompt: a Ctrl-C a command took asks nothing there.
void ForgetBreak();

// "Terminate batch job (Y/N)? " until Y or N is typed: true for Y.
bool TerminateBatch();

}  // namespace command_processor
