#include "windows/airfield/airfield_info_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "airfields/airfield_record.h"
#include "app/window_catalogue.h"
#include "planning/route_entry.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/twips.h"
#include "support/fixed_clock.h"
#include "support/kept_print_job.h"
#include "support/scripted_dialogs.h"
#include "windows/airfield/airfield_pickers.h"
#include "windows/window_registry.h"

namespace {

using namespace airfields;
using windows::AirfieldInfoWindow;

AirfieldRecord celle() {
    AirfieldRecord r = NEW_RECORD;
    r = replaceField(r, NAME_FIELD, QStringLiteral("Celle-Arloh"));
    r = replaceField(r, COORDINATES_FIELD, QStringLiteral("5241N 1006E"));
    r = replaceField(r, FREQUENCY_FIELD, QStringLiteral("123\u00ce500"));
    r = replaceField(r, SURFACE_FIELD, QStringLiteral("1"));
    r = replaceField(r, RUNWAY_DIRECTION_FIELD, QStringLiteral("08"));
    r = replaceField(r, APPROVAL_FIELD, QStringLiteral("5"));
    return replaceField(r, GAFOR_ZONE_FIELD, QStringLiteral("06"));
}

class AirfieldInfoWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app::registerWindows(registry);
        state.print.timeMode = QStringLiteral("UTC");
    }

    AirfieldInfoWindow& window() {
        return registry.as<AirfieldInfoWindow>(QStringLiteral("auskunft"));
    }

    // Shows the window modal, as its callers do, and runs `act` in it.
    void showModal(const std::function<void(AirfieldInfoWindow&)>& act) {
        QTimer::singleShot(0, [this, act] {
            act(window());
            if (window().isVisible()) {
                window().Befehl1->click();  // "zurück"
            }
        });
        registry.showModal(QStringLiteral("auskunft"));
    }

    void clickLabel(QWidget* label) { QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2)); }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::KeptPrinter printer;
    support::FixedClock clock{QDate(2025, 7, 15)};
    windows::WindowRegistry registry{state, dialogs, printer, clock};
};

TEST_F(AirfieldInfoWindowTest, ShowsTheRecordAndEveryControlByName) {
    state.airfield.currentAirfieldRecord = celle();
    showModal([this](AirfieldInfoWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Information zum Zielpunkt"));
        EXPECT_EQ(w.Bezeichnung1->text(), QStringLiteral("Celle-Arloh         "));
        EXPECT_EQ(w.Bezeichnung5->text(), QStringLiteral("123,500"));
        EXPECT_EQ(w.Bezeichnung14->text(), QStringLiteral("Lüneburger Heide"));
        EXPECT_EQ(w.Bezeichnung11->text(), QStringLiteral("08 / 26"));
        EXPECT_EQ(w.Bezeichnung16->text(), QStringLiteral("15.07.2025"));
        EXPECT_TRUE(w.Kontroll1->isChecked() && w.Kontroll3->isChecked());
        EXPECT_FALSE(w.Kontroll2->isChecked());
        EXPECT_TRUE(w.Option1[0]->isChecked());
        EXPECT_TRUE(w.Befehl1->isVisible() && w.Befehl11->isVisible());
        EXPECT_FALSE(w.Befehl10->isVisible() || w.Befehl9->isVisible());
        for (const char* name :
             {"Bezeichnung13", "Bezeichnung28", "Kontroll9", "Kontroll13", "Anzeige3", "Bild2",
              "Option4", "Text5", "Text6", "Befehl8", "Option1(3)", "Figur1"}) {
            EXPECT_EQ(w.findChildren<QWidget*>(QString::fromUtf8(name)).size(), 1) << name;
        }
        // The marker around 6615, 1093 (5241N 1006E) is drawn on the surface.
        const QImage& image = w.surface()->image();
        bool marked = false;
        for (int dx = -3; dx <= 3; ++dx) {
            for (int dy = -3; dy <= 3; ++dy) {
                marked = marked || image.pixelColor(platform::twips(6615) + dx,
                                                    platform::twips(1093) + dy) != Qt::white;
            }
        }
        EXPECT_TRUE(marked);
    });
    EXPECT_EQ(state.airfield.keepRecord, celle());
}

TEST_F(AirfieldInfoWindowTest, EditsWriteTheRecordAndLeavingKeepsIt) {
    state.airfield.currentAirfieldRecord = celle();
    dialogs.answerInput(QStringLiteral("850"));
    showModal([this](AirfieldInfoWindow& w) {
        clickLabel(w.Bezeichnung22);  // length in m
        EXPECT_EQ(w.Bezeichnung22->text(), QStringLiteral("850 "));
        w.findChild<QCheckBox*>(QStringLiteral("Kontroll8"))->click();  // "Superplus bleifrei"
        w.Befehl5->click();                                             // ">": next day
        EXPECT_EQ(w.Bezeichnung16->text(), QStringLiteral("16.07.2025"));
        w.Text1->setPlainText(QStringLiteral("Platzrunde, Süd"));
        // The window's close button acts as "zurück".
        w.close();
        EXPECT_FALSE(w.isVisible());
    });
    AirfieldRecord expected = replaceField(celle(), RUNWAY_LENGTH_FIELD, QStringLiteral("850"));
    expected = replaceField(expected, 256, 12, QStringLiteral("         1  "));
    expected = withRemarks(expected, QStringLiteral("Platzrunde, Süd"));
    EXPECT_EQ(state.airfield.keepRecord, expected);
}

