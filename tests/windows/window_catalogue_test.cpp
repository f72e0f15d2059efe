// Walks every window of the program and holds it to the catalogue. A window
// that this build does not have yet is skipped until it is entered in the
// window catalogue.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>

#include "airfields/airfield_record.h"
#include "app/window_catalogue.h"
#include "common/program_version.h"
#include "platform/color.h"
#include "platform/qt/twips.h"
#include "search/search_info_texts.h"
#include "support/fixed_clock.h"
#include "support/kept_print_job.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"
#include "windows/catalogue_rules.h"
#include "windows/window_registry.h"

namespace {

using catalogue::append;
using catalogue::array;
using catalogue::control;
using catalogue::Control;
using catalogue::Kind;
using catalogue::Placement;
using catalogue::range;
using catalogue::Rect;

const platform::Color LIGHT_GREY = platform::LIGHT_GREY;
const platform::Color WHITE = platform::WHITE;
const platform::Color YELLOW = platform::YELLOW;
const platform::Color LIGHT_BLUE = platform::Color::fromBgr(0x00FF0000);
const platform::Color CYAN = platform::Color::fromBgr(0x00FFFF00);
const platform::Color BLUE_TEXT = platform::Color::fromBgr(0xFF0000);
const platform::Color DARK_RED = platform::Color::fromBgr(0x0000C0);

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Names without a caption or place of their own.
std::vector<Control> named(Kind kind, std::initializer_list<const char*> names) {
    std::vector<Control> controls;
    for (const char* name : names) {
        controls.push_back(control(text(name), kind));
    }
    return controls;
}

Control in(Control c, const char* container) {
    c.container = text(container);
    return c;
}

// Fixes the place of the controls already listed under these names.
void placeAll(std::vector<Control>& controls,
              std::initializer_list<std::pair<const char*, Rect>> places) {
    for (const auto& [name, place] : places) {
        const auto it = std::find_if(controls.begin(), controls.end(),
                                     [&](const Control& c) { return c.name == text(name); });
        if (it == controls.end()) {
            ADD_FAILURE() << name << " is not listed";
            continue;
        }
        it->place = place;
    }
}

Control with(Control c, std::optional<double> points, std::optional<platform::Color> textColour,
             std::optional<platform::Color> background = {}) {
    c.points = points;
    c.text = textColour;
    c.background = background;
    return c;
}

catalogue::Window startform() {
    catalogue::Window w = catalogue::window(
        text("Startform"), QStringLiteral("         ZIRKAVO ") + common::programVersion(), 3765,
        4905, YELLOW, Placement::At, 1980, 1800);
    w.controls = {
        with(control(text("Bezeichnung1"), Kind::Label, text("ZIRKAVO"), Rect{360, 0, 3135, 615}),
             24, {}, YELLOW),
        with(control(text("Bezeichnung2"), Kind::Label, {}, Rect{240, 540, 3255, 375}), 12,
             platform::BLACK, YELLOW),
        with(control(text("Bezeichnung3"), Kind::Label,
                     QStringLiteral("Version %1 (BRD und umliegende Länder)")
                         .arg(common::programVersion()),
                     Rect{45, 900, 3705, 255}),
             {}, {}, YELLOW),
        control(text("Bild1"), Kind::Picture, {}, Rect{960, 1125, 1935, 1095}),
        with(control(text("Bezeichnung4"), Kind::Label,
                     text("DAS Flugplanberechnungs- programm für den Ultraleichtflieger"),
                     Rect{360, 2340, 3075, 465}),
             {}, {}, YELLOW),
        control(text("Bezeichnung5"), Kind::Label, {}, Rect{135, 2790, 3525, 660}),
        control(text("Bezeichnung6"), Kind::Label, text("Diskettenversion"),
                Rect{120, 3480, 3495, 255}),
        control(text("Befehl2"), Kind::Button, text("Infos zum Programm"),
                Rect{120, 3780, 3495, 375}),
        control(text("Befehl1"), Kind::Button, text("START des Programmes"),
                Rect{120, 4200, 3495, 615}),
    };
    // The layout lets the title lines and the version line touch the lines
    // and the logo below them.
    w.mayOverlap = {{text("Bezeichnung1"), text("Bezeichnung2")},
                    {text("Bezeichnung3"), text("Bild1")}};
    return w;
}

catalogue::Window mainWindow() {
    catalogue::Window w = catalogue::window(text("zirkavo1"), text("Eingabe der Flugdaten"), 9435,
                                            6900, LIGHT_GREY, Placement::TopLeft);
    auto& c = w.controls;
    c.push_back(control(text("Rahmen1"), Kind::Frame, text("Hinflugroute")));
    append(c, array(text("route"), Kind::Option, range(0, 6), [](int i) {
               return std::optional<QString>(i == 0 ? text("von") : text("nach"));
           }));
    const char* points[] = {"Bezeichnung1", "Bezeichnung2",  "Bezeichnung3", "Bezeichnung4",
                            "Bezeichnung5", "Bezeichnung22", "Bezeichnung23"};
    const char* placeholders[] = {"START", "Ziel1", "Ziel2", "Ziel3", "Ziel4", "Ziel5", "Ziel6"};
    for (int k = 0; k < 7; ++k) {
        c.push_back(in(control(text(points[k]), Kind::Label, text(placeholders[k])), "Rahmen1"));
    }
    c.push_back(control(text("Bezeichnung24"), Kind::Label, text("Landung?")));
    for (int k = 1; k <= 6; ++k) {
        c.push_back(control(QStringLiteral("Kontroll%1").arg(k), Kind::CheckBox, text("Ja")));
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"Befehl14", "Route löschen"},
        {"Befehl10", "Rückflug"},
        {"Befehl11", "Route speichern"},
        {"Befehl12", "Route laden"},
        {"Befehl2", "Anzeigen / Drucken"},
        {"Befehl1", "Platzsuche"},
        {"Befehl13", "Neuen Flugplatz eingeben"},
        {"Befehl6", "Eigenes Ziel eingeben"},
        {"Befehl4", "TAS"},
        {"Befehl15", "km/h"},
        {"Befehl5", "Verbrauch"},
        {"Befehl3", "Deviation"},
        {"Befehl8", "Variation"},
        {"Befehl9", "nicht drücken"},
        {"Befehl7", "ENDE"},
    };
    for (const auto& [name, caption] : buttons) {
        // "Rückflug" carries the direction of the route after its text.
        c.push_back(
            control(text(name), Kind::Button,
                    text(name) == text("Befehl10") ? std::optional<QString>() : text(caption)));
    }
    const std::pair<const char*, const char*> labels[] = {
        {"Bezeichnung13", "Flugplätze : (rechte Maustaste = Zusatzinfo)"},
        {"Bezeichnung14", "eigene Ziele :   (rechte Maustaste = Löschen)"},
        {"Bezeichnung12",
         "Klicken Sie oben die gewünschte Eingabe an, und suchen sich dann unten "
         "den Start/Zielpunkt aus"},
        {"Bezeichnung11", "Klicken Sie die Windrichtung auf der Windrose an"},
        {"Bezeichnung6", "Der Wind kommt aus Richtung"},
        {"Bezeichnung7", "Grad"},
        {"Bezeichnung8", "mit einer Geschwindigkeit von"},
        {"Bezeichnung10", "Knoten"},
        {"Bezeichnung19", "l/h"},
        {"Bezeichnung20", "Grad"},
    };
    for (const auto& [name, caption] : labels) {
        c.push_back(control(text(name), Kind::Label, text(caption)));
    }
    append(c, named(Kind::Label, {"Bezeichnung15", "Bezeichnung9", "Bezeichnung16", "Bezeichnung18",
                                  "Bezeichnung21"}));
    append(c, named(Kind::List, {"List1", "List2"}));
    append(c, array(text("wind"), Kind::Picture, range(0, 30, 5)));
    c.push_back(control(text("Bild2"), Kind::Picture));
    append(c, named(Kind::Shape, {"Figur1", "Figur2"}));
    c.push_back(control(text("Bezeichnung17"), Kind::Label));
    // Left, top, width, height; the route rows in Rahmen1. The layout sheet
    // gives Bezeichnung12 435 high and Bezeichnung13 4950 wide; they are cut
    // so as not to lie on the list's title or past the window's right edge.
    placeAll(
        c,
        {
            {"Bezeichnung11", {45, 15, 3135, 480}},     {"Bezeichnung6", {105, 3720, 2640, 285}},
            {"Bezeichnung15", {2745, 3615, 795, 435}},  {"Bezeichnung7", {3570, 3720, 420, 285}},
            {"wind(0)", {120, 4095, 600, 600}},         {"wind(30)", {3780, 4095, 600, 600}},
            {"Bezeichnung8", {90, 4815, 2640, 240}},    {"Bezeichnung9", {2730, 4725, 735, 420}},
            {"Bezeichnung10", {3690, 4830, 675, 240}},  {"Befehl4", {135, 5220, 960, 375}},
            {"Bezeichnung16", {1200, 5220, 705, 375}},  {"Befehl15", {1965, 5190, 615, 435}},
            {"Befehl5", {120, 5700, 975, 375}},         {"Bezeichnung18", {1200, 5700, 690, 375}},
            {"Bezeichnung19", {1920, 5820, 360, 255}},  {"Befehl8", {120, 6180, 975, 375}},
            {"Bezeichnung21", {1215, 6165, 675, 375}},  {"Bezeichnung20", {1890, 6285, 480, 285}},
            {"Befehl3", {3120, 5220, 960, 360}},        {"Bild2", {2640, 5595, 1950, 990}},
            {"Rahmen1", {3180, -60, 5325, 2115}},       {"route(0)", {120, 375, 740, 250}},
            {"route(6)", {120, 1830, 740, 250}},        {"Bezeichnung1", {870, 420, 4400, 210}},
            {"Bezeichnung23", {870, 1845, 4400, 210}},  {"Bezeichnung24", {8565, 285, 870, 270}},
            {"Kontroll1", {8565, 600, 740, 230}},       {"Kontroll6", {8565, 1785, 740, 230}},
            {"Befehl10", {3180, 2085, 1320, 360}},      {"Befehl14", {3180, 2475, 1320, 375}},
            {"Befehl9", {3180, 3165, 1305, 345}},       {"Bezeichnung12", {4485, 2115, 4500, 405}},
            {"Bezeichnung13", {4560, 2520, 4860, 240}}, {"List1", {4590, 2745, 4260, 1200}},
            {"Bezeichnung14", {4560, 3960, 4260, 210}}, {"List2", {4575, 4200, 4275, 1200}},
            {"Befehl6", {4680, 5400, 2055, 375}},       {"Befehl13", {6825, 5400, 2415, 375}},
            {"Befehl1", {4680, 5760, 2055, 360}},       {"Befehl11", {6825, 5760, 1575, 375}},
            {"Figur2", {4650, 6135, 2115, 450}},        {"Befehl2", {4695, 6180, 2040, 360}},
            {"Befehl12", {6825, 6180, 1575, 360}},      {"Befehl7", {8505, 6165, 735, 375}},
            {"Bezeichnung17", {120, 6600, 9255, 315}},
        });
    // The value fields are yellow, the info line light blue.
    for (Control& control : c) {
        for (const char* value :
             {"Bezeichnung15", "Bezeichnung9", "Bezeichnung16", "Bezeichnung18", "Bezeichnung21"}) {
            if (control.name == text(value)) {
                control.background = YELLOW;
            }
        }
        if (control.name == text("Bezeichnung17")) {
            control.background = CYAN;
        }
        if (control.name == text("Rahmen1")) {
            control.points = 13.5;
        }
    }
    // The frame's top edge lies above the window, its caption inside; the
    // info line ends on the window's last pixel row.
    w.mayReachOut = {text("Rahmen1"), text("Bezeichnung17")};
    return w;
}

