#include "search/listing_print.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>

#include "common/geo.h"
#include "search_fixture.h"
#include "support/kept_print_job.h"
#include "support/map_checks.h"

namespace {

using namespace search;
using support::KeptPrintJob;

const QString CENTRE = QStringLiteral("Frankfurt/Main       5003N 0834E");
const QString FOOTER =
    QStringLiteral("Dies ist ein Ausdruck von ZIRKAVO, dem Flugplanungsprogramm.");

SearchData crowdedData(int airfields, int places) {
    QStringList records;
    for (int i = 0; i < airfields; ++i) {
        records << search_fixture::airfield(
            QStringLiteral("Platz %1").arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(4940 + i % 19), QStringLiteral("08%1").arg(10 + i % 40),
            QString::number(i % 8));
    }
    SearchData data;
    data.airfields = airfields::AirfieldStore(records);
    for (int i = 0; i < places; ++i) {
        data.places << search_fixture::place(QStringLiteral("Ort %1").arg(i, 3, 10, QChar('0')),
                                             QStringLiteral("5010"),
                                             QStringLiteral("08%1").arg(20 + i % 30));
    }
    return data;
}

ListingPrintout printoutAround(int radius) {
    return {CENTRE, radius, FilterBoxes{}, FOOTER};
}

// Every text of every page, with the page it stands on.
struct PrintedText {
    int page;
    support::CanvasOperation op;
};
std::vector<PrintedText> textsOf(const KeptPrintJob& job) {
    std::vector<PrintedText> texts;
    for (int page = 0; page < job.pageCount(); ++page) {
        for (const support::CanvasOperation& op : job.pageAt(page).texts()) {
            texts.push_back({page, op});
        }
    }
    return texts;
}

// A listing of 300 airfields and 70 own places goes over several pages:
// each entry stands on them once, no row reaches into the footer, and
// every page has its footer and its number.
TEST(ListingPrintTest, EveryEntryStandsOnceOnItsPagesAboveTheFooter) {
    const SearchData data = crowdedData(300, 70);
    const SearchListing listing = runRadiusSearch(CENTRE, 60, FilterBoxes{}, data);
    ASSERT_EQ(listing.airfieldCount, 300);
    ASSERT_EQ(listing.entries.size(), 370u);
    KeptPrintJob job;
    job.printableWidth = 11000;
    job.printableHeight = 16000;
    const int pages = printListing(job, listing, printoutAround(60));
    EXPECT_EQ(pages, job.pageCount());
    EXPECT_GE(pages, 3);

    const std::vector<PrintedText> texts = textsOf(job);
    QStringList names;
    std::vector<int> footers(std::size_t(pages), 0);
    for (const PrintedText& text : texts) {
        const QString& t = text.op.text;
        if (t.startsWith(QStringLiteral("Platz ")) || t.startsWith(QStringLiteral("Ort "))) {
            names << t;
            // The line of the footer lies below every row.
            EXPECT_LE(text.op.y1 + support::RecordingCanvas::LINE_HEIGHT,
                      16000 - 2 * support::RecordingCanvas::LINE_HEIGHT)
                << t.toStdString();
        }
        if (t == FOOTER) {
            ++footers[std::size_t(text.page)];
        }
        if (t == pageNumberText(text.page + 1, pages)) {
            ++footers[std::size_t(text.page)];
        }
        EXPECT_LE(text.op.x2, 11000 + 1e-9) << t.toStdString();
    }
    EXPECT_EQ(names.size(), 370);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 370) << "each once";
    for (int page = 0; page < pages; ++page) {
        EXPECT_EQ(footers[std::size_t(page)], 2) << "footer and number on page " << page + 1;
    }
    // The caption and the centre on the first page; a table going on to a
    // further page begins there with its heading and titles again.
    EXPECT_TRUE(job.pageAt(0).hasText(LISTING_CAPTION));
    EXPECT_TRUE(job.pageAt(0).hasText(
        QStringLiteral("Im Umkreis von 60 km um Frankfurt/Main (5003N 0834E)")));
    EXPECT_TRUE(job.pageAt(0).hasText(
        QStringLiteral("Auswahl: alle Zielpunkte; 300 Flugplätze, 70 eigene Plätze")));
    EXPECT_TRUE(job.pageAt(1).hasText(QStringLiteral("Flugplätze (Fortsetzung)")));
    EXPECT_TRUE(job.pageAt(1).hasText(QStringLiteral("Entfernung")));
    EXPECT_TRUE(job.pageAt(pages - 1).hasText(QStringLiteral("Eigene Plätze")) ||
                job.pageAt(pages - 1).hasText(QStringLiteral("Eigene Plätze (Fortsetzung)")));
}

TEST(ListingPrintTest, NumbersDistancesAndEmptyTables) {
    EXPECT_EQ(distanceText(12.345), QStringLiteral("12,3 km"));
    EXPECT_EQ(distanceText(0), QStringLiteral("0,0 km"));
    EXPECT_EQ(pageNumberText(2, 5), QStringLiteral("Seite 2 von 5"));

    // Without "alles" there is no table of own places; an empty table says so.
    KeptPrintJob job;
    const SearchListing none =
        runRadiusSearch(CENTRE, 10, FilterBoxes{false, true, false, false}, crowdedData(0, 0));
    EXPECT_EQ(printListing(job, none, {CENTRE, 10, FilterBoxes{false, true, false, false}, FOOTER}),
              1);
    EXPECT_TRUE(job.pageAt(0).hasText(QStringLiteral("Keine Plätze im Umkreis.")));
    EXPECT_FALSE(job.pageAt(0).hasText(QStringLiteral("Eigene Plätze")));
    EXPECT_TRUE(job.pageAt(0).hasText(QStringLiteral("Auswahl: nur UL Flugplätze; 0 Flugplätze")));
    EXPECT_TRUE(job.pageAt(0).hasText(pageNumberText(1, 1)));
}

// The example: at 150 km around Aachen the default data hold 154
// airfields and 175 own places; the listing holds them all, counted as the
// distance counts them, and the printed pages each of them once.
TEST(ListingPrintTest, AroundAachenEveryPlaceOfTheDefaultDataIsListedAndPrinted) {
    const SearchData data = support::searchDataIn(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data"));
    ASSERT_TRUE(data.problems.isEmpty());
    const QString aachen = QStringLiteral("Aachen-Merzbr\u00fcck     5049N 0611E");
    const Position c = positionOf(aachen);
    const auto within = [&](const QStringList& records) {
        return int(std::count_if(records.begin(), records.end(), [&](const QString& record) {
            const Position p = positionOf(record);
            return common::distanceKm(c.latitude, c.longitude, p.latitude, p.longitude).distanceKm <
                   150;
        }));
    };
    const SearchListing listing = runRadiusSearch(aachen, 150, FilterBoxes{}, data);
    EXPECT_EQ(listing.airfieldCount, within(data.airfields.records()));
    EXPECT_EQ(int(listing.entries.size()) - listing.airfieldCount, within(data.places));
    EXPECT_GT(listing.airfieldCount, 100);

    KeptPrintJob job;
    printListing(job, listing, {aachen, 150, FilterBoxes{}, FOOTER});
    int rows = 0;
    for (const PrintedText& text : textsOf(job)) {
        rows += text.op.text.endsWith(QStringLiteral(" km")) ? 1 : 0;
    }
    EXPECT_EQ(rows, int(listing.entries.size()));
    EXPECT_GT(job.pageCount(), 1);
}

}  // namespace
