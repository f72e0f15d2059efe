#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "airfields/airfield_record.h"
#include "app/window_catalogue.h"
#include "planning/route.h"
#include "support/fixed_clock.h"
#include "support/kept_print_job.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace {

const QString HOME = QStringLiteral("Heimatort            5041N 0812E");
const QString BERG = QStringLiteral("Berg                 4900N 1100E");

class RouteFileWindowsTest : public support::TempDirectoryTest {
  protected:
    RouteFileWindowsTest() {
        state.dataDirectory = dir();
        app::registerWindows(registry);
        planning::Route& route = state.routing.route;
        route.pointText[1] = HOME;
        route.routePointText[1] = HOME;
        route.pointText[2] = BERG;
        route.routePointText[2] = BERG;
        planning::setLandingBox(route, 1, true);
        state.routing.routeDescription = planning::describeRoute(route);
    }

    QWidget& window(const QString& name) { return *registry.window(name); }
    template <class W>
    W* control(const QString& window, const char* name) {
        const QList<W*> found = this->window(window).findChildren<W*>(QString::fromLatin1(name));
        EXPECT_EQ(found.size(), 1) << name;
        return found.value(0);
    }
    void writeRoute(const QString& name, const QString& description) {
        QByteArray bytes = description.toLatin1() + "\r\n";
        for (const QString& line :
             {HOME, BERG, QStringLiteral("Ziel2"), QStringLiteral("Ziel3"), QStringLiteral("Ziel4"),
              QStringLiteral("Ziel5"), QStringLiteral("Ziel6")}) {
            bytes += line.toLatin1() + "\r\n";
        }
        bytes += " 0 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n";
        writeBytes(name, bytes);
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::KeptPrinter printer;
    support::FixedClock clock;
    windows::WindowRegistry registry{state, dialogs, printer, clock};
};

// Captions, sizes and colours are held to the window catalogue's table.
TEST_F(RouteFileWindowsTest, BothWindowsHaveTheirControlsAndListTheirFiles) {
    writeRoute(QStringLiteral("tour.rou"), QStringLiteral("x"));
    writeBytes("tour.gpx", "<gpx/>");
    writeBytes("flughafn.dat", "");
    const struct {
        QString window;
        QStringList controls;
        QStringList files;
    } windows[] = {
        {windows::SAVE_WINDOW,
         {"Bezeichnung1", "Bezeichnung2", "Bezeichnung3", "Bezeichnung4", "Bezeichnung5", "Text1",
          "Text2", "Datei1", "Befehl1", "Befehl2", "Befehl3"},
         {"tour.rou"}},
        {windows::LOAD_WINDOW,
         {"Figur1", "Figur2", "Bezeichnung2", "Bezeichnung4", "Bezeichnung5", "Bezeichnung6",
          "Text1", "Datei1", "Befehl1", "Befehl2"},
         {"tour.gpx", "tour.rou"}},
    };
    for (const auto& w : windows) {
        QWidget& shown = window(w.window);
        for (const QString& name : w.controls) {
            EXPECT_EQ(shown.findChildren<QWidget*>(name).size(), 1) << name.toStdString();
        }
        QStringList listed;
        auto* files = control<QListWidget>(w.window, "Datei1");
        for (int row = 0; row < files->count(); ++row) {
            listed << files->item(row)->text();
        }
        EXPECT_EQ(listed, w.files);
    }
    EXPECT_EQ(control<QPushButton>(windows::SAVE_WINDOW, "Befehl2")->text(),
              QStringLiteral("speichern"));
    EXPECT_EQ(control<QPushButton>(windows::SAVE_WINDOW, "Befehl3")->text(),
              QStringLiteral("als GPX speichern"));
    EXPECT_EQ(control<QPlainTextEdit>(windows::SAVE_WINDOW, "Text2")->toPlainText(),
              QStringLiteral("Die Route verläuft von Heimatort hinüber nach Berg."));
}

TEST_F(RouteFileWindowsTest, TypingANameAndReturnSavesAndThrowsTheWindowAway) {
    registry.showModeless(windows::SAVE_WINDOW);
    QWidget& save = window(windows::SAVE_WINDOW);
    QApplication::setActiveWindow(&save);
    auto* name = control<QLineEdit>(windows::SAVE_WINDOW, "Text1");
    EXPECT_EQ(QApplication::focusWidget(), name);
    // No file is named before a name is typed; then both files it may write.
    EXPECT_TRUE(control<QLabel>(windows::SAVE_WINDOW, "Bezeichnung1")->text().isEmpty());
    QTest::keyClicks(name, QStringLiteral("rundflug123"));
    EXPECT_EQ(name->text(), QStringLiteral("rundflug")) << "eight characters at most";
    EXPECT_EQ(control<QLabel>(windows::SAVE_WINDOW, "Bezeichnung1")->text(),
              QStringLiteral("rundflug.rou\nals GPX: rundflug.gpx"));
    // And the folder they go to.
    const QString folder = QDir::toNativeSeparators(QFileInfo(dir()).absoluteFilePath());
    EXPECT_EQ(control<QLabel>(windows::SAVE_WINDOW, "Ordner")->toolTip(), folder);
    const QString shown = control<QLabel>(windows::SAVE_WINDOW, "Ordner")->text();
    EXPECT_TRUE(shown == QStringLiteral("Ordner: ") + folder ||
                (shown.startsWith(QStringLiteral("Ordner: ")) && shown.contains(QChar(0x2026))))
        << shown.toStdString();

    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(exists(QStringLiteral("rundflug.rou")));
    EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("Datei wurde gespeichert"));
    EXPECT_FALSE(registry.isLoaded(windows::SAVE_WINDOW));
}