// Where the main window's groups lie, as the catalogue describes them.
void mainWindowRegions(QWidget& window) {
    const auto at = [&](const char* name) {
        auto* widget = window.findChild<QWidget*>(text(name));
        return widget ? QRect(widget->mapTo(&window, QPoint()), widget->size()) : QRect();
    };
    const QRect frame = at("Rahmen1");
    EXPECT_EQ(frame.left(), platform::twips(3180));
    EXPECT_EQ(frame.right() + 1, platform::twips(8505));
    for (const char* landing : {"Bezeichnung24", "Kontroll1", "Kontroll6"}) {
        EXPECT_GE(at(landing).left(), frame.right()) << landing << " right of the route";
    }
    for (const char* list : {"List1", "List2"}) {
        EXPECT_GE(at(list).left(), platform::twips(4575)) << list;
        EXPECT_GE(at(list).top(), frame.bottom()) << list << " below the route";
    }
    for (int flag = 0; flag <= 30; flag += 5) {
        EXPECT_EQ(at(catalogue::member(text("wind"), flag).toUtf8().constData()).top(),
                  platform::twips(4095))
            << flag;
    }
    EXPECT_LT(at("Bezeichnung11").right(), platform::twips(3500)) << "over the wind rose";
    for (const char* left : {"Befehl4", "Befehl5", "Befehl8", "Bezeichnung16"}) {
        EXPECT_LT(at(left).left(), platform::twips(3000)) << left << " in the lower left";
        EXPECT_GT(at(left).top(), platform::twips(4095)) << left;
    }
    for (const char* right : {"Befehl2", "Befehl7", "Befehl11", "Befehl12", "Befehl13"}) {
        EXPECT_GT(at(right).left(), platform::twips(4575)) << right << " in the lower right";
        EXPECT_GT(at(right).top(), at("List2").bottom()) << right;
    }
}

