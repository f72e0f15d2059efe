#include "windows/flight_data_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <memory>

#include "airfields/airfield_record.h"
#include "airfields/data_file_save.h"
#include "common/windows1252.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/twips.h"
#include "support/fixed_clock.h"
#include "support/kept_print_job.h"
#include "support/modal_box.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"
#include "support/temporary_home.h"
#include "windows/airfield/airfield_info_window.h"
#include "windows/radius_search_window.h"
#include "windows/record_list_view.h"
#include "windows/route_overview_window.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace {

using windows::FlightDataWindow;

const QString AACHEN = QStringLiteral("Aachen-Merzbrück     5049N 0611E 122Î875 2 08 1 34 ");
const QString BONN = QStringLiteral("Bonn-Hangelar        5046N 0709E 120Î050 2 11 7 34 ");
const QString CELLE = QStringLiteral("Celle-Arloh          5241N 1006E 123Î500 1 08 5 08 ");

// Stands in for the wind triangle: shown modal, it leaves at once the way
// its "zurück" does.
class LeavingWindTriangle : public QWidget {
  public:
    explicit LeavingWindTriangle(windows::SharedState& state) : state_(state) {}

  protected:
    void showEvent(QShowEvent*) override {
        QTimer::singleShot(0, this, [this] {
            hide();
            state_.windTriangle.returnFromWindTriangle = 1;
        });
    }

  private:
    windows::SharedState& state_;
};

QByteArray crlfFile(const QStringList& lines) {
    return common::encodeWindows1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

class FlightDataWindowTest : public support::TempDirectoryTest {
  protected:
    void SetUp() override {
        writeBytes(QStringLiteral("variat.dat"), crlfFile({QStringLiteral(" 2")}));
        QStringList aircraft = {QStringLiteral(" 100"), QStringLiteral(" 12"),
                                QStringLiteral("km/h")};
        for (int entry = 1; entry <= 12; ++entry) {
            aircraft << QStringLiteral(" 0");
        }
        writeBytes(QStringLiteral("flugzeug.dat"), crlfFile(aircraft));
        // Out of order and without the trailer, so that a written file differs.
        writeBytes(QStringLiteral("flughafn.dat"),
                   crlfFile({CELLE, AACHEN, BONN, QStringLiteral("listenende")}));
        writeBytes(
            QStringLiteral("orte.dat"),
            crlfFile({QStringLiteral(" 1"), QStringLiteral("Heimatort            5041N 0812E")}));
        state.dataDirectory = dir();
        registry.define(QStringLiteral("zirkavo1"), &FlightDataWindow::load);
    }

    FlightDataWindow& openWindow() {
        registry.showModeless(QStringLiteral("zirkavo1"));
        auto& window = registry.as<FlightDataWindow>(QStringLiteral("zirkavo1"));
        QApplication::processEvents();
        return window;
    }

    // Drags a file of the test's folder onto the window and drops it; false
    // when the window refuses it as the drag enters. Some drag sources give
    // the file only while the drag moves: then the drop names none.
    bool dropOn(FlightDataWindow& window, const QString& file, bool nameAtDrop = true) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path(file))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QMimeData atDrop;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, nameAtDrop ? &data : &atDrop,
                           Qt::LeftButton, {});
        QApplication::sendEvent(&window, &dropped);
        QApplication::processEvents();
        return true;
    }

    template <class T>
    T* control(FlightDataWindow& window, const QString& name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    void doubleClickRow(windows::RecordListView* list, int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        // As a window system delivers it: the second press comes as the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::KeptPrinter printer;
    support::FixedClock clock{QDate(2025, 7, 15)};
    windows::WindowRegistry registry{state, dialogs, printer, clock};
};

TEST_F(FlightDataWindowTest, EveryControlExistsOnceUnderItsName) {
    FlightDataWindow& window = openWindow();
    QStringList names = {
        "Rahmen1",       "Bezeichnung1",  "Bezeichnung2",  "Bezeichnung3",  "Bezeichnung4",
        "Bezeichnung5",  "Bezeichnung22", "Bezeichnung23", "Bezeichnung24", "Befehl14",
        "Befehl10",      "Befehl11",      "Befehl12",      "Befehl2",       "Bezeichnung13",
        "List1",         "Bezeichnung14", "List2",         "Bezeichnung12", "Befehl1",
        "Befehl13",      "Befehl6",       "Bezeichnung11", "Bezeichnung6",  "Bezeichnung15",
        "Bezeichnung7",  "Bezeichnung8",  "Bezeichnung9",  "Bezeichnung10", "Befehl4",
        "Bezeichnung16", "Befehl15",      "Befehl5",       "Bezeichnung18", "Bezeichnung19",
        "Befehl3",       "Bild2",         "Befehl8",       "Bezeichnung21", "Bezeichnung20",
        "Figur1",        "Figur2",        "Befehl9",       "Befehl7",       "Bezeichnung17"};
    for (int index = 0; index <= 6; ++index) {
        names << QStringLiteral("route(%1)").arg(index);
    }
    for (int box = 1; box <= 6; ++box) {
        names << QStringLiteral("Kontroll%1").arg(box);
    }
    for (int knots = 0; knots <= 30; knots += 5) {
        names << QStringLiteral("wind(%1)").arg(knots);
    }
    for (const QString& name : names) {
        EXPECT_EQ(window.findChildren<QWidget*>(name).size(), 1) << name.toStdString();
    }
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("wind(3)")), nullptr);

    // The state of a freshly made window.
    EXPECT_TRUE(control<QRadioButton>(window, QStringLiteral("route(0)"))->isChecked());
    EXPECT_EQ(control<QGroupBox>(window, QStringLiteral("Rahmen1"))->title(),
              QStringLiteral("Hinflugroute"));
    for (int box = 1; box <= 6; ++box) {
        auto* check = control<QCheckBox>(window, QStringLiteral("Kontroll%1").arg(box));
        EXPECT_FALSE(check->isVisible());
        EXPECT_EQ(check->isChecked(), box == 6);
    }
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("Bezeichnung16"))->text(),
              QStringLiteral(" 100"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("Bezeichnung21"))->text(),
              QStringLiteral(" 2"));
    EXPECT_EQ(window.airfieldList()->count(), 3);
    EXPECT_EQ(window.ownPlacesList()->count(), 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Eingabe der Flugdaten      15.07.2025"));
}

