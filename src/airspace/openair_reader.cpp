#include "airspace/openair_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "airspace/airspace_geometry.h"
#include "common/quoted.h"
#include "common/windows1252.h"

namespace airspace {

namespace {

constexpr double FEET_PER_METRE = 3.28084;
// Higher limits are no airspace of this world but a broken number.
constexpr double MAXIMUM_LIMIT_FEET = 100000;

using common::quoted;

QString quoted(QByteArrayView bytes) {
    return quoted(common::decodeWindows1252(bytes));
}

// The white space of ASCII, which a line's ends lose and which may stand
// between the parts of a limit.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c) {
    return unsigned(c - '0') < 10;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

template <typename Blank>
QByteArrayView trimmed(QByteArrayView text, Blank blank) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin])) {
        ++begin;
    }
    while (end > begin && blank(text[end - 1])) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

// The bytes without white space at either end.
QByteArrayView withoutBlanks(QByteArrayView text) {
    return trimmed(text, isBlank);
}

// The same for a value as text: without the no-break space (0xA0) at its
// ends either, as QString::trimmed() drops it.
QByteArrayView withoutSpaces(QByteArrayView text) {
    return trimmed(text, [](char c) { return isBlank(c) || c == '\xA0'; });
}

// Whether the bytes are `word` (capitals) in either case.
bool isWord(QByteArrayView text, std::string_view word) {
    if (text.size() != qsizetype(word.size())) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (upper(text[i]) != word[std::size_t(i)]) {
            return false;
        }
    }
    return true;
}

// A number as QString::toDouble() reads it from the text of these bytes.
// Plain decimals ("2.5", "-90"), nearly every number of a file, are read
// from the bytes; anything else goes the way of the text.
std::optional<double> numberOf(QByteArrayView text) {
    text = withoutSpaces(text);
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* p = begin;
    if (p < end && *p == '-') {
        ++p;
    }
    const char* digits = p;
    while (p < end && isDigit(*p)) {
        ++p;
    }
    bool plain = p > digits && p - digits <= 15;
    if (p < end && *p == '.') {
        const char* fraction = ++p;
        while (p < end && isDigit(*p)) {
            ++p;
        }
        plain = plain && p > fraction && p - fraction <= 15;
    }
    if (plain && p == end) {
        double value = 0;
        std::from_chars(begin, end, value);
        return value;
    }
    bool ok = false;
    const double value = common::decodeWindows1252(text).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> radiusOf(QByteArrayView text) {
    const std::optional<double> nm = numberOf(text);
    if (!nm || !(*nm > 0) || *nm > MAXIMUM_RADIUS_NM) {
        return std::nullopt;
    }
    return *nm * METRES_PER_NAUTICAL_MILE;
}

std::optional<double> bearingOf(QByteArrayView text) {
    const std::optional<double> value = numberOf(text);
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 720) {
        return std::nullopt;
    }
    return value;
}

// The parts of a value between its commas.
QList<QByteArrayView> partsOf(QByteArrayView text) {
    QList<QByteArrayView> parts;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            parts << text.sliced(begin, i - begin);
            begin = i + 1;
        }
    }
    return parts;
}

// What a limit is measured from, by the word after its height ("MSL",
// "AGL" ...), when the rest of the text from `p` is blanks and that word
// or nothing: MSL when there is none, nothing when the rest is something
// else.
std::optional<LimitReference> referenceAt(const char* p, const char* end) {
    while (p < end && isBlank(*p)) {
        ++p;
    }
    const QByteArrayView word(p, end - p);
    if (word.isEmpty() || isWord(word, "MSL") || isWord(word, "AMSL")) {
        return LimitReference::MeanSeaLevel;
    }
    for (const std::string_view above : {"AGL", "ASFC", "GND", "SFC", "AAL"}) {
        if (isWord(word, above)) {
            return LimitReference::AboveGround;
        }
    }
    return std::nullopt;
}