catalogue::Window overview() {
    catalogue::Window w =
        catalogue::window(text("zirkavo2"), text("Übersicht über die Flugstrecke"), 9480, 7230,
                          WHITE, Placement::TopLeft);
    w.controls = {
        with(control(text("Bezeichnung1"), Kind::Label, text("Druckschrift auswählen"),
                     Rect{7380, 0, 1800, 255}),
             {}, DARK_RED),
        control(text("Liste1"), Kind::List, {}, Rect{7380, 225, 1935, 1785}),
        with(control(text("Bezeichnung2"), Kind::Label, text("ausgewählte Schrift:"),
                     Rect{7380, 2040, 1935, 255}),
             {}, DARK_RED),
        with(control(text("Bezeichnung3"), Kind::Label, {}, Rect{7380, 2295, 2895, 375}), 12,
             DARK_RED),
        with(control(text("Bezeichnung4"), Kind::Label, text("Schriftgröße wählen"),
                     Rect{7380, 2640, 1935, 255}),
             {}, BLUE_TEXT),
        control(text("Liste2"), Kind::List, {}, Rect{7380, 2880, 615, 1005}),
        control(text("Befehl3"), Kind::Button, text("Schriftart speichern"),
                Rect{7380, 3915, 1950, 375}),
        with(control(text("FlughoeheBezeichnung"), Kind::Label, text("Flughöhe (ft MSL)"),
                     Rect{8085, 2895, 1380, 240}),
             {}, BLUE_TEXT),
        control(text("Flughoehe"), Kind::TextBox, text("2500"), Rect{8085, 3135, 855, 315}),
        control(text("Rahmen2"), Kind::Frame, QString(), Rect{7380, 4230, 2055, 420}),
        in(control(text("Option3"), Kind::Option, text("Engl."), Rect{30, 105}), "Rahmen2"),
        in(control(text("Option4"), Kind::Option, text("Deutsch"), Rect{825, 120}), "Rahmen2"),
        control(text("Rahmen1"), Kind::Frame, QString(), Rect{7380, 4605, 2055, 840}),
        in(control(text("Option2"), Kind::Option, text("Klein"), Rect{30, 105}), "Rahmen1"),
        in(control(text("Option1"), Kind::Option, text("Groß"), Rect{30, 360}), "Rahmen1"),
        in(control(text("Option5"), Kind::Option, text("Groß mit Zusatzinfo"),
                   Rect{30, 600, 1995, 225}),
           "Rahmen1"),
        in(control(text("Rahmen3"), Kind::Frame, QString(), Rect{840, 0, 1215, 615}), "Rahmen1"),
        in(control(text("Option6"), Kind::Option, text("UTC"), Rect{240, 105}), "Rahmen3"),
        in(control(text("Option7"), Kind::Option, text("Lokal"), Rect{240, 330}), "Rahmen3"),
        control(text("Befehl2"), Kind::Button, text("Drucken"), Rect{7380, 5550, 1995, 375}),
        control(text("Winddreieck"), Kind::Button, text("Winddreieck"),
                Rect{7380, 5955, 1995, 375}),
        control(text("Befehl1"), Kind::Button, text("zum Hauptmenü"), Rect{7380, 6345, 1995, 345}),
        with(control(text("DatumBezeichnung"), Kind::Label, text("Datum"),
                     Rect{7380, 6795, 495, 255}),
             {}, BLUE_TEXT),
        control(text("Datum"), Kind::TextBox, {}, Rect{7890, 6750, 915, 315}),
        control(text("Morgen"), Kind::Button, text("morgen"), Rect{8820, 6750, 645, 315}),
        control(text("Linie1"), Kind::Line),
    };
    // The column is laid out edge to edge: these neighbours share a few twips.
    w.mayOverlap = {{text("Bezeichnung1"), text("Liste1")},
                    {text("Bezeichnung3"), text("Bezeichnung4")},
                    {text("Befehl3"), text("Rahmen2")},
                    {text("Rahmen2"), text("Rahmen1")},
                    {text("Rahmen2"), text("Rahmen3")}};
    // The chosen font's name may run on past the window's edge.
    w.mayReachOut = {text("Bezeichnung3")};
    return w;
}

