// The savers' keyboard: they only look whether a key is waiting and never
// take it, so the key that ends them stays for the program that started
// them.
#pragma once

namespace savers {

// BIOS 16h AH = 01h: a key is waiting. Idles a few milliseconds when none is.
bool KeyIsWaiting();

// `times` times: test for a waiting key (true at once if one waits), then
// wait `ms` milliseconds. A wait ends early once a key arrives: the test
// after it would find the key anyway, and the saver reacts at once instead
// of up to a whole wait later.
bool KeyDuringWaits(int times, int ms);

}  // namespace savers