// Places, sizes and colours are held to the window catalogue's table; this
// checks what the table cannot say.
TEST_F(FlightDataWindowTest, AVariationFileWithoutAVariationIsNamedKeptAndBecomesAuto) {
    writeBytes(QStringLiteral("variat.dat"), "x\r\n");
    FlightDataWindow& window = openWindow();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("\"variat.dat\"")));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("Bezeichnung21"))->text(),
              QStringLiteral("auto"));
    EXPECT_EQ(readBytes(QStringLiteral("variat.dat.bak")), QByteArray("x\r\n"));
    EXPECT_EQ(readBytes(QStringLiteral("variat.dat")), QByteArray("auto\r\n"));
}

TEST_F(FlightDataWindowTest, RouteFrameKeepsItsCaptionInsideTheWindow) {
    FlightDataWindow& window = openWindow();
    EXPECT_EQ(window.pointLabel(1)->font().family(), QStringLiteral("Courier"));

    // The frame reaches above the window; its caption must not.
    for (const char* caption : {"Hinflugroute", "Rückflugroute"}) {
        window.routeFrame()->setTitle(QString::fromUtf8(caption));
        QStyleOptionGroupBox option;
        option.initFrom(window.routeFrame());
        option.text = window.routeFrame()->title();
        option.textAlignment = window.routeFrame()->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = window.routeFrame()->style()->subControlRect(
            QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, window.routeFrame());
        EXPECT_GE(window.routeFrame()->mapTo(&window, label.topLeft()).y(), 0) << caption;
        EXPECT_LE(window.routeFrame()->mapTo(&window, label.bottomLeft()).y(),
                  window.pointLabel(1)->mapTo(&window, QPoint(0, 0)).y())
            << caption;
    }
}

TEST_F(FlightDataWindowTest, DoubleClickedAirfieldsFillTheRouteInTurn) {
    FlightDataWindow& window = openWindow();
    for (int row = 0; row < 3; ++row) {
        doubleClickRow(window.airfieldList(), row);
    }
    const QStringList sorted = {AACHEN, BONN, CELLE};
    const std::array<QLabel*, 3> labels = {window.pointLabel(1), window.pointLabel(2),
                                           window.pointLabel(3)};
    for (int point = 0; point < 3; ++point) {
        EXPECT_EQ(labels[point]->text(), airfields::normalizeRecord(sorted[point]).left(33));
    }
    EXPECT_EQ(window.pointLabel(4)->text(), QStringLiteral("Ziel3"));
    EXPECT_TRUE(window.route[3]->isChecked());
    EXPECT_TRUE(window.Kontroll1->isVisible());
    EXPECT_TRUE(window.Kontroll2->isVisible());
    EXPECT_FALSE(window.Kontroll3->isVisible());
    EXPECT_EQ(state.search.currentPlaceText, CELLE.left(32));

    // A landing box sets its flag.
    QTest::mouseClick(window.Kontroll2, Qt::LeftButton);
    EXPECT_TRUE(window.Kontroll2->isChecked());
    EXPECT_EQ(state.routing.route.landingFlags[2], 1);

    // The right mouse button on a point label empties it after the question.
    dialogs.answerYes();
    QTest::mouseClick(window.pointLabel(2), Qt::RightButton);
    EXPECT_EQ(window.pointLabel(2)->text(), QStringLiteral("Ziel1"));
    EXPECT_FALSE(window.Kontroll1->isVisible());
    EXPECT_TRUE(dialogs.scriptUsedUp());

    // Its option chooses the point again; the Enter key picks as well.
    QTest::mouseClick(window.route[1], Qt::LeftButton);
    window.airfieldList()->setFocus();
    window.airfieldList()->selectRow(2);
    QTest::keyClick(window.airfieldList(), Qt::Key_Return);
    EXPECT_EQ(window.pointLabel(2)->text(), airfields::normalizeRecord(CELLE).left(33));
    EXPECT_TRUE(window.route[2]->isChecked());

    // The right mouse button in the own places deletes after the question.
    dialogs.answerYes();
    const QRect place =
        window.ownPlacesList()->visualRect(window.ownPlacesList()->model()->index(0, 0));
    QTest::mouseClick(window.ownPlacesList()->viewport(), Qt::RightButton, {}, place.center());
    EXPECT_EQ(window.ownPlacesList()->count(), 0);
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return dark;
}

