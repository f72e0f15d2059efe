#include "search/radius_map.h"

#include <algorithm>
#include <cmath>

#include "airfields/airfield_record.h"
#include "common/blanks.h"
#include "common/geo.h"
#include "common/number_text.h"
#include "platform/placed_canvas.h"
#include "search/map_labels.h"

namespace search {

namespace {

using common::intPart;

const QString MAP_FONT = QStringLiteral("MS Sans Serif");
constexpr double MAP_FONT_POINTS = 8.25;
// The caption of the printed map.
constexpr double CAPTION_POINTS = 9.75;
// The names of the places, a little smaller than the grid labels, so that
// a crowded map still finds room for them.
constexpr double NAME_POINTS = 7;

constexpr double GRID_TOP = 100;
constexpr double GRID_BOTTOM = 7200;
constexpr double GRID_LEFT = 100;
constexpr double GRID_RIGHT = 9500;
constexpr double TEN_MINUTES = 10.0 / 60.0;
constexpr double CENTRE_MARK_RADIUS = 40;
constexpr double DOT_RADIUS = 30;
constexpr double FUEL_DOT_RADIUS = 45;
constexpr double PLACE_RING_RADIUS = 20;
constexpr double NO_NEAREST_YET = 9999;
constexpr double KM_PER_DEGREE_OF_LATITUDE = 111;
const platform::Color LEADER_GREY = platform::Color{128, 128, 128};

// Degrees and minutes of a centre as the grid is based on them.
struct DegreesMinutes {
    double degrees = 0;
    double minutes = 0;
};

DegreesMinutes roundedMinutes(double value) {
    const double degrees = double(intPart(value));
    return {degrees, double(intPart((value - degrees) * 60 + 0.5))};
}

// Down to the 10-minute line at or below.
double gridBase(const DegreesMinutes& value) {
    return value.degrees + double(intPart(value.minutes / 10) * 10) / 60;
}

double roundedToHundredths(double value) {
    return double(intPart(value * 100 + 0.5)) / 100;
}

// A text written on its light halo, which breaks the grid lines under it.
void labelAt(platform::Canvas& canvas, const QPointF& corner, const QString& text,
             platform::Color color, double points) {
    canvas.setFontSize(points);
    const QRectF box(corner, QSizeF(canvas.textWidth(text), canvas.textHeight()));
    const QRectF halo = box.adjusted(-LABEL_HALO, -LABEL_HALO, LABEL_HALO, LABEL_HALO);
    canvas.box(halo.left(), halo.top(), halo.right(), halo.bottom(), platform::WHITE,
               platform::WHITE);
    canvas.setTextColor(color);
    canvas.moveTo(corner.x(), corner.y());
    canvas.print(text);
}

// Where the grid labels stand: in the margin outside the circle, the
// longitude labels centred on their lines along the top edge (in a second
// row where the first is taken), the latitude labels at the left edge (or
// the right one, where the left leaves no room).
constexpr double MARGIN_EDGE = 15;

struct Text {
    QString text;
    QPointF corner;
    platform::Color color;
    double points = MAP_FONT_POINTS;
};

// The grid: dotted lines every 10 minutes around the base lines; their
// labels are placed after the dots are known.
class Grid {
  public:
    Grid(platform::Canvas& canvas, const QRectF& surface) : canvas_(canvas), surface_(surface) {}

    void latitudeLine(double y, platform::Color color, const QString& label) {
        canvas_.line(GRID_RIGHT, y, GRID_LEFT, y, color);
        const double h = canvas_.textHeight();
        const double w = canvas_.textWidth(label);
        const double edge = MARGIN_EDGE + LABEL_HALO;
        latitudeLabels_.push_back(
            {label,
             y >= surface_.top() && y <= surface_.bottom()
                 ? std::vector<QPointF>{{edge, y - h / 2}, {surface_.right() - edge - w, y - h / 2}}
                 : std::vector<QPointF>{}});
    }

