// The Screen library's variables, one of each for the whole program. Every
// unit of the library reads and writes them here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/machine/pstring.h"

namespace screenlib {

// Room for 2 500 cells: the one rectangle buffer of KeepRect.
inline constexpr std::size_t kRectBufferSize = 5000;
inline constexpr uint8_t kCpuNotMeasured = 0xFF;

// Colour adapter present: chooses the colour scheme (not the video segment,
// which is always the visible page). False until DetectAdapter runs.
extern bool ColourDisplay;
// The last key read by PollKey: character code, scan code, and both
// (scan code * 256 + character code).
extern uint16_t KeyAscii;
extern uint16_t KeyScan;
extern uint16_t KeyCode;
// The segment SaveRect and LoadRect address; KeepRect sets it on each call.
extern uint16_t VideoSegment;
// The rectangle buffer of KeepRect (the message box keeps its background here).
extern std::array<uint8_t, kRectBufferSize> RectBuffer;
// Every window drawn gets a shadow while this is on; off at start.
extern bool ShadowOn;
// Set by DetectAdapter.
extern pc::PString<30> AdapterName;
// Processor class stored by CheckCpu.
extern uint8_t CpuClass;
// 0 no mouse needed, 1 mouse required, 2 mouse wanted.
extern uint8_t MouseMode;
// CpuType's cache: kCpuNotMeasured until the first call.
extern uint8_t CpuCache;

}  // namespace screenlib