// A label's text drawn again with room above and below it, on the label's
// background (its right end, which the text does not reach).
QImage drawnWithRoom(const QLabel& label, const QImage& shown) {
    const QFontMetrics metrics(label.font());
    QImage image(label.width(), 3 * metrics.height(), QImage::Format_RGB32);
    image.fill(shown.pixel(shown.width() - 1, shown.height() - 1));
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(QPalette::WindowText));
    painter.drawText(QPoint(0, metrics.height() + metrics.ascent()), label.text());
    return image;
}

TEST_F(FlightDataWindowTest, RouteLabelsShowAccentsOnCapitalsAndDescenders) {
    // Written in Windows-1252 as the file is: "Š" is 0x8A, "Ž" 0x8E.
    const QStringList records = {
        QStringLiteral("Šibenik-Wiese        4616N 0601E 122Î875 2 08 1 34 "),
        QStringLiteral("Žabljak Hügel        4800N 0700E 122Î875 2 08 1 34 "),
        QStringLiteral("Öhringen Hof         4912N 0930E 122Î875 2 08 1 34 "),
        QStringLiteral("Ålesund Wiese        5000N 1000E 122Î875 2 08 1 34 "),
        QStringLiteral("Étampes Feld         5100N 1100E 122Î875 2 08 1 34 ")};
    writeBytes(QStringLiteral("flughafn.dat"),
               crlfFile(QStringList(records) << QStringLiteral("listenende")));
    FlightDataWindow& window = openWindow();
    ASSERT_EQ(window.airfieldList()->count(), records.size());
    for (int row = 0; row < records.size(); ++row) {
        doubleClickRow(window.airfieldList(), row);
    }
    const std::array<QLabel*, 5> labels = {window.pointLabel(1), window.pointLabel(2),
                                           window.pointLabel(3), window.pointLabel(4),
                                           window.pointLabel(5)};
    QStringList shown;
    for (QLabel* label : labels) {
        shown << label->text();
        // Nothing of the letters is cut off at the top or the bottom.
        const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(darkPixels(image), darkPixels(drawnWithRoom(*label, image)))
            << label->text().toStdString();
    }
    QStringList expected;
    for (const QString& record : records) {
        expected << airfields::normalizeRecord(record).left(33);
    }
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected);
}

TEST_F(FlightDataWindowTest, EveryButtonReachesItsAction) {
    FlightDataWindow& window = openWindow();
    // Each button asks its own box or gives its own refusal; the title tells
    // which action ran.
    const auto lastInputTitle = [this] {
        return dialogs.inputs().empty() ? QString() : dialogs.inputs().back().title;
    };
    const auto lastMessageTitle = [this] {
        return dialogs.messages().empty() ? QString() : dialogs.messages().back().title;
    };
    // "TAS", "Verbrauch", "Deviation", "Variation", "Eigenes Ziel eingeben",
    // "Rückflug", "Route speichern", "Anzeigen / Drucken".
    const struct {
        QPushButton* button;
        const char* title;
        bool input;
    } asking[] = {
        {window.Befehl4, "True Airspeed", true},    {window.Befehl5, "Spritverbrauch", true},
        {window.Befehl3, "Deviation", true},        {window.Befehl8, "Variation", true},
        {window.Befehl6, "Zieleingabe", true},      {window.Befehl10, "Startpunkt fehlt", false},
        {window.Befehl11, "fehlende Ziele", false}, {window.showButton(), "fehlende Ziele", false},
    };
    for (const auto& action : asking) {
        action.button->click();
        EXPECT_EQ(action.input ? lastInputTitle() : lastMessageTitle(),
                  QString::fromUtf8(action.title))
            << action.button->objectName().toStdString();
    }

    window.Befehl15->click();  // "km/h"
    EXPECT_EQ(window.Befehl15->text(), QStringLiteral("kts"));
    EXPECT_EQ(window.Bezeichnung16->text(), QStringLiteral(" 54"));
    EXPECT_TRUE(state.flight.aircraft.inKnots());

    state.search.searchRadiusKm = 120;
    window.airfieldSearchButton()->click();
    EXPECT_EQ(state.search.searchRadiusKm, 50);
    EXPECT_EQ(state.search.filterAll, 1);
    window.Befehl13->click();  // "Neuen Flugplatz eingeben"
    EXPECT_EQ(state.airfield.newAirfieldMode, 1);
    window.Befehl9->click();  // "nicht drücken"
    EXPECT_EQ(state.joke.prankCountdown, 10);

    doubleClickRow(window.airfieldList(), 0);
    window.Befehl14->click();  // "Route löschen"
    EXPECT_EQ(window.pointLabel(1)->text(), QStringLiteral("START"));
    EXPECT_EQ(window.Befehl10->text(), QStringLiteral("Rückflug "));
}

