#include "windows/window_registry.h"
#include "windows/window_names.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "support/fixed_clock.h"
#include "support/kept_print_job.h"
#include "support/scripted_dialogs.h"

namespace {

using windows::WindowRegistry;

class CountedWindow : public QLabel {
  public:
    explicit CountedWindow(int& loads) { ++loads; }
};

class WindowRegistryTest : public ::testing::Test {
  protected:
    WindowRegistryTest() {
        registry.define(QStringLiteral("Form1"),
                        [this](WindowRegistry&) -> QWidget* { return new CountedWindow(loads); });
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::KeptPrinter printer;
    support::FixedClock clock;
    WindowRegistry registry{state, dialogs, printer, clock};
    int loads = 0;
};

TEST_F(WindowRegistryTest, LoadStepRunsOnFirstUseOnly) {
    EXPECT_TRUE(registry.isDefined(QStringLiteral("Form1")));
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("Form1")));
    EXPECT_EQ(loads, 0) << "defining a window does not make it";

    registry.showModeless(QStringLiteral("Form1"));
    QWidget* first = registry.window(QStringLiteral("Form1"));
    EXPECT_TRUE(first->isVisible());
    registry.hide(QStringLiteral("Form1"));
    EXPECT_FALSE(first->isVisible());
    registry.showModeless(QStringLiteral("Form1"));

    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(registry.isLoaded(QStringLiteral("Form1")));
    EXPECT_EQ(registry.window(QStringLiteral("Form1")), first);
    EXPECT_EQ(&registry.as<CountedWindow>(QStringLiteral("Form1")), first);
    EXPECT_EQ(first->objectName(), QStringLiteral("Form1"));
}

TEST_F(WindowRegistryTest, AKnownWindowNobodyDefinedYetIsNoWindow) {
    EXPECT_FALSE(registry.isDefined(windows::GAFOR_PICKER));
    EXPECT_EQ(registry.window(windows::GAFOR_PICKER), nullptr);
    registry.showModeless(windows::GAFOR_PICKER);
    registry.showModal(windows::GAFOR_PICKER);  // returns at once
    registry.hide(windows::GAFOR_PICKER);
    registry.discard(windows::GAFOR_PICKER);
    EXPECT_FALSE(registry.isLoaded(windows::GAFOR_PICKER));
}

TEST_F(WindowRegistryTest, AMisspeltWindowNameStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString misspelt = QStringLiteral("Fomr1");
    EXPECT_DEATH(registry.isDefined(misspelt), "Fomr1");
    EXPECT_DEATH(registry.window(misspelt), "Fomr1");
    EXPECT_DEATH(registry.showModeless(misspelt), "Fomr1");
    EXPECT_DEATH(registry.define(misspelt, [](WindowRegistry&) { return nullptr; }), "Fomr1");
}

TEST_F(WindowRegistryTest, ShowModalWaitsUntilTheWindowHidesItself) {
    QWidget* window = registry.window(QStringLiteral("Form1"));
    bool modalWhileShown = false;
    bool hiddenByItself = false;
    QTimer::singleShot(30, window, [&] {
        modalWhileShown = window->isVisible() && window->isModal();
        hiddenByItself = true;
        window->hide();
    });
    registry.showModal(QStringLiteral("Form1"));

    EXPECT_TRUE(hiddenByItself) << "showModal returned before the window hid itself";
    EXPECT_TRUE(modalWhileShown);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::NonModal) << "a later modeless showing stays modeless";
    EXPECT_EQ(loads, 1);
}

TEST_F(WindowRegistryTest, ShowModalEndsWhenTheWindowIsClosedOrDiscarded) {
    QWidget* window = registry.window(QStringLiteral("Form1"));
    QTimer::singleShot(10, window, [window] { window->close(); });
    registry.showModal(QStringLiteral("Form1"));
    EXPECT_FALSE(window->isVisible());

    // A window already open modeless becomes modal, and discarding it ends the wait.
    registry.showModeless(QStringLiteral("Form1"));
    QTimer::singleShot(10, [this] { registry.discard(QStringLiteral("Form1")); });
    registry.showModal(QStringLiteral("Form1"));
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("Form1")));
}

TEST_F(WindowRegistryTest, ModalWindowsNest) {
    registry.define(QStringLiteral("Gafor"), [](WindowRegistry&) { return new QLabel; });
    std::vector<QString> order;
    QWidget* outer = registry.window(QStringLiteral("Form1"));
    QTimer::singleShot(10, outer, [&] {
        QWidget* inner = registry.window(QStringLiteral("Gafor"));
        QTimer::singleShot(10, inner, [&order, inner] {
            order.push_back(QStringLiteral("inner hides"));
            inner->hide();
        });
        registry.showModal(QStringLiteral("Gafor"));
        order.push_back(QStringLiteral("inner returned"));
        outer->hide();
    });
    registry.showModal(QStringLiteral("Form1"));
    order.push_back(QStringLiteral("outer returned"));
    EXPECT_EQ(order,
              (std::vector<QString>{QStringLiteral("inner hides"), QStringLiteral("inner returned"),
                                    QStringLiteral("outer returned")}));
}

TEST_F(WindowRegistryTest, DiscardMakesTheWindowAfreshNextTime) {
    registry.showModeless(QStringLiteral("Form1"));
    QPointer<QWidget> first = registry.window(QStringLiteral("Form1"));
    registry.discard(QStringLiteral("Form1"));
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("Form1")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    registry.showModeless(QStringLiteral("Form1"));
    EXPECT_EQ(loads, 2);
    EXPECT_NE(registry.window(QStringLiteral("Form1")), nullptr);
}

TEST_F(WindowRegistryTest, EndProgramHidesEveryWindowWithoutClosingIt) {
    struct Closing : QLabel {
        int& closes;
        explicit Closing(int& counter) : closes(counter) {}
        void closeEvent(QCloseEvent* event) override {
            ++closes;
            QLabel::closeEvent(event);
        }
    };
    int closes = 0;
    registry.define(QStringLiteral("zirkavo1"),
                    [&closes](WindowRegistry&) -> QWidget* { return new Closing(closes); });
    registry.showModeless(QStringLiteral("zirkavo1"));
    registry.showModeless(QStringLiteral("Form1"));

    registry.endProgram();
    EXPECT_TRUE(registry.ending());
    EXPECT_FALSE(registry.window(QStringLiteral("zirkavo1"))->isVisible());
    EXPECT_FALSE(registry.window(QStringLiteral("Form1"))->isVisible());
    EXPECT_EQ(closes, 0) << "a close handler acts as the window's return button";
    registry.showModeless(QStringLiteral("Form1"));
    EXPECT_FALSE(registry.window(QStringLiteral("Form1"))->isVisible());
}

TEST_F(WindowRegistryTest, WindowsReachTheRunsStateAndServices) {
    registry.define(QStringLiteral("zirkavo2"), [](WindowRegistry& windows) -> QWidget* {
        windows.state().print.printSize = QStringLiteral("Klein");
        return new QLabel(windows.printer().fontNames().join(QLatin1Char(',')));
    });
    auto& label = registry.as<QLabel>(QStringLiteral("zirkavo2"));
    EXPECT_EQ(state.print.printSize, QStringLiteral("Klein"));
    EXPECT_EQ(label.text(), QStringLiteral("Arial,Courier New,Times New Roman"));
    EXPECT_EQ(&registry.dialogs(), &dialogs);
    EXPECT_EQ(&registry.clock(), &clock);
}

}  // namespace
