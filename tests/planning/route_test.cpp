#include "planning/route.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "support/scripted_dialogs.h"
#include "windows/shared_state.h"

namespace {

using planning::placeholderText;

// A point text the way an airfield label shows it: name, coordinates and
// the blank after them.
QString label(const QString& name) {
    return name.leftJustified(20) + QStringLiteral(" 5041N 0812E ");
}

class RouteTest : public ::testing::Test {
  protected:
    // Fills the points in order; an empty string leaves a point empty.
    void setPoints(const QStringList& names) {
        for (int point = 1; point <= names.size(); ++point) {
            if (!names[point - 1].isEmpty()) {
                state.routing.route.pointText[point] = label(names[point - 1]);
                state.routing.route.routePointText[point] =
                    names[point - 1] + QStringLiteral("-Datei");
                state.routing.route.routePointRecord[point] =
                    names[point - 1] + QStringLiteral("-Satz");
            }
        }
    }
    QStringList pointTexts() const {
        QStringList texts;
        for (int point = 1; point <= planning::POINT_COUNT; ++point) {
            texts << state.routing.route.pointText[point];
        }
        return texts;
    }
    int tickedBoxes() const {
        int count = 0;
        for (int box = 1; box <= planning::DESTINATION_COUNT; ++box) {
            EXPECT_EQ(state.routing.route.landingFlags[box],
                      state.routing.route.landingBoxTicked[box] ? 1 : 0)
                << "flag and box disagree at " << box;
            count += state.routing.route.landingBoxTicked[box] ? 1 : 0;
        }
        return count;
    }
    void tickAll() {
        for (int box = 1; box <= planning::DESTINATION_COUNT; ++box) {
            planning::setLandingBox(state.routing.route, box, true);
        }
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
};

TEST_F(RouteTest, SevenFillsRunFromStartToZiel6AndAnEighthOverwritesZiel6) {
    for (int pick = 1; pick <= 8; ++pick) {
        const QString entry = QStringLiteral("Ort%1").arg(pick).leftJustified(32);
        planning::fillSelectedPoint(state.routing.route, state.search, entry, entry,
                                    QStringLiteral("nix"), false);
        EXPECT_EQ(state.routing.route.selectedPoint, std::min(pick + 1, 7));
        EXPECT_EQ(state.search.currentPlaceText, entry);
    }
    for (int point = 1; point <= 6; ++point) {
        EXPECT_TRUE(
            state.routing.route.pointText[point].startsWith(QStringLiteral("Ort%1").arg(point)));
    }
    EXPECT_TRUE(state.routing.route.pointText[7].startsWith(QStringLiteral("Ort8")));
    EXPECT_TRUE(state.routing.route.routePointText[7].startsWith(QStringLiteral("Ort8")));
    for (int box = 1; box <= 6; ++box) {
        EXPECT_TRUE(state.routing.route.landingBoxVisible[box]);
    }
}

TEST_F(RouteTest, OnlyTickLastLandingTicksBoxSixAndItsFlag) {
    planning::clearRoute(state.routing.route);
    planning::selectPoint(state.routing.route, 7);
    planning::fillSelectedPoint(state.routing.route, state.search, label("A"), label("A"), "nix",
                                false);
    EXPECT_FALSE(state.routing.route.landingBoxTicked[6]);
    planning::fillSelectedPoint(state.routing.route, state.search, label("B"), label("B"), "nix",
                                true);
    EXPECT_TRUE(state.routing.route.landingBoxTicked[6]);
    EXPECT_EQ(state.routing.route.landingFlags[6], 1);
    EXPECT_EQ(state.routing.route.selectedPoint, 7);

    // Filling another destination never changes its tick.
    planning::selectPoint(state.routing.route, 3);
    planning::fillSelectedPoint(state.routing.route, state.search, label("C"), label("C"), "nix",
                                true);
    EXPECT_FALSE(state.routing.route.landingBoxTicked[2]);
}

TEST_F(RouteTest, DeletingAsksFirstAndKeepsTheSelection) {
    setPoints({"A", "B", "C"});
    state.routing.route.landingBoxVisible[1] = true;
    planning::setLandingBox(state.routing.route, 1, true);
    state.routing.route.selectedPoint = 4;

    dialogs.answerNo();
    EXPECT_FALSE(planning::deletePoint(state.routing.route, dialogs, 1));
    EXPECT_EQ(state.routing.route.pointText[1], label("A"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Soll der Eintrag wirklich entfernt werden?"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Ort löschen"));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_YES_NO_STOP | platform::MB_SAFE_NO);

