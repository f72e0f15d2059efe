#pragma once

class QApplication;
class QWidget;

namespace platform {

// Draws a clearly visible frame around whichever control has the keyboard
// focus, in every window, whatever the style shows of the focus itself
// (a slider or a list shows little or nothing). The frame lies on the
// control's edge, above it, and takes no mouse clicks.
void showFocusFrames(QApplication& application);

// The frame around `control` while it has the focus; nullptr otherwise.
QWidget* focusFrameOf(const QWidget* control);

}  // namespace platform