    void longitudeLine(double x, platform::Color color, const QString& label) {
        canvas_.line(x, GRID_BOTTOM, x, GRID_TOP, color);
        const double h = canvas_.textHeight();
        const double w = canvas_.textWidth(label);
        const double edge = MARGIN_EDGE + LABEL_HALO;
        // Near a side of the surface the label keeps inside it, still on
        // its line.
        const double left = std::clamp(x - w / 2, edge, surface_.right() - edge - w);
        longitudeLabels_.push_back(
            {label, x >= surface_.left() && x <= surface_.right()
                        ? std::vector<QPointF>{{left, edge}, {left, edge + h + 2 * LABEL_HALO}}
                        : std::vector<QPointF>{}});
    }

    // The labels where `obstacles` leave room; their boxes are added to
    // what is blocked.
    std::vector<Text> placeLabels(MapObstacles& obstacles) {
        std::vector<Pending> pending = longitudeLabels_;
        pending.insert(pending.end(), latitudeLabels_.begin(), latitudeLabels_.end());
        std::vector<GridLabel> requests;
        for (const Pending& label : pending) {
            requests.push_back(
                {QSizeF(canvas_.textWidth(label.text), canvas_.textHeight()), label.positions});
        }
        const std::vector<std::optional<QPointF>> placed =
            placeGridLabels(requests, obstacles, surface_);
        std::vector<Text> texts;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (placed[i]) {
                texts.push_back({pending[i].text, *placed[i], platform::BLACK});
                obstacles.blocked.push_back(
                    QRectF(*placed[i], requests[i].size)
                        .adjusted(-LABEL_HALO, -LABEL_HALO, LABEL_HALO, LABEL_HALO));
            }
        }
        return texts;
    }

  private:
    struct Pending {
        QString text;
        std::vector<QPointF> positions;
    };

    platform::Canvas& canvas_;
    QRectF surface_;
    std::vector<Pending> longitudeLabels_;
    std::vector<Pending> latitudeLabels_;
};

}  // namespace

double mapX(double longitude, double centreLongitude, double radiusKm) {
    return MAP_CENTRE_X - (centreLongitude - longitude) * LON_SCALE / radiusKm;
}

double mapY(double latitude, double centreLatitude, double radiusKm) {
    return MAP_CENTRE_Y + (centreLatitude - latitude) * LAT_SCALE / radiusKm;
}

int mapLongitudeStepFor(double radiusKm) {
    // As the distance of two 10-minute lines, so that a click is converted
    // back with the very spacing that was drawn.
    return int(intPart(mapX(2 * TEN_MINUTES, 0, radiusKm) - mapX(TEN_MINUTES, 0, radiusKm)));
}

QString gridLabel(double degreesValue, bool baseLine) {
    const double degrees = double(intPart(baseLine ? degreesValue : degreesValue + 0.08));
    const double minutes = double(intPart((degreesValue - degrees) * 600 + 0.5)) / 10;
    return common::spacedNumberText(degrees) + common::spacedNumberText(minutes);
}

QString twoDigitField(double value) {
    QString text = common::numberText(double(intPart(value))).right(2);
    return text.replace(QLatin1Char(' '), QLatin1Char('0'));
}

QString coordinatesField(double latitude, double longitude) {
    const DegreesMinutes north = roundedMinutes(latitude);
    const DegreesMinutes east = roundedMinutes(longitude);
    return twoDigitField(north.degrees) + QLatin1Char(' ') + twoDigitField(north.minutes) +
           QStringLiteral(" N  ") + twoDigitField(east.degrees) + QLatin1Char(' ') +
           twoDigitField(east.minutes) + QStringLiteral(" E");
}

QString filterCaptionText(const FilterBoxes& boxes) {
    const QString prefix = QStringLiteral("Graphische Darstellung  - ");
    if (boxes.all) {
        return prefix + QStringLiteral("alle Zielpunkte -");
    }
    const int kinds = (boxes.ultralight ? 1 : 0) | (boxes.glider ? 2 : 0) | (boxes.powered ? 4 : 0);
    static const char16_t* const TEXTS[] = {
        u"keine Zielpunkte -",
        u"nur UL Flugplätze -",
        u"nur Segelflugplätze -",
        u"nur UL- und Segelflugplätze -",
        u"nur Motorflugplätze -",
        u"nur UL- und Motorflugplätze -",
        u"nur Segel- und Motorflugplätze -",
        u"nur Flugplätze -",
    };
    return prefix + QString::fromUtf16(TEXTS[kinds]);
}