TEST_F(AirfieldInfoWindowTest, PickersWriteTheirFields) {
    state.airfield.currentAirfieldRecord = celle();
    showModal([this](AirfieldInfoWindow& w) {
        QTimer::singleShot(0, [this] {
            auto& picker =
                registry.as<windows::RunwayPickerWindow>(QStringLiteral("Landerichtung"));
            EXPECT_TRUE(picker.Option1[8]->isChecked());
            picker.Option1[0]->click();  // "18/36"
            picker.Befehl1->click();     // "OK"
        });
        emit w.Bild1->clicked(400, 400);  // the runway symbol
        EXPECT_EQ(w.Bezeichnung11->text(), QStringLiteral("18 / 36"));

        QTimer::singleShot(0, [this] {
            auto& picker = registry.as<windows::FrequencyPickerWindow>(QStringLiteral("Frequenz"));
            EXPECT_EQ(picker.HBildlauf1->value(), 15500);
            EXPECT_EQ(picker.HBildlauf1->pageStep(), 500);
            picker.HBildlauf1->triggerAction(QScrollBar::SliderSingleStepAdd);
            EXPECT_EQ(picker.Bezeichnung1->text(), QStringLiteral("123,525"));
            picker.close();  // as "Fertig"
        });
        clickLabel(w.Bezeichnung5);  // the frequency
        EXPECT_EQ(w.Bezeichnung5->text(), QStringLiteral("123,525"));

        QTimer::singleShot(0, [this] {
            auto& picker = registry.as<windows::GaforPickerWindow>(QStringLiteral("Gafor"));
            EXPECT_TRUE(picker.Option1.value(6)->isChecked());
            picker.Option1.value(85)->click();  // "näheres EU-Ausland"
            EXPECT_EQ(picker.Bezeichnung2->text(), QStringLiteral("Näheres EU-Ausland"));
            picker.Befehl1->click();  // "Fertig"
        });
        clickLabel(w.Bezeichnung8);  // the GAFOR zone
        EXPECT_EQ(w.Bezeichnung19->text(), QStringLiteral("ausserhalb Deutschlands"));
    });
    AirfieldRecord expected = replaceField(celle(), RUNWAY_DIRECTION_FIELD, QStringLiteral("00"));
    expected = replaceField(expected, FREQUENCY_FIELD, QStringLiteral("123\u00ce525"));
    expected = replaceField(expected, GAFOR_ZONE_FIELD, QStringLiteral("EU"));
    EXPECT_EQ(state.airfield.keepRecord, expected);
}

TEST_F(AirfieldInfoWindowTest, GaforInfoStandsOnOneLineWithItsTextInsideTheFrame) {
    state.airfield.currentAirfieldRecord =
        replaceField(celle(), GAFOR_ZONE_FIELD, QStringLiteral("EU"));
    showModal([](AirfieldInfoWindow& w) {
        const QWidget* frame = w.findChild<QWidget*>(QStringLiteral("Figur3"));
        ASSERT_NE(frame, nullptr);
        // The caption and the longest telephone text each fit their label on
        // one line, and both labels lie inside the GAFOR frame.
        for (QLabel* label : {w.Bezeichnung20, w.Bezeichnung19}) {
            EXPECT_FALSE(label->wordWrap()) << label->objectName().toStdString();
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                      label->contentsRect().width())
                << label->text().toStdString();
            EXPECT_TRUE(frame->geometry().contains(label->geometry()))
                << label->objectName().toStdString();
        }
        EXPECT_EQ(w.Bezeichnung20->text(), QStringLiteral("GAFOR-INFO:"));
        EXPECT_EQ(w.Bezeichnung19->text(), QStringLiteral("ausserhalb Deutschlands"));
        EXPECT_LE(w.Bezeichnung20->geometry().right(), w.Bezeichnung19->geometry().left());
    });
}

TEST_F(AirfieldInfoWindowTest, ANewAirfieldShowsTheOtherPairAndEscapeCancels) {
    planning::prepareNewAirfield(state.airfield);
    showModal([this](AirfieldInfoWindow& w) {
        EXPECT_TRUE(w.Befehl10->isVisible() && w.Befehl9->isVisible());
        EXPECT_FALSE(w.Befehl1->isVisible() || w.Befehl11->isVisible());
        EXPECT_EQ(w.Bezeichnung19->text(), AUTOMATIC_ENTRY);
        QCheckBox* unknown = w.findChild<QCheckBox*>(QStringLiteral("Kontroll9"));
        EXPECT_TRUE(unknown->isChecked());
        EXPECT_FALSE(unknown->isEnabled());
        w.Kontroll13->click();  // fuel "keine"
        EXPECT_TRUE(unknown->isEnabled());
        EXPECT_FALSE(unknown->isChecked());
        w.Befehl10->click();  // "speichern"
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_FALSE(state.airfield.keepRecord);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(AirfieldInfoWindowTest, InformationOnlyDisablesTheBoxesAndKeepsNothing) {
    prepareInformationOnly(state.airfield, celle());
    showModal([this](AirfieldInfoWindow& w) {
        EXPECT_FALSE(w.Kontroll1->isEnabled());
        EXPECT_FALSE(w.Text1->isEnabled());
        EXPECT_FALSE(w.Befehl11->isEnabled());
        EXPECT_TRUE(w.Befehl1->isEnabled());
        clickLabel(w.Bezeichnung1);  // the name
        EXPECT_EQ(dialogs.messages().back().text, INFO_ONLY_MESSAGE);
        emit w.Bild1->clicked(400, 400);  // the runway symbol
        EXPECT_EQ(dialogs.messages().size(), 2u);
        EXPECT_FALSE(registry.isLoaded(QStringLiteral("Landerichtung")));
    });
    EXPECT_FALSE(state.airfield.keepRecord);
    EXPECT_FALSE(state.airfield.infoOnlyMode);
    EXPECT_EQ(state.airfield.currentAirfieldRecord, celle());
}

}  // namespace
