#include "routefiles/gpx_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <optional>

namespace routefiles {

namespace {

// xsd:decimal, which the schema gives lat and lon: digits with an optional
// sign and decimal point, nothing else.
bool isDecimal(QStringView text) {
    qsizetype at = 0;
    if (at < text.size() && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-'))) {
        ++at;
    }
    qsizetype digits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9')) {
            ++digits;
        } else if (text[at] == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

std::optional<double> decimalValue(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!isDecimal(trimmed)) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

GpxPoint pointOf(const QXmlStreamAttributes& attributes) {
    GpxPoint point;
    point.latitudeText = attributes.value(QStringLiteral("lat")).toString();
    point.longitudeText = attributes.value(QStringLiteral("lon")).toString();
    const std::optional<double> latitude = decimalValue(point.latitudeText);
    const std::optional<double> longitude = decimalValue(point.longitudeText);
    point.positionKnown = latitude && longitude;
    point.latitude = latitude.value_or(0);
    point.longitude = longitude.value_or(0);
    return point;
}

// What an open element is to the reader.
enum class Context {
    Root,
    Metadata,
    Route,
    Track,
    Segment,
    Point,  // rtept, trkpt or wpt
    Text,   // its characters, nested ones included, go to the open text
    Other,  // passed over with everything inside
};

enum class PointKind { Route, Track, Waypoint };

// One pass over the tokens with a stack of what is open: no recursion, so
// the nesting of a file cannot exhaust the program's stack.
class GpxParser {
  public:
    explicit GpxParser(QIODevice& device) : xml_(&device) {}

    bool parse() {
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::StartElement:
                    if (!start()) {
                        return false;
                    }
                    break;
                case QXmlStreamReader::EndElement:
                    end();
                    break;
                case QXmlStreamReader::Characters:
                    if (!open_.empty() && open_.back() == Context::Text) {
                        text_->append(xml_.text());
                    }
                    break;
                default:
                    break;
            }
        }
        // The reader itself refuses a second root and text after the first.
        return !xml_.hasError() && rootSeen_;
    }

    GpxFile& file() { return file_; }
    qint64 lineNumber() const { return xml_.lineNumber(); }

  private:
    bool start() {
        if (open_.size() >= std::size_t(MAXIMUM_ELEMENT_DEPTH)) {
            return false;
        }
        const QStringView name = xml_.name();
        if (open_.empty()) {
            namespace_ = xml_.namespaceUri().toString();
            if (name != QStringLiteral("gpx") ||
                (!namespace_.isEmpty() && namespace_ != GPX_NAMESPACE &&
                 namespace_ != GPX_1_0_NAMESPACE)) {
                return false;
            }
            rootSeen_ = true;
            open_.push_back(Context::Root);
            return true;
        }
        const Context parent = open_.back();
        if (parent == Context::Text || parent == Context::Other) {
            open_.push_back(parent);
            return true;
        }
        open_.push_back(xml_.namespaceUri() == namespace_ ? childOf(parent, name) : Context::Other);
        return true;
    }

    Context textInto(QString& target) {
        text_ = &target;
        return Context::Text;
    }