QString firstMapCaption(const FilterBoxes& boxes, int radiusKm, const QString& centreText) {
    return filterCaptionText(boxes) + QStringLiteral(" im Umkreis von ") +
           QString::number(radiusKm) + QStringLiteral(" km um ") + centreName(centreText);
}

QString mapCaption(const QString& currentPlaceText, int radiusKm, double latitude,
                   double longitude) {
    const QString start = QStringLiteral("Dies ist der Umkreis von") + common::numberText(radiusKm);
    if (!currentPlaceText.isEmpty()) {
        return start + QStringLiteral(" km um ") + airfields::name(currentPlaceText);
    }
    return start + QStringLiteral(" km um den neu ausgewählten Punkt mit den Koordinaten ") +
           coordinatesField(latitude, longitude);
}

namespace {

constexpr int OUTLINE_WIDTH = 2;
// The corners of an outline tried for its name, at most.
constexpr std::size_t OUTLINE_NAME_CORNERS = 48;

std::vector<QPointF> outlineOnMap(const MapOutline& outline, const Position& centre, double r) {
    std::vector<QPointF> points;
    points.reserve(outline.points.size());
    for (const Position& at : outline.points) {
        points.emplace_back(mapX(at.longitude, centre.longitude, r),
                            mapY(at.latitude, centre.latitude, r));
    }
    return points;
}

// Where an outline's name may stand: beside corners of the outline on the
// surface, those nearer the map's centre first.
std::vector<QPointF> outlineNamePositions(const std::vector<QPointF>& points, const QSizeF& size,
                                          const QRectF& surface) {
    std::vector<QPointF> corners;
    for (const QPointF& at : points) {
        if (surface.contains(at)) {
            corners.push_back(at);
        }
    }
    if (corners.size() > OUTLINE_NAME_CORNERS) {
        std::vector<QPointF> some;
        for (std::size_t i = 0; i < OUTLINE_NAME_CORNERS; ++i) {
            some.push_back(corners[i * corners.size() / OUTLINE_NAME_CORNERS]);
        }
        corners = std::move(some);
    }
    const QPointF centre(MAP_CENTRE_X, MAP_CENTRE_Y);
    std::stable_sort(corners.begin(), corners.end(), [&](const QPointF& a, const QPointF& b) {
        return QLineF(a, centre).length() < QLineF(b, centre).length();
    });
    const double gap = 2 * LABEL_HALO;
    std::vector<QPointF> positions;
    for (const QPointF& at : corners) {
        for (const QPointF& shift : {QPointF(gap, gap), QPointF(-size.width() - gap, gap),
                                     QPointF(gap, -size.height() - gap),
                                     QPointF(-size.width() - gap, -size.height() - gap)}) {
            positions.push_back(at + shift);
        }
    }
    return positions;
}

}  // namespace

MapView mapViewAround(double centreLatitude, double centreLongitude, double radiusKm) {
    MapView view;
    view.west = centreLongitude - MAP_CENTRE_X * radiusKm / LON_SCALE;
    view.east = centreLongitude + (MAP_SURFACE_WIDTH - MAP_CENTRE_X) * radiusKm / LON_SCALE;
    view.north = centreLatitude + MAP_CENTRE_Y * radiusKm / LAT_SCALE;
    view.south = centreLatitude - (MAP_SURFACE_HEIGHT - MAP_CENTRE_Y) * radiusKm / LAT_SCALE;
    return view;
}