catalogue::Window informationPage() {
    catalogue::Window w = catalogue::window(text("Hinweis"), text("Informationsseite"), 7365, 6570,
                                            LIGHT_GREY, Placement::At, 630, 465);
    w.controls = {
        control(text("Befehl1"), Kind::Button, text("zurück"), Rect{6120, 5880, 1215, 615})};
    return w;
}

catalogue::Window searchWindow() {
    catalogue::Window w =
        catalogue::window(text("Form1"), text("Übersicht"), 9480, 6915, WHITE, Placement::TopLeft);
    auto& c = w.controls;
    c = {
        control(text("Bezeichnung1"), Kind::Label, text("Flugplätze")),
        with(control(text("Liste1"), Kind::List), 9.75, {}),
        control(text("Bezeichnung4"), Kind::Label, text("individuell eingegebene Plätze")),
        with(control(text("Liste2"), Kind::List), 9.75, {}),
        control(text("Rahmen1"), Kind::Frame, text("Suche im Umkreis von...")),
        in(control(text("HBildlauf1"), Kind::Slider), "Rahmen1"),
        in(control(text("Bezeichnung5"), Kind::Label, text(" 50 km")), "Rahmen1"),
        in(control(text("Bezeichnung2"), Kind::Label, text("um")), "Rahmen1"),
        in(with(control(text("suchort"), Kind::Label, QString()), {}, platform::RED), "Rahmen1"),
        in(control(text("Bezeichnung3"), Kind::Label,
                   text("nach anderen, eingegebenen Plätzen, und zwar für")),
           "Rahmen1"),
    };
    const char* boxes[] = {"alles", "ULs", "Segelflug", "Motorflug zugelassene"};
    for (int k = 1; k <= 4; ++k) {
        c.push_back(
            in(control(QStringLiteral("Kontroll%1").arg(k), Kind::CheckBox, text(boxes[k - 1])),
               "Rahmen1"));
    }
    const std::pair<const char*, const char*> buttons[] = {{"Befehl1", "Umkreis-Suche"},
                                                           {"Befehl2", "Koordinaten"},
                                                           {"Befehl3", "Übersicht zeigen"},
                                                           {"Befehl5", "Drucken"},
                                                           {"Befehl4", "zurück"}};
    for (const auto& [name, caption] : buttons) {
        c.push_back(control(text(name), Kind::Button, text(caption)));
    }
    c.push_back(control(text("Text1"), Kind::TextBox, search::hardcopyFooter(QString())));
    c.push_back(control(text("Linie1"), Kind::Line));
    c.push_back(control(text("Bezeichnung6"), Kind::Label, text("Infozeile")));
    // The listing below the line, scrolled as long as it is.
    c.push_back(control(text("Liste3"), Kind::Picture, {}, Rect{30, 2520, 9420, 4350}));
    // "Umkreis-Suche" and the footer of the printed listing are never shown.
    w.mayOverlap = {{text("Befehl1"), text("Befehl2")}, {text("Text1"), text("Bezeichnung6")}};
    return w;
}