// A limit in the bytes of a value, its ends without blanks, letters in
// either case: "GND", "UNL", "FL 65", or a height of up to six digits with
// a fraction, then "FT", "F" or "M" and the reference, each with or
// without blanks before it.
std::optional<Limit> limitOf(QByteArrayView text) {
    if (isWord(text, "GND") || isWord(text, "SFC") || text == "0") {
        return Limit{LimitReference::Ground, 0};
    }
    for (const std::string_view unlimited : {"UNL", "UNLIM", "UNLTD", "UNLIMITED"}) {
        if (isWord(text, unlimited)) {
            return Limit{LimitReference::Unlimited, 0};
        }
    }
    const char* p = text.data();
    const char* end = p + text.size();
    if (text.size() >= 2 && upper(p[0]) == 'F' && upper(p[1]) == 'L') {
        p += 2;
        while (p < end && isBlank(*p)) {
            ++p;
        }
        int level = 0;
        int digits = 0;
        for (; p < end && isDigit(*p) && digits < 4; ++p, ++digits) {
            level = level * 10 + (*p - '0');
        }
        if (digits == 0 || digits > 3 || p != end) {
            return std::nullopt;
        }
        return Limit{LimitReference::FlightLevel, level * 100.0};
    }
    const char* number = p;
    while (p < end && isDigit(*p)) {
        ++p;
    }
    if (p == number || p - number > 6) {
        return std::nullopt;
    }
    if (end - p >= 2 && *p == '.' && isDigit(p[1])) {
        ++p;
        while (p < end && isDigit(*p)) {
            ++p;
        }
    }
    double feet = 0;
    std::from_chars(number, p, feet);
    while (p < end && isBlank(*p)) {
        ++p;
    }
    // The unit, if the rest after it is a reference; "MSL" alone is no
    // metre.
    std::optional<LimitReference> reference;
    bool metres = false;
    if (end - p >= 2 && upper(p[0]) == 'F' && upper(p[1]) == 'T') {
        reference = referenceAt(p + 2, end);
    }
    if (!reference && p < end && upper(*p) == 'F') {
        reference = referenceAt(p + 1, end);
    }
    if (!reference && p < end && upper(*p) == 'M') {
        reference = referenceAt(p + 1, end);
        metres = bool(reference);
    }
    if (!reference) {
        reference = referenceAt(p, end);
    }
    if (!reference) {
        return std::nullopt;
    }
    if (metres) {
        feet *= FEET_PER_METRE;
    }
    if (feet > MAXIMUM_LIMIT_FEET) {
        return std::nullopt;
    }
    if (*reference == LimitReference::AboveGround && feet == 0) {
        return Limit{LimitReference::Ground, 0};
    }
    return Limit{*reference, feet};
}

// The whole number of the digits at `p`, at most `most` of them; p moves
// past them. -1 when there is no digit.
int wholeAt(const char*& p, const char* end, int most) {
    const char* first = p;
    const char* last = end - p > most ? p + most : end;
    int value = 0;
    for (; p < last && isDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
    }
    return p == first ? -1 : value;
}

// The decimal places after the point at `p`, which moves past them.
double fractionAt(const char*& p, const char* end) {
    ++p;
    long long digits = 0;
    double scale = 1;
    // Beyond 15 places nothing counts for a position.
    for (int places = 0; p < end && isDigit(*p); ++p, ++places) {
        if (places < 15) {
            digits = digits * 10 + (*p - '0');
            scale *= 10;
        }
    }
    return double(digits) / scale;
}

void skipBlanks(const char*& p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) {
        ++p;
    }
}

// "DD:MM:SS[.s]" or "DD:MM[.mmm]" at `p`, then the hemisphere, one of
// `positive` or `negative`; degrees up to `limit`. False when it is not
// one.
bool angleAt(const char*& p, const char* end, double limit, char positive, char negative,
             double& angle) {
    skipBlanks(p, end);
    const int degrees = wholeAt(p, end, 3);
    if (degrees < 0 || p >= end || *p != ':') {
        return false;
    }
    ++p;
    const int wholeMinutes = wholeAt(p, end, 2);
    if (wholeMinutes < 0) {
        return false;
    }
    double minutes = wholeMinutes;
    double seconds = 0;
    if (p < end && *p == '.') {
        minutes += fractionAt(p, end);
    } else if (p < end && *p == ':') {
        ++p;
        const int wholeSeconds = wholeAt(p, end, 2);
        if (wholeSeconds < 0) {
            return false;
        }
        seconds = wholeSeconds;
        if (p < end && *p == '.') {
            seconds += fractionAt(p, end);
        }
    }
    // Seconds after decimal minutes are refused below: the colon is no
    // hemisphere.
    if (minutes >= 60 || seconds >= 60) {
        return false;
    }
    skipBlanks(p, end);
    if (p >= end) {
        return false;
    }
    const char hemisphere = char(*p | 0x20);
    if (hemisphere != positive && hemisphere != negative) {
        return false;
    }
    ++p;
    const double value = degrees + minutes / 60 + seconds / 3600;
    if (value > limit) {
        return false;
    }
    angle = hemisphere == negative ? -value : value;
    return true;
}