MapResult drawRadiusMap(platform::Canvas& canvas, const MapRequest& request,
                        const SearchData& data) {
    const double r = request.radiusKm;
    const Position centre = request.centre;
    const bool ownDrawing = !request.centreText.has_value();
    const QRectF surface(0, 0, MAP_SURFACE_WIDTH, MAP_SURFACE_HEIGHT);
    MapResult result;
    const platform::CanvasDrawing drawing(canvas);

    canvas.clear();
    canvas.setFont(MAP_FONT, MAP_FONT_POINTS, false);
    canvas.setTextColor(platform::BLACK);
    canvas.setLineStyle(platform::LineStyle::Solid);
    canvas.circle(MAP_CENTRE_X, MAP_CENTRE_Y, MAP_RADIUS_UNITS, PURE_RED);
    canvas.setLineStyle(platform::LineStyle::Dot);

    DegreesMinutes north = roundedMinutes(centre.latitude);
    DegreesMinutes east = roundedMinutes(centre.longitude);
    if (!ownDrawing) {
        const airfields::DegreesAndMinutes latitude =
            airfields::latitudeDigits(*request.centreText);
        const airfields::DegreesAndMinutes longitude =
            airfields::longitudeDigits(*request.centreText);
        north = {latitude.degrees, latitude.minutes};
        east = {longitude.degrees, longitude.minutes};
    }
    const double baseLatitude = gridBase(north);
    const double baseLongitude = gridBase(east);
    Grid grid(canvas, surface);
    grid.latitudeLine(mapY(baseLatitude, centre.latitude, r), OLIVE, gridLabel(baseLatitude, true));
    grid.longitudeLine(mapX(baseLongitude, centre.longitude, r), OLIVE,
                       gridLabel(baseLongitude, true));

    result.mapLongitudeStep = mapLongitudeStepFor(r);
    for (int k = 1; k <= r / 10; ++k) {
        for (const double longitude :
             {baseLongitude - k * TEN_MINUTES, baseLongitude + k * TEN_MINUTES}) {
            grid.longitudeLine(mapX(longitude, centre.longitude, r), platform::BLACK,
                               gridLabel(longitude));
        }
    }
    for (int k = 1; k <= r / 10 - 1; ++k) {
        for (const double latitude :
             {baseLatitude - k * TEN_MINUTES, baseLatitude + k * TEN_MINUTES}) {
            grid.latitudeLine(mapY(latitude, centre.latitude, r), platform::BLACK,
                              gridLabel(latitude));
        }
    }
    // The outlines lie on the grid, under every label, dot and name.
    std::vector<std::vector<QPointF>> outlines;
    canvas.setLineWidth(OUTLINE_WIDTH);
    for (const MapOutline& outline : request.outlines) {
        outlines.push_back(outlineOnMap(outline, centre, r));
        canvas.setLineStyle(outline.style);
        canvas.polyline(outlines.back(), outline.color, true);
    }
    canvas.setLineWidth(1);
    canvas.setLineStyle(platform::LineStyle::Solid);

    // The dots and rings with their names, collected before anything is
    // written, so that the names can keep clear of every one of them.
    struct Dot {
        QPointF at;
        double radius;
        platform::Color outline;
        std::optional<platform::Color> fill;
        QString name;
        platform::Color nameColor;
    };
    std::vector<Dot> dots;
    std::vector<MapLabel> labels;
    const auto addDot = [&](const Dot& dot, bool ownPlace, double distance) {
        result.dots.emplace_back(dot.at.x() - dot.radius, dot.at.y() - dot.radius, 2 * dot.radius,
                                 2 * dot.radius);
        dots.push_back(dot);
        // A place at the centre lies under the centre mark, which its name
        // keeps clear of as of its dot. The name is measured once all dots
        // are known.
        const bool underMark =
            QLineF(dot.at, QPointF(MAP_CENTRE_X, MAP_CENTRE_Y)).length() < CENTRE_MARK_RADIUS;
        labels.push_back({dot.at, underMark ? CENTRE_MARK_RADIUS + dot.radius : dot.radius,
                          QSizeF(), ownPlace, distance});
    };

    // The nearest place so far: an airfield by its index in the store, or
    // an own place.
    double nearestDistance = NO_NEAREST_YET;
    int nearestAirfield = -1;
    const auto consider = [&](double distance, int airfield, const QString& place) {
        if (ownDrawing && distance < nearestDistance) {
            nearestDistance = distance;
            nearestAirfield = airfield;
            result.nearestPlace = place;
        }
    };
    const airfields::AirfieldStore& store = data.airfields;
    const auto visit = [&](const airfields::AirfieldStore::Position& airfield) {
        if (!passesApprovalFilter(airfield.approval, request.filter)) {
            return;
        }
        // Neither drawn nor nearer than the nearest so far: told from the
        // latitude alone, without the cosines.
        if (common::certainlyNotCloser(centre.latitude, airfield.latitude,
                                       ownDrawing ? std::max(r, nearestDistance) : r)) {
            return;
        }
        const double distance = common::distanceKm(centre.latitude, centre.longitude,
                                                   airfield.latitude, airfield.longitude)
                                    .distanceKm;
        if (distance < r) {
            const QPointF at(mapX(airfield.longitude, centre.longitude, r),
                             mapY(airfield.latitude, centre.latitude, r));
            const bool fuel = airfields::marksFuelKind(
                store.fieldText(airfield.index, airfields::FUEL_KINDS_FIELD));
            addDot({at, fuel ? FUEL_DOT_RADIUS : DOT_RADIUS, PURE_RED,
                    fuel ? platform::YELLOW : DARK_RED,
                    common::withoutTrailingBlanks(store.name(airfield.index)),
                    listingColor(airfield.approval)},
                   false, distance);
        }
        consider(distance, airfield.index, QString());
    };
    // The airfields that may lie within the radius, told by their latitude
    // digits: those drawn, and the nearest one when any lies within the
    // radius. Only where none does is every airfield asked for the nearest.
    store.scanPositionsNear(centre.latitude, r, visit);
    if (ownDrawing && !(nearestDistance < r)) {
        nearestDistance = NO_NEAREST_YET;
        nearestAirfield = -1;
        result.nearestPlace.reset();
        store.scanPositionsInFileOrder(visit);
    }
    if (request.filter.all) {
        for (const QString& place : data.places) {
            const Position position = positionOf(place);
            const double distance = common::distanceKm(centre.latitude, centre.longitude,
                                                       position.latitude, position.longitude)
                                        .distanceKm;
            if (distance < r) {
                const QPointF at(mapX(position.longitude, centre.longitude, r),
                                 mapY(position.latitude, centre.latitude, r));
                addDot({at, PLACE_RING_RADIUS, platform::BLACK, std::nullopt,
                        common::withoutTrailingBlanks(airfields::name(place)), platform::BLACK},
                       true, distance);
            }
            consider(distance, -1, place);
        }
    }
    if (nearestAirfield >= 0) {
        result.nearestPlace = store.record(nearestAirfield);
    }
    // The names in their own font, switched to once for all of them.
    canvas.setFontSize(NAME_POINTS);
    const double nameHeight = canvas.textHeight();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i].name.isEmpty()) {
            labels[i].size = QSizeF(canvas.textWidth(dots[i].name), nameHeight);
        }
    }
    canvas.setFontSize(MAP_FONT_POINTS);

    MapObstacles obstacles;
    obstacles.blocked = request.controls;
    obstacles.rings = {{QPointF(MAP_CENTRE_X, MAP_CENTRE_Y), MAP_RADIUS_UNITS}};
    obstacles.marks = {QRectF(MAP_CENTRE_X - CENTRE_MARK_RADIUS, MAP_CENTRE_Y - CENTRE_MARK_RADIUS,
                              2 * CENTRE_MARK_RADIUS, 2 * CENTRE_MARK_RADIUS)};
    obstacles.marks.insert(obstacles.marks.end(), result.dots.begin(), result.dots.end());
    std::vector<Text> texts;
    double problemY = GRID_TOP + 2 * canvas.textHeight();
    for (const QString& problem : data.problems) {
        const QPointF corner(GRID_LEFT + 4 * canvas.textWidth(QStringLiteral("0")), problemY);
        texts.push_back({problem, corner, LIGHT_RED});
        obstacles.blocked.emplace_back(corner,
                                       QSizeF(canvas.textWidth(problem), canvas.textHeight()));
        problemY += canvas.textHeight();
    }
    const std::vector<Text> gridTexts = grid.placeLabels(obstacles);
    // The dots are known to the names through their labels.
    obstacles.marks.resize(1);
    const std::vector<std::optional<PlacedLabel>> placed =
        placeMapLabels(labels, obstacles, surface);

    // The leaders first, then the dots over their ends, then the names.
    canvas.setLineStyle(platform::LineStyle::Solid);
    for (const std::optional<PlacedLabel>& label : placed) {
        if (label && label->leader) {
            canvas.line(label->leader->x1(), label->leader->y1(), label->leader->x2(),
                        label->leader->y2(), LEADER_GREY);
        }
    }
    std::vector<platform::Canvas::Circle> circles;
    circles.reserve(dots.size());
    for (const Dot& dot : dots) {
        circles.push_back({dot.at.x(), dot.at.y(), dot.radius, dot.outline, dot.fill});
    }
    canvas.circles(circles);
    canvas.circle(MAP_CENTRE_X, MAP_CENTRE_Y, CENTRE_MARK_RADIUS, platform::BLACK);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (placed[i]) {
            texts.push_back({dots[i].name, placed[i]->corner, dots[i].nameColor, NAME_POINTS});
            obstacles.blocked.push_back(
                QRectF(placed[i]->corner, labels[i].size)
                    .adjusted(-LABEL_HALO, -LABEL_HALO, LABEL_HALO, LABEL_HALO));
        } else {
            result.unnamed.push_back({result.dots[i], dots[i].name});
        }
    }
    texts.insert(texts.end(), gridTexts.begin(), gridTexts.end());
    // Each outline's name once, after every other name, where it covers no
    // name, dot, mark or control.
    obstacles.marks.insert(obstacles.marks.end(), result.dots.begin(), result.dots.end());
    std::vector<GridLabel> outlineNames;
    canvas.setFontSize(NAME_POINTS);
    for (std::size_t i = 0; i < request.outlines.size(); ++i) {
        const QString& name = request.outlines[i].name;
        const QSizeF size =
            name.isEmpty() ? QSizeF() : QSizeF(canvas.textWidth(name), canvas.textHeight());
        outlineNames.push_back({size, name.isEmpty()
                                          ? std::vector<QPointF>{}
                                          : outlineNamePositions(outlines[i], size, surface)});
    }
    canvas.setFontSize(MAP_FONT_POINTS);
    const std::vector<std::optional<QPointF>> namedAt =
        placeGridLabels(outlineNames, obstacles, surface);
    for (std::size_t i = 0; i < namedAt.size(); ++i) {
        if (namedAt[i]) {
            texts.push_back(
                {request.outlines[i].name, *namedAt[i], request.outlines[i].color, NAME_POINTS});
        }
    }
    for (const Text& text : texts) {
        labelAt(canvas, text.corner, text.text, text.color, text.points);
    }
    canvas.setTextColor(platform::BLACK);
    return result;
}

