#include "airspace/airspace_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace airspace {

namespace {

constexpr double A = 6378137;  // WGS84
constexpr double F = 1 / 298.257223563;
constexpr double E2 = F * (2 - F);
constexpr double RADIANS = std::numbers::pi / 180;

double meridianRadius(double latitudeRadians) {
    const double s = std::sin(latitudeRadians);
    return A * (1 - E2) / std::pow(1 - E2 * s * s, 1.5);
}

double primeVerticalRadius(double latitudeRadians) {
    const double s = std::sin(latitudeRadians);
    return A / std::sqrt(1 - E2 * s * s);
}

// The radius of curvature of the ellipsoid at a latitude in a direction
// (Euler): the sphere that fits it there along that line.
double radiusTowards(double latitudeRadians, double bearingRadians) {
    const double c = std::cos(bearingRadians);
    const double s = std::sin(bearingRadians);
    return 1 /
           (c * c / meridianRadius(latitudeRadians) + s * s / primeVerticalRadius(latitudeRadians));
}

using Vector = std::array<double, 3>;

Vector unitVector(const GeoPoint& point) {
    const double lat = point.latitude * RADIANS;
    const double lon = point.longitude * RADIANS;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double dot(const Vector& a, const Vector& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vector cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double norm(const Vector& a) {
    return std::sqrt(dot(a, a));
}

Vector scaled(const Vector& a, double factor) {
    return {a[0] * factor, a[1] * factor, a[2] * factor};
}

double angleBetween(const Vector& a, const Vector& b) {
    return std::atan2(norm(cross(a, b)), dot(a, b));
}

// The plane that touches the sphere at the middle of the leg, the sphere
// projected onto it from its centre: every great circle is a straight
// line there, the leg and the polygon's edges among them.
struct Plane {
    Vector centre{};
    Vector east{};
    Vector north{};

    struct Flat {
        double x = 0;
        double y = 0;
    };

    std::optional<Flat> project(const Vector& point) const {
        const double depth = dot(point, centre);
        // More than about 80 degrees away: nowhere near the leg.
        if (depth < 0.17) {
            return std::nullopt;
        }
        return Flat{dot(point, east) / depth, dot(point, north) / depth};
    }

    Vector back(const Flat& flat) const {
        const Vector v{centre[0] + flat.x * east[0] + flat.y * north[0],
                       centre[1] + flat.x * east[1] + flat.y * north[1],
                       centre[2] + flat.x * east[2] + flat.y * north[2]};
        return scaled(v, 1 / norm(v));
    }
};

bool insideFlat(const QList<Plane::Flat>& polygon, double x, double y) {
    bool inside = false;
    const qsizetype count = polygon.size();
    for (qsizetype i = 0, j = count - 1; i < count; j = i++) {
        const Plane::Flat& p = polygon[i];
        const Plane::Flat& q = polygon[j];
        if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) {
            inside = !inside;
        }
    }
    return inside;
}

double stepDegrees(double radiusMetres) {
    const double ratio = 1 - ARC_TOLERANCE_METRES / std::max(radiusMetres, 1.0);
    const double step = ratio <= -1 ? 180.0 : 2 * std::acos(std::max(ratio, -1.0)) / RADIANS;
    return std::clamp(step, 0.5, 10.0);
}

}  // namespace

GeoPoint pointAt(const GeoPoint& centre, double bearingDegrees, double distanceMetres) {
    const double lat = centre.latitude * RADIANS;
    const double bearing = bearingDegrees * RADIANS;
    const double angle = distanceMetres / radiusTowards(lat, bearing);
    const double latitude = std::asin(std::sin(lat) * std::cos(angle) +
                                      std::cos(lat) * std::sin(angle) * std::cos(bearing));
    const double longitude = centre.longitude * RADIANS +
                             std::atan2(std::sin(bearing) * std::sin(angle) * std::cos(lat),
                                        std::cos(angle) - std::sin(lat) * std::sin(latitude));
    return GeoPoint{latitude / RADIANS, longitude / RADIANS};
}

Polar polarOf(const GeoPoint& centre, const GeoPoint& point) {
    const double lat1 = centre.latitude * RADIANS;
    const double lat2 = point.latitude * RADIANS;
    const double dLon = (point.longitude - centre.longitude) * RADIANS;
    const double bearing = std::atan2(
        std::sin(dLon) * std::cos(lat2),
        std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon));
    const Vector a = unitVector(centre);
    const Vector b = unitVector(point);
    Polar polar;
    polar.bearingDegrees = std::fmod(bearing / RADIANS + 360, 360);
    polar.distanceMetres = angleBetween(a, b) * radiusTowards(lat1, bearing);
    return polar;
}

