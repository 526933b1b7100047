// TEXT's menu bar and status line.
#pragma once

#include "framework/framework.h"

namespace text {

// The menu bar on the top line of `r`.
fw::TMenuBar* MakeMenuBar(fw::TRect r);
// The status line on the bottom line of `r`, one for all help contexts.
fw::TStatusLine* MakeStatusLine(fw::TRect r);

}  // namespace text