std::optional<QString> unnamedDotAt(const MapResult& result, double x, double y) {
    // A little around the dot, so that the mouse need not hit it exactly.
    constexpr double REACH = 30;
    for (const MapResult::Unnamed& dot : result.unnamed) {
        if (dot.dot.adjusted(-REACH, -REACH, REACH, REACH).contains(QPointF(x, y))) {
            return dot.name;
        }
    }
    return std::nullopt;
}

MapRequest ownMapRequest(const SearchState& search, const std::vector<QRectF>& controls,
                         std::vector<MapOutline> outlines) {
    MapRequest request;
    request.controls = controls;
    request.outlines = std::move(outlines);
    request.centre = {search.searchCentreLatitude, search.searchCentreLongitude};
    request.radiusKm = int(search.searchRadiusKm);
    request.filter = filterOf(search);
    return request;
}

MapResult redrawMap(platform::Canvas& canvas, SearchState& search, const SearchData& data,
                    const std::vector<QRectF>& controls, std::vector<MapOutline> outlines) {
    const MapResult result =
        drawRadiusMap(canvas, ownMapRequest(search, controls, std::move(outlines)), data);
    search.mapLongitudeStep = result.mapLongitudeStep;
    if (result.nearestPlace) {
        search.mapCentrePlaceText = airfields::placeText(*result.nearestPlace);
    }
    return result;
}

