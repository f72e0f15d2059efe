#include "airspace/airspace_crossings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "airspace/airspace_geometry.h"

namespace airspace {

namespace {

// A limit in ft MSL; whether it rests on the estimated ground.
struct Level {
    double feet = 0;
    bool estimated = false;
};

Level levelOf(const Limit& limit, double groundFeet, bool lower) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    switch (limit.reference) {
        case LimitReference::Ground:
            return Level{lower ? -infinity : groundFeet, !lower};
        case LimitReference::MeanSeaLevel:
        case LimitReference::FlightLevel:
            return Level{limit.feet, false};
        case LimitReference::AboveGround:
            return Level{groundFeet + limit.feet, true};
        case LimitReference::Unlimited:
            return Level{infinity, false};
    }
    return Level{};
}

bool contains(const QString& text, const char* word) {
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

}  // namespace

VerticalCheck verticalCheck(const Airspace& airspace, double altitudeFeet, double groundFeet) {
    const Level lower = levelOf(airspace.lower, groundFeet, true);
    const Level upper = levelOf(airspace.upper, groundFeet, false);
    VerticalCheck check;
    if (altitudeFeet < lower.feet) {
        check.position = VerticalPosition::Below;
        check.estimated = lower.estimated;
    } else if (altitudeFeet > upper.feet) {
        check.position = VerticalPosition::Above;
        check.estimated = upper.estimated;
    } else {
        check.position = VerticalPosition::Within;
        check.estimated = lower.estimated || upper.estimated;
    }
    return check;
}

QString verticalText(const VerticalCheck& check) {
    QString text;
    switch (check.position) {
        case VerticalPosition::Within:
            text = QStringLiteral("in Flughöhe");
            break;
        case VerticalPosition::Below:
            text = QStringLiteral("darunter");
            break;
        case VerticalPosition::Above:
            text = QStringLiteral("darüber");
            break;
    }
    return check.estimated ? text + QStringLiteral(" (geschätzt)") : text;
}

bool listedByDefault(const QString& airspaceClass) {
    const QString c = airspaceClass.trimmed();
    return !(contains(c, "E") || contains(c, "F") || contains(c, "G"));
}

bool isListed(const QString& airspaceClass, const std::optional<QStringList>& classes) {
    if (!classes) {
        return listedByDefault(airspaceClass);
    }
    const QString c = airspaceClass.trimmed();
    return std::any_of(classes->cbegin(), classes->cend(), [&c](const QString& listed) {
        return listed.compare(c, Qt::CaseInsensitive) == 0;
    });
}

QList<Crossing> crossingsOfLeg(const QList<Airspace>& airspaces, const Leg& leg,
                               double altitudeFeet, const std::optional<QStringList>& classes) {
    QList<Crossing> crossings;
    const GeoBox box = legBox(leg.from, leg.to);
    for (qsizetype index = 0; index < airspaces.size(); ++index) {
        const Airspace& airspace = airspaces[index];
        if (!airspace.box.intersects(box) || !isListed(airspace.airspaceClass, classes)) {
            continue;
        }
        const VerticalCheck vertical = verticalCheck(airspace, altitudeFeet, leg.groundFeet);
        for (const Passage& passage : passagesThrough(airspace.outline, leg.from, leg.to)) {
            crossings << Crossing{
                index,   passage.entryKm, passage.exitKm, passage.startsInside, passage.endsInside,
                vertical};
        }
    }
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const Crossing& a, const Crossing& b) { return a.entryKm < b.entryKm; });
    return crossings;
}

QString crossingLine(const Crossing& crossing, const Airspace& airspace) {
    const long long entry = std::llround(crossing.entryKm);
    const long long exit = std::max(entry, std::llround(crossing.exitKm));
    QString line = QStringLiteral("km %1–%2 %3").arg(entry).arg(exit).arg(airspace.name);
    if (!airspace.airspaceClass.isEmpty()) {
        line += QStringLiteral(" (%1)").arg(airspace.airspaceClass);
    }
    line += QStringLiteral(" %1 – %2 %3")
                .arg(limitText(airspace.lower), limitText(airspace.upper),
                     verticalText(crossing.vertical));
    if (!airspace.frequency.isEmpty()) {
        line += QStringLiteral(", ") + airspace.frequency;
        if (!airspace.station.isEmpty()) {
            line += QStringLiteral(" (%1)").arg(airspace.station);
        }
    }
    if (crossing.startsInside && crossing.endsInside) {
        line += QStringLiteral(", die ganze Strecke im Luftraum");
    } else if (crossing.startsInside) {
        line += QStringLiteral(", Start im Luftraum");
    } else if (crossing.endsInside) {
        line += QStringLiteral(", Ziel im Luftraum");
    }
    return line;
}

OutlineStyle outlineStyleOf(const Airspace& airspace) {
    const QString type = airspace.type.trimmed();
    const QString c = airspace.airspaceClass.trimmed();
    const auto is = [&](const char* word) { return contains(type, word) || contains(c, word); };
    if (is("R") || is("P") || is("Q") || is("RESTRICTED") || is("PROHIBITED") || is("DANGER") ||
        is("ED-R") || is("ED-D")) {
        return OutlineStyle::Red;
    }
    if (is("CTR") || contains(c, "D")) {
        return OutlineStyle::BlueDashed;
    }
    if (contains(c, "C")) {
        return OutlineStyle::Blue;
    }
    if (is("TMZ") || is("RMZ") || is("TMZ-RMZ")) {
        return OutlineStyle::Dotted;
    }
    return OutlineStyle::Grey;
}

QList<qsizetype> airspacesInBox(const QList<Airspace>& airspaces, const GeoBox& view) {
    QList<qsizetype> inView;
    for (qsizetype index = 0; index < airspaces.size(); ++index) {
        if (airspaces[index].box.intersects(view)) {
            inView << index;
        }
    }
    return inView;
}

}  // namespace airspace