TEST_F(FlightDataWindowTest, TheLastClickedEntryIsTheCentreOfTheNextSearch) {
    FlightDataWindow& window = openWindow();
    const auto click = [](windows::RecordListView* list, int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    click(window.airfieldList(), 1);
    EXPECT_EQ(state.search.currentPlaceText, BONN.left(32));
    click(window.ownPlacesList(), 0);
    EXPECT_EQ(state.search.currentPlaceText, QStringLiteral("Heimatort            5041N 0812E"));
    // Bonn is still selected in its list; clicking it again chooses it again.
    click(window.airfieldList(), 1);
    EXPECT_EQ(state.search.currentPlaceText, BONN.left(32));
}

TEST_F(FlightDataWindowTest, WindFlagsAndTheRoseSetTheWind) {
    FlightDataWindow& window = openWindow();
    QTest::mouseClick(window.wind[3], Qt::LeftButton);
    EXPECT_EQ(window.Bezeichnung9->text(), QStringLiteral(" 15"));
    dialogs.answerInput(QStringLiteral("22"));
    QTest::mouseClick(window.Bezeichnung9, Qt::LeftButton);  // the wind speed
    EXPECT_EQ(window.Bezeichnung9->text(), QStringLiteral(" 22"));
    dialogs.answerInput(QStringLiteral("270"));
    QTest::mouseClick(window.Bezeichnung15, Qt::LeftButton);  // the wind direction
    EXPECT_EQ(window.Bezeichnung15->text(), QStringLiteral(" 270"));

    // 500 twips right of and above the rose's centre (1500, 2000).
    auto* surface =
        window.findChild<platform::DrawingSurfaceWidget*>(QStringLiteral("zirkavo1_surface"));
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {},
                      QPoint(platform::twips(2000), platform::twips(1500)));
    EXPECT_EQ(window.Bezeichnung15->text(), QStringLiteral(" 45"));
    EXPECT_EQ(state.flight.windRoseDirection, 45);
}

TEST_F(FlightDataWindowTest, TheInfoLineExplainsWhatTheMouseIsOver) {
    FlightDataWindow& window = openWindow();
    const auto enter = [](QWidget* widget) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(widget, &event);
    };
    enter(window.wind[2]);
    EXPECT_EQ(window.infoLine()->text(),
              QStringLiteral("Durch linkes Anklicken eines dieser Windfähnchen übernehmen Sie die "
                             "Windgeschwindigkeit."));
    enter(window.ownPlacesList()->viewport());
    EXPECT_EQ(window.infoLine()->text(),
              QStringLiteral("Eigene Plätze: Klick links = Auswählen,  Doppelklick links = Als "
                             "Ziel übernehmen, Klick rechts = löschen."));
    // A control without a text of its own leaves the line as it is.
    enter(window.Bezeichnung6);
    EXPECT_TRUE(window.infoLine()->text().startsWith(QStringLiteral("Eigene Plätze")));

    auto* surface =
        window.findChild<platform::DrawingSurfaceWidget*>(QStringLiteral("zirkavo1_surface"));
    ASSERT_NE(surface, nullptr);
    const QPointF outsideRose(platform::twips(6000), platform::twips(4800));
    QMouseEvent move(QEvent::MouseMove, outsideRose, surface->mapToGlobal(outsideRose),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    EXPECT_EQ(window.infoLine()->text(), QStringLiteral("Infozeile"));
}

TEST_F(FlightDataWindowTest, AnAirfieldIsNotLostWithoutTheInformationWindow) {
    FlightDataWindow& window = openWindow();
    window.airfieldList()->selectRow(0);
    const QRect rect =
        window.airfieldList()->visualRect(window.airfieldList()->model()->index(1, 0));
    QTest::mouseClick(window.airfieldList()->viewport(), Qt::RightButton, {}, rect.center());
    // The entry under the mouse is the one taken out, and it comes back.
    EXPECT_EQ(state.airfield.currentAirfieldRecord, airfields::normalizeRecord(BONN));
    EXPECT_EQ(window.airfieldList()->count(), 3);
    EXPECT_GE(state.lists.airfieldList.indexOf(airfields::normalizeRecord(BONN)), 0);
    EXPECT_FALSE(state.airfield.keepRecord);
}

