#pragma once

#include <QAbstractScrollArea>
#include <vector>

#include "search/radius_search.h"

namespace windows {

// The listing of a radius search below the search window's controls: every
// line of it, scrolled with the scroll bar, the mouse wheel or the keys
// (arrows, Page Up/Down, Home, End). Only the lines in view are drawn, so
// a listing of thousands of places scrolls as quickly as one of ten.
class ListingView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit ListingView(QWidget* parent = nullptr);

    void showListing(const search::SearchListing& listing);
    const std::vector<search::ListingLine>& lines() const { return lines_; }
    // The height of a line in pixels, as the listing's font gives it.
    double lineHeight() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void updateScrollBar();

    std::vector<search::ListingLine> lines_;
};

}  // namespace windows
