#include "routefiles/track_turning_points.h"

#include <algorithm>
#include <cmath>

#include "common/geo.h"

namespace routefiles {

namespace {

constexpr double KM_PER_DEGREE = 2 * common::PI_APPROX * common::EARTH_RADIUS_KM / 360;

struct Flat {
    double x = 0;
    double y = 0;
};

// Kilometres east and north, the east scaled at the track's first
// latitude: true enough for the few hundred kilometres of a flight.
Flat flat(const GpxPoint& point, double eastScale) {
    return {point.longitude * eastScale, point.latitude * KM_PER_DEGREE};
}

double distanceToLeg(Flat p, Flat a, Flat b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

std::vector<std::size_t> turningPoints(const std::vector<GpxPoint>& points, int maximumTurns,
                                       double minimumKm) {
    if (points.size() <= 2) {
        std::vector<std::size_t> all(points.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = i;
        }
        return all;
    }
    const double eastScale =
        KM_PER_DEGREE * std::cos(points.front().latitude * common::PI_APPROX / 180);
    std::vector<Flat> plane;
    plane.reserve(points.size());
    for (const GpxPoint& point : points) {
        plane.push_back(flat(point, eastScale));
    }
    std::vector<std::size_t> kept = {0, points.size() - 1};
    for (int turn = 0; turn < maximumTurns; ++turn) {
        double farthest = -1;
        std::size_t chosen = 0;
        for (std::size_t leg = 0; leg + 1 < kept.size(); ++leg) {
            const Flat a = plane[kept[leg]];
            const Flat b = plane[kept[leg + 1]];
            for (std::size_t i = kept[leg] + 1; i < kept[leg + 1]; ++i) {
                const double distance = distanceToLeg(plane[i], a, b);
                if (distance > farthest) {
                    farthest = distance;
                    chosen = i;
                }
            }
        }
        if (farthest < minimumKm) {
            break;
        }
        kept.insert(std::upper_bound(kept.begin(), kept.end(), chosen), chosen);
    }
    return kept;
}

}  // namespace routefiles