    dialogs.answerYes();
    EXPECT_TRUE(planning::deletePoint(state.routing.route, dialogs, 1));
    EXPECT_EQ(state.routing.route.pointText[1], QStringLiteral("START"));
    EXPECT_EQ(state.routing.route.routePointText[1], QString());
    EXPECT_EQ(state.routing.route.selectedPoint, 4);

    dialogs.answerYes();
    EXPECT_TRUE(planning::deletePoint(state.routing.route, dialogs, 2));
    EXPECT_EQ(state.routing.route.pointText[2], QStringLiteral("Ziel1"));
    EXPECT_FALSE(state.routing.route.landingBoxTicked[1]);
    EXPECT_EQ(state.routing.route.landingFlags[1], 0);
    EXPECT_FALSE(state.routing.route.landingBoxVisible[1]);
}

TEST_F(RouteTest, ClearingUnticksEveryBoxUnlikeAFreshWindow) {
    EXPECT_TRUE(state.routing.route.landingBoxTicked[6]);  // a fresh window
    setPoints({"A", "B", "C", "D", "E", "F", "G"});
    tickAll();
    for (int box = 1; box <= 6; ++box) {
        state.routing.route.landingBoxVisible[box] = true;
    }
    state.routing.route.selectedPoint = 5;
    state.search.currentPlaceText = QStringLiteral("zuletzt");

    planning::clearRoute(state.routing.route);
    EXPECT_EQ(pointTexts(),
              QStringList({"START", "Ziel1", "Ziel2", "Ziel3", "Ziel4", "Ziel5", "Ziel6"}));
    EXPECT_EQ(tickedBoxes(), 0);
    for (int point = 1; point <= 7; ++point) {
        EXPECT_EQ(state.routing.route.routePointText[point], QString());
    }
    for (int box = 1; box <= 6; ++box) {
        EXPECT_FALSE(state.routing.route.landingBoxVisible[box]);
    }
    EXPECT_EQ(state.routing.route.selectedPoint, 1);
    EXPECT_EQ(state.routing.route.frameCaption, QStringLiteral("Hinflugroute"));
    EXPECT_EQ(state.routing.route.reverseCaption, QStringLiteral("Rückflug "));
    // What the overview prints and the next search centre survive.
    EXPECT_EQ(state.routing.route.routePointRecord[1], QStringLiteral("A-Satz"));
    EXPECT_EQ(state.search.currentPlaceText, QStringLiteral("zuletzt"));
}

TEST_F(RouteTest, ReversingTwiceRestoresRouteAndCaptions) {
    setPoints({"A", "B", "C"});
    state.routing.route.landingBoxVisible[1] = state.routing.route.landingBoxVisible[2] = true;
    tickAll();
    state.routing.route.selectedPoint = 4;

    ASSERT_TRUE(planning::reverseRoute(state.routing.route, dialogs));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(pointTexts(), QStringList({label("C"), label("B"), label("A"), "Ziel3", "Ziel4",
                                         "Ziel5", "Ziel6"}));
    EXPECT_EQ(state.routing.route.routePointText[1], QStringLiteral("C-Datei"));
    EXPECT_EQ(state.routing.route.routePointRecord[3], QStringLiteral("A-Satz"));
    EXPECT_EQ(state.routing.route.routePointText[4], QString());
    EXPECT_EQ(state.routing.route.routePointRecord[4], QStringLiteral("nix"));
    EXPECT_EQ(state.routing.route.frameCaption, QStringLiteral("Rückflugroute"));
    EXPECT_EQ(state.routing.route.reverseCaption, QStringLiteral("Hinflug"));
    EXPECT_EQ(tickedBoxes(), 0);
    EXPECT_EQ(state.routing.route.selectedPoint, 4);
    EXPECT_TRUE(state.routing.route.landingBoxVisible[2]);
    EXPECT_FALSE(state.routing.route.landingBoxVisible[3]);

    ASSERT_TRUE(planning::reverseRoute(state.routing.route, dialogs));
    EXPECT_EQ(pointTexts(), QStringList({label("A"), label("B"), label("C"), "Ziel3", "Ziel4",
                                         "Ziel5", "Ziel6"}));
    EXPECT_EQ(state.routing.route.routePointRecord[1], QStringLiteral("A-Satz"));
    EXPECT_EQ(state.routing.route.frameCaption, QStringLiteral("Hinflugroute"));
    EXPECT_EQ(state.routing.route.reverseCaption, QStringLiteral("Rückflug"));
}

TEST_F(RouteTest, RefusedReversalsLeaveTheRouteButUntickTheBoxes) {
    struct Case {
        QStringList points;
        const char* text;
        const char* title;
    };
    const std::vector<Case> cases = {
        {{"", "B"}, "Bitte geben sie noch einen Startpunkt ein", "Startpunkt fehlt"},
        {{"A"}, "Es fehlen noch alle Zielpunkte", "Ziele fehlen"},
        {{"A", "", "C"},
         "Im Flugplan sind Lücken vorhanden, bitte geben Sie alle Zielpunkte ein",
         "Lücken füllen"},
        {{"A", "B", "C", "", "", "", "G"},
         "Im Flugplan sind Lücken vorhanden, bitte geben Sie alle Zielpunkte ein",
         "Lücken füllen"},
    };
    for (const Case& c : cases) {
        state = windows::SharedState();
        dialogs = support::ScriptedDialogs();
        setPoints(c.points);
        tickAll();
        const QStringList before = pointTexts();
        EXPECT_FALSE(planning::reverseRoute(state.routing.route, dialogs));
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.text;
        EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.messages()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);
        EXPECT_EQ(pointTexts(), before);
        EXPECT_EQ(tickedBoxes(), 0);
        EXPECT_EQ(state.routing.route.frameCaption, QStringLiteral("Hinflugroute"));
    }
}