    Context childOf(Context parent, QStringView name) {
        switch (parent) {
            case Context::Root:
                if (name == QStringLiteral("metadata")) {
                    return Context::Metadata;
                }
                if (name == QStringLiteral("rte")) {
                    ++file_.routeCount;
                    list_ = GpxPointList();
                    return Context::Route;
                }
                if (name == QStringLiteral("trk")) {
                    ++file_.trackCount;
                    list_ = GpxPointList();
                    return Context::Track;
                }
                if (name == QStringLiteral("wpt")) {
                    return startPoint(PointKind::Waypoint);
                }
                // GPX 1.0 keeps the file's description at the top.
                if (name == QStringLiteral("desc")) {
                    return textInto(file_.description);
                }
                return Context::Other;
            case Context::Metadata:
                return name == QStringLiteral("desc") ? textInto(file_.description)
                                                      : Context::Other;
            case Context::Route:
            case Context::Track:
                if (name == QStringLiteral("name")) {
                    return textInto(list_.name);
                }
                if (name == QStringLiteral("desc")) {
                    return textInto(list_.description);
                }
                if (parent == Context::Route && name == QStringLiteral("rtept")) {
                    return startPoint(PointKind::Route);
                }
                if (parent == Context::Track && name == QStringLiteral("trkseg")) {
                    return Context::Segment;
                }
                return Context::Other;
            case Context::Segment:
                return name == QStringLiteral("trkpt") ? startPoint(PointKind::Track)
                                                       : Context::Other;
            case Context::Point:
                if (name == QStringLiteral("name")) {
                    return textInto(point_.name);
                }
                if (name == QStringLiteral("cmt")) {
                    return textInto(point_.comment);
                }
                if (name == QStringLiteral("desc")) {
                    return textInto(point_.description);
                }
                if (name == QStringLiteral("sym")) {
                    return textInto(point_.symbol);
                }
                if (name == QStringLiteral("type")) {
                    return textInto(point_.type);
                }
                return Context::Other;
            case Context::Text:
            case Context::Other:
                break;
        }
        return Context::Other;
    }

    Context startPoint(PointKind kind) {
        point_ = pointOf(xml_.attributes());
        pointKind_ = kind;
        return Context::Point;
    }

    void end() {
        const Context closed = open_.back();
        open_.pop_back();
        switch (closed) {
            case Context::Point:
                if (pointKind_ == PointKind::Waypoint) {
                    file_.waypoints.push_back(std::move(point_));
                } else if (keepingList()) {
                    list_.points.push_back(std::move(point_));
                }
                break;
            case Context::Route:
                if (file_.routeNumber == 0 && !list_.points.empty()) {
                    file_.routeNumber = file_.routeCount;
                    file_.route = std::move(list_);
                }
                list_ = GpxPointList();
                break;
            case Context::Track:
                if (file_.trackNumber == 0 && !list_.points.empty()) {
                    file_.trackNumber = file_.trackCount;
                    file_.track = std::move(list_);
                }
                list_ = GpxPointList();
                break;
            default:
                break;
        }
    }

    // The points of a route or track after the first one with points are
    // only counted, not kept.
    bool keepingList() const {
        return pointKind_ == PointKind::Route ? file_.routeNumber == 0 : file_.trackNumber == 0;
    }

    QXmlStreamReader xml_;
    QString namespace_;
    bool rootSeen_ = false;
    std::vector<Context> open_;
    QString* text_ = nullptr;
    GpxFile file_;
    GpxPointList list_;
    GpxPoint point_;
    PointKind pointKind_ = PointKind::Waypoint;
};

}  // namespace

QString gpxDescription(const GpxFile& file) {
    const QString& own = file.routeNumber > 0   ? file.route.description
                         : file.trackNumber > 0 ? file.track.description
                                                : QString();
    return own.isEmpty() ? file.description : own;
}

common::FileLoad<GpxFile> parseGpx(QIODevice& device, const QString& fileName) {
    common::FileLoad<GpxFile> result;
    GpxParser parser(device);
    if (!parser.parse()) {
        result.ok = false;
        result.message =
            QStringLiteral("Die Datei \"%1\" ist keine lesbare GPX-Datei (Fehler in Zeile %2).")
                .arg(fileName)
                .arg(parser.lineNumber());
        return result;
    }
    result.value = std::move(parser.file());
    return result;
}

common::FileLoad<GpxFile> parseGpx(const QByteArray& text, const QString& fileName) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return parseGpx(buffer, fileName);
}

common::FileLoad<GpxFile> readGpxFile(const QString& path) {
    const QString file = common::displayName(path);
    common::FileLoad<GpxFile> result;
    if (!QFileInfo::exists(path)) {
        result.ok = false;
        result.message = QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(file);
        return result;
    }
    QFile input;
    if (!common::openRegularFile(path, input)) {
        result.ok = false;
        result.message = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(file);
        return result;
    }
    return parseGpx(input, file);
}

}  // namespace routefiles
