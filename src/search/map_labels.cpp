#include "search/map_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>

namespace search {

namespace {

// The low and high end of a box's side that starts at `from` and runs
// `length` (either way).
struct Span {
    double low, high;
};
Span spanOf(double from, double length) {
    Span span{from, from};
    (length < 0 ? span.low : span.high) += length;
    return span;
}

// Whether two sides overlap, neither of them empty.
bool spansMeet(const Span& a, const Span& b) {
    return a.low != a.high && b.low != b.high && a.low < b.high && b.low < a.high;
}

// Whether two boxes overlap, as QRectF::intersects() tells it (a box
// without area meets nothing, touching edges do not count); inline, for the
// names of a dense map ask it millions of times.
bool meets(const QRectF& a, const QRectF& b) {
    return spansMeet(spanOf(a.x(), a.width()), spanOf(b.x(), b.width())) &&
           spansMeet(spanOf(a.y(), a.height()), spanOf(b.y(), b.height()));
}

// A box as its low and high ends across and down, for meets() in four
// comparisons; a box without area has ends that meet nothing.
struct Ends {
    double left, right, top, bottom;
};
Ends endsOf(const QRectF& box) {
    const Span across = spanOf(box.x(), box.width());
    const Span down = spanOf(box.y(), box.height());
    if (across.low == across.high || down.low == down.high) {
        constexpr double NONE = std::numeric_limits<double>::infinity();
        return {NONE, -NONE, NONE, -NONE};
    }
    return {across.low, across.high, down.low, down.high};
}

// meets() of the boxes the ends are of.
bool endsMeet(const Ends& a, const Ends& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the point lies in the box or on its edge, as QRectF::contains()
// tells it.
bool holds(const QRectF& box, const QPointF& point) {
    const Span across = spanOf(box.x(), box.width());
    const Span down = spanOf(box.y(), box.height());
    return across.low != across.high && down.low != down.high && across.low <= point.x() &&
           point.x() <= across.high && down.low <= point.y() && point.y() <= down.high;
}

// A side of the bounds of a segment from `from` to `to`, as
// QRectF(p1, p2).normalized() has it.
Span boundsOf(double from, double to) {
    double length = to - from;
    double low = from;
    if (length < 0) {
        low += length;
        length = -length;
    }
    return {low, low + length};
}

// A segment with its bounds, for the boxes far from it to be told apart
// at once.
struct Segment {
    explicit Segment(const QLineF& segment)
        : line(segment),
          across(boundsOf(segment.x1(), segment.x2())),
          down(boundsOf(segment.y1(), segment.y2())) {}
    QLineF line;
    Span across, down;
};

// segmentMeetsRect(): a box wholly beside the segment's bounds meets it
// not, which most boxes near a leader are.
bool meetsSegment(const Segment& segment, const QRectF& rect) {
    const double left = std::min(rect.left(), rect.right());
    const double right = std::max(rect.left(), rect.right());
    const double top = std::min(rect.top(), rect.bottom());
    const double bottom = std::max(rect.top(), rect.bottom());
    if (segment.across.high < left || segment.across.low > right || segment.down.high < top ||
        segment.down.low > bottom) {
        return false;
    }
    return segmentMeetsRect(segment.line, rect);
}

// Boxes sorted into square cells, so that a dense map (thousands of dots
// within the radius) asks only the few boxes near a position, not all.
class BoxIndex {
  public:
    // How a box finds its cells: by dividing its coordinates by the cells'
    // side, as for an index whose boxes are taken in the order they are
    // found (the names that give way to another), or by multiplying them by
    // its inverse, quicker, where only whether some box is found counts.
    enum class Lookup { Dividing, Multiplying };

    // Cells of `cell` twips a side.
    BoxIndex(const QRectF& area, double cell, Lookup lookup)
        : area_(area),
          cell_(cell),
          perCell_(1 / cell),
          multiplying_(lookup == Lookup::Multiplying) {
        columns_ = std::max(1, int(std::ceil(area.width() / cell_)));
        rows_ = std::max(1, int(std::ceil(area.height() / cell_)));
        cells_.resize(std::size_t(columns_) * std::size_t(rows_));
    }

    // Returns the number the box is known by.
    int add(const QRectF& box) {
        const int number = int(alive_.size());
        alive_.push_back(1);
        ends_.push_back(endsOf(box));
        const Cells cells = cellsOf(box);
        for (int r = cells.top; r <= cells.bottom; ++r) {
            for (int c = cells.left; c <= cells.right; ++c) {
                cell(r, c).push_back({box, ends_.back(), number});
            }
        }
        return number;
    }

    // Whether `meets(number, box)` holds for a box in the cells `area`
    // touches; each box may be asked more than once.
    template <typename Meets>
    bool anyNear(const QRectF& area, Meets&& meets) const {
        const Cells cells = cellsOf(area);
        for (int r = cells.top; r <= cells.bottom; ++r) {
            for (int c = cells.left; c <= cells.right; ++c) {
                if (anyInCell(r, c, meets)) {
                    return true;
                }
            }
        }
        return false;
    }

    // anyNear() for a `meets` without side effects, asking first the boxes
    // in the cell of `start`: a leader is mostly blocked by a dot next to
    // the one it starts from.
    template <typename Meets>
    bool anyNearFrom(const QRectF& area, const QPointF& start, Meets&& meets) const {
        const Cells cells = cellsOf(area);
        const Cells first = cellsOf(QRectF(start, start));
        const auto anyIn = [&](int r, int c) { return anyInCell(r, c, meets); };
        const bool startInside = first.top >= cells.top && first.top <= cells.bottom &&
                                 first.left >= cells.left && first.left <= cells.right;
        if (startInside && anyIn(first.top, first.left)) {
            return true;
        }
        for (int r = cells.top; r <= cells.bottom; ++r) {
            for (int c = cells.left; c <= cells.right; ++c) {
                if (!(startInside && r == first.top && c == first.left) && anyIn(r, c)) {
                    return true;
                }
            }
        }
        return false;
    }

    // The box no longer counts.
    void remove(int number) { alive_[std::size_t(number)] = 0; }

    // Whether `box` overlaps any box. `last`, when given, is the number of
    // the box found before (or -1), asked first and then set to the box
    // found: the boxes a name tries one after the other around its dot are
    // mostly kept off by the same dot or name.
    bool overlaps(const QRectF& box, int* last = nullptr) const {
        const Ends ends = endsOf(box);
        if (last != nullptr && *last >= 0 && alive_[std::size_t(*last)] != 0 &&
            endsMeet(ends_[std::size_t(*last)], ends)) {
            return true;
        }
        const Cells cells = cellsOf(box);
        for (int r = cells.top; r <= cells.bottom; ++r) {
            for (int c = cells.left; c <= cells.right; ++c) {
                for (const Entry& entry : cells_[index(r, c)]) {
                    if (endsMeet(entry.ends, ends) && alive_[std::size_t(entry.number)] != 0) {
                        if (last != nullptr) {
                            *last = entry.number;
                        }
                        return true;
                    }
                }
            }
        }
        return false;
    }

  private:
    // anyNear() for the boxes of one cell.
    template <typename Meets>
    bool anyInCell(int r, int c, Meets& meets) const {
        for (const Entry& entry : cells_[index(r, c)]) {
            if (alive_[std::size_t(entry.number)] != 0 && meets(entry.number, entry.box)) {
                return true;
            }
        }
        return false;
    }

    struct Cells {
        int left, right, top, bottom;
    };
    // A box as each cell it touches holds it, next to the others there.
    struct Entry {
        QRectF box;
        Ends ends;
        int number;
    };
    // Boxes beyond the area fall into its outermost cells. (Cut towards
    // zero after the clamp, a cell number is the one rounding down gives.)
    Cells cellsOf(const QRectF& box) const {
        const auto column = [&](double x) {
            const double at = x - area_.left();
            return int(
                std::clamp(multiplying_ ? at * perCell_ : at / cell_, 0.0, double(columns_ - 1)));
        };
        const auto row = [&](double y) {
            const double at = y - area_.top();
            return int(
                std::clamp(multiplying_ ? at * perCell_ : at / cell_, 0.0, double(rows_ - 1)));
        };
        return {column(box.left()), column(box.right()), row(box.top()), row(box.bottom())};
    }
    std::size_t index(int r, int c) const {
        return std::size_t(r) * std::size_t(columns_) + std::size_t(c);
    }
    std::vector<Entry>& cell(int r, int c) { return cells_[index(r, c)]; }

    QRectF area_;
    double cell_;
    double perCell_;
    bool multiplying_;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<std::vector<Entry>> cells_;
    std::vector<char> alive_;
    std::vector<Ends> ends_;
};

bool inside(const QRectF& bounds, const QRectF& box) {
    return box.left() >= bounds.left() && box.top() >= bounds.top() &&
           box.right() <= bounds.right() && box.bottom() <= bounds.bottom();
}

QRectF withHalo(const QRectF& box) {
    return box.adjusted(-LABEL_HALO, -LABEL_HALO, LABEL_HALO, LABEL_HALO);
}

QRectF segmentBounds(const QLineF& segment) {
    return QRectF(segment.p1(), segment.p2()).normalized();
}

// The point of `box` nearest to `point`.
QPointF nearestPointOf(const QRectF& box, const QPointF& point) {
    return {std::clamp(point.x(), box.left(), box.right()),
            std::clamp(point.y(), box.top(), box.bottom())};
}

// The gap between a dot and a name beside it.
constexpr double NAME_GAP = 15;
// How far a name may move from its dot, in steps of this many twips.
constexpr double LEADER_STEP = 100;
constexpr int LEADER_STEPS = 20;
constexpr int LEADER_DIRECTIONS = 32;
// On a map so full that this many names in a row found no place away from
// their dots, the names after them will not either: they are not tried.
constexpr int HOPELESS_IN_A_ROW = 60;
// A name without a place may move this many names out of a place it could
// take, and tries that many such places; on a crowded map only so many
// names try, so that the trying stays short.
constexpr std::size_t ROOM_MOVES = 3;
constexpr int ROOM_TRIES = 48;
constexpr int ROOM_NAMES_PER_MAP = 8;
// A map of no more names than this looks for the places away from the dots
// in twice as many directions and half as far again, and every name
// without a place may try to take another's.
constexpr std::size_t FEW_NAMES = 400;
constexpr double PI = 3.14159265358979323846;

// The directions a name may move away from its dot in.
struct Direction {
    double dx, dy;
};
template <int COUNT>
const std::array<Direction, COUNT>& directions() {
    static const std::array<Direction, COUNT> all = [] {
        std::array<Direction, COUNT> some{};
        for (int k = 0; k < COUNT; ++k) {
            const double angle = 2 * PI * k / COUNT;
            some[std::size_t(k)] = {std::cos(angle), std::sin(angle)};
        }
        return some;
    }();
    return all;
}

// The boxes a name takes farther from its dot, nearest first: at each
// distance one in every direction, the side of the box that faces the dot
// at that distance.
// Made one by one as they are tried (most names take one of the first).
class FartherPositions {
  public:
    FartherPositions(const QPointF& dot, double dotRadius, const QSizeF& size, bool widely)
        : dot_(dot),
          dotRadius_(dotRadius),
          size_(size),
          directions_(widely ? 2 * LEADER_DIRECTIONS : LEADER_DIRECTIONS),
          steps_(widely ? LEADER_STEPS * 3 / 2 : LEADER_STEPS) {}

    std::size_t size() const { return std::size_t(steps_) * std::size_t(directions_); }
    std::size_t directionCount() const { return std::size_t(directions_); }

    std::size_t stepCount() const { return std::size_t(steps_); }

    QPointF operator[](std::size_t k) const {
        return at(k / std::size_t(directions_), k % std::size_t(directions_));
    }
    // The same as [step * directionCount() + direction].
    QPointF at(std::size_t stepIndex, std::size_t direction) const {
        const int step = int(stepIndex) + 1;
        const auto [dx, dy] = directions_ == LEADER_DIRECTIONS
                                  ? directions<LEADER_DIRECTIONS>()[direction]
                                  : directions<2 * LEADER_DIRECTIONS>()[direction];
        const double w = size_.width();
        const double h = size_.height();
        const double reach = dotRadius_ + NAME_GAP + step * LEADER_STEP;
        const QPointF at(dot_.x() + reach * dx, dot_.y() + reach * dy);
        const double left = dx > 0.35 ? at.x() : dx < -0.35 ? at.x() - w : at.x() - w / 2;
        const double top = dy > 0.35 ? at.y() : dy < -0.35 ? at.y() - h : at.y() - h / 2;
        return {left, top};
    }

  private:
    QPointF dot_;
    double dotRadius_;
    QSizeF size_;
    int directions_;
    int steps_;
};

// The cells of the indexes: the names' (in whose order the names that give
// way to another are found, and so moved) and the dots', smaller, as the
// dots are.
constexpr double NAME_CELL = 480;
constexpr double DOT_CELL = 320;

// The marks, names and leaders placed so far, and what is blocked.
class Occupied {
  public:
    Occupied(const std::vector<MapLabel>& labels, const MapObstacles& obstacles,
             const QRectF& bounds)
        : bounds_(bounds),
          rings_(obstacles.rings),
          taken_(bounds, NAME_CELL, BoxIndex::Lookup::Dividing),
          dots_(bounds, DOT_CELL, BoxIndex::Lookup::Multiplying),
          leaders_(bounds, NAME_CELL, BoxIndex::Lookup::Dividing) {
        for (const QRectF& box : obstacles.blocked) {
            taken_.add(box);
        }
        blockedCount_ = int(obstacles.blocked.size());
        for (const MapLabel& label : labels) {
            const double r = label.dotRadius;
            dots_.add(QRectF(label.dot.x() - r, label.dot.y() - r, 2 * r, 2 * r));
            isRing_.push_back(label.ownPlace);
        }
        for (const QRectF& mark : obstacles.marks) {
            dots_.add(mark);
        }
    }

    // Whether a name may stand in `box`: inside the surface, its halo off
    // every dot and ring, the box off every name, leader and blocked box.
    // (The blocked boxes are among the taken ones.)
    // `kept`, when given, holds the dot and the name that kept the last box
    // tried off (see BoxIndex::overlaps()).
    struct KeptOffBy {
        int dot = -1;
        int name = -1;
    };
    bool freeFor(const QRectF& box, KeptOffBy* kept = nullptr) const {
        return freeOfWhatStays(box, kept) && freeOfNames(box, kept);
    }

    // freeFor() in two parts: what stays as long as the names are placed
    // (the surface, the dots and marks, the rings), and the names and
    // leaders (and the blocked boxes among them).
    bool freeOfWhatStays(const QRectF& box, KeptOffBy* kept = nullptr) const {
        const QRectF halo = withHalo(box);
        return inside(bounds_, box) &&
               !dots_.overlaps(halo, kept != nullptr ? &kept->dot : nullptr) &&
               std::none_of(rings_.begin(), rings_.end(),
                            [&](const MapRing& ring) { return crossesRing(halo, ring); });
    }
    bool freeOfNames(const QRectF& box, KeptOffBy* kept = nullptr) const {
        const QRectF halo = withHalo(box);
        return !taken_.overlaps(box, kept != nullptr ? &kept->name : nullptr) &&
               !leaders_.anyNear(halo, [&](int number, const QRectF&) {
                   return segmentMeetsRect(leaderLines_[std::size_t(number)], halo);
               });
    }

    // Where a leader may run over the dots and marks, which stay: over none
    // but its own (`Free`), over the rings of own places only (`OverRings`),
    // or not at all; and whether it runs over no name and no other leader.
    enum class LeaderWay { Free, OverRings, Blocked };
    LeaderWay leaderWayOverDots(const QLineF& leader, int ownDot) const {
        const QRectF area = segmentBounds(leader);
        const Segment segment(leader);
        const auto isRing = [&](int number) {
            return number < int(isRing_.size()) && isRing_[std::size_t(number)];
        };
        if (dots_.anyNearFrom(area, leader.p1(), [&](int number, const QRectF& dot) {
                return number != ownDot && !isRing(number) && meetsSegment(segment, dot);
            })) {
            return LeaderWay::Blocked;
        }
        return dots_.anyNear(area,
                             [&](int number, const QRectF& dot) {
                                 return number != ownDot && isRing(number) &&
                                        meetsSegment(segment, dot);
                             })
                   ? LeaderWay::OverRings
                   : LeaderWay::Free;
    }
    bool leaderFreeOfNames(const QLineF& leader) const {
        const QRectF area = segmentBounds(leader);
        const Segment segment(leader);
        return !taken_.anyNear(area, [&](int, const QRectF& box) {
            return meetsSegment(segment, box);
        }) && !leaders_.anyNear(area, [&](int number, const QRectF&) {
            QPointF crossing;
            return leader.intersects(leaderLines_[std::size_t(number)], &crossing) ==
                   QLineF::BoundedIntersection;
        });
    }

    // The number the name is known by, for namesIn() and release().
    int takeName(const QRectF& box) { return taken_.add(withHalo(box)); }
    void release(int name) { taken_.remove(name); }
    // The number the leader is known by, for releaseLeader().
    int takeLeader(const QLineF& leader) {
        leaderLines_.push_back(leader);
        return leaders_.add(segmentBounds(leader));
    }
    void releaseLeader(int leader) { leaders_.remove(leader); }

    // What keeps a name from standing in `box` (with the leader to it, if
    // any) when only names and leaders do: the numbers of those names and
    // leaders; nothing when a dot, mark, ring, blocked box or the edge of
    // the surface is in the way.
    struct Blockers {
        std::vector<int> names;
        std::vector<int> leaders;
        // The leader the box was tried with.
        std::optional<QLineF> leader;
    };
    // `leaderTo(box)` gives the leader, asked only where the box itself is
    // not kept off; `kept` as for freeFor().
    template <typename LeaderTo>
    std::optional<Blockers> blockersOf(const QRectF& box, LeaderTo&& leaderTo, int ownDot,
                                       KeptOffBy& kept) const {
        if (!inside(bounds_, box) || dots_.overlaps(withHalo(box), &kept.dot)) {
            return std::nullopt;
        }
        const QRectF halo = withHalo(box);
        if (std::any_of(rings_.begin(), rings_.end(),
                        [&](const MapRing& ring) { return crossesRing(halo, ring); })) {
            return std::nullopt;
        }
        Blockers blockers;
        const auto addOnce = [](std::vector<int>& numbers, int number) {
            if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
                numbers.push_back(number);
            }
        };
        // The names in `area` that `hits` meets; false when a blocked box
        // is among them.
        const auto namesHit = [&](const QRectF& area, auto&& hits) {
            return !taken_.anyNear(area, [&](int number, const QRectF& other) {
                if (!hits(other)) {
                    return false;
                }
                if (number < blockedCount_) {
                    return true;
                }
                addOnce(blockers.names, number);
                return false;
            });
        };
        if (!namesHit(box, [&](const QRectF& other) { return meets(other, box); })) {
            return std::nullopt;
        }
        const std::optional<QLineF> leader = leaderTo(box);
        blockers.leader = leader;
        leaders_.anyNear(halo, [&](int number, const QRectF&) {
            if (segmentMeetsRect(leaderLines_[std::size_t(number)], halo)) {
                addOnce(blockers.leaders, number);
            }
            return false;
        });
        if (!leader) {
            return blockers;
        }
        const QRectF area = segmentBounds(*leader);
        const Segment segment(*leader);
        if (dots_.anyNearFrom(area, leader->p1(), [&](int number, const QRectF& dot) {
                return number != ownDot &&
                       !(number < int(isRing_.size()) && isRing_[std::size_t(number)]) &&
                       meetsSegment(segment, dot);
            })) {
            return std::nullopt;
        }
        if (!namesHit(area, [&](const QRectF& other) { return meetsSegment(segment, other); })) {
            return std::nullopt;
        }
        leaders_.anyNear(area, [&](int number, const QRectF&) {
            QPointF crossing;
            if (leader->intersects(leaderLines_[std::size_t(number)], &crossing) ==
                QLineF::BoundedIntersection) {
                addOnce(blockers.leaders, number);
            }
            return false;
        });
        return blockers;
    }

  private:
    QRectF bounds_;
    std::vector<MapRing> rings_;
    int blockedCount_ = 0;
    std::vector<bool> isRing_;
    BoxIndex taken_;
    BoxIndex dots_;
    BoxIndex leaders_;
    std::vector<QLineF> leaderLines_;
};

// The leader from the edge of the dot to the nearest point of the name.
QLineF leaderTo(const MapLabel& label, const QRectF& box) {
    const QPointF end = nearestPointOf(box, label.dot);
    const QLineF whole(label.dot, end);
    const double length = whole.length();
    if (length <= label.dotRadius) {
        return QLineF(end, end);
    }
    return QLineF(whole.pointAt(label.dotRadius / length), end);
}

}  // namespace

bool segmentMeetsRect(const QLineF& segment, const QRectF& rect) {
    if (holds(rect, segment.p1()) || holds(rect, segment.p2())) {
        return true;
    }
    // A level or upright segment has bounds without area, which QRectF
    // never lets intersect; the bounds are compared by hand.
    const Span across = boundsOf(segment.x1(), segment.x2());
    const Span down = boundsOf(segment.y1(), segment.y2());
    if (across.high < rect.left() || across.low > rect.right() || down.high < rect.top() ||
        down.low > rect.bottom()) {
        return false;
    }
    // All four corners clearly on one side of the segment's line (by more
    // than a millionth of a twip): no edge can cross the segment. Most boxes
    // near a leader are told so without the edges' intersections.
    const double dx = segment.dx();
    const double dy = segment.dy();
    const double margin = 1e-6 * (std::abs(dx) + std::abs(dy));
    const auto side = [&](double x, double y) {
        return dx * (y - segment.y1()) - dy * (x - segment.x1());
    };
    const std::array<double, 4> sides = {
        side(rect.left(), rect.top()), side(rect.right(), rect.top()),
        side(rect.right(), rect.bottom()), side(rect.left(), rect.bottom())};
    if (std::all_of(sides.begin(), sides.end(), [&](double s) { return s > margin; }) ||
        std::all_of(sides.begin(), sides.end(), [&](double s) { return s < -margin; })) {
        return false;
    }
    const std::array<QLineF, 4> edges = {
        QLineF(rect.topLeft(), rect.topRight()), QLineF(rect.topRight(), rect.bottomRight()),
        QLineF(rect.bottomRight(), rect.bottomLeft()), QLineF(rect.bottomLeft(), rect.topLeft())};
    return std::any_of(edges.begin(), edges.end(), [&](const QLineF& edge) {
        return segment.intersects(edge) == QLineF::BoundedIntersection;
    });
}

namespace {

// The sign of hypot(dx, dy) - limit: told from the squares where they
// differ by far more than rounding can, else from hypot() itself.
int compareDistance(double dx, double dy, double limit) {
    constexpr double CLEARLY = 1e-9;
    if (limit > 0) {
        const double squares = dx * dx + dy * dy;
        const double limitSquared = limit * limit;
        if (squares < limitSquared * (1 - CLEARLY)) {
            return -1;
        }
        if (squares > limitSquared * (1 + CLEARLY)) {
            return 1;
        }
    }
    const double distance = std::hypot(dx, dy);
    return distance < limit ? -1 : distance > limit ? 1 : 0;
}

}  // namespace

bool crossesRing(const QRectF& rect, const MapRing& ring, double halfWidth) {
    const QPointF c = ring.centre;
    const QPointF near = nearestPointOf(rect, c);
    const double dx = std::max(std::abs(rect.left() - c.x()), std::abs(rect.right() - c.x()));
    const double dy = std::max(std::abs(rect.top() - c.y()), std::abs(rect.bottom() - c.y()));
    // The nearest point not beyond the line, the farthest not within it.
    return compareDistance(near.x() - c.x(), near.y() - c.y(), ring.radius + halfWidth) <= 0 &&
           compareDistance(dx, dy, ring.radius - halfWidth) >= 0;
}

namespace {

// labelPositionsAround() without a list made for each name.
constexpr std::size_t POSITIONS_AROUND = 16;
std::array<QPointF, POSITIONS_AROUND> positionsAround(const QPointF& dot, double dotRadius,
                                                      const QSizeF& size) {
    const double x = dot.x();
    const double y = dot.y();
    const double w = size.width();
    const double h = size.height();
    const double d = dotRadius + NAME_GAP;
    // The corners keep the dot's diagonal clear of the box.
    const double c = d * 0.75;
    return {{
        {x + d, y - h / 2},          // right beside the dot
        {x - d - w, y - h / 2},      // left beside the dot
        {x + c, y - c - h},          // above, to the right
        {x + c, y + c},              // below, to the right
        {x - c - w, y - c - h},      // above, to the left
        {x - c - w, y + c},          // below, to the left
        {x - w / 2, y + d},          // below the dot
        {x - w / 2, y - d - h},      // above the dot
        {x + d, y - h / 2 - h / 3},  // beside it, a little higher or lower
        {x + d, y - h / 2 + h / 3},
        {x - d - w, y - h / 2 - h / 3},
        {x - d - w, y - h / 2 + h / 3},
        {x - w / 4, y + d},  // below and above, a little to one side
        {x - 3 * w / 4, y + d},
        {x - w / 4, y - d - h},
        {x - 3 * w / 4, y - d - h},
    }};
}

}  // namespace

std::vector<QPointF> labelPositionsAround(const QPointF& dot, double dotRadius,
                                          const QSizeF& size) {
    const std::array<QPointF, POSITIONS_AROUND> all = positionsAround(dot, dotRadius, size);
    return {all.begin(), all.end()};
}

std::vector<std::optional<PlacedLabel>> placeMapLabels(const std::vector<MapLabel>& labels,
                                                       const MapObstacles& obstacles,
                                                       const QRectF& bounds) {
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const MapLabel& first = labels[a];
        const MapLabel& second = labels[b];
        if (first.ownPlace != second.ownPlace) {
            return !first.ownPlace;
        }
        return first.distanceKm < second.distanceKm;
    });

    Occupied occupied(labels, obstacles, bounds);
    std::vector<std::optional<PlacedLabel>> placed(labels.size());
    // The number of each placed name in `occupied`, and whose name each is.
    std::vector<int> nameNumber(labels.size(), -1);
    std::vector<int> leaderNumber(labels.size(), -1);
    std::map<int, std::size_t> labelOfName;
    std::map<int, std::size_t> labelOfLeader;
    const auto take = [&](std::size_t i, const QRectF& box, std::optional<QLineF> leader) {
        nameNumber[i] = occupied.takeName(box);
        labelOfName[nameNumber[i]] = i;
        if (leader) {
            leaderNumber[i] = occupied.takeLeader(*leader);
            labelOfLeader[leaderNumber[i]] = i;
        }
        placed[i] = PlacedLabel{box.topLeft(), leader};
    };
    const auto release = [&](std::size_t i) {
        occupied.release(nameNumber[i]);
        if (placed[i]->leader) {
            occupied.releaseLeader(leaderNumber[i]);
        }
        placed[i].reset();
    };
    const auto near = [&](std::size_t i) {
        const MapLabel& label = labels[i];
        Occupied::KeptOffBy kept;
        for (const QPointF& corner : positionsAround(label.dot, label.dotRadius, label.size)) {
            const QRectF box(corner, label.size);
            if (occupied.freeFor(box, &kept)) {
                take(i, box, std::nullopt);
                return;
            }
        }
    };
    const bool widely = labels.size() <= FEW_NAMES;
    // What stays of each name's places farther away while the names are
    // placed, found at the first look at a place: whether the place itself
    // is kept off by the surface, a dot or a ring, and where its leader
    // runs over the dots. A name moved to make room for another looks at
    // its places again and again.
    enum Fixed : std::uint8_t { UNKNOWN, KEPT_OFF, FREE, LEADER_BLOCKED, OVER_RINGS, LEADER_FREE };
    std::vector<std::vector<std::uint8_t>> fixedFarther(labels.size());
    const auto farther = [&](std::size_t i) {
        const MapLabel& label = labels[i];
        const FartherPositions corners(label.dot, label.dotRadius, label.size, widely);
        std::vector<std::uint8_t>& fixed = fixedFarther[i];
        if (fixed.empty()) {
            fixed.assign(corners.size(), UNKNOWN);
        }
        // Over the small rings of own places only where no other way is
        // free: the first box whose leader would run over rings is kept
        // until every box has been tried.
        std::optional<std::size_t> overRings;
        // The boxes one step farther in the same direction are mostly kept
        // off by what kept the one before them off.
        std::vector<Occupied::KeptOffBy> keptInDirection(corners.directionCount());
        for (std::size_t step = 0; step < corners.stepCount(); ++step) {
            for (std::size_t direction = 0; direction < corners.directionCount(); ++direction) {
                const QRectF box(corners.at(step, direction), label.size);
                Occupied::KeptOffBy& kept = keptInDirection[direction];
                std::uint8_t& known = fixed[step * corners.directionCount() + direction];
                if (known == UNKNOWN) {
                    known = occupied.freeOfWhatStays(box, &kept) ? FREE : KEPT_OFF;
                }
                if (known == KEPT_OFF || !occupied.freeOfNames(box, &kept)) {
                    continue;
                }
                const QLineF leader = leaderTo(label, box);
                if (known == FREE) {
                    const Occupied::LeaderWay overDots = occupied.leaderWayOverDots(leader, int(i));
                    known = overDots == Occupied::LeaderWay::Blocked ? LEADER_BLOCKED
                            : overDots == Occupied::LeaderWay::Free  ? LEADER_FREE
                                                                     : OVER_RINGS;
                }
                if (known == LEADER_BLOCKED || !occupied.leaderFreeOfNames(leader)) {
                    continue;
                }
                const Occupied::LeaderWay way = known == LEADER_FREE
                                                    ? Occupied::LeaderWay::Free
                                                    : Occupied::LeaderWay::OverRings;
                if (way == Occupied::LeaderWay::Free) {
                    take(i, box, leader);
                    return;
                }
                if (way == Occupied::LeaderWay::OverRings && !overRings) {
                    overRings = step * corners.directionCount() + direction;
                }
            }
        }
        if (overRings) {
            const QRectF box(corners[*overRings], label.size);
            take(i, box, leaderTo(label, box));
        }
    };
    // A name without a place takes a place, beside its dot or farther away,
    // that a few names (or their leaders) hold, if each of them then finds
    // another place; else everything is put back as it was.
    int namesLeft = widely ? int(labels.size()) : ROOM_NAMES_PER_MAP;
    const auto makeRoom = [&](std::size_t i) {
        if (namesLeft == 0) {
            return;
        }
        --namesLeft;
        const MapLabel& label = labels[i];
        std::vector<QPointF> corners = labelPositionsAround(label.dot, label.dotRadius, label.size);
        const std::size_t nearCount = corners.size();
        const FartherPositions farCorners(label.dot, label.dotRadius, label.size, false);
        for (std::size_t k = 0; k < farCorners.size(); ++k) {
            corners.push_back(farCorners[k]);
        }
        int tries = 0;
        Occupied::KeptOffBy kept;
        for (std::size_t k = 0; k < corners.size() && tries < ROOM_TRIES; ++k) {
            const QRectF box(corners[k], label.size);
            const std::optional<Occupied::Blockers> blockers = occupied.blockersOf(
                box,
                [&](const QRectF& free) {
                    return k < nearCount ? std::nullopt
                                         : std::optional<QLineF>(leaderTo(label, free));
                },
                int(i), kept);
            if (!blockers) {
                continue;
            }
            const std::optional<QLineF>& leader = blockers->leader;
            std::vector<std::size_t> others;
            for (const int name : blockers->names) {
                others.push_back(labelOfName[name]);
            }
            for (const int number : blockers->leaders) {
                const std::size_t other = labelOfLeader[number];
                if (std::find(others.begin(), others.end(), other) == others.end()) {
                    others.push_back(other);
                }
            }
            if (others.empty() || others.size() > ROOM_MOVES) {
                continue;
            }
            ++tries;
            std::vector<PlacedLabel> before;
            for (const std::size_t other : others) {
                before.push_back(*placed[other]);
                release(other);
            }
            take(i, box, leader);
            // The first of them that finds no other place undoes the try:
            // the ones after it are not placed at all.
            bool allPlaced = true;
            for (const std::size_t other : others) {
                near(other);
                if (!placed[other]) {
                    farther(other);
                }
                if (!placed[other]) {
                    allPlaced = false;
                    break;
                }
            }
            if (allPlaced) {
                return;
            }
            for (const std::size_t other : others) {
                if (placed[other]) {
                    release(other);
                }
            }
            release(i);
            for (std::size_t n = 0; n < others.size(); ++n) {
                take(others[n], QRectF(before[n].corner, labels[others[n]].size), before[n].leader);
            }
        }
    };
    // The nearest of all, the centre's own place mostly, is named first,
    // with a leader if need be.
    if (!order.empty() && !labels[order.front()].size.isEmpty()) {
        near(order.front());
        if (!placed[order.front()]) {
            farther(order.front());
        }
    }
    // Then the airfields, then the own places; of each kind first every
    // name that finds room right at its dot, and only then, with leaders,
    // the others, so that a leader takes no place a name near its dot
    // could have had.
    for (const bool ownPlaces : {false, true}) {
        for (const bool withLeader : {false, true}) {
            int failedInARow = 0;
            for (const std::size_t i : order) {
                if (labels[i].ownPlace != ownPlaces || labels[i].size.isEmpty() || placed[i]) {
                    continue;
                }
                if (!withLeader) {
                    near(i);
                } else if (failedInARow < HOPELESS_IN_A_ROW) {
                    farther(i);
                    if (!placed[i] && !ownPlaces) {
                        makeRoom(i);
                    }
                    failedInARow = placed[i] ? 0 : failedInARow + 1;
                }
            }
        }
    }
    return placed;
}

std::vector<std::optional<QPointF>> placeGridLabels(const std::vector<GridLabel>& labels,
                                                    const MapObstacles& obstacles,
                                                    const QRectF& bounds) {
    Occupied occupied({}, obstacles, bounds);
    std::vector<std::optional<QPointF>> placed(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (const QPointF& corner : labels[i].positions) {
            const QRectF box(corner, labels[i].size);
            if (occupied.freeFor(box)) {
                occupied.takeName(box);
                placed[i] = corner;
                break;
            }
        }
    }
    return placed;
}

}  // namespace search