TEST_F(RouteTest, ChecksRefuseInTheirFixedOrder) {
    // Most routes below break several rules; the first rule in order wins.
    struct Case {
        QStringList points;
        const char* text;
        const char* title;
    };
    const char* const gap =
        "Zielpunkt %1 wurde nicht eingegeben. Bitte korrigieren sie ihre Eingabe";
    const char* const twin =
        "%1 und %2 sind gleich. Dafür brauchen Sie keine Berechnung. Bitte "
        "korrigieren Sie die Eingabe.";
    const std::vector<Case> cases = {
        {{}, "Es sind keine Ziele eingegeben. ", "fehlende Ziele"},
        {{"", "", "B"}, "Geben Sie einen Startpunkt ein", "fehlender Start"},
        {{"A", "", "B", "", "C"},
         "Zielpunkt 1 wurde nicht eingegeben. Bitte korrigieren Sie Ihre Eingabe",
         "Fehlendes Ziel1"},
        {{"A", "B", "", "C", "", "D"}, "2", "Fehlendes Ziel2"},
        {{"A", "B", "C", "", "D", "", "E"}, "3", "Fehlendes Ziel3"},
        {{"A", "B", "C", "D", "", "E"}, "4", "Fehlendes Ziel4"},
        {{"A", "B", "C", "D", "E", "", "F"}, "5", "Fehlendes Ziel5"},
        {{"A", "A", "B", "B"}, "Start|Ziel1", "Doppeltes Ziel"},
        {{"A", "B", "B"}, "Ziel1|Ziel2", "Doppeltes Ziel"},
        {{"A", "B", "C", "C"}, "Ziel2|Ziel3", "Doppeltes Ziel"},
        {{"A", "B", "C", "D", "D"}, "Ziel3|Ziel4", "Doppeltes Ziel"},
        {{"A", "B", "C", "D", "E", "E"}, "Ziel4|Ziel5", "Doppeltes Ziel"},
        {{"A", "B", "C", "D", "E", "F", "F"}, "Ziel5|Ziel6", "Doppeltes Ziel"},
    };
    for (const Case& c : cases) {
        state = windows::SharedState();
        dialogs = support::ScriptedDialogs();
        setPoints(c.points);
        QString text = QString::fromUtf8(c.text);
        if (text.size() == 1) {
            text = QString::fromUtf8(gap).arg(text);
        } else if (text.contains(QLatin1Char('|'))) {
            text = QString::fromUtf8(twin).arg(text.section('|', 0, 0), text.section('|', 1, 1));
        }
        EXPECT_EQ(planning::checkRoute(state.routing.route, dialogs), std::nullopt)
            << text.toStdString();
        ASSERT_EQ(dialogs.messages().size(), 1u) << text.toStdString();
        EXPECT_EQ(dialogs.messages()[0].text, text);
        EXPECT_EQ(dialogs.messages()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);
    }
}

