// Where the view tree meets the screen: the top view whose writes reach the
// screen buffer (the application), the modal view, and the cursor.
#pragma once

namespace fw {

class TView;

void SetScreenView(TView* view);
TView* ScreenView();
void SetTopView(TView* view);
// Shows the cursor of the focused view where it is visible, else hides it.
void UpdateScreenCursor();

}  // namespace fw
