/*
 * Defines the library's shared variables; CpuCache starts at kCpuNotMeasured because 0 is itself a
 * processor class.
 */
#include "screenlib/globals.h"

namespace screenlib {

bool ColourDisplay = false;
uint16_t KeyAscii = 0;
uint16_t KeyScan = 0;
uint16_t KeyCode = 0;
uint16_t VideoSegment = 0;
std::array<uint8_t, kRectBufferSize> RectBuffer{};
bool ShadowOn = false;
pc::PString<30> AdapterName;
uint8_t CpuClass = 0;
uint8_t MouseMode = 0;
uint8_t CpuCache = kCpuNotMeasured;

}  // namespace screenlib