TEST_F(RouteTest, ARouteThatPassesGivesItsLegCount) {
    struct Case {
        QStringList points;
        int legs;
    };
    const std::vector<Case> cases = {
        {{"A", "B"}, 1},
        {{"A", "B", "A"}, 2},  // only neighbours are compared
        {{"A", "B", "C", "D"}, 3},
        {{"A", "B", "C", "D", "E", "F", "G"}, 6},
    };
    for (const Case& c : cases) {
        state = windows::SharedState();
        setPoints(c.points);
        EXPECT_EQ(planning::checkRoute(state.routing.route, dialogs), c.legs)
            << c.points.join(',').toStdString();
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(RouteTest, DescriptionNamesThePointsWithoutTheirPadding) {
    setPoints({"A", "B", "C"});
    EXPECT_EQ(planning::describeRoute(state.routing.route),
              QStringLiteral("Die Route verläuft von A hinüber nach B, von dort nach C."));

    state = windows::SharedState();
    setPoints({"Neustadt", "", "Bad Dürkheim"});
    EXPECT_EQ(planning::describeRoute(state.routing.route),
              QStringLiteral("Die Route verläuft von Neustadt hinüber nach Ziel1, von dort nach "
                             "Bad Dürkheim."));

    state = windows::SharedState();
    setPoints({"A", "B", "C", "D", "E", "F", "G"});
    state.routing.route.pointText[7] = QStringLiteral("Ein sehr langer Ortsname mit Zusatz");
    EXPECT_EQ(planning::describeRoute(state.routing.route),
              QStringLiteral("Die Route verläuft von A hinüber nach B, von dort nach C, weiter "
                             "nach D, sodann nach E, und rüber nach F, bis nach Ein sehr langer "
                             "Orts."));
}

TEST_F(RouteTest, SavingNeedsADestinationButNeitherStartNorGaplessRoute) {
    setPoints({"A"});
    EXPECT_FALSE(planning::prepareRouteSave(state.routing, dialogs));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(
        dialogs.messages()[0].text,
        QStringLiteral("Es sind keine Ziele eingegeben. Es gibt also auch nix zu speichern "));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("fehlende Ziele"));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);
    EXPECT_EQ(state.routing.routeDescription, QString());

    state = windows::SharedState();
    setPoints({"", "", "", "D"});
    EXPECT_TRUE(planning::prepareRouteSave(state.routing, dialogs));
    EXPECT_EQ(state.routing.routeDescription,
              QStringLiteral("Die Route verläuft von START hinüber nach Ziel1, weiter nach D."));
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(RouteTest, EmptinessTestsDifferForPlacesCalledZiel) {
    state.routing.route.pointText[3] = QStringLiteral("Zielfingen          4800N 0900E ");
    EXPECT_FALSE(planning::isPlaceholder(state.routing.route, 3));
    EXPECT_TRUE(planning::startsWithZiel(state.routing.route, 3));
    state.routing.route.pointText[3] = QStringLiteral("Ziel1");  // another point's placeholder
    EXPECT_FALSE(planning::isPlaceholder(state.routing.route, 3));
    EXPECT_TRUE(planning::isPlaceholder(state.routing.route, 2));
    EXPECT_TRUE(planning::isPlaceholder(state.routing.route, 1));
    EXPECT_FALSE(planning::startsWithZiel(state.routing.route, 1));
}

}  // namespace
