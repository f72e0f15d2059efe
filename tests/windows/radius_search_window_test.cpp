#include "windows/radius_search_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "airfields/airfield_info.h"
#include "airfields/data_files.h"
#include "planning/route_entry.h"
#include "platform/qt/focus_frame.h"
#include "platform/qt/qt_printer.h"
#include "search/radius_map.h"
#include "search/search_info_texts.h"
#include "support/fixed_clock.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"
#include "windows/airfield/airfield_info_window.h"
#include "windows/listing_view.h"
#include "windows/radius_map_window.h"
#include "windows/record_list_view.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace {

using airfields::AirfieldRecord;
using windows::AirfieldInfoWindow;
using windows::RadiusMapWindow;
using windows::RadiusSearchWindow;

const QString WETZLAR = QStringLiteral("Wetzlar              5042N 0812E");
const QString TANKPLATZ = QStringLiteral("Tankplatz            5045N 0815E");

QString airfieldLine(const QString& placeText, char approval) {
    QString record = airfields::replaceField(airfields::NEW_RECORD, 1, 32, placeText);
    return airfields::replaceField(record, airfields::APPROVAL_FIELD,
                                   QString(QLatin1Char(approval)));
}

class RadiusWindowsTest : public support::TempDirectoryTest {
  protected:
    void SetUp() override {
        writeBytes("flughafn.dat", (airfieldLine(WETZLAR, '4') + "\r\n" +
                                    airfieldLine(TANKPLATZ, '1') + "\r\nlistenende\r\n")
                                       .toLatin1());
        writeBytes("orte.dat", " 1\r\nHeimatort            5041N 0813E\r\n");
        state.dataDirectory = dir();
        // The main window's load step, as at START.
        airfields::StartupData data;
        support::ScriptedDialogs startDialogs;
        (void)airfields::loadStartupData(dir(), data, startDialogs);
        state.lists = std::move(data.lists);
        printer = std::make_unique<platform::QtPrinter>(dir());
        registry = std::make_unique<windows::WindowRegistry>(state, dialogs, *printer, clock);
        registry->define(windows::SEARCH_WINDOW, [](windows::WindowRegistry& windows) -> QWidget* {
            return new RadiusSearchWindow(windows);
        });
        registry->define(windows::MAP_WINDOW, [](windows::WindowRegistry& windows) -> QWidget* {
            return new RadiusMapWindow(windows);
        });
        registry->define(windows::AIRFIELD_WINDOW,
                         [](windows::WindowRegistry& windows) -> QWidget* {
                             return new AirfieldInfoWindow(windows);
                         });
    }

    // "Platzsuche" in the main window with `centre` picked there.
    RadiusSearchWindow& openSearch(const QString& centre) {
        state.search.currentPlaceText = centre;
        planning::prepareRadiusSearch(state.search);
        registry->showModeless(windows::SEARCH_WINDOW);
        auto& window = registry->as<RadiusSearchWindow>(windows::SEARCH_WINDOW);
        window.activate();
        return window;
    }

