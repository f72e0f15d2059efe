/*
 * Checks the lookup of German help texts, both from a control's name and from a position on the
 * surface, which gives either the wind rose text or a default. Texts are compared in full or by
 * their opening words. The position test takes its expected rose text from the name lookup, so the
 * two must agree.
 */
#include "planning/info_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoTextsTest, ControlsHaveTheirTexts) {
    struct Case {
        const char* control;
        const char* text;
    };
    const Case cases[] = {
        {"Befehl1",
         "Klick links: Suche nach Zielpunkten in bis zu 150 km Entfernung. Listen oder "
         "Grafikdarstellung."},
        {"Befehl5", "Klick links : Eingabe des Spritverbrauchs in Litern pro Stunde"},
        {"Befehl7",
         "Hier beenden Sie das Programm. Wenn\u00b4s gefallen hat, dann EMPFEHLEN SIE "
         "ES WEITER !"},
        {"Befehl9", "Bloss nicht anklicken !!!!!"},
        {"List2",
         "Eigene Plätze: Klick links = Auswählen,  Doppelklick links = Als Ziel "
         "übernehmen, Klick rechts = löschen."},
        {"Rahmen1", "Übersicht der Start- und Zielpunkte. Rechtsklick = Löschen"},
        {"Bezeichnung11",
         "Hier können Sie durch einen Linksklick die Windrichtung eingeben. Diese "
         "wird durch ein X angezeigt."},
    };
    for (const Case& c : cases) {
        // The names are plain ASCII, while the texts hold umlauts and have to be read as UTF-8 to
        // compare equal.
        EXPECT_EQ(planning::infoTextFor(QString::fromLatin1(c.control)), QString::fromUtf8(c.text))
            << c.control;
    }
}

TEST(InfoTextsTest, ArraysShareOneTextAndUnknownControlsHaveNone) {
    const QString landing = planning::infoTextFor(QStringLiteral("Kontroll1"));
    EXPECT_TRUE(landing.startsWith(QStringLiteral("Klick links: Eingabe der Landezielpunkte.")));
    for (int box = 2; box <= 6; ++box) {
        EXPECT_EQ(planning::infoTextFor(QStringLiteral("Kontroll%1").arg(box)), landing);
    }
    const QString flags = planning::infoTextFor(QStringLiteral("wind"));
    EXPECT_TRUE(flags.startsWith(QStringLiteral("Durch linkes Anklicken")));
    EXPECT_EQ(planning::infoTextFor(QStringLiteral("wind(15)")), flags);
    // QString() compares equal to an empty string as well as to a null one, so either result
    // passes here.
    EXPECT_EQ(planning::infoTextFor(QStringLiteral("route(3)")), QString());
    EXPECT_EQ(planning::infoTextFor(QStringLiteral("Kontroll7")), QString());
}

TEST(InfoTextsTest, SurfaceShowsTheRoseTextOnlyOverTheRoseArea) {
    const QString rose = planning::infoTextFor(QStringLiteral("Bezeichnung11"));
    // Both limits are exclusive: 2999 and 3499 still lie inside, while x = 3000 or y = 3500 is
    // outside even when the other value is small.
    EXPECT_EQ(planning::surfaceInfoText(2999, 3499), rose);
    EXPECT_EQ(planning::surfaceInfoText(3000, 100), QStringLiteral("Infozeile"));
    EXPECT_EQ(planning::surfaceInfoText(100, 3500), QStringLiteral("Infozeile"));
}

}  // namespace