namespace {

// The arc sine and arc tangent of small numbers (below SMALL) by their
// series, to the last bit of a double there.
constexpr double SMALL = 0.02;

double smallArcSine(double s) {
    const double s2 = s * s;
    return s * (1 + s2 * (1.0 / 6 + s2 * (3.0 / 40 + s2 * (5.0 / 112 + s2 * (35.0 / 1152)))));
}

double smallArcTangent(double t) {
    const double t2 = t * t;
    return t * (1 - t2 * (1.0 / 3 - t2 * (1.0 / 5 - t2 * (1.0 / 7 - t2 * (1.0 / 9)))));
}

constexpr double DEGREES = 180 / std::numbers::pi;

// The points at `radiusMetres` from `centre` for the bearings from + i *
// step, i = 0 .. count - 1, as pointAt() places them. The bearings turn
// by a rotation and the small angle's sine and cosine are series; so are
// the point's differences in latitude and longitude from the centre, small
// on every ring but one near a pole or wider than 100 km, so that a point
// of a file's thousands of circles costs a square root and a division.
void appendRing(QList<GeoPoint>& points, const GeoPoint& centre, double radiusMetres,
                double fromDegrees, double stepDegrees, int count) {
    const double lat = centre.latitude * RADIANS;
    const double lon = centre.longitude * RADIANS;
    const double sinLat = std::sin(lat);
    const double cosLat = std::cos(lat);
    const double sinLon = std::sin(lon);
    const double cosLon = std::cos(lon);
    const double inverseM = radiusMetres / meridianRadius(lat);
    const double inverseN = radiusMetres / primeVerticalRadius(lat);
    double cosBearing = std::cos(fromDegrees * RADIANS);
    double sinBearing = std::sin(fromDegrees * RADIANS);
    const double cosStep = std::cos(stepDegrees * RADIANS);
    const double sinStep = std::sin(stepDegrees * RADIANS);
    // Room for the ring at once, and still twice the room when an outline
    // of many arcs grows by each.
    const qsizetype needed = points.size() + count;
    if (points.capacity() < needed) {
        points.reserve(std::max(needed, 2 * points.capacity()));
    }
    for (int i = 0; i < count; ++i) {
        const double a = cosBearing * cosBearing * inverseM + sinBearing * sinBearing * inverseN;
        const double a2 = a * a;
        const double sinA = a * (1 - a2 * (1.0 / 6) * (1 - a2 * (1.0 / 20)));
        const double cosA = 1 - a2 * 0.5 * (1 - a2 * (1.0 / 12) * (1 - a2 * (1.0 / 30)));
        // The point as a unit vector in the frame of the centre's meridian:
        // x to where it meets the equator, y to the east, z to the north.
        const double x = cosLat * cosA - sinLat * sinA * cosBearing;
        const double y = sinA * sinBearing;
        const double z = sinLat * cosA + cosLat * sinA * cosBearing;
        // The sine of the latitude's difference from the centre's, with
        // the cosine of the point's latitude.
        const double s = z * cosLat - std::sqrt(x * x + y * y) * sinLat;
        GeoPoint point;
        if (std::fabs(s) < SMALL) {
            point.latitude = centre.latitude + smallArcSine(s) * DEGREES;
        } else {
            point.latitude = std::asin(std::clamp(z, -1.0, 1.0)) * DEGREES;
        }
        if (x > 0 && std::fabs(y) < SMALL * x) {
            point.longitude = centre.longitude + smallArcTangent(y / x) * DEGREES;
            if (point.longitude > 180) {
                point.longitude -= 360;
            } else if (point.longitude <= -180) {
                point.longitude += 360;
            }
        } else {
            point.longitude =
                std::atan2(x * sinLon + y * cosLon, x * cosLon - y * sinLon) * DEGREES;
        }
        points << point;
        const double nextCos = cosBearing * cosStep - sinBearing * sinStep;
        sinBearing = sinBearing * cosStep + cosBearing * sinStep;
        cosBearing = nextCos;
    }
}

}  // namespace