TEST_F(RouteFileWindowsTest, ARefusedNameKeepsTheWindowOpenWithWhatWasTyped) {
    registry.showModeless(windows::SAVE_WINDOW);
    auto* name = control<QLineEdit>(windows::SAVE_WINDOW, "Text1");
    QTest::keyClicks(name, QStringLiteral("../x"));
    QTest::mouseClick(control<QPushButton>(windows::SAVE_WINDOW, "Befehl2"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Dateiname ungültig"));
    EXPECT_TRUE(registry.isLoaded(windows::SAVE_WINDOW));
    EXPECT_TRUE(window(windows::SAVE_WINDOW).isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("../x"));
}

TEST_F(RouteFileWindowsTest, AListedFileGivesItsNameBeforeTheFirstDotEvenWhenLonger) {
    writeRoute(QStringLiteral("hin.und.rou"), QStringLiteral("a"));
    writeRoute(QStringLiteral("sonntagsflug.rou"), QStringLiteral("b"));
    auto* files = control<QListWidget>(windows::SAVE_WINDOW, "Datei1");
    auto* name = control<QLineEdit>(windows::SAVE_WINDOW, "Text1");
    const struct {
        const char* file;
        const char* name;
    } cases[] = {{"hin.und.rou", "hin"}, {"sonntagsflug.rou", "sonntagsflug"}};
    for (const auto& c : cases) {
        QListWidgetItem* item = files->findItems(QString::fromUtf8(c.file), Qt::MatchExactly)[0];
        files->scrollToItem(item);
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(item).center());
        EXPECT_EQ(name->text(), QString::fromUtf8(c.name));
    }
}

TEST_F(RouteFileWindowsTest, EscapeAndTheCloseButtonWriteNothing) {
    for (const bool escape : {true, false}) {
        registry.showModeless(windows::SAVE_WINDOW);
        QWidget& save = window(windows::SAVE_WINDOW);
        auto* name = control<QLineEdit>(windows::SAVE_WINDOW, "Text1");
        QTest::keyClicks(name, QStringLiteral("weg"));
        if (escape) {
            QTest::keyClick(name, Qt::Key_Escape);
        } else {
            save.close();
        }
        EXPECT_FALSE(registry.isLoaded(windows::SAVE_WINDOW));
        EXPECT_FALSE(exists(QStringLiteral("weg.rou")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(control<QLineEdit>(windows::SAVE_WINDOW, "Text1")->text().isEmpty())
            << "made afresh";
    }
}

TEST_F(RouteFileWindowsTest, ChosenFileShowsItsDescriptionAndReturnLoadsIt) {
    writeRoute(QStringLiteral("tour.rou"), QStringLiteral("Hin\xCE und weg"));
    state.routing.route = planning::Route();
    registry.showModeless(windows::LOAD_WINDOW);
    QWidget& load = window(windows::LOAD_WINDOW);
    auto* files = control<QListWidget>(windows::LOAD_WINDOW, "Datei1");
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualItemRect(files->item(0)).center());
    EXPECT_EQ(control<QLabel>(windows::LOAD_WINDOW, "Bezeichnung6")->text(),
              QStringLiteral("tour.rou"));
    EXPECT_EQ(control<QPlainTextEdit>(windows::LOAD_WINDOW, "Text1")->toPlainText(),
              QStringLiteral("Hin, und weg"));

    QTest::keyClick(files, Qt::Key_Return);
    ASSERT_TRUE(state.routing.loadedRoutePoints);
    EXPECT_EQ((*state.routing.loadedRoutePoints)[2], BERG);
    EXPECT_EQ(state.routing.route.landingFlags[2], 1);
    EXPECT_FALSE(load.isVisible());
    EXPECT_TRUE(registry.isLoaded(windows::LOAD_WINDOW)) << "hidden after a load, not thrown away";

    registry.showModeless(windows::LOAD_WINDOW);
    EXPECT_EQ(control<QLabel>(windows::LOAD_WINDOW, "Bezeichnung6")->text(),
              QStringLiteral("tour.rou"));
    QTest::mouseClick(control<QPushButton>(windows::LOAD_WINDOW, "Befehl2"), Qt::LeftButton);
    EXPECT_FALSE(registry.isLoaded(windows::LOAD_WINDOW));
}

TEST_F(RouteFileWindowsTest, LoadingWithoutAChoiceAsksForOneAndStaysOpen) {
    writeRoute(QStringLiteral("tour.rou"), QStringLiteral("x"));
    registry.showModeless(windows::LOAD_WINDOW);
    QTest::mouseClick(control<QPushButton>(windows::LOAD_WINDOW, "Befehl1"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Bitte wählen Sie noch eine Datei aus"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Datei angeben"));
    EXPECT_TRUE(window(windows::LOAD_WINDOW).isVisible());
    EXPECT_FALSE(state.routing.loadedRoutePoints);
}

TEST_F(RouteFileWindowsTest, TheMainWindowTakesALoadedRouteOverWhenLadenReturns) {
    writeBytes("variat.dat", " 2\r\n");
    writeBytes("flugzeug.dat", " 100\r\n 12\r\nkm/h\r\n");
    writeBytes("flughafn.dat", "listenende\r\n");
    writeBytes("orte.dat", " 0\r\n");
    writeRoute(QStringLiteral("tour.rou"), QStringLiteral("x"));
    state.routing.route = planning::Route();
    registry.showModeless(windows::MAIN_WINDOW);
    QApplication::processEvents();
    QTimer::singleShot(0, [this] {
        auto* files = control<QListWidget>(windows::LOAD_WINDOW, "Datei1");
        files->setCurrentRow(0);
        control<QPushButton>(windows::LOAD_WINDOW, "Befehl1")->click();  // "laden"
    });
    control<QPushButton>(windows::MAIN_WINDOW, "Befehl12")->click();  // "Route laden"
    EXPECT_FALSE(state.routing.loadedRoutePoints) << "taken over";
    EXPECT_EQ(state.routing.route.pointText[1], HOME);
    EXPECT_EQ(state.routing.route.pointText[2], BERG);
    EXPECT_TRUE(state.routing.route.landingBoxTicked[2]);
    EXPECT_FALSE(state.routing.route.landingBoxTicked[6]);
}

TEST_F(RouteFileWindowsTest, ARouteTheProgramWasStartedWithIsOnTheMainWindowAfterStart) {
    writeBytes("variat.dat", " 2\r\n");
    writeBytes("flugzeug.dat", " 100\r\n 12\r\nkm/h\r\n");
    writeBytes("flughafn.dat", "listenende\r\n");
    writeBytes("orte.dat", " 0\r\n");
    QDir(dir()).mkdir(QStringLiteral("anderswo"));
    writeRoute(QStringLiteral("anderswo/tour.rou"), QStringLiteral("x"));
    state.routing.route = planning::Route();
    state.routeToOpen = path(QStringLiteral("anderswo/tour.rou"));
    registry.showModeless(windows::MAIN_WINDOW);
    QApplication::processEvents();
    EXPECT_EQ(state.routing.route.pointText[1], HOME);
    EXPECT_EQ(state.routing.route.pointText[2], BERG);
    EXPECT_TRUE(state.routing.route.landingBoxTicked[2]);
    EXPECT_EQ(state.routeToOpen, QString());
}

TEST_F(RouteFileWindowsTest, ARouteNamedAtTheStartThatIsMissingIsNamedAndTheRunGoesOn) {
    writeBytes("flughafn.dat", "listenende\r\n");
    state.routeToOpen = path(QStringLiteral("fehlt.rou"));
    registry.showModeless(windows::MAIN_WINDOW);
    QApplication::processEvents();
    const auto& messages = dialogs.messages();
    const bool named = std::any_of(messages.begin(), messages.end(), [](const auto& shown) {
        return shown.text.startsWith(
            QStringLiteral("Die Datei \"fehlt.rou\" wurde nicht gefunden."));
    });
    EXPECT_TRUE(named);
    EXPECT_TRUE(window(windows::MAIN_WINDOW).isVisible());
    EXPECT_FALSE(state.routing.loadedRoutePoints);
}

}  // namespace
