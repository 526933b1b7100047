// Teletype output (interrupt 10h, 0Eh), the console's way onto the screen:
// characters at the cursor of the visible page, with wrap after column 80
// and scroll after the last row. DOS writes console output through it, and
// so does the run-time's text channel.
//
// It acts on carriage return, line feed, backspace and bell; every other
// byte is a glyph of code page 437.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc::bios {

// The attribute teletype output writes and scrolls in (the run-time's
// text attribute: it colours DOS console output too, as on the PC).
uint8_t ConsoleAttribute();
void SetConsoleAttribute(uint8_t attr);

void Teletype(std::string_view cp437);

}  // namespace pc::bios
