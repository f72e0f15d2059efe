#include "windows/listing_view.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/twips.h"

namespace windows {

ListingView::ListingView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(true);
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(colours);
    viewport()->setMouseTracking(true);
}

void ListingView::showListing(const search::SearchListing& listing) {
    lines_ = search::listingLines(listing);
    updateScrollBar();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

double ListingView::lineHeight() const {
    platform::QtCanvas measure(*const_cast<QWidget*>(viewport()), 1.0 / platform::TWIPS_PER_PIXEL,
                               platform::WHITE);
    search::setListingFont(measure);
    return std::max(1.0, measure.textHeight() / platform::TWIPS_PER_PIXEL);
}

void ListingView::updateScrollBar() {
    const double height = lineHeight();
    const int total = int(std::ceil(double(lines_.size()) * height));
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(int(std::ceil(height)));
    bar->setPageStep(std::max(int(height), viewport()->height() - int(height)));
    bar->setRange(0, std::max(0, total - viewport()->height()));
}

void ListingView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void ListingView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
        case Qt::Key_Home:
            bar->setValue(bar->minimum());
            return;
        case Qt::Key_End:
            bar->setValue(bar->maximum());
            return;
        default:
            QAbstractScrollArea::keyPressEvent(event);
    }
}

void ListingView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    const double height = lineHeight();
    const int offset = verticalScrollBar()->value();
    const int first = int(std::floor((offset + event->rect().top()) / height));
    const int end = int(std::ceil((offset + event->rect().bottom() + 1) / height));
    painter.translate(0, -offset);
    platform::QtCanvas canvas(painter, 1.0 / platform::TWIPS_PER_PIXEL, platform::WHITE);
    search::printListingLines(canvas, lines_, first, end);
}

}  // namespace windows
