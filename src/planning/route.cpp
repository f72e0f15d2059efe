#include "planning/route.h"

#include <array>

#include "airfields/place_text.h"
#include "common/blanks.h"
#include "platform/dialogs.h"

namespace planning {

namespace {

const QString ZIEL = QStringLiteral("Ziel");

// The name part of a point text as the description uses it.
QString shortName(const QString& text) {
    return common::withoutTrailingBlanks(airfields::name(text));
}

void refuse(platform::Dialogs& dialogs, const QString& text, const QString& title) {
    dialogs.message(text, title, platform::MB_STOP);
}

void untickAllLandingBoxes(Route& route) {
    for (int box = 1; box <= DESTINATION_COUNT; ++box) {
        setLandingBox(route, box, false);
    }
}

bool allDestinationsEmpty(const Route& route) {
    for (int point = 2; point <= POINT_COUNT; ++point) {
        if (!isPlaceholder(route, point)) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString pointLabelText(const QString& entry) {
    // Name, blank, coordinates and the blank after them.
    return entry.left(airfields::PLACE_TEXT_LENGTH + 1);
}

QString placeholderText(int point) {
    return point == 1 ? QStringLiteral("START") : QStringLiteral("Ziel%1").arg(point - 1);
}

Route::Route() {
    for (int point = 1; point <= POINT_COUNT; ++point) {
        pointText[point] = placeholderText(point);
    }
    // A fresh window shows the last landing box ticked (though hidden), so
    // the end of the route counts as a landing until the pilot says otherwise.
    landingBoxTicked[6] = true;
}

bool isPlaceholder(const Route& route, int point) {
    return route.pointText[point] == placeholderText(point);
}

bool startsWithZiel(const Route& route, int point) {
    return route.pointText[point].startsWith(ZIEL);
}

void selectPoint(Route& route, int point) {
    if (point >= 1 && point <= POINT_COUNT) {
        route.selectedPoint = point;
    }
}

void fillSelectedPoint(Route& route, search::SearchState& search, const QString& labelText,
                       const QString& saveText, const QString& record, bool tickLastLanding) {
    const int point = route.selectedPoint;
    route.pointText[point] = labelText;
    route.routePointText[point] = saveText;
    route.routePointRecord[point] = record;
    if (point >= 2) {
        route.landingBoxVisible[point - 1] = true;
    }
    if (point < POINT_COUNT) {
        route.selectedPoint = point + 1;
    } else if (tickLastLanding) {
        setLandingBox(route, DESTINATION_COUNT, true);
    }
    // Every caller hands over the whole picked entry as saveText.
    search.currentPlaceText = airfields::placeText(saveText);
}

void setLandingBox(Route& route, int destination, bool ticked) {
    route.landingBoxTicked[destination] = ticked;
    route.landingFlags[destination] = ticked ? 1 : 0;
}

bool deletePoint(Route& route, platform::Dialogs& dialogs, int point) {
    const platform::Answer answer = dialogs.message(
        QStringLiteral("Soll der Eintrag wirklich entfernt werden?"), QStringLiteral("Ort löschen"),
        platform::MB_YES_NO_STOP | platform::MB_SAFE_NO);
    if (answer != platform::Answer::Yes) {
        return false;
    }
    route.pointText[point] = placeholderText(point);
    route.routePointText[point] = QString();
    if (point >= 2) {
        setLandingBox(route, point - 1, false);
        route.landingBoxVisible[point - 1] = false;
    }
    return true;
}

void clearRoute(Route& route) {
    for (int point = 1; point <= POINT_COUNT; ++point) {
        route.pointText[point] = placeholderText(point);
        route.routePointText[point] = QString();
    }
    route.selectedPoint = 1;
    for (int box = 1; box <= DESTINATION_COUNT; ++box) {
        route.landingBoxVisible[box] = false;
    }
    untickAllLandingBoxes(route);
    route.frameCaption = QStringLiteral("Hinflugroute");
    route.reverseCaption = QStringLiteral("Rückflug ");
}

bool reverseRoute(Route& route, platform::Dialogs& dialogs) {
    const Route before = route;
    untickAllLandingBoxes(route);

    if (before.pointText[1] == placeholderText(1)) {
        refuse(dialogs, QStringLiteral("Bitte geben sie noch einen Startpunkt ein"),
               QStringLiteral("Startpunkt fehlt"));
        return false;
    }
    if (allDestinationsEmpty(before)) {
        refuse(dialogs, QStringLiteral("Es fehlen noch alle Zielpunkte"),
               QStringLiteral("Ziele fehlen"));
        return false;
    }
    for (int point = 1; point < POINT_COUNT; ++point) {
        if (startsWithZiel(before, point) && !startsWithZiel(before, point + 1)) {
            refuse(dialogs,
                   QStringLiteral(
                       "Im Flugplan sind Lücken vorhanden, bitte geben Sie alle Zielpunkte ein"),
                   QStringLiteral("Lücken füllen"));
            return false;
        }
    }

    for (int point = 1; point <= POINT_COUNT; ++point) {
        route.pointText[point] = placeholderText(point);
        route.routePointText[point] = QString();
        route.routePointRecord[point] = NO_RECORD;
    }
    int next = 1;
    for (int point = POINT_COUNT; point >= 1; --point) {
        if (!startsWithZiel(before, point)) {
            route.pointText[next] = before.pointText[point];
            route.routePointText[next] = before.routePointText[point];
            route.routePointRecord[next] = before.routePointRecord[point];
            ++next;
        }
    }

    if (route.frameCaption == QStringLiteral("Rückflugroute")) {
        route.frameCaption = QStringLiteral("Hinflugroute");
        route.reverseCaption = QStringLiteral("Rückflug");
    } else {
        route.frameCaption = QStringLiteral("Rückflugroute");
        route.reverseCaption = QStringLiteral("Hinflug");
    }
    return true;
}

std::optional<int> checkRoute(const Route& route, platform::Dialogs& dialogs) {
    if (allDestinationsEmpty(route)) {
        refuse(dialogs, QStringLiteral("Es sind keine Ziele eingegeben. "),
               QStringLiteral("fehlende Ziele"));
        return std::nullopt;
    }
    if (route.pointText[1] == placeholderText(1)) {
        refuse(dialogs, QStringLiteral("Geben Sie einen Startpunkt ein"),
               QStringLiteral("fehlender Start"));
        return std::nullopt;
    }
    if (isPlaceholder(route, 2)) {
        refuse(dialogs,
               QStringLiteral(
                   "Zielpunkt 1 wurde nicht eingegeben. Bitte korrigieren Sie Ihre Eingabe"),
               QStringLiteral("Fehlendes Ziel1"));
        return std::nullopt;
    }
    // A gap: an empty destination followed by a filled one.
    for (int destination = 2; destination < DESTINATION_COUNT; ++destination) {
        if (isPlaceholder(route, destination + 1) && !isPlaceholder(route, destination + 2)) {
            refuse(dialogs,
                   QStringLiteral("Zielpunkt %1 wurde nicht eingegeben. Bitte korrigieren sie "
                                  "ihre Eingabe")
                       .arg(destination),
                   QStringLiteral("Fehlendes Ziel%1").arg(destination));
            return std::nullopt;
        }
    }
    static const std::array<QString, 6> names = {QStringLiteral("Start"), QStringLiteral("Ziel1"),
                                                 QStringLiteral("Ziel2"), QStringLiteral("Ziel3"),
                                                 QStringLiteral("Ziel4"), QStringLiteral("Ziel5")};
    for (int point = 1; point < POINT_COUNT; ++point) {
        if (route.pointText[point] == route.pointText[point + 1]) {
            refuse(dialogs,
                   QStringLiteral("%1 und Ziel%2 sind gleich. Dafür brauchen Sie keine "
                                  "Berechnung. Bitte korrigieren Sie die Eingabe.")
                       .arg(names[point - 1])
                       .arg(point),
                   QStringLiteral("Doppeltes Ziel"));
            return std::nullopt;
        }
    }
    for (int point = POINT_COUNT; point >= 3; --point) {
        if (!isPlaceholder(route, point)) {
            return point - 1;
        }
    }
    return 1;
}

QString describeRoute(const Route& route) {
    static const std::array<QString, 5> connectors = {
        QStringLiteral(", von dort nach "), QStringLiteral(", weiter nach "),
        QStringLiteral(", sodann nach "), QStringLiteral(", und rüber nach "),
        QStringLiteral(", bis nach ")};
    QString description = common::withoutTrailingBlanks(QStringLiteral("Die Route verläuft von ") +
                                                        shortName(route.pointText[1]));
    description = common::withoutTrailingBlanks(description + QStringLiteral(" hinüber nach ") +
                                                shortName(route.pointText[2]));
    for (int destination = 2; destination <= DESTINATION_COUNT; ++destination) {
        const int point = destination + 1;
        if (!isPlaceholder(route, point)) {
            description = common::withoutTrailingBlanks(description + connectors[destination - 2] +
                                                        shortName(route.pointText[point]));
        }
    }
    return description + QLatin1Char('.');
}

bool prepareRouteSave(RouteState& routing, platform::Dialogs& dialogs) {
    if (allDestinationsEmpty(routing.route)) {
        refuse(
            dialogs,
            QStringLiteral("Es sind keine Ziele eingegeben. Es gibt also auch nix zu speichern "),
            QStringLiteral("fehlende Ziele"));
        return false;
    }
    routing.routeDescription = describeRoute(routing.route);
    return true;
}

}  // namespace planning
