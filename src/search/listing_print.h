#pragma once

#include <QString>

#include "platform/print_job.h"
#include "search/radius_search.h"

namespace search {

// What stands above the printed listing: the caption, the centre and the
// radius, the approval filter; and the footer of every page.
struct ListingPrintout {
    QString centreText;
    int radiusKm = 0;
    FilterBoxes filter;
    QString footer;
};

// The caption of the printed listing and its lines under it.
inline const QString LISTING_CAPTION = QStringLiteral("Umkreissuche");
QString listingCentreLine(const QString& centreText, int radiusKm);
QString listingFilterLine(const FilterBoxes& filter, const SearchListing& listing);
// "Seite 2 von 5".
QString pageNumberText(int page, int pages);
// "12,3 km".
QString distanceText(double distanceKm);

// Prints the listing as a document of as many pages as it needs: on the
// first page the caption, the centre and radius and the filter; then the
// airfields and (when searched) the own places, each as a table with its
// heading and column titles, repeated at the top of every page it goes on
// to; no row is cut at the end of a page. Every page ends with the footer
// and its page number. Returns the number of pages.
int printListing(platform::PrintJob& job, const SearchListing& listing,
                 const ListingPrintout& printout);

}  // namespace search