// The listing stands below the line at y 2475, and every other control
// above it; "Umkreis-Suche" and the footer start hidden.
void searchWindowRegions(QWidget& window) {
    for (const char* hidden : {"Befehl1", "Text1"}) {
        auto* control = window.findChild<QWidget*>(text(hidden));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isHidden()) << hidden;
    }
    auto* line = window.findChild<QWidget*>(text("Linie1"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x(), 0);
    EXPECT_EQ(line->width(), window.width());
    EXPECT_EQ(line->y() + line->height() / 2, platform::twips(2475));
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->parentWidget() == &window && control != line &&
            control->objectName() != text("Form1_surface") &&
            control->objectName() != text("Liste3")) {
            EXPECT_LE(control->geometry().bottom(), line->y())
                << control->objectName().toStdString() << " lies on the listing";
        }
    }
}

catalogue::Window mapWindow() {
    catalogue::Window w = catalogue::window(text("Form2"), text("Graphische Darstellung"), 9450,
                                            7005, WHITE, Placement::TopLeft);
    auto& c = w.controls;
    for (const char* frame : {"Rahmen2", "Rahmen3", "Rahmen4"}) {
        c.push_back(control(text(frame), Kind::Frame, QString()));
    }
    c.push_back(control(text("Rahmen1"), Kind::Frame, text("Platz-Kurzinfo")));
    c.push_back(in(control(text("Text5"), Kind::TextBox, text("Koordinaten")), "Rahmen4"));
    c.push_back(in(control(text("Text4"), Kind::TextBox, text("Entfernungsanzeige")), "Rahmen2"));
    c.push_back(in(control(text("Text6"), Kind::TextBox, text("10")), "Rahmen3"));
    c.push_back(in(control(text("VBildlauf1"), Kind::Slider), "Rahmen3"));
    // "Radiu s   auswählen" runs down beside the slider, a letter a line.
    c.push_back(in(control(text("Text8"), Kind::TextBox), "Rahmen3"));
    c.push_back(in(control(text("Text7"), Kind::TextBox, text("150")), "Rahmen3"));
    for (int k = 1; k <= 12; ++k) {
        c.push_back(
            in(control(QStringLiteral("Bezeichnung%1").arg(k), Kind::Label, QString()), "Rahmen1"));
    }
    c.push_back(control(text("Befehl3"), Kind::Button, text("befehl3")));
    c.push_back(control(text("Befehl2"), Kind::Button, text("Drucken")));
    c.push_back(control(text("Befehl1"), Kind::Button, text("zurück")));
    c.push_back(control(text("Text1"), Kind::TextBox, QString()));
    c.push_back(control(text("Text2"), Kind::TextBox, text("Text2")));
    // The footer is written into Text3 when the window is printed.
    c.push_back(control(text("Text3"), Kind::TextBox, QString()));
    // The caption (Text2) and the footer (Text3) are never shown in the
    // window: the hardcopy prints them above and below it.
    // The two values of a panel row share its middle, where their texts,
    // one left- and one right-aligned, leave room between them.
    w.mayOverlap = {{text("Text2"), text("Rahmen4")},
                    {text("Text2"), text("Text5")},
                    {text("Text2"), text("Text1")},
                    {text("Text2"), text("Text3")},
                    {text("Text3"), text("Rahmen4")},
                    {text("Text3"), text("Text5")},
                    {text("Text3"), text("Text1")},
                    {text("Bezeichnung2"), text("Bezeichnung3")},
                    {text("Bezeichnung6"), text("Bezeichnung7")},
                    {text("Bezeichnung8"), text("Bezeichnung10")},
                    {text("Bezeichnung9"), text("Bezeichnung11")}};
    return w;
}