void printRadiusMap(platform::PrintJob& job, const MapRequest& request, const SearchData& data,
                    const QString& caption, const QString& footer, platform::Canvas* measure) {
    const double width = platform::pageWidthTwips(job);
    const double height = platform::pageHeightTwips(job);
    platform::Canvas& page = job.page();
    page.setFont(MAP_FONT, CAPTION_POINTS, true);
    const double captionHeight = 2 * page.textHeight();
    page.setFont(MAP_FONT, MAP_FONT_POINTS, false);
    const double footerHeight = 2 * page.textHeight();
    const double factor = std::min(width / MAP_SURFACE_WIDTH,
                                   (height - captionHeight - footerHeight) / MAP_SURFACE_HEIGHT);
    const QRectF area(0, captionHeight, MAP_SURFACE_WIDTH * factor, MAP_SURFACE_HEIGHT * factor);
    platform::PlacedCanvas map(page, area, factor, measure);
    drawRadiusMap(map, request, data);

    page.setFont(MAP_FONT, CAPTION_POINTS, true);
    page.setTextColor(platform::BLACK);
    page.moveTo(0, 0);
    page.print(caption);
    page.setLineStyle(platform::LineStyle::Solid);
    page.box(area.left(), area.top(), area.right(), area.bottom(), platform::BLACK);
    page.setFont(MAP_FONT, MAP_FONT_POINTS, false);
    page.moveTo(0, area.bottom() + page.textHeight() / 2);
    page.print(footer);
}

