#include <gtest/gtest.h>

#include <QApplication>

// Window tests need one QApplication for the whole process; the offscreen
// platform keeps them free of a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
