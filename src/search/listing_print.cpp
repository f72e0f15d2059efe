#include "search/listing_print.h"

#include <algorithm>
#include <vector>

#include "airfields/airfield_record.h"
#include "search/radius_map.h"

namespace search {

namespace {

const QString PRINT_FONT = QStringLiteral("Arial");
constexpr double CAPTION_POINTS = 14;
constexpr double BODY_POINTS = 10;
constexpr double FOOTER_POINTS = 8;
const platform::Color GREY = platform::Color{128, 128, 128};

// One line of the printed listing.
struct Row {
    enum class Kind { Heading, Titles, Entry, Problem, Nothing, Gap } kind = Kind::Entry;
    QString text;            // a heading, a problem or what says the table is empty
    int entry = -1;          // the entry of the listing
    int number = 0;          // its number in its table
    bool continued = false;  // a heading repeated on a further page
};

Row rowOf(Row::Kind kind, const QString& text = QString(), int entry = -1, int number = 0,
          bool continued = false) {
    Row row;
    row.kind = kind;
    row.text = text;
    row.entry = entry;
    row.number = number;
    row.continued = continued;
    return row;
}

// The rows of one table: its heading, the column titles and the entries.
struct Table {
    QString heading;
    int first = 0;
    int end = 0;
};

QString coordinatesOf(const QString& placeText) {
    return airfields::fieldText(placeText, airfields::COORDINATES_FIELD);
}

// The columns: number, name, coordinates, and the distance at the right.
struct Columns {
    double number = 0;
    double name = 0;
    double coordinates = 0;
    double right = 0;
};

Columns columnsFor(platform::Canvas& canvas, double width) {
    Columns columns;
    columns.name = canvas.textWidth(QStringLiteral("0000.  "));
    columns.coordinates =
        columns.name + canvas.textWidth(QStringLiteral("MMMMMMMMMMMMMMMMMMMM")) * 0.75;
    columns.right = width;
    return columns;
}

void printRight(platform::Canvas& canvas, double right, double y, const QString& text) {
    canvas.moveTo(right - canvas.textWidth(text), y);
    canvas.print(text);
}

void printRow(platform::Canvas& canvas, const Row& row, double y, const SearchListing& listing,
              const Columns& columns) {
    canvas.setFont(PRINT_FONT, BODY_POINTS,
                   row.kind == Row::Kind::Heading || row.kind == Row::Kind::Titles);
    canvas.setTextColor(platform::BLACK);
    switch (row.kind) {
        case Row::Kind::Heading:
            canvas.moveTo(0, y);
            canvas.print(row.continued ? row.text + QStringLiteral(" (Fortsetzung)") : row.text);
            break;
        case Row::Kind::Titles:
            canvas.moveTo(columns.number, y);
            canvas.print(QStringLiteral("Nr."));
            canvas.moveTo(columns.name, y);
            canvas.print(QStringLiteral("Name"));
            canvas.moveTo(columns.coordinates, y);
            canvas.print(QStringLiteral("Koordinaten"));
            printRight(canvas, columns.right, y, QStringLiteral("Entfernung"));
            canvas.line(0, y + canvas.textHeight(), columns.right, y + canvas.textHeight(),
                        platform::BLACK);
            break;
        case Row::Kind::Entry: {
            const ListedEntry& entry = listing.entries[std::size_t(row.entry)];
            printRight(canvas, columns.name - canvas.textWidth(QStringLiteral("  ")), y,
                       QString::number(row.number) + QLatin1Char('.'));
            canvas.setTextColor(entry.color);
            canvas.moveTo(columns.name, y);
            canvas.print(airfields::name(entry.text).trimmed());
            canvas.setTextColor(platform::BLACK);
            canvas.moveTo(columns.coordinates, y);
            canvas.print(coordinatesOf(entry.text));
            printRight(canvas, columns.right, y, distanceText(entry.distanceKm));
            break;
        }
        case Row::Kind::Problem:
            canvas.setTextColor(LIGHT_RED);
            canvas.moveTo(0, y);
            canvas.print(row.text);
            canvas.setTextColor(platform::BLACK);
            break;
        case Row::Kind::Nothing:
            canvas.moveTo(columns.name, y);
            canvas.print(row.text);
            break;
        case Row::Kind::Gap:
            break;
    }
}

void printFooter(platform::Canvas& canvas, const QString& footer, int page, int pages, double width,
                 double height) {
    canvas.setFont(PRINT_FONT, FOOTER_POINTS, false);
    canvas.setTextColor(platform::BLACK);
    const double top = height - canvas.textHeight();
    canvas.line(0, top - canvas.textHeight() / 3, width, top - canvas.textHeight() / 3, GREY);
    canvas.moveTo(0, top);
    canvas.print(footer);
    printRight(canvas, width, top, pageNumberText(page, pages));
}

}  // namespace

QString listingCentreLine(const QString& centreText, int radiusKm) {
    return QStringLiteral("Im Umkreis von %1 km um %2 (%3)")
        .arg(radiusKm)
        .arg(centreName(centreText).trimmed(), coordinatesOf(centreText));
}

QString listingFilterLine(const FilterBoxes& filter, const SearchListing& listing) {
    QString kinds = filterCaptionText(filter);
    kinds = kinds.mid(kinds.indexOf(QStringLiteral("- ")) + 2);
    kinds.chop(2);
    const int airfieldCount = listing.airfieldCount;
    const int placeCount = int(listing.entries.size()) - airfieldCount;
    QString line =
        QStringLiteral("Auswahl: %1; %2 %3")
            .arg(kinds)
            .arg(airfieldCount)
            .arg(airfieldCount == 1 ? QStringLiteral("Flugplatz") : QStringLiteral("Flugplätze"));
    if (listing.placesSearched) {
        line += QStringLiteral(", %1 %2")
                    .arg(placeCount)
                    .arg(placeCount == 1 ? QStringLiteral("eigener Platz")
                                         : QStringLiteral("eigene Plätze"));
    }
    return line;
}

QString pageNumberText(int page, int pages) {
    return QStringLiteral("Seite %1 von %2").arg(page).arg(pages);
}

QString distanceText(double distanceKm) {
    return QString::number(distanceKm, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(" km");
}

int printListing(platform::PrintJob& job, const SearchListing& listing,
                 const ListingPrintout& printout) {
    platform::Canvas& measure = job.page();
    const double width = platform::pageWidthTwips(job);
    const double height = platform::pageHeightTwips(job);
    measure.setFont(PRINT_FONT, FOOTER_POINTS, false);
    const double footerSpace = 3 * measure.textHeight();
    measure.setFont(PRINT_FONT, CAPTION_POINTS, true);
    const double captionHeight = measure.textHeight();
    measure.setFont(PRINT_FONT, BODY_POINTS, false);
    const double line = measure.textHeight();
    // What the caption, the centre line and the filter line take on the
    // first page, with an empty line under them.
    const double firstTop = captionHeight + 3 * line;
    const double bottom = height - footerSpace;

    std::vector<Row> rows;
    for (const QString& problem : listing.problems) {
        rows.push_back(rowOf(Row::Kind::Problem, problem));
    }
    std::vector<Table> tables;
    tables.push_back({QStringLiteral("Flugplätze"), 0, listing.airfieldCount});
    if (listing.placesSearched) {
        tables.push_back(
            {QStringLiteral("Eigene Plätze"), listing.airfieldCount, int(listing.entries.size())});
    }

    // The pages as lists of rows; a table's heading and titles never stand
    // alone at the end of a page, and a further page of a table begins with
    // them again.
    std::vector<std::vector<Row>> pages(1);
    double y = firstTop;
    const auto fits = [&](int lines) { return y + lines * line <= bottom + 1e-9; };
    const auto startPage = [&] {
        pages.emplace_back();
        y = 0;
    };
    const auto put = [&](const Row& row) {
        pages.back().push_back(row);
        y += line;
    };
    for (const Row& row : rows) {
        if (!fits(1)) {
            startPage();
        }
        put(row);
    }
    for (const Table& table : tables) {
        if (!pages.back().empty() && fits(1)) {
            put(rowOf(Row::Kind::Gap));
        }
        // The heading, the titles and at least one entry together.
        if (!fits(3)) {
            startPage();
        }
        put(rowOf(Row::Kind::Heading, table.heading));
        if (table.first == table.end) {
            put(rowOf(Row::Kind::Nothing, QStringLiteral("Keine Plätze im Umkreis.")));
            continue;
        }
        put(rowOf(Row::Kind::Titles));
        for (int entry = table.first; entry < table.end; ++entry) {
            if (!fits(1)) {
                startPage();
                put(rowOf(Row::Kind::Heading, table.heading, -1, 0, true));
                put(rowOf(Row::Kind::Titles));
            }
            put(rowOf(Row::Kind::Entry, QString(), entry, entry - table.first + 1));
        }
    }

    const Columns columns = columnsFor(measure, width);
    const int pageCount = int(pages.size());
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0) {
            job.newPage();
        }
        platform::Canvas& canvas = job.page();
        double top = 0;
        if (page == 0) {
            canvas.setFont(PRINT_FONT, CAPTION_POINTS, true);
            canvas.setTextColor(platform::BLACK);
            canvas.moveTo(0, 0);
            canvas.print(LISTING_CAPTION);
            canvas.setFont(PRINT_FONT, BODY_POINTS, false);
            canvas.moveTo(0, captionHeight);
            canvas.print(listingCentreLine(printout.centreText, printout.radiusKm));
            canvas.moveTo(0, captionHeight + line);
            canvas.print(listingFilterLine(printout.filter, listing));
            top = firstTop;
        }
        for (const Row& row : pages[std::size_t(page)]) {
            printRow(canvas, row, top, listing, columns);
            top += line;
        }
        printFooter(canvas, printout.footer, page + 1, pageCount, width, height);
    }
    return pageCount;
}

}  // namespace search