// What starts hidden or disabled.
void mapWindowStates(QWidget& window) {
    const auto at = [&](const char* name) { return window.findChild<QWidget*>(text(name)); };
    for (const char* hidden : {"Befehl3", "Text2", "Text3"}) {
        ASSERT_NE(at(hidden), nullptr);
        EXPECT_TRUE(at(hidden)->isHidden()) << hidden;
    }
    ASSERT_NE(at("Text5"), nullptr);
    EXPECT_FALSE(at("Text5")->isEnabled());
}

catalogue::Window jokeWindow() {
    catalogue::Window w = catalogue::window(text("zerstoren"), text("Selbstzerstörung"), 2955, 2280,
                                            LIGHT_BLUE, Placement::At, 2715, 2370);
    w.controls = {
        with(control(text("Bezeichnung1"), Kind::Label,
                     text("              ALARM !!!              Sie haben soeben die "
                          "Deinstallation und Festplattenformatierung  aktiviert !!!"),
                     Rect{105, 105, 2745, 1050}),
             {}, DARK_RED, LIGHT_BLUE),
        with(control(text("Bezeichnung2"), Kind::Label, QString(), Rect{285, 1185, 2415, 1005}), 18,
             YELLOW, LIGHT_BLUE),
        control(text("Zeit1"), Kind::Timer),
    };
    return w;
}

catalogue::Window saveWindow() {
    catalogue::Window w = catalogue::window(text("speichern"), text("speichern"), 6075, 4545,
                                            LIGHT_GREY, Placement::At, 1200, 1485);
    w.controls = {
        control(text("Bezeichnung4"), Kind::Label, text("Routennamen eingeben oder auswählen")),
        control(text("Text1"), Kind::TextBox),
        control(text("Datei1"), Kind::FileList),
        control(text("Bezeichnung3"), Kind::Label, text("Dies ist eine Beschreibung der Route:")),
        control(text("Text2"), Kind::TextBox),
        control(text("Bezeichnung2"), Kind::Label, text("Die Route wird abgespeichert in:")),
        control(text("Bezeichnung1"), Kind::Label),
        control(text("Befehl2"), Kind::Button, text("speichern")),
        control(text("Befehl1"), Kind::Button, text("abbrechen")),
        control(text("Bezeichnung5"), Kind::Label),
        control(text("Ordner"), Kind::Label),
    };
    return w;
}

catalogue::Window loadWindow() {
    catalogue::Window w = catalogue::window(text("laden"), text("Datei laden"), 6495, 5265,
                                            LIGHT_GREY, Placement::At, 1350, 750);
    w.controls = {
        control(text("Figur1"), Kind::Shape),
        control(text("Figur2"), Kind::Shape),
        control(text("Bezeichnung2"), Kind::Label, text("Wählen Sie sich eine Route aus:")),
        control(text("Datei1"), Kind::FileList),
        control(text("Bezeichnung4"), Kind::Label, text("Kurze Beschreibung der Datei:")),
        control(text("Text1"), Kind::TextBox),
        control(text("Bezeichnung5"), Kind::Label, text("Folgende Datei wird geladen:")),
        control(text("Bezeichnung6"), Kind::Label),
        control(text("Befehl1"), Kind::Button, text("laden")),
        control(text("Befehl2"), Kind::Button, text("abbrechen")),
    };
    return w;
}

catalogue::Window windTriangle() {
    catalogue::Window w = catalogue::window(text("Form5"), text("Darstellung des Winddreiecks"),
                                            9555, 6900, LIGHT_GREY, Placement::TopLeft);
    auto& c = w.controls;
    c = {
        control(text("Befehl2"), Kind::Button, text("Sauber wischen"), Rect{75, 90, 1515, 525}),
        control(text("Befehl3"), Kind::Button, text("Drucken"), Rect{5280, 120, 1575, 495}),
        control(text("Befehl1"), Kind::Button, text("zurück"), Rect{120, 6225, 1020, 510}),
        control(text("Rahmen1"), Kind::Frame, text("Strecke auswählen"),
                Rect{6900, 120, 2610, 4740}),
    };
    for (int leg = 1; leg <= 6; ++leg) {
        // Over the frame, one group of the window's own.
        c.push_back(control(catalogue::member(text("Option1"), leg), Kind::Option,
                            QStringLiteral("Strecke %1").arg(leg),
                            Rect{6960, 480.0 + 720 * (leg - 1), 2175, 255}));
    }
    const double tops[] = {600, 840, 1320, 1560, 2040, 2280, 2760, 3000, 3480, 3720, 4200, 4440};
    for (int k = 1; k <= 12; ++k) {
        c.push_back(with(in(control(QStringLiteral("Bezeichnung%1").arg(k), Kind::Label, {},
                                    Rect{k == 9 ? 75.0 : 60.0, tops[k - 1]}),
                            "Rahmen1"),
                         {}, BLUE_TEXT));
    }
    return w;
}