TEST_F(FlightDataWindowTest, AnAirfieldChangedInItsInformationGoesToItsPlaceAndToTheFile) {
    registry.define(QStringLiteral("auskunft"), [](windows::WindowRegistry& windows) -> QWidget* {
        return new windows::AirfieldInfoWindow(windows);
    });
    FlightDataWindow& window = openWindow();
    const auto rightClick = [&](int row) {
        const QRect rect =
            window.airfieldList()->visualRect(window.airfieldList()->model()->index(row, 0));
        QTest::mouseClick(window.airfieldList()->viewport(), Qt::RightButton, {}, rect.center());
    };
    auto& info = registry.as<windows::AirfieldInfoWindow>(QStringLiteral("auskunft"));

    dialogs.answerInput(QStringLiteral("Zell am See (A)"));
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(info.Bezeichnung1, Qt::LeftButton, {}, QPoint(2, 2));
        info.Befehl1->click();  // "zurück"
    });
    rightClick(0);  // Aachen
    ASSERT_EQ(window.airfieldList()->count(), 3);
    EXPECT_TRUE(window.airfieldList()->recordAt(2).startsWith(QStringLiteral("Zell am See (A)")));
    EXPECT_EQ(window.airfieldList()->selectedRow(), 2);
    const QString file = common::decodeWindows1252(readBytes(QStringLiteral("flughafn.dat")));
    EXPECT_TRUE(file.contains(QStringLiteral("Zell am See (A)")));
    EXPECT_FALSE(file.contains(QStringLiteral("Aachen")));

    dialogs.answerYes();
    QTimer::singleShot(0, [&] { info.Befehl11->click(); });  // "löschen"
    rightClick(0);                                           // Bonn
    EXPECT_EQ(window.airfieldList()->count(), 2);
    EXPECT_FALSE(common::decodeWindows1252(readBytes(QStringLiteral("flughafn.dat")))
                     .contains(QStringLiteral("Bonn")));
}

// The main window's list and the search read one store: an airfield
// changed in the information window is the same record in both, also in a
// search window that was open before.
TEST_F(FlightDataWindowTest, TheMainListAndTheSearchGiveTheSameRecordAfterAnEdit) {
    registry.define(windows::AIRFIELD_WINDOW, [](windows::WindowRegistry& windows) -> QWidget* {
        return new windows::AirfieldInfoWindow(windows);
    });
    registry.define(windows::SEARCH_WINDOW, [](windows::WindowRegistry& windows) -> QWidget* {
        return new windows::RadiusSearchWindow(windows);
    });
    FlightDataWindow& window = openWindow();
    window.airfieldList()->selectRow(0);
    window.airfieldSearchButton()->click();
    auto& search = registry.as<windows::RadiusSearchWindow>(windows::SEARCH_WINDOW);
    search.activate();
    auto* searchList = search.findChild<windows::RecordListView*>(QStringLiteral("Liste1"));
    ASSERT_NE(searchList, nullptr);
    ASSERT_EQ(searchList->count(), 3);
    search.hide();

    auto& info = registry.as<windows::AirfieldInfoWindow>(windows::AIRFIELD_WINDOW);
    QTimer::singleShot(0, [&] {
        info.Text1->setPlainText(QStringLiteral("Platzrunde nördlich, PPR"));
        info.Befehl1->click();  // "zurück" keeps the changed airfield
    });
    const QRect rect =
        window.airfieldList()->visualRect(window.airfieldList()->model()->index(1, 0));
    QTest::mouseClick(window.airfieldList()->viewport(), Qt::RightButton, {},
                      rect.center());  // Bonn

    const auto rowNamed = [](const windows::RecordListView& list, const QString& name) {
        for (int row = 0; row < list.count(); ++row) {
            if (list.recordAt(row).startsWith(name)) {
                return row;
            }
        }
        return -1;
    };
    const QString bonn = QStringLiteral("Bonn-Hangelar");
    const int mainRow = rowNamed(*window.airfieldList(), bonn);
    ASSERT_GE(mainRow, 0);
    const QString edited = window.airfieldList()->recordAt(mainRow);
    EXPECT_EQ(airfields::remarksDisplayText(edited), QStringLiteral("Platzrunde nördlich, PPR"));

    search.show();
    search.activate();
    const int searchRow = rowNamed(*searchList, bonn);
    ASSERT_GE(searchRow, 0);
    EXPECT_EQ(searchList->recordAt(searchRow), edited);
    EXPECT_EQ(searchList->count(), window.airfieldList()->count());
    const int stored = state.lists.airfieldList.findByName(bonn);
    ASSERT_GE(stored, 0);
    EXPECT_EQ(state.lists.airfieldList.record(stored), edited);
}

