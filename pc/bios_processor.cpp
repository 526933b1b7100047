/*
 * Reports the processor class stored in the machine's BIOS state.
 */
#include "pc/bios_processor.h"

#include "pc/process.h"

namespace pc::bios {

uint8_t ProcessorClass() { return State().bios.cpu_class; }

}  // namespace pc::bios