catalogue::Window airfieldWindow() {
    catalogue::Window w = catalogue::window(text("auskunft"), text("Information zum Zielpunkt"),
                                            9420, 7005, WHITE, Placement::TopLeft);
    auto& c = w.controls;
    const std::pair<const char*, const char*> labels[] = {
        {"Bezeichnung31", "Ortskennung"},
        {"Bezeichnung2", "Koordinaten:"},
        {"Bezeichnung3", "Funkfrequenz:"},
        {"Bezeichnung7", "GAFOR-Zone:"},
        {"Bezeichnung20", "GAFOR-INFO:"},
        {"Bezeichnung6", "Zulassung für:"},
        {"Bezeichnung9", "Belag"},
        {"Bezeichnung10", "Landebahn"},
        {"Bezeichnung15", "Länge in m"},
        {"Bezeichnung21", "Höhe über NN"},
        {"Bezeichnung26", "in m :"},
        {"Bezeichnung27", "Zoll:"},
        {"Bezeichnung30", "VORSICHT wegen ..."},
        {"Bezeichnung29", "Tankstelle"},
        {"Bezeichnung12", "zusätzliche Informationen:"},
        {"Bezeichnung28", "Tageslicht:"},
        {"Bezeichnung13", "Anmerkung: Zum Ändern die entsprechenden Daten anklicken."},
    };
    for (const auto& [name, caption] : labels) {
        c.push_back(control(text(name), Kind::Label, text(caption)));
    }
    append(c, named(Kind::Label, {"Bezeichnung32", "Bezeichnung1", "Bezeichnung4", "Bezeichnung5",
                                  "Bezeichnung8", "Bezeichnung19", "Bezeichnung14", "Bezeichnung11",
                                  "Bezeichnung22", "Bezeichnung24", "Bezeichnung23",
                                  "Bezeichnung16", "Bezeichnung17", "Bezeichnung18"}));
    const std::pair<const char*, const char*> boxes[] = {
        {"Kontroll1", "Ultraleichtflugzeuge"},
        {"Kontroll2", "Segelflugzeuge"},
        {"Kontroll3", "Motorflugzeuge"},
        {"Kontroll4", "Flugbenzin bleiarm (100LL)"},
        {"Kontroll5", "Flugbenzin (80/87)"},
        {"Kontroll6", "Turbinentreibstoff (A1)"},
        {"Kontroll7", "mil. Turb.treibst.(JP1/JP4)"},
        {"Kontroll8", "Superplus bleifrei"},
        {"Kontroll9", "unbekannt"},
        {"Kontroll13", "keine"},
    };
    for (const auto& [name, caption] : boxes) {
        c.push_back(control(text(name), Kind::CheckBox, text(caption)));
    }
    append(c, named(Kind::CheckBox, {"Kontroll10", "Kontroll11", "Kontroll12"}));
    const char* surfaces[] = {"Gras", "Asphalt/Beton", "beides", "unbekannt"};
    append(c, array(text("Option1"), Kind::Option, range(0, 3),
                    [&](int i) { return std::optional<QString>(text(surfaces[i])); }));
    c.push_back(control(text("Bild2"), Kind::Picture));
    c.push_back(in(control(text("Option2"), Kind::Option, text("Ja")), "Bild2"));
    c.push_back(in(control(text("Option3"), Kind::Option, text("Nein")), "Bild2"));
    c.push_back(in(control(text("Option4"), Kind::Option, text("??")), "Bild2"));
    c.push_back(control(text("Bild1"), Kind::Picture));
    append(c, named(Kind::Image, {"Anzeige1", "Anzeige2", "Anzeige3"}));
    append(c, named(Kind::TextBox, {"Text1"}));
    c.push_back(control(text("Text5"), Kind::TextBox, text("Sr")));
    c.push_back(control(text("Text6"), Kind::TextBox, text("Ss")));
    for (const char* name : {"Befehl5", "Befehl6", "Befehl7"}) {
        c.push_back(control(text(name), Kind::Button, text(">")));
    }
    for (const char* name : {"Befehl3", "Befehl2", "Befehl4"}) {
        c.push_back(control(text(name), Kind::Button, text("<")));
    }
    const std::pair<const char*, const char*> buttons[] = {{"Befehl8", "heute"},
                                                           {"Befehl1", "zurück"},
                                                           {"Befehl10", "speichern"},
                                                           {"Befehl9", "abbrechen"},
                                                           {"Befehl11", "löschen"}};
    for (const auto& [name, caption] : buttons) {
        c.push_back(control(text(name), Kind::Button, text(caption)));
    }
    // Two pairs of buttons share a place and are shown by turns.
    w.mayOverlap = {{text("Befehl1"), text("Befehl10")}, {text("Befehl9"), text("Befehl11")},
                    {text("Befehl1"), text("Befehl9")},  {text("Befehl10"), text("Befehl11")},
                    {text("Befehl1"), text("Befehl11")}, {text("Befehl10"), text("Befehl9")}};
    return w;
}