void appendArc(QList<GeoPoint>& points, const GeoPoint& centre, double radiusMetres,
               double fromDegrees, double toDegrees, bool clockwise) {
    double sweep = std::fmod(toDegrees - fromDegrees, 360);
    if (clockwise && sweep < 0) {
        sweep += 360;
    } else if (!clockwise && sweep > 0) {
        sweep -= 360;
    }
    const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / stepDegrees(radiusMetres))));
    appendRing(points, centre, radiusMetres, fromDegrees, sweep / steps, steps + 1);
}

void appendCircle(QList<GeoPoint>& points, const GeoPoint& centre, double radiusMetres) {
    const int steps = std::max(8, int(std::ceil(360 / stepDegrees(radiusMetres))));
    appendRing(points, centre, radiusMetres, 0, 360.0 / steps, steps);
}

QList<GeoPoint> arcPoints(const GeoPoint& centre, double radiusMetres, double fromDegrees,
                          double toDegrees, bool clockwise) {
    QList<GeoPoint> points;
    appendArc(points, centre, radiusMetres, fromDegrees, toDegrees, clockwise);
    return points;
}

QList<GeoPoint> circlePoints(const GeoPoint& centre, double radiusMetres) {
    QList<GeoPoint> points;
    appendCircle(points, centre, radiusMetres);
    return points;
}

double geodesicKm(const GeoPoint& from, const GeoPoint& to) {
    const double f = (from.latitude + to.latitude) / 2 * RADIANS;
    const double g = (from.latitude - to.latitude) / 2 * RADIANS;
    const double l = (from.longitude - to.longitude) / 2 * RADIANS;
    const double sg = std::sin(g), cg = std::cos(g), sf = std::sin(f), cf = std::cos(f);
    const double sl = std::sin(l), cl = std::cos(l);
    const double s = sg * sg * cl * cl + cf * cf * sl * sl;
    const double c = cg * cg * cl * cl + sf * sf * sl * sl;
    if (s <= 0 || c <= 0) {
        return s <= 0 ? 0 : std::numbers::pi * A / 1000;
    }
    const double omega = std::atan(std::sqrt(s / c));
    const double r = std::sqrt(s * c) / omega;
    const double d = 2 * omega * A;
    const double h1 = (3 * r - 1) / (2 * c);
    const double h2 = (3 * r + 1) / (2 * s);
    return d * (1 + F * h1 * sf * sf * cg * cg - F * h2 * cf * cf * sg * sg) / 1000;
}