    template <class T>
    T* control(QWidget& window, const char* name) {
        T* found = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::FixedClock clock;
    std::unique_ptr<platform::QtPrinter> printer;
    std::unique_ptr<windows::WindowRegistry> registry;
};

TEST_F(RadiusWindowsTest, TheSearchStartsFromThePlacePickedInTheMainWindow) {
    RadiusSearchWindow& window = openSearch(WETZLAR);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Übersicht"));
    EXPECT_EQ(window.centreText(), WETZLAR);
    EXPECT_TRUE(state.search.searchCentreKept);
    EXPECT_DOUBLE_EQ(state.search.searchCentreLatitude, 50.7);
    EXPECT_EQ(control<QLabel>(window, "Bezeichnung5")->text(), QStringLiteral(" 50 km"));
    EXPECT_EQ(control<windows::RecordListView>(window, "Liste1")->count(), 2);
    EXPECT_EQ(control<windows::RecordListView>(window, "Liste2")->count(), 1);
    EXPECT_FALSE(control<QPushButton>(window, "Befehl1")->isVisibleTo(&window));

    control<QScrollBar>(window, "HBildlauf1")->setValue(52);
    EXPECT_EQ(state.search.searchRadiusKm, 50);
    control<QScrollBar>(window, "HBildlauf1")->setValue(77);
    EXPECT_EQ(control<QLabel>(window, "Bezeichnung5")->text(), QStringLiteral(" 75 km"));
}

// A search around a crowded place lists every airfield and own place in
// the listing below the line, which scrolls by keyboard.
TEST_F(RadiusWindowsTest, TheListingHoldsEveryPlaceAndScrollsByKeyboard) {
    QByteArray airfieldFile;
    for (int i = 0; i < 300; ++i) {
        airfieldFile += (airfieldLine(QStringLiteral("Platz %1").arg(i).leftJustified(20) +
                                          QStringLiteral(" 50%1N 08%2E")
                                              .arg(30 + i % 30)
                                              .arg(i / 10, 2, 10, QLatin1Char('0')),
                                      '1') +
                         "\r\n")
                            .toLatin1();
    }
    writeBytes("flughafn.dat", airfieldFile + "listenende\r\n");
    airfields::StartupData data;
    support::ScriptedDialogs startDialogs;
    (void)airfields::loadStartupData(dir(), data, startDialogs);
    state.lists = std::move(data.lists);
    RadiusSearchWindow& window = openSearch(WETZLAR);
    window.show();
    EXPECT_EQ(window.listing().airfieldCount, 300);
    EXPECT_EQ(window.listing().entries.size(), 301u);
    auto* listing = control<windows::ListingView>(window, "Liste3");
    // 150 lines of airfields, an empty one and the own place.
    EXPECT_EQ(listing->lines().size(), 152u);
    QScrollBar* bar = listing->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    listing->setFocus();
    QTest::keyClick(listing, Qt::Key_PageDown);
    const int page = bar->value();
    EXPECT_GT(page, 0);
    QTest::keyClick(listing, Qt::Key_Down);
    EXPECT_GT(bar->value(), page);
    QTest::keyClick(listing, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(listing, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
}

// Both radius sliders take the focus by Tab and change by the keys; the
// control with the focus has a frame around it.
TEST_F(RadiusWindowsTest, TheRadiusSlidersWorkByKeyboardWithAVisibleFocusFrame) {
    RadiusSearchWindow& window = openSearch(WETZLAR);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* slider = control<QScrollBar>(window, "HBildlauf1");
    EXPECT_TRUE(slider->focusPolicy() & Qt::TabFocus);
    slider->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(slider->hasFocus());
    QWidget* frame = platform::focusFrameOf(slider);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->geometry().contains(slider->geometry()));
    const int start = slider->value();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(state.search.searchRadiusKm, start + 5);
    QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_EQ(state.search.searchRadiusKm, start + 15);
    QTest::keyClick(slider, Qt::Key_Left);
    QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_EQ(state.search.searchRadiusKm, start);
    EXPECT_EQ(control<QLabel>(window, "Bezeichnung5")->text(), search::radiusLabelText(start));

    QTest::mouseClick(control<QPushButton>(window, "Befehl3"), Qt::LeftButton);
    auto& map = registry->as<RadiusMapWindow>(windows::MAP_WINDOW);
    map.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&map));
    auto* mapSlider = control<QScrollBar>(map, "VBildlauf1");
    EXPECT_TRUE(mapSlider->focusPolicy() & Qt::TabFocus);
    mapSlider->setFocus(Qt::TabFocusReason);
    // Downwards to the larger radius, as the slider's scale runs.
    QTest::keyClick(mapSlider, Qt::Key_PageDown);
    EXPECT_EQ(state.search.searchRadiusKm, start + 10);
    QTest::keyClick(mapSlider, Qt::Key_Up);
    EXPECT_EQ(state.search.searchRadiusKm, start + 5);
    EXPECT_NE(platform::focusFrameOf(mapSlider), nullptr);
}