catalogue::Window runwayPicker() {
    catalogue::Window w = catalogue::window(text("Landerichtung"), text("Bahnrichtung eingeben"),
                                            3540, 3135, {}, Placement::At, 1695, 2580);
    append(w.controls, array(text("Option1"), Kind::Option, range(0, 18), [](int i) {
               if (i == 0) {
                   return std::optional<QString>(text("18/36"));
               }
               if (i == 18) {
                   return std::optional<QString>(text("unbekannt"));
               }
               return std::optional<QString>(
                   QStringLiteral("%1/%2").arg(i, 2, 10, QLatin1Char('0')).arg(i + 18));
           }));
    w.controls.push_back(control(text("Befehl1"), Kind::Button, text("OK")));
    return w;
}

catalogue::Window frequencyPicker() {
    catalogue::Window w = catalogue::window(text("Frequenz"), text("Frequenz einstellen"), 4335,
                                            2235, CYAN, Placement::At, 2160, 1665);
    w.controls = {
        control(text("Bezeichnung1"), Kind::Label),
        control(text("HBildlauf1"), Kind::Slider),
        control(text("Option1"), Kind::Option, text("Die Frequenz ist unbekannt.")),
        control(text("Befehl1"), Kind::Button, text("Fertig")),
    };
    return w;
}

catalogue::Window gaforPicker() {
    catalogue::Window w = catalogue::window(text("Gafor"), text("GAFOR-Zone ändern"), 5895, 4935,
                                            LIGHT_GREY, Placement::At, 2445, 1485);
    w.controls = {control(text("Bezeichnung1"), Kind::Label,
                          text("Bitte klicken Sie die entsprechende GAFOR-Zone an"))};
    std::vector<int> codes;
    for (const airfields::GaforZone& zone : airfields::gaforZones()) {
        bool numeric = false;
        const int code = zone.code.toInt(&numeric);
        if (numeric) {
            codes.push_back(code);
        }
    }
    append(
        w.controls, array(text("Option1"), Kind::Option, codes, [](int code) {
            return std::optional<QString>(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')));
        }));
    w.controls.push_back(
        control(catalogue::member(text("Option1"), 85), Kind::Option, text("näheres EU-Ausland")));
    w.controls.push_back(control(catalogue::member(text("Option1"), 99), Kind::Option, text("??")));
    w.controls.push_back(
        control(text("Bezeichnung3"), Kind::Label, text("Ausgewählt wurde die Zone:")));
    w.controls.push_back(control(text("Bezeichnung2"), Kind::Label));
    w.controls.push_back(control(text("Befehl1"), Kind::Button, text("Fertig")));
    return w;
}

struct Entry {
    catalogue::Window window;
    std::function<void(QWidget&)> more;  // what the catalogue says besides the table
};

std::vector<Entry> everyWindow() {
    const auto plain = [](catalogue::Window window) { return Entry{std::move(window), {}}; };
    return {plain(startform()),
            Entry{mainWindow(), mainWindowRegions},
            plain(overview()),
            plain(informationPage()),
            Entry{searchWindow(), searchWindowRegions},
            Entry{mapWindow(), mapWindowStates},
            plain(jokeWindow()),
            plain(saveWindow()),
            plain(loadWindow()),
            plain(windTriangle()),
            plain(airfieldWindow()),
            plain(runwayPicker()),
            plain(frequencyPicker()),
            plain(gaforPicker())};
}

class WindowCatalogueTest : public support::TempDirectoryTest,
                            public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        // The main window reads the default data in its load step.
        const QDir data(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data"));
        for (const QString& name : data.entryList({QStringLiteral("*.dat")}, QDir::Files)) {
            QFile::copy(data.filePath(name), path(name));
        }
        state.dataDirectory = dir();
        app::registerWindows(registry);
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::KeptPrinter printer;
    support::FixedClock clock;
    windows::WindowRegistry registry{state, dialogs, printer, clock};
};

TEST_P(WindowCatalogueTest, WindowIsAsTheCatalogueListsIt) {
    const Entry entry = everyWindow().at(GetParam());
    if (!registry.isDefined(entry.window.name)) {
        GTEST_SKIP() << entry.window.name.toStdString() << " is not in this build yet";
    }
    QWidget* window = registry.window(entry.window.name);
    ASSERT_NE(window, nullptr);
    catalogue::checkCatalogueWindow(*window, entry.window);
    if (entry.more) {
        entry.more(*window);
    }
}

TEST(WindowCatalogueListTest, NamesEveryWindowOnce) {
    QStringList names;
    for (const Entry& entry : everyWindow()) {
        names.append(entry.window.name);
    }
    EXPECT_EQ(names.size(), 14);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 14);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowCatalogueTest, ::testing::Range(0, 14),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return everyWindow().at(info.param).window.name.toStdString();
                         });

}  // namespace