// A CUP file dropped onto the window: asked first, then the lists show the
// merged data in place and the selection stays on its airfield.
TEST_F(FlightDataWindowTest, ADroppedCupFileIsMergedIntoTheListsInPlace) {
    writeBytes(QStringLiteral("verein.cup"),
               "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
               "\"Bonn-Hangelar\",\"EDKB\",DE,5046.000N,00709.000E,60m,5,110,800m,,\r\n"
               "\"Aachen Nord\",\"\",DE,5055.000N,00611.000E,,2,,,,\r\n");
    FlightDataWindow& window = openWindow();
    window.airfieldList()->selectRow(1);  // Bonn
    const auto drop = [&](const QString& file, bool nameAtDrop = true) {
        return dropOn(window, file, nameAtDrop);
    };
    writeBytes(QStringLiteral("tour.gpx"), "<gpx/>");
    EXPECT_FALSE(drop(QStringLiteral("tour.gpx"))) << "only CUP files are taken";

    dialogs.answerNo();
    ASSERT_TRUE(drop(QStringLiteral("verein.cup")));
    EXPECT_EQ(window.airfieldList()->count(), 3);
    const QByteArray untouched = readBytes(QStringLiteral("flughafn.dat"));

    dialogs.answerYes();
    ASSERT_TRUE(drop(QStringLiteral("verein.cup"), false));
    ASSERT_EQ(window.airfieldList()->count(), 4);
    EXPECT_TRUE(window.airfieldList()->recordAt(0).startsWith(QStringLiteral("Aachen Nord")));
    EXPECT_EQ(window.airfieldList()->selectedRow(), 2);
    EXPECT_EQ(airfields::locationIndicator(window.airfieldList()->recordAt(2)),
              QStringLiteral("EDKB"));
    EXPECT_EQ(airfields::elevationField(window.airfieldList()->recordAt(2)),
              QStringLiteral(" 60 "));
    EXPECT_NE(readBytes(QStringLiteral("flughafn.dat")), untouched);
    EXPECT_TRUE(dialogs.messages().back().text.startsWith(QStringLiteral("Übernahme aus")));
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

// An airspace file that cannot be read is named once at START; an OpenAir
// file dropped onto the window is asked for, "Nein" the answer of Return
// and Escape, and on "Ja" copied into "luftraum" and read for the plan.
TEST_F(FlightDataWindowTest, ADroppedAirspaceFileIsOfferedAndImported) {
    ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("luftraum")));
    writeBytes(QStringLiteral("luftraum/kaputt.txt"), "AC D\r\nAN Ohne Umriss\r\n");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZIRKAVO_SOURCE_DIR "/tests/airspace/rhein_main.txt"),
                            path(QStringLiteral("rhein_main.txt"))));
    writeBytes(QStringLiteral("leer.openair"), "* nichts\n");
    FlightDataWindow& window = openWindow();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Lufträume"));
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("kaputt.txt")));
    EXPECT_FALSE(state.airspace.data.present);

    for (const bool escape : {false, true}) {
        escape ? dialogs.pressEscape() : dialogs.pressReturn();
        ASSERT_TRUE(dropOn(window, QStringLiteral("rhein_main.txt")));
        EXPECT_EQ(dialogs.messages().back().style, platform::MB_YES_NO | platform::MB_SAFE_NO);
        EXPECT_FALSE(exists(QStringLiteral("luftraum/rhein_main.txt"))) << escape;
    }

    dialogs.answerYes();
    ASSERT_TRUE(dropOn(window, QStringLiteral("rhein_main.txt")));
    EXPECT_EQ(readBytes(QStringLiteral("luftraum/rhein_main.txt")),
              readBytes(QStringLiteral("rhein_main.txt")));
    EXPECT_TRUE(dialogs.messages().back().text.startsWith(
        QStringLiteral("4 Lufträume aus \"rhein_main.txt\" gelesen, im Datenordner unter "
                       "\"luftraum/rhein_main.txt\".")))
        << dialogs.messages().back().text.toStdString();
    EXPECT_TRUE(state.airspace.data.present);
    EXPECT_EQ(state.airspace.data.airspaces.size(), 4);

    // A file without an airspace is refused and nothing is written.
    dialogs.answerYes();
    ASSERT_TRUE(dropOn(window, QStringLiteral("leer.openair")));
    EXPECT_EQ(dialogs.messages().back().style, platform::MB_STOP);
    EXPECT_FALSE(exists(QStringLiteral("luftraum/leer.openair")));
    EXPECT_EQ(state.airspace.data.airspaces.size(), 4);
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