void handOverDestination(SearchState& search, const QString& nearestPlace) {
    search.handoverPlaceRecord = nearestPlace;
    search.currentPlaceText = airfields::placeText(nearestPlace);
    search.searchCentreKept = false;
}

QString destinationCaption(const QString& placeRecord) {
    return QStringLiteral("Ziel: ") + common::withoutTrailingBlanks(airfields::name(placeRecord));
}

MapClick mapClickAt(double x, double y, const SearchState& search) {
    const double r = search.searchRadiusKm;
    const double step =
        search.mapLongitudeStep > 0 ? search.mapLongitudeStep : mapLongitudeStepFor(r);
    MapClick click;
    click.dxKm = int(intPart((MAP_CENTRE_X - x) / MAP_RADIUS_UNITS * r));
    click.dyKm = int(intPart((MAP_CENTRE_Y - y) / MAP_RADIUS_UNITS * r));
    const double distance =
        std::sqrt(double(click.dxKm) * click.dxKm + double(click.dyKm) * click.dyKm);
    click.distanceText = QStringLiteral("Der angeklickte Ort ist ca.") +
                         common::numberText(double(common::rounded(distance))) +
                         QStringLiteral(" km entfernt");
    click.latitude =
        roundedToHundredths(search.searchCentreLatitude + click.dyKm / KM_PER_DEGREE_OF_LATITUDE);
    click.longitude =
        roundedToHundredths(search.searchCentreLongitude - (MAP_CENTRE_X - x) / step / 6);
    click.coordinatesText = coordinatesField(click.latitude, click.longitude);
    return click;
}

namespace {

// Degrees · 60 + minutes, in whole minutes, so that equally near airfields
// compare equal.
double minutesOf(const airfields::DegreesAndMinutes& digits) {
    return digits.degrees * 60 + digits.minutes;
}

}  // namespace

std::optional<QString> nearestAirfield(double latitude, double longitude,
                                       const airfields::AirfieldStore& airfieldStore) {
    int nearest = -1;
    double best = 1000;
    airfieldStore.scanPositionsInFileOrder([&](const airfields::AirfieldStore::Position& airfield) {
        const double dLatitude = std::abs(minutesOf(airfield.latitudeDigits) - latitude * 60);
        const double dLongitude = std::abs(minutesOf(airfield.longitudeDigits) - longitude * 60);
        const double distance = std::sqrt(dLatitude * dLatitude + dLongitude * dLongitude);
        if (distance < best) {
            best = distance;
            nearest = airfield.index;
        }
    });
    if (nearest < 0) {
        return std::nullopt;
    }
    return airfieldStore.record(nearest);
}

namespace {

QString fromTable(const QString& code,
                  std::initializer_list<std::pair<const char*, const char16_t*>> table,
                  const QString& otherwise) {
    for (const auto& [key, text] : table) {
        if (code == QLatin1String(key)) {
            return QString::fromUtf16(text);
        }
    }
    return otherwise;
}

QString runwayText(const QString& code) {
    if (code == airfields::UNKNOWN_RUNWAY_DIRECTION) {
        return QStringLiteral("Richtung: ??");
    }
    const QString text = QStringLiteral("Richtung: ") + code + QLatin1Char('/') +
                         common::numberText(common::valueOf(code) + 18).right(2);
    return text == QStringLiteral("Richtung: 00/18") ? QStringLiteral("Richtung: 18/36") : text;
}

QString measuredText(const QString& label, const QString& field) {
    return field == QStringLiteral("    ") ? label + QStringLiteral("  ??")
                                           : label + QLatin1Char(' ') + field;
}

}  // namespace

