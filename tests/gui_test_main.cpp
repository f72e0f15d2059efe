#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/control_style.h"
#include "platform/qt/focus_frame.h"

// Window tests need one QApplication for the whole process; the offscreen
// platform keeps them free of a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The fonts the program draws with, so that a test of what fits in a
    // control measures what a user sees.
    platform::installFontSubstitutes();
    platform::showFocusFrames(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