// A coordinate pair in the bytes of a line.
std::optional<GeoPoint> coordinateOf(QByteArrayView text) {
    const char* p = text.data();
    const char* end = p + text.size();
    // Latitude, then longitude, read by the same one place of code.
    double latitude = 0;
    double longitude = 0;
    for (int k = 0; k < 2; ++k) {
        if (k == 1) {
            skipBlanks(p, end);
            if (p < end && *p == ',') {
                ++p;
            }
        }
        double angle = 0;
        if (!angleAt(p, end, k == 0 ? 90 : 180, k == 0 ? 'n' : 'e', k == 0 ? 's' : 'w', angle)) {
            return std::nullopt;
        }
        (k == 0 ? latitude : longitude) = angle;
    }
    skipBlanks(p, end);
    if (p != end) {
        return std::nullopt;
    }
    return GeoPoint{latitude, longitude};
}

}  // namespace

QString limitText(const Limit& limit) {
    const QString feet = QString::number(std::lround(limit.feet));
    switch (limit.reference) {
        case LimitReference::Ground:
            return QStringLiteral("GND");
        case LimitReference::MeanSeaLevel:
            return feet + QStringLiteral(" ft MSL");
        case LimitReference::AboveGround:
            return feet + QStringLiteral(" ft AGL");
        case LimitReference::FlightLevel:
            return QStringLiteral("FL ") + QString::number(std::lround(limit.feet / 100));
        case LimitReference::Unlimited:
            return QStringLiteral("UNL");
    }
    return QString();
}

std::optional<Limit> parseLimit(const QString& text) {
    return limitOf(common::encodeWindows1252(text.trimmed().toUpper()));
}

std::optional<GeoPoint> parseCoordinate(const QString& text) {
    return coordinateOf(common::encodeWindows1252(text));
}

namespace {

// The lines of a file one after the other, as Windows-1252 bytes: each is
// read from its bytes, and only names and such become text.
class Reader {
  public:
    explicit Reader(const QString& fileName) : fileName_(fileName) {}

    void take(QByteArrayView text) {
        ++line_;
        if (const void* comment = std::memchr(text.data(), '*', std::size_t(text.size()))) {
            text = text.first(static_cast<const char*>(comment) - text.data());
        }
        text = withoutBlanks(text);
        if (text.isEmpty()) {
            return;
        }
        qsizetype split = 0;
        while (split < text.size() &&
               ((text[split] | 0x20) >= 'a' && (text[split] | 0x20) <= 'z')) {
            ++split;
        }
        const QByteArrayView keyword = text.first(split);
        const QByteArrayView value = withoutBlanks(text.sliced(split));
        if (isWord(keyword, "AC")) {
            if (open_) {
                finish();
            }
            airspace_ = Airspace();
            fault_.clear();
            hasLower_ = false;
            hasUpper_ = false;
            centre_.reset();
            clockwise_ = true;
            points_.resize(0);
            open_ = true;
            airspace_.airspaceClass = common::decodeWindows1252(value);
            airspace_.fileName = fileName_;
            airspace_.line = line_;
            return;
        }
        if (!open_) {
            return;
        }
        if (isWord(keyword, "DP")) {
            if (const std::optional<GeoPoint> point = coordinateOf(value)) {
                points_ << *point;
            } else {
                fail(QStringLiteral("Punkt %1 nicht verstanden").arg(quoted(value)));
            }
        } else if (isWord(keyword, "AN")) {
            airspace_.name = common::decodeWindows1252(value);
        } else if (isWord(keyword, "AY")) {
            airspace_.type = common::decodeWindows1252(value);
        } else if (isWord(keyword, "AF")) {
            airspace_.frequency = common::decodeWindows1252(value);
        } else if (isWord(keyword, "AG")) {
            airspace_.station = common::decodeWindows1252(value);
        } else if (isWord(keyword, "AL") || isWord(keyword, "AH")) {
            readLimit(upper(keyword[1]) == 'L', value);
        } else if (isWord(keyword, "V")) {
            readVariable(value);
        } else if (isWord(keyword, "DC")) {
            readCircle(value);
        } else if (isWord(keyword, "DA")) {
            readArc(value);
        } else if (isWord(keyword, "DB")) {
            readArcBetween(value);
        }
        // AT (label places), SP/SB (styles), DY (airways) and anything
        // unknown are passed over.
    }