ShortPanel shortPanelTexts(const QString& record) {
    using namespace airfields;
    ShortPanel panel;
    const QString indicator = locationIndicator(record);
    panel.frameCaption = indicator.startsWith(QLatin1Char('E'))
                             ? QStringLiteral("Platz-Kurzinfo von  ") + indicator
                             : QStringLiteral("Platz-Kurzinfo");
    auto& labels = panel.labels;
    labels[0] = name(record);
    labels[1] = coordinatesText(record);
    labels[2] = QStringLiteral("Funk ") + fieldText(record, FREQUENCY_MEGAHERTZ_FIELD) +
                QLatin1Char(',') + fieldText(record, FREQUENCY_KILOHERTZ_FIELD);
    labels[3] = fromTable(surfaceCode(record),
                          {{"0", u"Belag:  unbekannt"},
                           {"1", u"Belag:  Gras"},
                           {"2", u"Belag:  Asphalt/Beton"},
                           {"3", u"Belag:  Gras/Asphalt/Beton"}},
                          QStringLiteral("Belag:  unbekannt"));
    labels[4] = fromTable(approvalDigit(record),
                          {{"1", u"Zulass: UL"},
                           {"2", u"Zulass: Segelflug"},
                           {"3", u"Zulass: UL/Segelflug"},
                           {"4", u"Zulass: Motorflug"},
                           {"5", u"Zulass: UL/Motorflug"},
                           {"6", u"Zulass: Motor/Segelflug"},
                           {"7", u"Zulass: UL/Motor/Segelflug"}},
                          QStringLiteral("Zulass: unbekannt"));
    labels[5] = runwayText(runwayDirectionCode(record));
    labels[6] = QStringLiteral("Gafor: ") + gaforZoneCode(record);
    labels[7] = measuredText(QStringLiteral("Länge (m):"), runwayLengthField(record));
    labels[8] = measuredText(QStringLiteral("Höhe (m):"), elevationField(record));
    labels[9] = QStringLiteral("Zoll: ") + fromTable(customsCode(record),
                                                     {{" ", u"Nein"}, {"1", u"Ja"}, {"2", u"??"}},
                                                     QStringLiteral("??"));
    QString fuel = QStringLiteral("Ja");
    if (fuelUnknown(record)) {
        fuel = QStringLiteral("??");
    } else if (!hasFuelKind(record)) {
        fuel = QStringLiteral("Nein");
    }
    labels[10] = QStringLiteral("Sprit: ") + fuel;
    labels[11] = fromTable(hazardsDigit(record),
                           {{"1", u"! Fallschirmspringer !"},
                            {"2", u"! Hubschrauber !"},
                            {"3", u"! Fallschirm/Hubschr. !"},
                            {"4", u"! Ballons !"},
                            {"5", u"! Fallschirm/Ballons !"},
                            {"6", u"! Hubschr./Ballons !"},
                            {"7", u"! Fallsch/Hubschr/Ballons !"}},
                           QString());
    return panel;
}

ShortPanel emptyShortPanel() {
    ShortPanel panel;
    panel.frameCaption = QStringLiteral("Platz-Kurzinfo");
    return panel;
}

bool moveCentreTo(double x, double y, SearchState& search) {
    const MapClick click = mapClickAt(x, y, search);
    if (click.dxKm != 0) {
        search.currentPlaceText.clear();
    }
    if (click.latitude < MIN_LATITUDE || click.latitude > MAX_LATITUDE) {
        return false;
    }
    if (click.longitude < MIN_LONGITUDE || click.longitude > MAX_LONGITUDE) {
        return false;
    }
    search.searchCentreLatitude = click.latitude;
    search.searchCentreLongitude = click.longitude;
    return true;
}

}  // namespace search
