// The editor's questions answered with TEXT's boxes and dialogs.
#pragma once

#include <cstdint>

namespace text {

// The framework's EditorDialog hook: `dialog` is an ed* number, `info`
// what that number carries; returns the user's command.
uint16_t ViewerDialog(int dialog, void* info);

}  // namespace text
