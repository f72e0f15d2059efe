#include "search/map_labels.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace search {

namespace {

// Boxes sorted into square cells, so that a dense map (thousands of dots
// within the radius) asks only the few boxes near a position, not all.
class BoxIndex {
  public:
    explicit BoxIndex(const QRectF& area) : area_(area) {
        columns_ = std::max(1, int(std::ceil(area.width() / CELL)));
        rows_ = std::max(1, int(std::ceil(area.height() / CELL)));
        cells_.resize(std::size_t(columns_) * std::size_t(rows_));
    }

    // Returns the number the box is known by.
    int add(const QRectF& box) {
        const int number = int(boxes_.size());
        boxes_.push_back(box);
        const Cells cells = cellsOf(box);
        for (int r = cells.top; r <= cells.bottom; ++r) {
            for (int c = cells.left; c <= cells.right; ++c) {
                cell(r, c).push_back(number);
            }
        }
        return number;
    }

    // Whether `box` overlaps any box but the one numbered `except`.
    bool overlaps(const QRectF& box, int except = -1) const {
        const Cells cells = cellsOf(box);
        for (int r = cells.top; r <= cells.bottom; ++r) {
            for (int c = cells.left; c <= cells.right; ++c) {
                for (const int number : cells_[index(r, c)]) {
                    if (number != except && boxes_[std::size_t(number)].intersects(box)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

  private:
    static constexpr double CELL = 480;

    struct Cells {
        int left, right, top, bottom;
    };
    // Boxes beyond the area fall into its outermost cells.
    Cells cellsOf(const QRectF& box) const {
        const auto column = [&](double x) {
            return std::clamp(int(std::floor((x - area_.left()) / CELL)), 0, columns_ - 1);
        };
        const auto row = [&](double y) {
            return std::clamp(int(std::floor((y - area_.top()) / CELL)), 0, rows_ - 1);
        };
        return {column(box.left()), column(box.right()), row(box.top()), row(box.bottom())};
    }
    std::size_t index(int r, int c) const {
        return std::size_t(r) * std::size_t(columns_) + std::size_t(c);
    }
    std::vector<int>& cell(int r, int c) { return cells_[index(r, c)]; }

    QRectF area_;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<std::vector<int>> cells_;
    std::vector<QRectF> boxes_;
};

bool inside(const QRectF& bounds, const QRectF& box) {
    return box.left() >= bounds.left() && box.top() >= bounds.top() &&
           box.right() <= bounds.right() && box.bottom() <= bounds.bottom();
}

// A box index over `bounds` that holds the `blocked` boxes.
BoxIndex boxIndexOf(const QRectF& bounds, const std::vector<QRectF>& blocked) {
    BoxIndex taken(bounds);
    for (const QRectF& box : blocked) {
        taken.add(box);
    }
    return taken;
}

}  // namespace

std::vector<QPointF> labelPositionsAround(const QPointF& dot, double dotRadius,
                                          const QSizeF& size) {
    const double x = dot.x();
    const double y = dot.y();
    const double w = size.width();
    const double h = size.height();
    return {
        {x, y},                          // where the map has always written it
        {x, y - h},                      // above, to the right
        {x - w, y},                      // to the left
        {x - w, y - h},                  // above, to the left
        {x + dotRadius, y - h / 2},      // right beside the dot
        {x - dotRadius - w, y - h / 2},  // left beside the dot
        {x - w / 2, y + dotRadius},      // below the dot
        {x - w / 2, y - dotRadius - h},  // above the dot
    };
}

std::vector<std::optional<QPointF>> placeMapLabels(const std::vector<MapLabel>& labels,
                                                   const std::vector<QRectF>& blocked,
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

    BoxIndex taken = boxIndexOf(bounds, blocked);
    BoxIndex dots(bounds);
    std::vector<int> dotNumber(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const MapLabel& label = labels[i];
        const double r = label.dotRadius;
        dotNumber[i] = dots.add(QRectF(label.dot.x() - r, label.dot.y() - r, 2 * r, 2 * r));
    }

    std::vector<std::optional<QPointF>> placed(labels.size());
    for (const std::size_t i : order) {
        const MapLabel& label = labels[i];
        if (label.size.isEmpty()) {
            continue;
        }
        std::optional<QRectF> chosen;
        for (const QPointF& corner : labelPositionsAround(label.dot, label.dotRadius, label.size)) {
            const QRectF box(corner, label.size);
            if (!inside(bounds, box) || taken.overlaps(box)) {
                continue;
            }
            if (!dots.overlaps(box, dotNumber[i])) {
                chosen = box;
                break;
            }
            if (!chosen) {
                chosen = box;  // free of names; kept unless one also clears the dots
            }
        }
        if (chosen) {
            taken.add(*chosen);
            placed[i] = chosen->topLeft();
        }
    }
    return placed;
}

std::vector<std::optional<QPointF>> placeGridLabels(const std::vector<GridLabel>& labels,
                                                    const std::vector<QRectF>& blocked,
                                                    const QRectF& bounds) {
    BoxIndex taken = boxIndexOf(bounds, blocked);
    std::vector<std::optional<QPointF>> placed(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (const QPointF& corner : labels[i].positions) {
            const QRectF box(corner, labels[i].size);
            if (inside(bounds, box) && !taken.overlaps(box)) {
                taken.add(box);
                placed[i] = corner;
                break;
            }
        }
    }
    return placed;
}

}  // namespace search