// START with newer default data installed and a CUP file named at the
// start: both are offered once the window is on the screen, in that order,
// and the lists show what was merged.
TEST_F(FlightDataWindowTest, NewerDefaultDataAndAFileNamedAtStartAreOffered) {
    QDir(dir()).mkdir(QStringLiteral("mitgeliefert"));
    writeBytes(QStringLiteral("mitgeliefert/flughafn.dat"),
               crlfFile({AACHEN,
                         QStringLiteral("Dahlemer Binz        5024N 0632E 122Î750 2 06 7 "
                                        "37 "),
                         QStringLiteral("listenende")}));
    writeBytes(QStringLiteral("verein.cup"),
               "name,code,country,lat,lon,elev,style\r\n"
               "\"Zell\",\"\",AT,4717.000N,01247.000E,,2\r\n");
    state.defaultDataDirectory = path(QStringLiteral("mitgeliefert"));
    state.cupFileToOffer = path(QStringLiteral("verein.cup"));
    dialogs.answerYes().answerYes();
    FlightDataWindow& window = openWindow();
    ASSERT_EQ(window.airfieldList()->count(), 5);
    EXPECT_TRUE(window.airfieldList()->recordAt(3).startsWith(QStringLiteral("Dahlemer Binz")));
    EXPECT_TRUE(window.airfieldList()->recordAt(4).startsWith(QStringLiteral("Zell")));
    EXPECT_TRUE(dialogs.scriptUsedUp());
    ASSERT_EQ(dialogs.messages().size(), 4u);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Neuere Daten"));
    EXPECT_TRUE(dialogs.messages()[2].text.contains(QStringLiteral("verein.cup")));
    EXPECT_TRUE(state.cupFileToOffer.isEmpty());
    EXPECT_TRUE(exists(QStringLiteral("datenstand.dat")));
}

// The question about a CUP file named at the start stands centred over the
// main window, which is on the screen by then.
TEST_F(FlightDataWindowTest, AFileNamedAtStartIsAskedOverTheShownWindow) {
    writeBytes(QStringLiteral("verein.cup"),
               "name,code,country,lat,lon,elev,style\r\n"
               "\"Zell\",\"\",AT,4717.000N,01247.000E,,2\r\n");
    state.cupFileToOffer = path(QStringLiteral("verein.cup"));
    platform::QtDialogs boxes;
    windows::WindowRegistry shown{state, boxes, printer, clock};
    shown.define(QStringLiteral("zirkavo1"), &FlightDataWindow::load);

    QWidget* parent = nullptr;
    bool windowVisible = false;
    QPoint boxCentre;
    QString question;
    support::whenModalOpens([&](QWidget* modal) {
        parent = modal->parentWidget();
        windowVisible = parent != nullptr && parent->isVisible();
        boxCentre = modal->frameGeometry().center();
        question = qobject_cast<QMessageBox*>(modal)->text();
        qobject_cast<QDialog*>(modal)->reject();
    });
    shown.showModeless(QStringLiteral("zirkavo1"));
    auto& window = shown.as<FlightDataWindow>(QStringLiteral("zirkavo1"));
    EXPECT_FALSE(parent) << "not asked before the window is shown";
    ASSERT_TRUE(QTest::qWaitFor([&] { return parent != nullptr; }, 2000));
    EXPECT_EQ(parent, &window);
    EXPECT_TRUE(windowVisible);
    EXPECT_LE((boxCentre - window.frameGeometry().center()).manhattanLength(), 2);
    EXPECT_TRUE(question.contains(QStringLiteral("verein.cup"))) << question.toStdString();
    EXPECT_EQ(window.airfieldList()->count(), 3) << "left unanswered, nothing is merged";
}

TEST_F(FlightDataWindowTest, AHandoverIsTakenWhenTheWindowIsActivated) {
    FlightDataWindow& window = openWindow();
    state.search.handoverPlaceRecord = QStringLiteral("Heimatort            5041N 0812E");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    QApplication::processEvents();
    EXPECT_EQ(window.pointLabel(1)->text(), QStringLiteral("Heimatort            5041N 0812E"));
    EXPECT_FALSE(state.search.handoverPlaceRecord);
    EXPECT_TRUE(window.route[1]->isChecked());
}

TEST_F(FlightDataWindowTest, ShowAndPrintComputesIntoTheOverview) {
    registry.define(QStringLiteral("zirkavo2"), [](windows::WindowRegistry& windows) -> QWidget* {
        return new windows::RouteOverviewWindow(windows);
    });
    FlightDataWindow& window = openWindow();
    doubleClickRow(window.airfieldList(), 0);
    doubleClickRow(window.airfieldList(), 1);
    window.showButton()->click();
    EXPECT_EQ(state.routing.results.legCount, 1);
    EXPECT_GT(state.routing.results.legDistanceKm[1], 0);
    ASSERT_TRUE(registry.isLoaded(QStringLiteral("zirkavo2")));
    EXPECT_TRUE(registry.window(QStringLiteral("zirkavo2"))->isVisible());
}

