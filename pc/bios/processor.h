// The processor. A program tells processors apart by probes (flag bits that
// stay set, the prefetch queue's length, the identification flag); the
// virtual PC runs no such probe and answers the class its machine is
// configured with (machine.ini's `cpu`).
#pragma once

#include <cstdint>

namespace pc::bios {

// 0 8086, 1 8088, 2 NEC V20, 3 NEC V30, 4 80186, 5 80188, 6 80286, 7 80386,
// 8 i486, 9 Pentium (the identification flag can be toggled).
uint8_t ProcessorClass();

}  // namespace pc::bios
