/*
 * Answers the processor class from the machine's configured state.
 */
#include "pc/bios/processor.h"

#include "pc/machine/process.h"

namespace pc::bios {

uint8_t ProcessorClass() { return State().bios.cpu_class; }

}  // namespace pc::bios
