#include "routefiles/gpx_marks.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include "airfields/airfield_record.h"
#include "airfields/place_file.h"
#include "common/blanks.h"
#include "routefiles/gpx_file.h"

namespace routefiles {

namespace {

// The words of <type> and <sym> that say something, folded to lower case:
// this program's own and the usual ones of other planners and GPS units.
const QStringList AIRFIELD_WORDS = {QStringLiteral("flugplatz"),  QStringLiteral("flughafen"),
                                    QStringLiteral("landeplatz"), QStringLiteral("airport"),
                                    QStringLiteral("airfield"),   QStringLiteral("aerodrome"),
                                    QStringLiteral("heliport"),   QStringLiteral("private field")};
const QStringList PLACE_WORDS = {QStringLiteral("ort"),  QStringLiteral("stadt"),
                                 QStringLiteral("dorf"), QStringLiteral("city"),
                                 QStringLiteral("town"), QStringLiteral("village")};
const QStringList LANDING_WORDS = {QStringLiteral("landung"), QStringLiteral("zwischenlandung"),
                                   QStringLiteral("landing"), QStringLiteral("stop")};
const QStringList OVERFLIGHT_WORDS = {
    QStringLiteral("überflug"), QStringLiteral("wendepunkt"), QStringLiteral("overflight"),
    QStringLiteral("overfly"),  QStringLiteral("flyover"),    QStringLiteral("fly-over"),
    QStringLiteral("flyby"),    QStringLiteral("turnpoint"),  QStringLiteral("turn point")};

QStringList wordsOf(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[,;/|]"));
    QStringList words;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        const QString word = part.simplified().toLower();
        if (!word.isEmpty()) {
            words << word;
        }
    }
    return words;
}

QString coordinate(double degrees) {
    return QString::number(degrees, 'f', 6);
}

}  // namespace

QString pointName(const QString& text) {
    return common::withoutTrailingBlanks(airfields::toDisplayText(airfields::name(text)));
}

bool isAirfieldText(const QString& text) {
    return text.size() > airfields::PLACE_TEXT_LENGTH;
}

void startGpxDocument(QXmlStreamWriter& xml) {
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(GPX_NAMESPACE);
    xml.writeStartElement(GPX_NAMESPACE, QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("ZIRKAVO"));
}

void writeMarkedPoint(QXmlStreamWriter& xml, const QString& element, const QString& text,
                      std::optional<bool> landing) {
    const bool airfield = isAirfieldText(text);
    xml.writeStartElement(GPX_NAMESPACE, element);
    xml.writeAttribute(QStringLiteral("lat"), coordinate(airfields::latitudeOf(text)));
    xml.writeAttribute(QStringLiteral("lon"), coordinate(airfields::longitudeOf(text)));
    const QString elevation = airfield ? elevationOf(text) : QString();
    if (!elevation.isEmpty()) {
        xml.writeTextElement(GPX_NAMESPACE, QStringLiteral("ele"), elevation);
    }
    xml.writeTextElement(GPX_NAMESPACE, QStringLiteral("name"), pointName(text));
    const QString comment = airfield ? airfieldComment(text) : QString();
    if (!comment.isEmpty()) {
        xml.writeTextElement(GPX_NAMESPACE, QStringLiteral("cmt"), comment);
    }
    xml.writeTextElement(GPX_NAMESPACE, QStringLiteral("sym"),
                         airfield ? AIRFIELD_SYMBOL : PLACE_SYMBOL);
    xml.writeTextElement(GPX_NAMESPACE, QStringLiteral("type"), pointType(airfield, landing));
    xml.writeEndElement();
}

QString pointType(bool isAirfield, std::optional<bool> landing) {
    QString type = isAirfield ? AIRFIELD_TYPE : PLACE_TYPE;
    if (landing) {
        type += QStringLiteral(", ") + (*landing ? LANDING_TYPE : OVERFLIGHT_TYPE);
    }
    return type;
}

QString airfieldComment(const QString& record) {
    QStringList parts;
    const QString indicator = airfields::locationIndicatorOf(record);
    if (!indicator.isEmpty()) {
        parts << indicator;
    }
    if (airfields::frequencyKHz(record) != 0) {
        parts << airfields::frequencyDisplayText(record).trimmed() + QStringLiteral(" MHz");
    }
    return parts.join(QLatin1Char(' '));
}

QString elevationOf(const QString& record) {
    static const QRegularExpression form(QStringLiteral("^\\s*(-?\\d+)\\s*$"));
    const QRegularExpressionMatch match = form.match(airfields::elevationField(record));
    return match.hasMatch() ? QString::number(match.captured(1).toInt()) : QString();
}

PointMarks readPointMarks(const QString& type, const QString& symbol) {
    PointMarks marks;
    for (const QString& word : wordsOf(type)) {
        if (AIRFIELD_WORDS.contains(word)) {
            marks.kind = PointKind::Airfield;
        } else if (PLACE_WORDS.contains(word)) {
            marks.kind = PointKind::Place;
        } else if (LANDING_WORDS.contains(word)) {
            marks.landing = true;
        } else if (OVERFLIGHT_WORDS.contains(word)) {
            marks.landing = false;
        }
    }
    if (marks.kind == PointKind::Unknown) {
        const QString word = symbol.simplified().toLower();
        if (word == QStringLiteral("airport") || word == QStringLiteral("private field") ||
            word == QStringLiteral("heliport")) {
            marks.kind = PointKind::Airfield;
        }
    }
    return marks;
}

QStringList locationIndicatorsIn(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\w+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        if (airfields::isLocationIndicator(match.capturedView())) {
            found << match.captured();
        }
    }
    return found;
}

}  // namespace routefiles