TEST_F(FlightDataWindowTest, LeavingTheWindTriangleRebuildsTheOverview) {
    registry.define(QStringLiteral("zirkavo2"), [](windows::WindowRegistry& windows) -> QWidget* {
        return new windows::RouteOverviewWindow(windows);
    });
    registry.define(QStringLiteral("Form5"), [this](windows::WindowRegistry&) -> QWidget* {
        return new LeavingWindTriangle(state);
    });
    FlightDataWindow& window = openWindow();
    doubleClickRow(window.airfieldList(), 0);
    doubleClickRow(window.airfieldList(), 1);
    window.showButton()->click();
    QWidget* overview = registry.window(QStringLiteral("zirkavo2"));
    ASSERT_TRUE(overview->isVisible());
    EXPECT_EQ(state.routing.results.windSpeedKts, 0);

    // The wind changes meanwhile, so a recomputed overview can be told apart.
    QTest::mouseClick(window.wind[2], Qt::LeftButton);
    overview->findChild<QPushButton*>(QStringLiteral("Winddreieck"))->click();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return state.windTriangle.returnFromWindTriangle == 0; }, 2000));
    EXPECT_EQ(state.routing.results.windSpeedKts, 10);
    EXPECT_TRUE(overview->isVisible());

    // The same return, step by step: the overview that comes to the front
    // first steps aside, and the main window rebuilds it.
    QTest::mouseClick(window.wind[4], Qt::LeftButton);
    state.windTriangle.returnFromWindTriangle = 1;
    QEvent overviewActivated(QEvent::WindowActivate);
    QApplication::sendEvent(overview, &overviewActivated);
    EXPECT_FALSE(overview->isVisible());
    EXPECT_EQ(state.windTriangle.returnFromWindTriangle, 1);
    QEvent mainActivated(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &mainActivated);
    QApplication::processEvents();
    EXPECT_EQ(state.windTriangle.returnFromWindTriangle, 0);
    EXPECT_EQ(state.routing.results.windSpeedKts, 20);
    EXPECT_TRUE(overview->isVisible());
    EXPECT_TRUE(dialogs.messages().empty());
}

// "ENDE" and the frame's close button both write the database and end.
class EndingTest : public FlightDataWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndingTest, TheDatabaseIsWrittenAndTheProgramEnds) {
    FlightDataWindow& window = openWindow();
    if (GetParam()) {
        window.endButton()->click();
    } else {
        window.close();
    }
    EXPECT_TRUE(registry.ending());
    const QString written = common::decodeWindows1252(readBytes(QStringLiteral("flughafn.dat")));
    const QStringList lines = written.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines.at(0), airfields::normalizeRecord(AACHEN));
    EXPECT_EQ(lines.at(2), airfields::normalizeRecord(CELLE));
    EXPECT_EQ(lines.at(3), QStringLiteral("listenende"));
    EXPECT_EQ(lines.at(5), QStringLiteral("Hinweis: Die Daten setzen sich wie folgt zusammen:"));
}

INSTANTIATE_TEST_SUITE_P(ButtonAndFrame, EndingTest, ::testing::Values(true, false));

// A database that is not written keeps the program open until it is saved
// or let go, by "ENDE" and by the frame's close button alike: closing the
// question stays in the program; a file elsewhere ends it.
TEST_P(EndingTest, ADatabaseThatIsNotWrittenKeepsTheProgramOpenUntilItIsSaved) {
    const support::TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    FlightDataWindow& window = openWindow();
    state.dataDirectory = dir() + QStringLiteral("/fehlt");
    const auto end = [&] {
        if (GetParam()) {
            window.endButton()->click();
        } else {
            window.close();
        }
    };
    dialogs.escapeChoice();
    end();
    EXPECT_FALSE(registry.ending());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("\"flughafn.dat\"")));
    EXPECT_EQ(dialogs.messages()[0].buttons, airfields::SAVE_CHOICES);

    dialogs.choose(1).pickFile(home.path(QStringLiteral("flughafn.dat")));
    end();
    EXPECT_TRUE(registry.ending());
    const QString written =
        common::decodeWindows1252(home.readBytes(QStringLiteral("flughafn.dat")));
    EXPECT_TRUE(written.startsWith(airfields::normalizeRecord(AACHEN)));
    EXPECT_TRUE(written.contains(QStringLiteral("\r\nlistenende\r\n")));
    EXPECT_FALSE(window.isVisible());
}

// Started with an empty list because "flughafn.dat" is a folder: the folder
// stays, and an unchanged empty list ends the program without a question.
TEST_P(EndingTest, AnUnreadableDatabaseIsNotReplacedAndAnUnchangedListEndsWithoutAQuestion) {
    const support::TemporaryHome home;
    QFile::remove(path(QStringLiteral("flughafn.dat")));
    ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("flughafn.dat")));
    dialogs.answerYes();
    FlightDataWindow& window = openWindow();
    ASSERT_FALSE(registry.ending());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    if (GetParam()) {
        window.endButton()->click();
    } else {
        window.close();
    }
    EXPECT_TRUE(registry.ending());
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("flughafn.dat"))).isDir());
    EXPECT_TRUE(home.files().isEmpty());
}

}  // namespace