    OpenAirFile finished() {
        if (open_) {
            finish();
            open_ = false;
        }
        return std::move(file_);
    }

  private:
    void fail(const QString& reason) { failAt(line_, reason); }

    void failAt(int line, const QString& reason) {
        if (fault_.isEmpty()) {
            fault_ = QStringLiteral("Zeile %1: %2").arg(line).arg(reason);
        }
    }

    void readLimit(bool lower, QByteArrayView value) {
        const std::optional<Limit> limit = limitOf(withoutSpaces(value));
        if (!limit) {
            fail(QStringLiteral("Höhe %1 nicht verstanden").arg(quoted(value)));
        } else if (lower) {
            airspace_.lower = *limit;
            hasLower_ = true;
        } else {
            airspace_.upper = *limit;
            hasUpper_ = true;
        }
    }

    // V X= (the centre of what follows) and V D= (the direction of arcs).
    void readVariable(QByteArrayView value) {
        const void* found = std::memchr(value.data(), '=', std::size_t(value.size()));
        if (!found) {
            return;
        }
        const qsizetype equals = static_cast<const char*>(found) - value.data();
        const QByteArrayView variable = withoutSpaces(value.first(equals));
        const QByteArrayView setting = withoutSpaces(value.sliced(equals + 1));
        if (isWord(variable, "X")) {
            centre_ = coordinateOf(setting);
            if (!centre_) {
                fail(QStringLiteral("Mittelpunkt %1 nicht verstanden").arg(quoted(setting)));
            }
        } else if (isWord(variable, "D")) {
            if (setting == "+") {
                clockwise_ = true;
            } else if (setting == "-") {
                clockwise_ = false;
            } else {
                fail(
                    QStringLiteral("Richtung %1 nicht verstanden (+ oder -)").arg(quoted(setting)));
            }
        }
    }

    void readCircle(QByteArrayView value) {
        const std::optional<double> radius = radiusOf(value);
        if (!centre_) {
            fail(QStringLiteral("Kreis ohne Mittelpunkt (V X=)"));
        } else if (!radius) {
            fail(QStringLiteral("Radius %1 ist keine Zahl von 0 bis %2 NM")
                     .arg(quoted(value))
                     .arg(MAXIMUM_RADIUS_NM));
        } else {
            appendCircle(points_, *centre_, *radius);
        }
    }

    void readArc(QByteArrayView value) {
        const QList<QByteArrayView> parts = partsOf(value);
        const std::optional<double> radius = parts.size() == 3 ? radiusOf(parts[0]) : std::nullopt;
        const std::optional<double> from = parts.size() == 3 ? bearingOf(parts[1]) : std::nullopt;
        const std::optional<double> to = parts.size() == 3 ? bearingOf(parts[2]) : std::nullopt;
        if (!centre_) {
            fail(QStringLiteral("Bogen ohne Mittelpunkt (V X=)"));
        } else if (!radius || !from || !to) {
            fail(QStringLiteral("Bogen %1 nicht verstanden (Radius, Winkel, Winkel)")
                     .arg(quoted(value)));
        } else {
            appendArc(points_, *centre_, *radius, *from, *to, clockwise_);
        }
    }