TEST_F(RadiusWindowsTest, FilterBoxesKeepEachOtherAndTheSharedFilterInStep) {
    RadiusSearchWindow& window = openSearch(WETZLAR);
    auto* alles = control<QCheckBox>(window, "Kontroll1");
    auto* ul = control<QCheckBox>(window, "Kontroll2");
    QTest::mouseClick(ul, Qt::LeftButton);
    EXPECT_FALSE(alles->isChecked());
    EXPECT_TRUE(state.search.filterUltralight);
    EXPECT_FALSE(state.search.filterAll);
    QTest::mouseClick(ul, Qt::LeftButton);
    EXPECT_TRUE(alles->isChecked());
    EXPECT_TRUE(state.search.filterAll);
    QTest::mouseClick(alles, Qt::LeftButton);
    EXPECT_FALSE(alles->isChecked() || ul->isChecked());
    EXPECT_FALSE(state.search.filterAll);
}

TEST_F(RadiusWindowsTest, AnEmptyCentreIsRefusedAndTypedCoordinatesAreTaken) {
    RadiusSearchWindow& window = openSearch(QString());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, search::NO_CENTRE_MESSAGE);
    dialogs.answerInput(QStringLiteral("5030")).answerInput(QStringLiteral("0900"));
    QTest::mouseClick(control<QPushButton>(window, "Befehl2"), Qt::LeftButton);
    EXPECT_EQ(window.centreText(), QStringLiteral("den gewählten Punkt  5030N 0900E"));
    EXPECT_DOUBLE_EQ(state.search.searchCentreLatitude, 50.5);
}

