// Every question whose "Ja" destroys something, answered with Return and
// with Escape: both take "Nein", and nothing is destroyed; "Ja" still does
// what it asks.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "airfields/airfield_info.h"
#include "airfields/own_destinations.h"
#include "airfields/place_file.h"
#include "planning/route.h"
#include "routefiles/route_fixtures.h"
#include "routefiles/route_storage.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

using fixtures::EGELSBACH;
using fixtures::HOME;

class DestroyingQuestionTest : public support::TempDirectoryTest {
  protected:
    planning::Route route() const {
        planning::Route route;
        fixtures::setPoint(route, 1, EGELSBACH, true);
        fixtures::setPoint(route, 2, HOME, false);
        return route;
    }
    QByteArray existingFile(const QString& name) {
        writeBytes(name, "alt\r\n");
        return readBytes(name);
    }
};

TEST_F(DestroyingQuestionTest, ReturnAndEscapeTakeNeinAndDestroyNothing) {
    // Each puts up its question once and tells whether what it guards was
    // destroyed.
    const struct {
        const char* what;
        const char* text;
        std::function<bool(platform::Dialogs&)> ask;
    } questions[] = {
        {"löschen in the airfield information", "Wollen Sie den Flugplatz wirklich löschen",
         [](platform::Dialogs& dialogs) {
             airfields::ShownAirfield shown;
             shown.currentAirfieldRecord = EGELSBACH;
             airfields::AirfieldInfoState state;
             airfields::openAirfieldInfo(state, QDate(2026, 5, 1));
             const bool closed = airfields::leaveAirfieldInfo(
                 state, shown, airfields::Leave::Delete, QString(), dialogs);
             return closed && !shown.keepRecord;
         }},
        {"an own place", "Soll der Eintrag wirklich entfernt werden?",
         [this](platform::Dialogs& dialogs) {
             QStringList places{HOME};
             const QByteArray before = existingFile(airfields::PLACE_FILE);
             common::FilesToKeep toKeep;
             airfields::deleteOwnDestination(dialogs, places, dir(), toKeep, 0);
             return places.isEmpty() || readBytes(airfields::PLACE_FILE) != before;
         }},
        {"a route point", "Soll der Eintrag wirklich entfernt werden?",
         [this](platform::Dialogs& dialogs) {
             planning::Route shown = route();
             planning::deletePoint(shown, dialogs, 2);
             return shown.routePointText[2] != HOME;
         }},
        {"an existing route file",
         "Achtung, diese Datei ist schon vorhanden. Soll Sie überschrieben werden?",
         [this](platform::Dialogs& dialogs) {
             planning::Route saved = route();
             const QByteArray before = existingFile(QStringLiteral("Tour.rou"));
             routefiles::saveRoute(saved, dialogs, dir(), QStringLiteral("tour"),
                                   QStringLiteral("Rundflug"));
             return readBytes(QStringLiteral("Tour.rou")) != before;
         }},
        {"an existing GPX file",
         "Achtung, diese Datei ist schon vorhanden. Soll Sie überschrieben werden?",
         [this](platform::Dialogs& dialogs) {
             const QByteArray before = existingFile(QStringLiteral("tour.gpx"));
             routefiles::saveGpxRoute(route(), dialogs, dir(), QStringLiteral("tour"),
                                      QStringLiteral("Rundflug"));
             return readBytes(QStringLiteral("tour.gpx")) != before;
         }},
    };
    const struct {
        const char* key;
        std::function<void(support::ScriptedDialogs&)> press;
        bool destroys;
    } answers[] = {
        {"Return", [](support::ScriptedDialogs& d) { d.pressReturn(); }, false},
        {"Escape", [](support::ScriptedDialogs& d) { d.pressEscape(); }, false},
        {"Ja", [](support::ScriptedDialogs& d) { d.answerYes(); }, true},
    };
    for (const auto& question : questions) {
        for (const auto& answer : answers) {
            support::ScriptedDialogs dialogs;
            answer.press(dialogs);
            EXPECT_EQ(question.ask(dialogs), answer.destroys)
                << question.what << ", " << answer.key;
            const auto asked = std::find_if(
                dialogs.messages().begin(), dialogs.messages().end(),
                [](const support::ShownMessage& m) { return platform::isQuestion(m.style); });
            ASSERT_NE(asked, dialogs.messages().end()) << question.what;
            EXPECT_EQ(asked->text, QString::fromUtf8(question.text)) << question.what;
            EXPECT_NE(asked->style & platform::MB_SAFE_NO, 0) << question.what;
            EXPECT_TRUE(dialogs.scriptUsedUp()) << question.what;
        }
    }
}

}  // namespace