    void readArcBetween(QByteArrayView value) {
        const QList<QByteArrayView> parts = partsOf(value);
        const std::optional<GeoPoint> first =
            parts.size() == 2 ? coordinateOf(parts[0]) : std::nullopt;
        const std::optional<GeoPoint> second =
            parts.size() == 2 ? coordinateOf(parts[1]) : std::nullopt;
        if (!centre_) {
            fail(QStringLiteral("Bogen ohne Mittelpunkt (V X=)"));
            return;
        }
        if (!first || !second) {
            fail(QStringLiteral("Bogen %1 nicht verstanden (zwei Punkte)").arg(quoted(value)));
            return;
        }
        const Polar start = polarOf(*centre_, *first);
        const Polar end = polarOf(*centre_, *second);
        if (!(start.distanceMetres > 0) ||
            start.distanceMetres > MAXIMUM_RADIUS_NM * METRES_PER_NAUTICAL_MILE) {
            fail(QStringLiteral("Bogen %1 hat keinen brauchbaren Radius").arg(quoted(value)));
            return;
        }
        const qsizetype begin = points_.size();
        appendArc(points_, *centre_, start.distanceMetres, start.bearingDegrees, end.bearingDegrees,
                  clockwise_);
        // The arc ends where the file says, even when the second point lies
        // a little off the first one's radius.
        points_[begin] = *first;
        points_.last() = *second;
    }

    // The airspace kept when it can be; named with the reason otherwise.
    void finish() {
        // Unclosed polygons are closed; a closing point is not repeated.
        while (points_.size() > 1 && points_.first() == points_.last()) {
            points_.removeLast();
        }
        if (fault_.isEmpty()) {
            if (!hasLower_) {
                failAt(airspace_.line, QStringLiteral("Untergrenze (AL) fehlt"));
            } else if (!hasUpper_) {
                failAt(airspace_.line, QStringLiteral("Obergrenze (AH) fehlt"));
            } else if (points_.size() < 3) {
                failAt(airspace_.line, QStringLiteral("weniger als drei Punkte"));
            }
        }
        if (!fault_.isEmpty()) {
            const QString name =
                airspace_.name.isEmpty() ? QStringLiteral("ohne Namen") : airspace_.name;
            file_.skipped << QStringLiteral("%1 (%2)").arg(fault_, name);
            return;
        }
        // The outline gets a list of its own size; the points of the next
        // airspace go to the same growing list again.
        airspace_.outline = QList<GeoPoint>(points_.cbegin(), points_.cend());
        airspace_.box = boxOf(airspace_.outline);
        file_.airspaces << std::move(airspace_);
    }

    QString fileName_;
    int line_ = 0;
    // The airspace being read, from its AC line on.
    bool open_ = false;
    Airspace airspace_;
    QList<GeoPoint> points_;
    bool hasLower_ = false;
    bool hasUpper_ = false;
    QString fault_;  // "Zeile 14: ..." once something could not be read
    std::optional<GeoPoint> centre_;
    bool clockwise_ = true;
    OpenAirFile file_;
};

}  // namespace

OpenAirFile readOpenAir(const QStringList& lines, const QString& fileName) {
    Reader reader(fileName);
    for (const QString& line : lines) {
        reader.take(common::encodeWindows1252(line));
    }
    return reader.finished();
}

common::FileLoad<OpenAirFile> readOpenAirFile(const QString& path) {
    common::FileLoad<OpenAirFile> result;
    const QString name = common::displayName(path);
    Reader reader(name);
    common::DecodedLines otherEncoding;
    const common::FileLoad<common::TextEncoding> read = common::readLines(
        path,
        [&reader](QByteArrayView line) {
            reader.take(line);
            return true;
        },
        otherEncoding);
    result.seen = read.seen;
    if (!read.ok) {
        result.ok = false;
        result.message = read.message;
        return result;
    }
    for (const QString& line : otherEncoding.lines) {
        reader.take(common::encodeWindows1252(line));
    }
    result.value = reader.finished();
    const qsizetype skipped = result.value.skipped.size();
    if (result.value.airspaces.isEmpty()) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei %1 enthält keinen lesbaren Luftraum im OpenAir-Format "
                             "und wird nicht verwendet.")
                             .arg(quoted(name));
        if (skipped > 0) {
            result.message += QStringLiteral(" Übergangen: ") +
                              result.value.skipped.join(QStringLiteral("; ")) + QLatin1Char('.');
        }
        return result;
    }
    if (skipped > 0) {
        result.understood = false;
        result.message = QStringLiteral("In der Datei %1 %2 übergangen: %3.")
                             .arg(quoted(name),
                                  skipped == 1 ? QStringLiteral("wurde ein Luftraum")
                                               : QStringLiteral("wurden %1 Lufträume").arg(skipped),
                                  result.value.skipped.join(QStringLiteral("; ")));
    }
    return result;
}

}  // namespace airspace
