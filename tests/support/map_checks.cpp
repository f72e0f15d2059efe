#include "support/map_checks.h"

#include <QRectF>
#include <cmath>
#include <map>
#include <utility>

#include "common/geo.h"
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

    std::vector<std::pair<QString, QRectF>> texts;
    std::map<std::pair<long, long>, int> dotsAt;
    std::map<std::pair<long, long>, int> ringsAt;
    for (const CanvasOperation& op : drawing) {
        if (op.kind == Kind::Text) {
            texts.emplace_back(op.text, QRectF(op.x1, op.y1, op.x2 - op.x1, canvas.textHeight()));
            // Grid labels begin with the blank before their degrees.
            if (!op.text.startsWith(QLatin1Char(' '))) {
                ++check.names;
            }
        } else if (op.kind == Kind::Circle && op.filled && (op.x2 == 30 || op.x2 == 45)) {
            ++dotsAt[key(op.x1, op.y1)];
            ++check.dots;
        } else if (op.kind == Kind::Circle && !op.filled && op.x2 == 20) {
            ++ringsAt[key(op.x1, op.y1)];
            ++check.dots;
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[i].second.intersects(texts[j].second)) {
                check.overlaps << texts[i].first + QStringLiteral(" / ") + texts[j].first;
            }
        }
        for (const QRectF& control : request.controls) {
            if (texts[i].second.intersects(control)) {
                check.underControls << texts[i].first;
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
        if (op.kind != Kind::Line) {
            continue;
        }
        const bool vertical = op.x1 == op.x2;
        const double at = vertical ? op.x1 : op.y1;
        if (at < 0 || at > (vertical ? surface.right() : surface.bottom())) {
            continue;
        }
        const double h = canvas.textHeight();
        bool labelled = false;
        for (const auto& [text, box] : texts) {
            if (!text.startsWith(QLatin1Char(' '))) {
                continue;
            }
            labelled = labelled ||
                       (vertical ? box.left() == at && (box.top() == 100 || box.top() == 100 + h)
                                 : box.left() == 100 && std::abs(box.top() - at) <= h + 1e-9);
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
