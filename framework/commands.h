// The framework's numbers: events, commands, help contexts, view states and
// options, mouse buttons and keys (the PC's BIOS words).
#pragma once

#include <cstdint>

namespace fw {

// Event kinds.
inline constexpr uint16_t evNothing = 0x0000;
// Each kind from here to evBroadcast has a bit of its own, so a mask can test for several kinds
// with one AND. evNothing has no bit and fails every such test.
inline constexpr uint16_t evMouseDown = 0x0001;
inline constexpr uint16_t evMouseUp = 0x0002;
inline constexpr uint16_t evMouseMove = 0x0004;
inline constexpr uint16_t evMouseAuto = 0x0008;
inline constexpr uint16_t evKeyDown = 0x0010;
inline constexpr uint16_t evCommand = 0x0100;
inline constexpr uint16_t evBroadcast = 0x0200;
// The four mouse kinds together: 1 | 2 | 4 | 8 = 0x000F. A further mouse kind must add its bit
// here too, or tests with this mask miss it.
inline constexpr uint16_t evMouse = 0x000F;
inline constexpr uint16_t evKeyboard = 0x0010;
// Covers the whole high byte: evBroadcast & evMessage is 0x0200, while evKeyDown & evMessage is 0.
inline constexpr uint16_t evMessage = 0xFF00;

// Mouse buttons.
inline constexpr uint8_t mbLeftButton = 0x01;
inline constexpr uint8_t mbRightButton = 0x02;
inline constexpr uint8_t mbMiddleButton = 0x04;

// Standard commands.
inline constexpr uint16_t cmValid = 0;
inline constexpr uint16_t cmQuit = 1;
inline constexpr uint16_t cmError = 2;
inline constexpr uint16_t cmMenu = 3;
inline constexpr uint16_t cmClose = 4;
inline constexpr uint16_t cmZoom = 5;
inline constexpr uint16_t cmResize = 6;
inline constexpr uint16_t cmNext = 7;
inline constexpr uint16_t cmPrev = 8;
inline constexpr uint16_t cmHelp = 9;
// cmOK to cmNo must stay consecutive and in this order, because the demo finds the name of an
// answer by command - cmOK, which gives 0 to 3. TDialog ends a modal dialog on these four.
inline constexpr uint16_t cmOK = 10;
inline constexpr uint16_t cmCancel = 11;
inline constexpr uint16_t cmYes = 12;
inline constexpr uint16_t cmNo = 13;
// TDialog sends this as an evBroadcast when it gets Enter, so a handler that looks at evCommand
// events will not see it.
inline constexpr uint16_t cmDefault = 14;
inline constexpr uint16_t cmCut = 20;
inline constexpr uint16_t cmCopy = 21;
inline constexpr uint16_t cmPaste = 22;
inline constexpr uint16_t cmUndo = 23;
inline constexpr uint16_t cmClear = 24;
inline constexpr uint16_t cmTile = 25;
inline constexpr uint16_t cmCascade = 26;
inline constexpr uint16_t cmNew = 30;
inline constexpr uint16_t cmOpen = 31;
inline constexpr uint16_t cmSave = 32;
inline constexpr uint16_t cmSaveAs = 33;
inline constexpr uint16_t cmSaveAll = 34;
// TChDirDialog also gives this number to its own button and handles it itself, showing the typed
// directory without leaving the dialog.
inline constexpr uint16_t cmChangeDir = 35;
inline constexpr uint16_t cmDosShell = 36;
inline constexpr uint16_t cmCloseAll = 37;
// Broadcasts between views.
inline constexpr uint16_t cmReceivedFocus = 50;
// Sent with infoPtr naming the view concerned. TChDirDialog compares that pointer with its list,
// as the command alone doesn't tell which view lost the focus.
inline constexpr uint16_t cmReleasedFocus = 51;
inline constexpr uint16_t cmCommandSetChanged = 52;
inline constexpr uint16_t cmScrollBarChanged = 53;
inline constexpr uint16_t cmScrollBarClicked = 54;
inline constexpr uint16_t cmSelectWindowNum = 55;
inline constexpr uint16_t cmListItemSelected = 56;
inline constexpr uint16_t cmRecordHistory = 60;
inline constexpr uint16_t cmGrabDefault = 61;
inline constexpr uint16_t cmReleaseDefault = 62;
// The editor's commands.
inline constexpr uint16_t cmFind = 82;
inline constexpr uint16_t cmReplace = 83;
inline constexpr uint16_t cmSearchAgain = 84;

// Help contexts.
inline constexpr uint16_t hcNoContext = 0;
inline constexpr uint16_t hcDragging = 1;
// The standard contexts sit at the top of the 16-bit range, in blocks: 0xFF01 on for files, 0xFF10
// on for editing, 0xFF20 on for windows. The numbers between hcDragging and 0xFF01 are not used
// here.
inline constexpr uint16_t hcNew = 0xFF01;
inline constexpr uint16_t hcOpen = 0xFF02;
inline constexpr uint16_t hcSave = 0xFF03;
inline constexpr uint16_t hcSaveAs = 0xFF04;
inline constexpr uint16_t hcSaveAll = 0xFF05;
inline constexpr uint16_t hcChangeDir = 0xFF06;
inline constexpr uint16_t hcDosShell = 0xFF07;
inline constexpr uint16_t hcExit = 0xFF08;
inline constexpr uint16_t hcUndo = 0xFF10;
inline constexpr uint16_t hcCut = 0xFF11;
inline constexpr uint16_t hcCopy = 0xFF12;
inline constexpr uint16_t hcPaste = 0xFF13;
inline constexpr uint16_t hcClear = 0xFF14;
inline constexpr uint16_t hcTile = 0xFF20;
inline constexpr uint16_t hcCascade = 0xFF21;
inline constexpr uint16_t hcCloseAll = 0xFF22;
inline constexpr uint16_t hcResize = 0xFF23;
inline constexpr uint16_t hcZoom = 0xFF24;
inline constexpr uint16_t hcNext = 0xFF25;
inline constexpr uint16_t hcPrev = 0xFF26;
inline constexpr uint16_t hcClose = 0xFF27;

// View states.
inline constexpr uint16_t sfVisible = 0x0001;
// States are single bits of one word, so a view can hold several at once; test them with AND, not
// with equality.
inline constexpr uint16_t sfCursorVis = 0x0002;
inline constexpr uint16_t sfCursorIns = 0x0004;
inline constexpr uint16_t sfShadow = 0x0008;
inline constexpr uint16_t sfActive = 0x0010;
inline constexpr uint16_t sfSelected = 0x0020;
inline constexpr uint16_t sfFocused = 0x0040;
inline constexpr uint16_t sfDragging = 0x0080;
inline constexpr uint16_t sfDisabled = 0x0100;
// TDialog ends on cmOK, cmCancel, cmYes or cmNo only while this bit is set; otherwise it leaves
// the command in the event.
inline constexpr uint16_t sfModal = 0x0200;
inline constexpr uint16_t sfExposed = 0x0800;

// View options.
inline constexpr uint16_t ofSelectable = 0x0001;
inline constexpr uint16_t ofTopSelect = 0x0002;
inline constexpr uint16_t ofFirstClick = 0x0004;
inline constexpr uint16_t ofFramed = 0x0008;
inline constexpr uint16_t ofPreProcess = 0x0010;
inline constexpr uint16_t ofPostProcess = 0x0020;
inline constexpr uint16_t ofBuffered = 0x0040;
// TDesktop tiles and cascades a view only if it has this option and is also sfVisible.
inline constexpr uint16_t ofTileable = 0x0080;
inline constexpr uint16_t ofCenterX = 0x0100;
inline constexpr uint16_t ofCenterY = 0x0200;
// Both centring bits, 0x0100 | 0x0200. An AND with this mask is non-zero if just one of them is
// set, so compare the result with the mask to ask for both.
inline constexpr uint16_t ofCentered = 0x0300;

// Grow modes: which edges follow the owner's bottom-right corner.
inline constexpr uint8_t gfGrowLoX = 0x01;
inline constexpr uint8_t gfGrowLoY = 0x02;
inline constexpr uint8_t gfGrowHiX = 0x04;
inline constexpr uint8_t gfGrowHiY = 0x08;
// The four edge bits without gfGrowRel. TBackground uses gfGrowHiX | gfGrowHiY = 0x0C instead: its
// top-left corner stays put and its bottom-right one follows the owner.
inline constexpr uint8_t gfGrowAll = 0x0F;
inline constexpr uint8_t gfGrowRel = 0x10;

// Drag modes.
inline constexpr uint8_t dmDragMove = 0x01;
inline constexpr uint8_t dmDragGrow = 0x02;
inline constexpr uint8_t dmLimitLoX = 0x10;
inline constexpr uint8_t dmLimitLoY = 0x20;
inline constexpr uint8_t dmLimitHiX = 0x40;
inline constexpr uint8_t dmLimitHiY = 0x80;
// The limits fill the high four bits and the drag modes start at the low end, so a mode and its
// limits fit in one byte, for example dmDragMove | dmLimitAll = 0xF1.
inline constexpr uint8_t dmLimitAll = 0xF0;

// Shift state bits of a key event (the BIOS flags).
inline constexpr uint8_t kbRightShift = 0x01;
inline constexpr uint8_t kbLeftShift = 0x02;
// Either shift key: AND with this mask is non-zero for left or right, while equality would need
// both held down.
inline constexpr uint8_t kbShift = 0x03;
inline constexpr uint8_t kbCtrlShift = 0x04;
inline constexpr uint8_t kbAltShift = 0x08;

// Keys: scan code in the high byte, character in the low one.
inline constexpr uint16_t kbNoKey = 0x0000;
// Scan code 0x01 and character 0x1B. Code that cares only about the character can mask with 0xFF,
// as SystemError does.
inline constexpr uint16_t kbEsc = 0x011B;
inline constexpr uint16_t kbBack = 0x0E08;
inline constexpr uint16_t kbTab = 0x0F09;
// Same scan code as kbTab but no character, so the low byte alone tells the two apart.
inline constexpr uint16_t kbShiftTab = 0x0F00;
inline constexpr uint16_t kbEnter = 0x1C0D;
// Shares scan code 0x1C with kbEnter; the character is 0x0A instead of 0x0D, so a test for 0x0D
// does not match Ctrl+Enter.
inline constexpr uint16_t kbCtrlEnter = 0x1C0A;
inline constexpr uint16_t kbSpace = 0x3920;
// The cursor keys have no character: the low byte is 0, and only the scan code identifies them.
inline constexpr uint16_t kbHome = 0x4700;
inline constexpr uint16_t kbUp = 0x4800;
inline constexpr uint16_t kbPgUp = 0x4900;
inline constexpr uint16_t kbLeft = 0x4B00;
inline constexpr uint16_t kbRight = 0x4D00;
inline constexpr uint16_t kbEnd = 0x4F00;
inline constexpr uint16_t kbDown = 0x5000;
inline constexpr uint16_t kbPgDn = 0x5100;
inline constexpr uint16_t kbIns = 0x5200;
inline constexpr uint16_t kbDel = 0x5300;
// With Ctrl the scan code itself changes, here from 0x4B to 0x73, so these words need no look at
// the shift flags.
inline constexpr uint16_t kbCtrlLeft = 0x7300;
inline constexpr uint16_t kbCtrlRight = 0x7400;
inline constexpr uint16_t kbCtrlEnd = 0x7500;
inline constexpr uint16_t kbCtrlPgDn = 0x7600;
inline constexpr uint16_t kbCtrlHome = 0x7700;
inline constexpr uint16_t kbCtrlPgUp = 0x8400;
inline constexpr uint16_t kbCtrlIns = 0x9200;
inline constexpr uint16_t kbCtrlDel = 0x9300;
// The BIOS gives Ins and Del alike with and without Shift; the framework
// tells them apart by the shift flags and reports these words.
inline constexpr uint16_t kbShiftIns = 0x0500;
inline constexpr uint16_t kbShiftDel = 0x0700;
inline constexpr uint16_t kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00;
inline constexpr uint16_t kbF5 = 0x3F00, kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200;
inline constexpr uint16_t kbF9 = 0x4300, kbF10 = 0x4400;
inline constexpr uint16_t kbShiftF6 = 0x5900;
inline constexpr uint16_t kbCtrlF5 = 0x6200;
inline constexpr uint16_t kbAltF3 = 0x6A00;
inline constexpr uint16_t kbAltX = 0x2D00;
inline constexpr uint16_t kbAlt1 = 0x7800;
// Character 0x19 is 25, the place of Y in the alphabet, as for other control characters.
inline constexpr uint16_t kbCtrlY = 0x1519;

}  // namespace fw
