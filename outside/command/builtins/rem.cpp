/*
 * Does nothing: the tail of a remark is accepted and ignored.
 */
#include "outside/command/builtins/builtins.h"

namespace command_processor::builtins {

void Rem(Shell&, std::string_view) {}

}  // namespace command_processor::builtins