QList<Passage> passagesThrough(const QList<GeoPoint>& polygon, const GeoPoint& from,
                               const GeoPoint& to) {
    QList<Passage> passages;
    if (polygon.size() < 3) {
        return passages;
    }
    const Vector a = unitVector(from);
    const Vector b = unitVector(to);
    const Vector sum{a[0] + b[0], a[1] + b[1], a[2] + b[2]};
    if (norm(sum) < 1e-9) {
        return passages;
    }
    Plane plane;
    plane.centre = scaled(sum, 1 / norm(sum));
    Vector east{-plane.centre[1], plane.centre[0], 0};
    if (norm(east) < 1e-9) {
        east = {0, 1, 0};  // at a pole any direction will do
    }
    plane.east = scaled(east, 1 / norm(east));
    plane.north = cross(plane.centre, plane.east);

    const std::optional<Plane::Flat> start = plane.project(a);
    const std::optional<Plane::Flat> end = plane.project(b);
    if (!start || !end) {
        return passages;
    }
    QList<Plane::Flat> flat;
    flat.reserve(polygon.size());
    for (const GeoPoint& point : polygon) {
        const std::optional<Plane::Flat> projected = plane.project(unitVector(point));
        if (!projected) {
            return passages;
        }
        flat << *projected;
    }

    // Where the leg meets the edges, as fractions of its flat length.
    const double dx = end->x - start->x;
    const double dy = end->y - start->y;
    std::vector<double> cuts{0, 1};
    for (qsizetype i = 0, count = flat.size(); i < count; ++i) {
        const Plane::Flat& p = flat[i];
        const Plane::Flat& q = flat[(i + 1) % count];
        const double ex = q.x - p.x;
        const double ey = q.y - p.y;
        const double denominator = dx * ey - dy * ex;
        if (std::fabs(denominator) < 1e-18) {
            continue;  // along the edge: the pieces beside it decide
        }
        const double wx = p.x - start->x;
        const double wy = p.y - start->y;
        const double t = (wx * ey - wy * ex) / denominator;
        const double u = (wx * dy - wy * dx) / denominator;
        if (t > 0 && t < 1 && u >= 0 && u <= 1) {
            cuts.push_back(t);
        }
    }
    std::sort(cuts.begin(), cuts.end());

    const double lengthKm = geodesicKm(from, to);
    const double angle = angleBetween(a, b);
    const auto kmAt = [&](double t) {
        if (t <= 0 || angle <= 0) {
            return 0.0;
        }
        if (t >= 1) {
            return lengthKm;
        }
        const Vector point = plane.back({start->x + t * dx, start->y + t * dy});
        return angleBetween(a, point) / angle * lengthKm;
    };
    // Where the passage open now began; negative while the leg is outside.
    double openedAt = -1;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double t0 = cuts[k];
        const double t1 = cuts[k + 1];
        if (t1 - t0 < 1e-12) {
            continue;
        }
        const double middle = (t0 + t1) / 2;
        const bool inside = insideFlat(flat, start->x + middle * dx, start->y + middle * dy);
        if (inside && openedAt < 0) {
            openedAt = t0;
        } else if (!inside && openedAt >= 0) {
            passages << Passage{kmAt(openedAt), kmAt(t0), openedAt <= 0, false};
            openedAt = -1;
        }
    }
    if (openedAt >= 0) {
        passages << Passage{kmAt(openedAt), lengthKm, openedAt <= 0, true};
    }
    return passages;
}

GeoBox legBox(const GeoPoint& from, const GeoPoint& to) {
    // The shortest line bows a little towards the pole; 0.05 degrees is
    // more than it does on a leg of 300 km.
    const double margin = 0.05;
    const double latitude = std::max(std::fabs(from.latitude), std::fabs(to.latitude));
    const double lonMargin = margin / std::max(std::cos(std::min(latitude, 89.0) * RADIANS), 0.01);
    return GeoBox{std::min(from.latitude, to.latitude) - margin,
                  std::min(from.longitude, to.longitude) - lonMargin,
                  std::max(from.latitude, to.latitude) + margin,
                  std::max(from.longitude, to.longitude) + lonMargin};
}

GeoBox boxOf(const QList<GeoPoint>& outline) {
    GeoBox box;
    if (outline.isEmpty()) {
        return box;
    }
    box = GeoBox{outline.first().latitude, outline.first().longitude, outline.first().latitude,
                 outline.first().longitude};
    for (const GeoPoint& point : outline) {
        box.south = std::min(box.south, point.latitude);
        box.north = std::max(box.north, point.latitude);
        box.west = std::min(box.west, point.longitude);
        box.east = std::max(box.east, point.longitude);
    }
    return box;
}

}  // namespace airspace
