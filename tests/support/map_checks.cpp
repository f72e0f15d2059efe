#include "support/map_checks.h"

#include <QLineF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "common/geo.h"
#include "search/map_labels.h"
#include "search/radius_search.h"

namespace support {

namespace {

using Kind = CanvasOperation::Kind;

// The operations of the last drawing (after its clear).
std::vector<CanvasOperation> lastDrawing(const RecordingCanvas& canvas) {
    std::vector<CanvasOperation> drawing;
    for (const CanvasOperation& op : canvas.operations()) {
        if (op.kind == Kind::Clear) {
            drawing.clear();
        }
        drawing.push_back(op);
    }
    return drawing;
}

std::pair<long, long> key(double x, double y) {
    return {std::lround(x * 100), std::lround(y * 100)};
}

}  // namespace

MapCheck checkMap(const RecordingCanvas& canvas, const search::MapRequest& request,
                  const search::SearchData& data, const search::MapResult& result) {
    MapCheck check;
    const std::vector<CanvasOperation> drawing = lastDrawing(canvas);
    const QRectF surface(0, 0, search::MAP_SURFACE_WIDTH, search::MAP_SURFACE_HEIGHT);
    const search::MapRing circle{QPointF(search::MAP_CENTRE_X, search::MAP_CENTRE_Y),
                                 search::MAP_RADIUS_UNITS};

    struct Written {
        QString text;
        QRectF box;
        std::size_t at;  // its place in the drawing
    };
    std::vector<Written> texts;
    std::vector<QRectF> marks;
    std::map<std::pair<long, long>, int> dotsAt;
    std::map<std::pair<long, long>, int> ringsAt;
    for (std::size_t i = 0; i < drawing.size(); ++i) {
        const CanvasOperation& op = drawing[i];
        if (op.kind == Kind::Text) {
            texts.push_back({op.text,
                             QRectF(op.x1, op.y1, op.x2 - op.x1,
                                    canvas.lineHeight * (canvas.measuredPoints > 0
                                                             ? op.fontPoints / canvas.measuredPoints
                                                             : 1)),
                             i});
            // Grid labels begin with the blank before their degrees.
            if (!op.text.startsWith(QLatin1Char(' '))) {
                ++check.names;
            }
        } else if (op.kind == Kind::Circle && op.x2 < 100) {
            marks.emplace_back(op.x1 - op.x2, op.y1 - op.x2, 2 * op.x2, 2 * op.x2);
            if (op.filled && (op.x2 == 30 || op.x2 == 45)) {
                ++dotsAt[key(op.x1, op.y1)];
                ++check.dots;
            } else if (!op.filled && op.x2 == 20) {
                ++ringsAt[key(op.x1, op.y1)];
                ++check.dots;
            }
        }
    }
    const auto isGridLabel = [](const Written& text) {
        return text.text.startsWith(QLatin1Char(' '));
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Written& text = texts[i];
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (text.box.intersects(texts[j].box)) {
                check.overlaps << text.text + QStringLiteral(" / ") + texts[j].text;
            }
        }
        for (const QRectF& control : request.controls) {
            if (text.box.intersects(control)) {
                check.underControls << text.text;
            }
        }
        if (std::any_of(marks.begin(), marks.end(),
                        [&](const QRectF& mark) { return mark.intersects(text.box); })) {
            check.onDots << text.text;
        }
        if (search::crossesRing(text.box, circle, 1)) {
            check.onTheCircle << text.text;
        }
        if (isGridLabel(text) && !search::crossesRing(text.box, circle, 1) &&
            QLineF(circle.centre, text.box.center()).length() < circle.radius) {
            check.gridLabelsInside << text.text;
        }
        // A line drawn before the text runs through it unless a white box
        // over the whole text came between.
        std::size_t lastLine = 0;
        bool crossed = false;
        for (std::size_t k = 0; k < text.at; ++k) {
            const CanvasOperation& op = drawing[k];
            if (op.kind == Kind::Line &&
                search::segmentMeetsRect(QLineF(op.x1, op.y1, op.x2, op.y2), text.box)) {
                lastLine = k;
                crossed = true;
            }
        }
        if (crossed) {
            bool halo = false;
            for (std::size_t k = lastLine + 1; k < text.at; ++k) {
                const CanvasOperation& op = drawing[k];
                halo =
                    halo || (op.kind == Kind::Box && op.filled && op.fillColor == platform::WHITE &&
                             QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2))
                                 .normalized()
                                 .contains(text.box));
            }
            if (!halo) {
                check.crossedByLines << text.text;
            }
        }
    }

    const double r = request.radiusKm;
    const search::Position centre = request.centre;
    const auto expect = [&](const QString& record, std::map<std::pair<long, long>, int>& drawn) {
        const search::Position place = search::positionOf(record);
        if (!(common::distanceKm(centre.latitude, centre.longitude, place.latitude, place.longitude)
                  .distanceKm < r)) {
            return;
        }
        int& count = drawn[key(search::mapX(place.longitude, centre.longitude, r),
                               search::mapY(place.latitude, centre.latitude, r))];
        if (count == 0) {
            ++check.missingDots;
        } else {
            --count;
        }
    };
    for (const QString& record : data.airfields.records()) {
        if (search::passesApprovalFilter(record, request.filter)) {
            expect(record, dotsAt);
        }
    }
    if (request.filter.all) {
        for (const QString& place : data.places) {
            expect(place, ringsAt);
        }
    }
    if (int(result.dots.size()) != check.dots) {
        check.missingDots += std::abs(int(result.dots.size()) - check.dots);
    }

    for (const CanvasOperation& op : drawing) {
        // The grid is dotted; the leaders to names are solid.
        if (op.kind != Kind::Line || op.lineStyle != platform::LineStyle::Dot) {
            continue;
        }
        const bool vertical = op.x1 == op.x2;
        const double at = vertical ? op.x1 : op.y1;
        if (at < 0 || at > (vertical ? surface.right() : surface.bottom())) {
            continue;
        }
        bool labelled = false;
        for (const Written& text : texts) {
            const QRectF& box = text.box;
            labelled = labelled ||
                       (isGridLabel(text) &&
                        (vertical ? box.left() <= at && box.right() >= at && box.top() < 400
                                  : box.top() <= at && box.bottom() >= at && box.left() < 400));
        }
        if (!labelled) {
            check.missingGridLabels << QStringLiteral("%1 at %2")
                                           .arg(vertical ? QStringLiteral("longitude line")
                                                         : QStringLiteral("latitude line"))
                                           .arg(at);
        }
    }
    return check;
}

search::SearchData searchDataIn(const QString& directory, bool withPlaces) {
    airfields::AirfieldStore store;
    common::FilesToKeep toKeep;
    return search::readSearchData(directory, store, toKeep, withPlaces);
}

}  // namespace support