TEST_F(RadiusWindowsTest, ADoubleClickedEntryBecomesTheCentreWithItsCoordinates) {
    RadiusSearchWindow& window = openSearch(WETZLAR);
    const struct {
        const char* list;
        QString place;
        double latitude, longitude;
    } cases[] = {
        {"Liste1", TANKPLATZ, 50.75, 8.25},
        {"Liste2", QStringLiteral("Heimatort            5041N 0813E"), 50 + 41 / 60.0,
         8 + 13 / 60.0},
    };
    for (const auto& c : cases) {
        auto* list = control<windows::RecordListView>(window, c.list);
        int row = 0;
        while (row < list->count() && !list->recordAt(row).startsWith(c.place)) {
            ++row;
        }
        ASSERT_LT(row, list->count()) << c.list;
        const QPoint centre = list->visualRect(list->model()->index(row, 0)).center();
        // As a window system delivers it: the second press comes as the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
        EXPECT_EQ(window.centreText(), c.place) << c.list;
        // The search ran around the new centre at once.
        EXPECT_DOUBLE_EQ(state.search.searchCentreLatitude, c.latitude) << c.list;
        EXPECT_DOUBLE_EQ(state.search.searchCentreLongitude, c.longitude) << c.list;
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(RadiusWindowsTest, ReturnInEitherListTakesTheEntryAsADoubleClickDoes) {
    RadiusSearchWindow& window = openSearch(WETZLAR);
    const struct {
        const char* list;
        QString place;
        double latitude;
    } cases[] = {
        {"Liste1", TANKPLATZ, 50.75},
        {"Liste2", QStringLiteral("Heimatort            5041N 0813E"), 50 + 41 / 60.0},
    };
    for (const auto& c : cases) {
        auto* list = control<windows::RecordListView>(window, c.list);
        int row = 0;
        while (row < list->count() && !list->recordAt(row).startsWith(c.place)) {
            ++row;
        }
        ASSERT_LT(row, list->count()) << c.list;
        list->setFocus();
        list->selectRow(row);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(window.centreText(), c.place) << c.list;
        EXPECT_DOUBLE_EQ(state.search.searchCentreLatitude, c.latitude) << c.list;
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(RadiusWindowsTest, APlaceWithoutCoordinatesIsRefusedAsCentreAndForTheMap) {
    const QString unknown = QStringLiteral("Neuer Platz          ????N ????E");
    writeBytes("flughafn.dat", (airfieldLine(WETZLAR, '4') + "\r\n" + airfieldLine(unknown, '1') +
                                "\r\nlistenende\r\n")
                                   .toLatin1());
    RadiusSearchWindow& window = openSearch(WETZLAR);
    auto* list = control<windows::RecordListView>(window, "Liste1");
    const int row = list->recordAt(0).startsWith(unknown) ? 0 : 1;
    ASSERT_TRUE(list->recordAt(row).startsWith(unknown));
    const QString refusal = search::noCoordinatesMessage(unknown);
    EXPECT_TRUE(refusal.contains(QStringLiteral("\"Neuer Platz\"")));

    list->selectRow(row);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, refusal);
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);
    // No search around 0° N 0° E: the centre and the last search stay.
    EXPECT_EQ(window.centreText(), WETZLAR);
    EXPECT_DOUBLE_EQ(state.search.searchCentreLatitude, 50.7);

    // A centre the main window handed over without coordinates: no map.
    window.setCentreText(unknown);
    QTest::mouseClick(control<QPushButton>(window, "Befehl3"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, refusal);
    EXPECT_FALSE(registry->isLoaded(windows::MAP_WINDOW));
}

TEST_F(RadiusWindowsTest, TheFooterNamesTheOrganisationOfTheSettingsFile) {
    writeBytes("einstellungen.ini", "Organisation=Fliegergruppe Gr\xfcnau\r\n");
    RadiusSearchWindow& window = openSearch(WETZLAR);
    EXPECT_EQ(control<QPlainTextEdit>(window, "Text1")->toPlainText(),
              QStringLiteral("Dies ist ein Ausdruck von ZIRKAVO, dem Flugplanungsprogramm, "
                             "erstellt zugunsten von Fliegergruppe Grünau."));
    EXPECT_EQ(state.search.footerOrganisation, QStringLiteral("Fliegergruppe Grünau"));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(RadiusWindowsTest, ASettingsFileNotUnderstoodIsNamedAndNoOrganisationIsClaimed) {
    writeBytes("einstellungen.ini", "Verein: LSV\r\n");
    RadiusSearchWindow& window = openSearch(WETZLAR);
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("\"einstellungen.ini\"")));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_EXCLAMATION);
    EXPECT_EQ(control<QPlainTextEdit>(window, "Text1")->toPlainText(),
              QStringLiteral("Dies ist ein Ausdruck von ZIRKAVO, dem Flugplanungsprogramm."));
}

TEST_F(RadiusWindowsTest, RightButtonHandsTheHighlightedAirfieldOverForInformation) {
    RadiusSearchWindow& window = openSearch(WETZLAR);
    auto* list = control<windows::RecordListView>(window, "Liste1");
    QWidget* viewport = list->viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(registry->isLoaded(windows::AIRFIELD_WINDOW));
    EXPECT_FALSE(state.airfield.infoOnlyMode);

    list->selectRow(1);
    const AirfieldRecord highlighted = list->recordAt(1);
    bool shown = false;
    // Dies with the test, so it cannot fire later when the window fails to open.
    QTimer inside;
    inside.setSingleShot(true);
    QObject::connect(&inside, &QTimer::timeout, [&] {
        auto& info = registry->as<AirfieldInfoWindow>(windows::AIRFIELD_WINDOW);
        shown = info.isVisible();
        EXPECT_TRUE(info.isModal());
        EXPECT_TRUE(state.airfield.infoOnlyMode);
        EXPECT_EQ(state.airfield.currentAirfieldRecord, highlighted);
        EXPECT_EQ(info.Bezeichnung1->text(), WETZLAR.left(20));
        for (QWidget* value :
             std::initializer_list<QWidget*>{info.Kontroll1, info.Kontroll10, info.Kontroll13,
                                             info.Option1[0], info.Text1, info.Befehl11}) {
            EXPECT_FALSE(value->isEnabled()) << value->objectName().toStdString();
        }
        // A value label answers with the reminder and stays as it was.
        QTest::mouseClick(info.Bezeichnung1, Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().back().text, airfields::INFO_ONLY_MESSAGE);
        EXPECT_EQ(info.Bezeichnung1->text(), WETZLAR.left(20));
        EXPECT_TRUE(info.Befehl1->isEnabled());
        info.Befehl1->click();  // "zurück"
        if (info.isVisible()) {
            info.hide();
        }
    });
    inside.start(0);
    // A press on another entry does not move the selection.
    QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(shown);
    EXPECT_EQ(list->selectedRow(), 1);
    // Nothing comes back from reading.
    EXPECT_FALSE(state.airfield.keepRecord);
    EXPECT_FALSE(state.airfield.infoOnlyMode);
    EXPECT_EQ(state.airfield.currentAirfieldRecord, highlighted);
}

TEST_F(RadiusWindowsTest, TheMapIsDrawnMovedAndHandsTheNearestPlaceToTheRoute) {
    RadiusSearchWindow& searchWindow = openSearch(WETZLAR);
    QTest::mouseClick(control<QPushButton>(searchWindow, "Befehl3"), Qt::LeftButton);
    EXPECT_EQ(state.search.currentPlaceText, WETZLAR);
    auto& map = registry->as<RadiusMapWindow>(windows::MAP_WINDOW);
    ASSERT_TRUE(map.isVisible());
    EXPECT_EQ(map.windowTitle(),
              QStringLiteral("Graphische Darstellung  - alle Zielpunkte - im Umkreis von 50 km "
                             "um Wetzlar             "));
    auto* offer = control<QPushButton>(map, "Befehl3");
    EXPECT_FALSE(offer->isVisibleTo(&map));

    // A click on the centre: no distance, the centre's coordinates and the
    // nearest airfield in the panel.
    map.clickAt(search::MAP_CENTRE_X, search::MAP_CENTRE_Y);
    EXPECT_EQ(control<QPlainTextEdit>(map, "Text4")->toPlainText(),
              QStringLiteral("Der angeklickte Ort ist ca. 0 km entfernt"));
    EXPECT_EQ(control<QLineEdit>(map, "Text5")->text(), QStringLiteral("50 42 N  08 12 E"));
    EXPECT_EQ(control<QLabel>(map, "Bezeichnung1")->text(), WETZLAR.left(20));
    EXPECT_EQ(control<QLabel>(map, "Bezeichnung5")->text(), QStringLiteral("Zulass: Motorflug"));

    // Moved north-east, nearer to Tankplatz.
    map.doubleClickAt(search::MAP_CENTRE_X + 200, search::MAP_CENTRE_Y - 200);
    EXPECT_TRUE(state.search.currentPlaceText.isEmpty());
    EXPECT_TRUE(map.windowTitle().startsWith(
        QStringLiteral("Dies ist der Umkreis von 50 km um den neu ausgewählten Punkt")));
    EXPECT_TRUE(offer->isVisibleTo(&map));
    EXPECT_EQ(offer->text(), QStringLiteral("Ziel: Tankplatz"));
    EXPECT_EQ(state.search.mapCentrePlaceText, TANKPLATZ);

    QTest::mouseClick(offer, Qt::LeftButton);
    EXPECT_FALSE(map.isVisible());
    ASSERT_TRUE(state.search.handoverPlaceRecord);
    EXPECT_EQ(state.search.handoverPlaceRecord->left(32), TANKPLATZ);
    EXPECT_EQ(state.search.currentPlaceText, TANKPLATZ);
    EXPECT_FALSE(state.search.searchCentreKept);
}

TEST_F(RadiusWindowsTest, BackFromTheMapTheNearestPlaceBecomesTheNextCentre) {
    RadiusSearchWindow& searchWindow = openSearch(WETZLAR);
    QTest::mouseClick(control<QPushButton>(searchWindow, "Befehl3"), Qt::LeftButton);
    auto& map = registry->as<RadiusMapWindow>(windows::MAP_WINDOW);
    control<QScrollBar>(map, "VBildlauf1")->setValue(20);
    EXPECT_EQ(state.search.searchRadiusKm, 20);
    EXPECT_EQ(state.search.mapCentrePlaceText, WETZLAR);
    state.search.mapCentrePlaceText = TANKPLATZ;
    QTest::mouseClick(control<QPushButton>(map, "Befehl1"), Qt::LeftButton);
    EXPECT_FALSE(map.isVisible());
    searchWindow.activate();
    // The search ran around the old centre; the new one waits in the label.
    EXPECT_DOUBLE_EQ(state.search.searchCentreLatitude, 50.7);
    EXPECT_EQ(searchWindow.centreText(), TANKPLATZ);
    EXPECT_TRUE(state.search.mapCentrePlaceText.isEmpty());
    EXPECT_EQ(control<QScrollBar>(searchWindow, "HBildlauf1")->value(), 20);

    // "zurück" lets the next opening take the main window's place again.
    QTest::mouseClick(control<QPushButton>(searchWindow, "Befehl4"), Qt::LeftButton);
    EXPECT_FALSE(searchWindow.isVisible());
    EXPECT_FALSE(state.search.searchCentreKept);
}

// The PDF a printout was written to, from the message that names it.
QByteArray writtenPdf(const QString& directory, const QString& message) {
    const qsizetype start = message.indexOf(QLatin1Char('"')) + 1;
    QFile file(QDir(directory).filePath(message.mid(start, message.indexOf('"', start) - start)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << message.toStdString();
    return file.readAll();
}

// Both printouts are drawings and text, not pictures of the windows.
TEST_F(RadiusWindowsTest, TheListingAndTheMapPrintAsTextAndDrawing) {
    RadiusSearchWindow& searchWindow = openSearch(WETZLAR);
    QTest::mouseClick(control<QPushButton>(searchWindow, "Befehl5"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const QByteArray listing = writtenPdf(dir(), dialogs.messages()[0].text);
    EXPECT_TRUE(listing.contains("/Font")) << "the listing is text";
    EXPECT_FALSE(listing.contains("/Subtype /Image")) << "and no picture";
    EXPECT_TRUE(control<QPushButton>(searchWindow, "Befehl5")->isVisible());
    EXPECT_FALSE(control<QPushButton>(searchWindow, "Befehl1")->isVisibleTo(&searchWindow));
    EXPECT_FALSE(control<QPlainTextEdit>(searchWindow, "Text1")->isVisibleTo(&searchWindow));
    EXPECT_EQ(control<QPlainTextEdit>(searchWindow, "Text1")->toPlainText(),
              QStringLiteral("Dies ist ein Ausdruck von ZIRKAVO, dem Flugplanungsprogramm."));

    QTest::mouseClick(control<QPushButton>(searchWindow, "Befehl3"), Qt::LeftButton);
    auto& map = registry->as<RadiusMapWindow>(windows::MAP_WINDOW);
    QTest::mouseClick(control<QPushButton>(map, "Befehl2"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(QDir(dir()).entryList({QStringLiteral("*.pdf")}).size(), 2);
    const QByteArray drawing = writtenPdf(dir(), dialogs.messages()[1].text);
    EXPECT_TRUE(drawing.contains("/Font")) << "the names are text";
    EXPECT_FALSE(drawing.contains("/Subtype /Image")) << "the map is no picture";
    EXPECT_TRUE(control<QWidget>(map, "Rahmen1")->isVisibleTo(&map));
    EXPECT_FALSE(control<QPlainTextEdit>(map, "Text2")->isVisibleTo(&map));
    EXPECT_FALSE(control<QPlainTextEdit>(map, "Text3")->isVisibleTo(&map));
    EXPECT_FALSE(control<QPushButton>(map, "Befehl3")->isVisibleTo(&map));
}

}  // namespace
