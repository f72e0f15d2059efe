/*
 * Checks the search for airfields and own places around a centre, from reading the two data files
 * to the printed lines. runRadiusSearch takes a centre text, a radius, the filter boxes and the
 * data, and its listing goes on to listingLines and printSearchListing; searchAround wraps it with
 * the refusal messages and stores the centre in the state. Several tests work out the expected
 * places with common::distanceKm themselves, so that shortcuts inside the search are measured
 * against the plain distance. The tests on files run in a temporary directory and share one store
 * between reading, searching and saving, because the search has to notice changes on disk without
 * losing what the program holds.
 */
#include "search/radius_search.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "airfields/airfield_file.h"
#include "airfields/data_files.h"
#include "common/geo.h"
#include "search/search_data.h"
#include "search/search_info_texts.h"
#include "search_fixture.h"
#include "support/recording_canvas.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

using namespace search;
using search_fixture::airfield;
using search_fixture::place;
using support::RecordingCanvas;

// Frankfurt am Main, the centre of most examples.
const QString CENTRE = QStringLiteral("Frankfurt/Main       5003N 0834E");

// In file order: near and UL-approved, near, far away, near with approval
// "0", near own place, far own place.
SearchData smallData() {
    // From the centre, Egelsbach is about 10 km away, Mainz-Finthen about 31 and Aschaffenburg
    // about 36, so the file order is also the order of distance within 50 km. Heimatort at about
    // 15 km would come second if the places were mixed in with the airfields.
    SearchData data;
    data.airfields = {
        airfield(QStringLiteral("Egelsbach"), QStringLiteral("4958"), QStringLiteral("0838"),
                 QStringLiteral("5")),
        airfield(QStringLiteral("Mainz-Finthen"), QStringLiteral("4958"), QStringLiteral("0808"),
                 QStringLiteral("4")),
        airfield(QStringLiteral("Berlin-Tempelhof"), QStringLiteral("5228"), QStringLiteral("1324"),
                 QStringLiteral("7")),
        airfield(QStringLiteral("Aschaffenburg"), QStringLiteral("4956"), QStringLiteral("0904"),
                 QStringLiteral("0")),
    };
    data.places = {
        place(QStringLiteral("Heimatort"), QStringLiteral("5010"), QStringLiteral("0840")),
        place(QStringLiteral("Hamburg"), QStringLiteral("5333"), QStringLiteral("1000"))};
    return data;
}

// Reduces a listing to its names, the first 20 characters of each entry without their padding, in
// listing order.
QStringList names(const SearchListing& listing) {
    QStringList result;
    for (const ListedEntry& entry : listing.entries) {
        result << entry.text.left(20).trimmed();
    }
    return result;
}

TEST(RadiusSearchTest, ListsAirfieldsThenOwnPlacesNearestFirstInAlternatingColumns) {
    const SearchListing listing = runRadiusSearch(CENTRE, 50, FilterBoxes{}, smallData());
    EXPECT_EQ(names(listing),
              (QStringList{"Egelsbach", "Mainz-Finthen", "Aschaffenburg", "Heimatort"}));
    ASSERT_EQ(listing.entries.size(), 4u);
    // Colour follows the approval digit: 5 is 4 + 1 and contains the ultralight bit, 4 does not.
    EXPECT_EQ(listing.entries[0].color, DARK_BLUE);  // approval 5 includes UL
    EXPECT_EQ(listing.entries[1].color, platform::BLACK);
    EXPECT_EQ(listing.entries[0].text.size(), 32);
    // The own places begin a line of their own.
    EXPECT_EQ(listing.entries[2].column, 0);
    EXPECT_EQ(listing.entries[3].column, 0);
    EXPECT_EQ(listing.entries[1].column, 1);
    EXPECT_LT(listing.entries[0].distanceKm, listing.entries[1].distanceKm);
    // The centre is read from the digits of its text: 5003 is 50 + 3 / 60 degrees.
    EXPECT_DOUBLE_EQ(listing.centre.latitude, 50 + 3 / 60.0);
    EXPECT_DOUBLE_EQ(listing.centre.longitude, 8 + 34 / 60.0);
}

TEST(RadiusSearchTest, PrintsTwoPlacesALineWithTheRightColumnAtTextColumn40) {
    RecordingCanvas canvas;
    const SearchListing listing = runRadiusSearch(CENTRE, 50, FilterBoxes{}, smallData());
    printSearchListing(canvas, listing);
    const auto texts = canvas.texts();
    ASSERT_EQ(texts.size(), 4u);
    // Each entry is printed after one blank.
    EXPECT_EQ(texts[0].text, QLatin1Char(' ') + listing.entries[0].text);
    EXPECT_EQ(texts[0].y1, 0);
    EXPECT_EQ(texts[0].x1, 0);
    EXPECT_EQ(texts[0].fontFamily, QStringLiteral("courier"));
    EXPECT_EQ(texts[0].color, DARK_BLUE);
    // Text column 40 counts from 1, hence 39 character widths from the edge.
    EXPECT_EQ(texts[1].x1, 39 * RecordingCanvas::CHARACTER_WIDTH);
    EXPECT_EQ(texts[1].y1, 0);
    EXPECT_EQ(texts[2].y1, RecordingCanvas::LINE_HEIGHT);
    // After a half line of airfields the places start on a line of their
    // own, after an empty one.
    EXPECT_EQ(texts[3].y1, 3 * RecordingCanvas::LINE_HEIGHT);
    EXPECT_EQ(texts[3].x1, 0);

    // A part of the lines is drawn where it stands in the whole.
    RecordingCanvas part;
    printListingLines(part, listingLines(listing), 1, 2);
    ASSERT_EQ(part.texts().size(), 1u);
    // The part keeps the height its line has in the whole listing; if it started at 0, text
    // painted in pieces would be shifted.
    EXPECT_EQ(part.texts()[0].y1, RecordingCanvas::LINE_HEIGHT);
}

TEST(RadiusSearchTest, APlaceExactlyAtTheRadiusIsNotListed) {
    SearchData data;
    // Due north of the centre, so the distance comes from 27 minutes of latitude alone.
    data.airfields = {
        airfield(QStringLiteral("Rand"), QStringLiteral("5030"), QStringLiteral("0834"))};
    const Position centre = positionOf(CENTRE);
    // Worked out by the same function with the same values, so that the radius equals the distance
    // to the last bit and the strict comparison is really put to the test.
    const double exact =
        common::distanceKm(centre.latitude, centre.longitude, 50.5, 8 + 34 / 60.0).distanceKm;
    EXPECT_TRUE(runRadiusSearch(CENTRE, exact, FilterBoxes{}, data).entries.empty());
    EXPECT_EQ(runRadiusSearch(CENTRE, exact + 1e-9, FilterBoxes{}, data).entries.size(), 1u);
}

TEST(RadiusSearchTest, WestAndEastAtTheSameDistanceAreListedAlike) {
    SearchData data;
    // Thirty minutes to either side of 8° 34', on the centre's own latitude.
    data.airfields = {
        airfield(QStringLiteral("West"), QStringLiteral("5003"), QStringLiteral("0804")),
        airfield(QStringLiteral("Ost"), QStringLiteral("5003"), QStringLiteral("0904"))};
    const Position c = positionOf(CENTRE);
    const auto west = common::distanceKm(c.latitude, c.longitude, c.latitude, 8 + 4 / 60.0);
    const auto east = common::distanceKm(c.latitude, c.longitude, c.latitude, 9 + 4 / 60.0);
    // The offset to the east is negative for a place in the west. A search comparing it without
    // regard to sign would take in western places at any distance.
    EXPECT_LT(west.eastKm, 0);
    EXPECT_DOUBLE_EQ(west.eastKm, -east.eastKm);
    EXPECT_DOUBLE_EQ(west.distanceKm, east.distanceKm);
    EXPECT_EQ(runRadiusSearch(CENTRE, east.distanceKm + 0.01, FilterBoxes{}, data).entries.size(),
              2u);
    // With the radius exactly at their distance both drop out together.
    EXPECT_EQ(runRadiusSearch(CENTRE, east.distanceKm, FilterBoxes{}, data).entries.size(), 0u);
}

TEST(RadiusSearchTest, ApprovalFilterTakesEachKindByItsBit) {
    // The boxes stand in the order "alles", ultralight, glider, powered.
    const FilterBoxes all{};
    const FilterBoxes ul{false, true, false, false};
    const FilterBoxes glider{false, false, true, false};
    const FilterBoxes powered{false, false, false, true};
    const FilterBoxes ulOrPowered{false, true, false, true};
    const FilterBoxes none{false, false, false, false};
    struct Case {
        const char* approval;
        bool all, ul, glider, powered, ulOrPowered;
    };
    // The digit is a sum of 1 for ultralight, 2 for glider and 4 for powered, and one shared bit
    // is enough. With ultralight and powered ticked, 6 passes through its 4 while 2 fails. A blank
    // and "0" carry no bit and pass with "alles" alone.
    const Case cases[] = {
        {" ", true, false, false, false, false}, {"0", true, false, false, false, false},
        {"1", true, true, false, false, true},   {"2", true, false, true, false, false},
        {"3", true, true, true, false, true},    {"4", true, false, false, true, true},
        {"5", true, true, false, true, true},    {"6", true, false, true, true, true},
        {"7", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        const QString record = airfield(QStringLiteral("Platz"), QStringLiteral("5003"),
                                        QStringLiteral("0834"), QLatin1String(c.approval));
        SCOPED_TRACE(c.approval);
        EXPECT_EQ(passesApprovalFilter(record, all), c.all);
        EXPECT_EQ(passesApprovalFilter(record, ul), c.ul);
        EXPECT_EQ(passesApprovalFilter(record, glider), c.glider);
        EXPECT_EQ(passesApprovalFilter(record, powered), c.powered);
        EXPECT_EQ(passesApprovalFilter(record, ulOrPowered), c.ulOrPowered);
        // With no box ticked even approval 7 is turned away.
        EXPECT_FALSE(passesApprovalFilter(record, none));
    }
}

TEST(RadiusSearchTest, WithoutAllesOwnPlacesAreNotSearchedAndNoBoxListsNothing) {
    const FilterBoxes ulOrPowered{false, true, false, true};
    // Aschaffenburg has approval "0" and drops out with the own places, although it lies within
    // the radius.
    EXPECT_EQ(names(runRadiusSearch(CENTRE, 50, ulOrPowered, smallData())),
              (QStringList{"Egelsbach", "Mainz-Finthen"}));
    const SearchListing empty =
        runRadiusSearch(CENTRE, 50, FilterBoxes{false, false, false, false}, smallData());
    EXPECT_TRUE(empty.entries.empty());
}

TEST(RadiusSearchTest, FilterBoxesFollowTheirRules) {
    using B = FilterBox;
    const FilterBoxes all{};
    const FilterBoxes none{false, false, false, false};
    const FilterBoxes ul{false, true, false, false};
    const FilterBoxes ulGlider{false, true, true, false};
    // The boxes before the click, the box clicked with its new tick, and the boxes that must
    // result.
    struct Case {
        FilterBoxes before;
        FilterBox box;
        bool ticked;
        FilterBoxes after;
    };
    const Case cases[] = {
        {all, B::Ultralight, true, ul},   // a kind unticks "alles"
        {ul, B::Glider, true, ulGlider},  // kinds add up
        {ulGlider, B::Ultralight, false, {false, false, true, false}},
        {ul, B::Ultralight, false, all},  // the last kind gone: "alles" again
        {ulGlider, B::All, true, all},    // "alles" unticks the kinds
        {all, B::All, false, none},       // unticking "alles" leaves nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clickFilterBox(c.before, c.box, c.ticked), c.after);
    }
    search::SearchState state;
    // The state keeps the boxes as four separate flags; filterOf must put the same boxes together
    // again.
    storeFilter(state, ulGlider);
    EXPECT_FALSE(state.filterAll);
    EXPECT_TRUE(state.filterUltralight && state.filterGlider && !state.filterPowered);
    EXPECT_EQ(filterOf(state), ulGlider);
}

// The search passes over records by their latitude digits before it
// computes a distance; what it lists must be what the distance alone says,
// for every latitude near the edge of the radius and for digits that are
// no plain number.
TEST(RadiusSearchTest, TheLatitudeShortcutListsWhatTheDistanceSays) {
    QStringList records;
    // One airfield for each minute from 30 south to 30 north of the centre, all on its longitude,
    // so latitude alone decides the distance.
    for (int minutes = -30; minutes <= 30; ++minutes) {
        // Counted in minutes so that the degrees carry over correctly: -30 gives 2973, which is
        // 49° 33', and -3 gives 3000, which is 50° 00'.
        const int value = 50 * 60 + 3 + minutes;
        records << airfield(
            QStringLiteral("M%1").arg(minutes),
            QStringLiteral("%1%2").arg(value / 60).arg(value % 60, 2, 10, QLatin1Char('0')),
            QStringLiteral("0834"));
    }
    // Digits a shortcut could misjudge. Taken plainly, 49° 62' would be 50° 2', one minute from
    // the centre, though its degrees say 49; the others hold blanks, signs or question marks. What
    // counts as right is whatever latitudeOf makes of them.
    for (const char* odd : {"5 03", "50 3", "5?03", "??03", " 503", "-503", "4962", "4999"}) {
        records << airfield(QString::fromLatin1(odd), QString::fromLatin1(odd),
                            QStringLiteral("0834"));
    }
    SearchData data;
    data.airfields = airfields::AirfieldStore(records);
    const Position centre = positionOf(CENTRE);
    // Exactly as far as the airfields ten minutes north and south: those two
    // are not listed.
    const QString tenNorth = records[40];
    ASSERT_TRUE(tenNorth.startsWith(QStringLiteral("M10 ")));
    const double tenMinutes =
        common::distanceKm(centre.latitude, centre.longitude, airfields::latitudeOf(tenNorth),
                           airfields::longitudeOf(tenNorth))
            .distanceKm;
    for (const double radius : {10.0, tenMinutes, 33.4}) {
        QStringList expected;
        // The expected list comes from the distance alone, with the same strict comparison as the
        // search.
        for (const QString& record : records) {
            if (common::distanceKm(centre.latitude, centre.longitude, airfields::latitudeOf(record),
                                   airfields::longitudeOf(record))
                    .distanceKm < radius) {
                expected << airfields::name(record).trimmed();
            }
        }
        EXPECT_EQ(
            names(runRadiusSearch(CENTRE, radius, FilterBoxes{false, true, true, true}, data)),
            QStringList())
            << "no approval, no entry";
        // Nearest first: the same places, in another order.
        QStringList listed = names(runRadiusSearch(CENTRE, radius, FilterBoxes{}, data));
        // Both lists are sorted by name because one comes by distance and the other in record
        // order; the order of distance has a test of its own.
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected) << radius;
    }
}

// Far more places than the window shows: every one is listed, once, in
// the order of its distance, and the count is what an own count says.
TEST(RadiusSearchTest, EveryPlaceWithinTheRadiusIsListedNearestFirst) {
    QStringList records;
    QStringList places;
    // The latitude repeats after 10 records and the longitude after 60, so there are 60 positions
    // with ten airfields on each. Many distances are therefore equal, while the running number
    // keeps the names distinct. The latitude minutes run up to 93, which includes values above 59.
    for (int i = 0; i < 600; ++i) {
        const QString latitude = QStringLiteral("%1").arg(4930 + (i * 7) % 70);
        const QString longitude = QStringLiteral("%1").arg(800 + (i * 13) % 60, 4, 10, QChar('0'));
        records << airfield(QStringLiteral("Platz %1").arg(i), latitude, longitude,
                            QString::number(i % 8));
        if (i % 3 == 0) {
            places << place(QStringLiteral("Ort %1").arg(i), latitude, longitude);
        }
    }
    SearchData data;
    data.airfields = airfields::AirfieldStore(records);
    data.places = places;
    const Position c = positionOf(CENTRE);
    // Counts the records nearer than 60 km without using the search.
    const auto within = [&](const QStringList& lines) {
        int count = 0;
        for (const QString& line : lines) {
            count += common::distanceKm(c.latitude, c.longitude, airfields::latitudeOf(line),
                                        airfields::longitudeOf(line))
                                 .distanceKm < 60
                         ? 1
                         : 0;
        }
        return count;
    };
    const SearchListing listing = runRadiusSearch(CENTRE, 60, FilterBoxes{}, data);
    // Makes sure the sample is large; with few hits the checks below would say little.
    ASSERT_GT(within(records), 100);
    EXPECT_EQ(listing.airfieldCount, within(records));
    EXPECT_EQ(int(listing.entries.size()), within(records) + within(places));
    QStringList seen = names(listing);
    // An entry listed twice would shorten the list here.
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), int(listing.entries.size()));
    for (int i = 1; i < int(listing.entries.size()); ++i) {
        // At this index the own places begin and the distances start again from the nearest, so
        // the two entries around it are not compared.
        if (i != listing.airfieldCount) {
            EXPECT_LE(listing.entries[std::size_t(i - 1)].distanceKm,
                      listing.entries[std::size_t(i)].distanceKm)
                << i;
        }
    }
    // Two a line, the own places after an empty line, nothing more.
    const std::vector<ListingLine> lines = listingLines(listing);
    // Half a line counts as a whole one: three airfields need (3 + 1) / 2 = 2 lines. The empty
    // line between the groups adds one.
    const int airfieldLines = (listing.airfieldCount + 1) / 2;
    const int placeLines = (int(listing.entries.size()) - listing.airfieldCount + 1) / 2;
    EXPECT_EQ(int(lines.size()), airfieldLines + 1 + placeLines);
    // The separating line is recognised by having no entry on the left.
    EXPECT_FALSE(lines[std::size_t(airfieldLines)].left.has_value());
}

TEST(RadiusSearchTest, SliderRoundsDownToFiveKilometres) {
    // Values are cut down to the step below, not rounded to the nearest: 149 gives 145 although
    // 150 is closer.
    EXPECT_EQ(sliderRadiusKm(52), 50);
    EXPECT_EQ(sliderRadiusKm(10), 10);
    EXPECT_EQ(sliderRadiusKm(149), 145);
    EXPECT_EQ(sliderRadiusKm(150), 150);
    EXPECT_EQ(radiusLabelText(50), QStringLiteral(" 50 km"));
}

TEST(RadiusSearchTest, AnEmptyCentreIsRefused) {
    support::ScriptedDialogs dialogs;
    search::SearchState state;
    state.searchRadiusKm = 50;
    // Without a centre there is no listing at all, which differs from a listing without entries.
    EXPECT_FALSE(searchAround(dialogs, state, QString(), FilterBoxes{}, smallData()));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Bitte suchen Sie einen Flugplatz aus"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);

    // The radius comes from the state. On success the centre is written there too, 50° 3' as
    // 50.05, for the map to use.
    const std::optional<SearchListing> listing =
        searchAround(dialogs, state, CENTRE, FilterBoxes{}, smallData());
    ASSERT_TRUE(listing.has_value());
    EXPECT_DOUBLE_EQ(state.searchCentreLatitude, 50.05);
    EXPECT_EQ(listing->entries.size(), 4u);
}

TEST(RadiusSearchTest, ACentreWithoutCoordinatesIsRefusedNamingThePlace) {
    // A centre is refused when a coordinate is missing or holds a character that is no digit. The
    // message quotes the trimmed name, and a blank name is replaced by "diesen Platz" so that the
    // sentence still reads.
    const struct {
        const char* centre;
        const char* named;
    } cases[] = {
        {"Neuer Platz          ????N ????E", "\"Neuer Platz\""},  // entered without them
        {"Frankfurt/Main      ", "\"Frankfurt/Main\""},           // a bare name
        {"Frankfurt/Main       50?3N 0834E", "\"Frankfurt/Main\""},
        {"                     ????N ????E", "diesen Platz"},
    };
    for (const auto& c : cases) {
        support::ScriptedDialogs dialogs;
        search::SearchState state;
        state.searchRadiusKm = 50;
        // Stands for the centre of an earlier search, which a refusal must leave alone.
        state.searchCentreLatitude = 50.05;
        const QString centre = QString::fromUtf8(c.centre);
        EXPECT_FALSE(hasCoordinates(centre)) << c.centre;
        EXPECT_FALSE(searchAround(dialogs, state, centre, FilterBoxes{}, smallData()));
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.centre;
        EXPECT_EQ(dialogs.messages()[0].text,
                  QStringLiteral("Für %1 sind keine Koordinaten gespeichert, deshalb kann um den "
                                 "Platz nicht gesucht werden. Bitte wählen Sie einen Platz mit "
                                 "Koordinaten oder geben Sie sie mit \"Koordinaten\" ein.")
                      .arg(QString::fromUtf8(c.named)));
        EXPECT_EQ(dialogs.messages()[0].style, platform::MB_STOP);
        // No search: the centre of the last search kept.
        EXPECT_DOUBLE_EQ(state.searchCentreLatitude, 50.05);
    }
    EXPECT_TRUE(hasCoordinates(CENTRE));
    // Minutes above 59 are still four digits and count as coordinates.
    EXPECT_TRUE(hasCoordinates(typedPointText(QStringLiteral("5099"), QStringLiteral("0812"))));
}

TEST(CentreCoordinatesTest, FourDigitsEachGiveATypedPoint) {
    support::ScriptedDialogs dialogs;
    // The answers are given in the order of the questions, latitude first.
    dialogs.answerInput(QStringLiteral("5099")).answerInput(QStringLiteral("0812"));
    const std::optional<QString> centre = enterCentreCoordinates(dialogs);
    ASSERT_TRUE(centre);
    EXPECT_EQ(*centre, QStringLiteral("den gewählten Punkt  5099N 0812E"));
    // The typed point has the layout of a place text, name part, blank and coordinates in 32
    // characters, so positionOf reads it like a stored place.
    EXPECT_EQ(centre->size(), 32);
    // Minutes above 59 are taken as they are.
    EXPECT_DOUBLE_EQ(positionOf(*centre).latitude, 51.65);
    ASSERT_EQ(dialogs.inputs().size(), 2u);
    EXPECT_EQ(dialogs.inputs()[0].title, QStringLiteral("Nördliche Breite"));
    EXPECT_EQ(dialogs.inputs()[0].proposed, QStringLiteral("5041"));
    EXPECT_EQ(dialogs.inputs()[0].prompt,
              QStringLiteral("Geben Sie die Nördliche Breite mit 4 Ziffern an, z.B. 5041 = 50 "
                             "Grad 41 Minuten"));
    EXPECT_EQ(dialogs.inputs()[1].title, QStringLiteral("Östliche Länge"));
    EXPECT_EQ(dialogs.inputs()[1].proposed, QStringLiteral("0812"));
    EXPECT_EQ(dialogs.inputs()[1].prompt,
              QStringLiteral("Geben Sie nun die Östliche Länge mit 4 Ziffern an, z.B. 0812 = 08 "
                             "Grad 12 Minuten"));
}

TEST(CentreCoordinatesTest, WrongAnswersAreRefusedAndAskedAgain) {
    support::ScriptedDialogs dialogs;
    // Each question gets a wrong length, then a letter, then a good answer. A wrong length has a
    // different message for latitude and longitude, a letter the same one for both.
    dialogs.answerInput(QStringLiteral("504"))
        .answerInput(QStringLiteral("50a1"))
        .answerInput(QStringLiteral("5041"))
        .answerInput(QStringLiteral("08123"))
        .answerInput(QStringLiteral("08x2"))
        .answerInput(QStringLiteral("0812"));
    EXPECT_EQ(enterCentreCoordinates(dialogs), QStringLiteral("den gewählten Punkt  5041N 0812E"));
    QStringList texts;
    for (const auto& shown : dialogs.messages()) {
        texts << shown.text;
        EXPECT_EQ(shown.style, platform::MB_OK);
        EXPECT_TRUE(shown.title.isEmpty());
    }
    EXPECT_EQ(texts, (QStringList{"Die Eingabe ist nicht richtig. Bitte korrigieren",
                                  "Bitte nur Zahlen eingeben",
                                  "Die Eingabe ist zu lang oder zu kurz. Bitte korrigieren",
                                  "Bitte nur Zahlen eingeben"}));
    // The latitude was asked three times, the longitude three times.
    EXPECT_EQ(dialogs.inputs().size(), 6u);
    // Inputs 0 to 2 asked for the latitude, so number 3 is the first for the longitude. An
    // accepted latitude is not asked for again after a mistake in the longitude.
    EXPECT_EQ(dialogs.inputs()[3].title, QStringLiteral("Östliche Länge"));
}

TEST(CentreCoordinatesTest, CancelOrAnEmptyAnswerEndsWithoutACentre) {
    support::ScriptedDialogs first;
    first.cancelInput();
    EXPECT_FALSE(enterCentreCoordinates(first));
    EXPECT_EQ(first.inputs().size(), 1u);

    support::ScriptedDialogs second;
    // An empty answer counts as giving up, not as a wrong length: no message appears, and the
    // latitude already typed is dropped.
    second.answerInput(QStringLiteral("5041")).answerInput(QString());
    EXPECT_FALSE(enterCentreCoordinates(second));
    EXPECT_TRUE(second.messages().empty());
}

// Each test gets a fresh directory and fresh members, so nothing read or saved in one test reaches
// the next.
class SearchDataTest : public support::TempDirectoryTest {
  protected:
    // The program's one store of the airfields, empty before a load.
    airfields::AirfieldStore store;
    // Handed to each read and save beside the store, and living as long as the store does.
    common::FilesToKeep toKeep;
};

TEST_F(SearchDataTest, MissingFilesAreNamedAndGiveNothing) {
    // Missing files do not stop the read. Each one leaves its list empty and adds a problem,
    // airfields first and own places second.
    const SearchData data = readSearchData(dir(), store, toKeep);
    EXPECT_TRUE(data.airfields.isEmpty());
    EXPECT_TRUE(data.places.isEmpty());
    ASSERT_EQ(data.problems.size(), 2);
    EXPECT_TRUE(data.problems[0].contains(QStringLiteral("\"flughafn.dat\"")));
    EXPECT_TRUE(data.problems[1].contains(QStringLiteral("\"orte.dat\"")));

    // Shown in the listing instead of places.
    RecordingCanvas canvas;
    printSearchListing(canvas, runRadiusSearch(CENTRE, 50, FilterBoxes{}, data));
    ASSERT_EQ(canvas.texts().size(), 2u);
    EXPECT_EQ(canvas.texts()[0].color, LIGHT_RED);
    EXPECT_TRUE(canvas.texts()[0].text.contains(QStringLiteral("flughafn.dat")));
}

TEST_F(SearchDataTest, AFileAsADirectoryIsUnreadable) {
    QDir(dir()).mkdir(QStringLiteral("flughafn.dat"));
    // orte.dat is missing here as well, but with the last argument false it is not reported. The
    // one problem left is the directory standing in the file's place.
    const SearchData data = readSearchData(dir(), store, toKeep, false);
    ASSERT_EQ(data.problems.size(), 1);
    EXPECT_TRUE(data.problems[0].contains(QStringLiteral("flughafn.dat")));
}

TEST_F(SearchDataTest, ReadsInFileOrderAndSeesEveryChangeOnDisk) {
    // Both airfields lie exactly on the centre at distance 0, so distance cannot order them and
    // the order of the file shows through.
    const QString b =
        airfield(QStringLiteral("Bbb"), QStringLiteral("5003"), QStringLiteral("0834"));
    const QString a =
        airfield(QStringLiteral("Aaa"), QStringLiteral("5003"), QStringLiteral("0834"));
    // What follows "listenende" is not read as an airfield, so the line after it must not turn up.
    writeBytes("flughafn.dat", (b + "\r\n" + a + "\r\nlistenende\r\n\r\nHinweis\r\n").toLatin1());
    // The file announces three places and holds two. Both are more than 100 km from the centre, so
    // the listing below has airfields only.
    writeBytes("orte.dat",
               " 3\r\nZell                 4759N 1130E\r\n"
               "Berg                 4900N 1100E\r\n");
    SearchData data = readSearchData(dir(), store, toKeep);
    // The store keeps the alphabetical order, the listing that of the file.
    EXPECT_EQ(store.records(), (QStringList{a, b}));
    EXPECT_EQ(names(runRadiusSearch(CENTRE, 50, FilterBoxes{}, data)),
              (QStringList{QStringLiteral("Bbb"), QStringLiteral("Aaa")}));
    // Fewer places than announced: the ones there are.
    EXPECT_EQ(data.places.size(), 2);
    EXPECT_TRUE(data.problems.isEmpty());

    // Without "listenende" the file is read to its end; old short lines are
    // brought to full length (a short last line would be a record cut off).
    writeBytes("flughafn.dat", ("Kurz                 5003N 0834E\r\n" + a).toLatin1());
    data = readSearchData(dir(), store, toKeep);
    ASSERT_EQ(data.airfields.size(), 2);
    EXPECT_EQ(data.airfields.record(1).size(), airfields::RECORD_LENGTH);
}

// The store is read at start and written by the program itself; a file
// changed on disk since (by hand, by another program) is read again before
// the next search, even when its size stayed the same.
TEST_F(SearchDataTest, TheSearchSeesTheFileAsChangedOnDiskSinceItWasRead) {
    const QString near =
        airfield(QStringLiteral("Egelsbach"), QStringLiteral("4958"), QStringLiteral("0838"));
    // Same name and same record length as the first, but some 400 km away, so that a changed
    // listing can come from the new position alone.
    const QString moved =
        airfield(QStringLiteral("Egelsbach"), QStringLiteral("5228"), QStringLiteral("1324"));
    const QString other =
        airfield(QStringLiteral("Mainz-Finthen"), QStringLiteral("4958"), QStringLiteral("0808"));
    writeBytes("orte.dat", " 0\r\n");
    ASSERT_TRUE(airfields::saveAirfieldFile(path("flughafn.dat"), {near}, toKeep).ok);
    auto loaded = airfields::loadAirfieldFile(path("flughafn.dat"));
    ASSERT_TRUE(loaded.ok);
    // From here on the store is loaded, as after the start of the program; the reads below have to
    // compare it with the file.
    store = std::move(loaded.value);
    // Reads anew on each call, as each search does, so the same expression can be checked before
    // and after a change on disk.
    const auto listed = [this] {
        return names(
            runRadiusSearch(CENTRE, 50, FilterBoxes{}, readSearchData(dir(), store, toKeep)));
    };
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Egelsbach")});

    // The same size, another position, a later time.
    const QDateTime written = QFileInfo(path("flughafn.dat")).lastModified();
    const qint64 size = QFileInfo(path("flughafn.dat")).size();
    ASSERT_TRUE(airfields::saveAirfieldFile(path("flughafn.dat"), {moved}, toKeep).ok);
    QFile file(path("flughafn.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Two writes in quick succession can carry the same time on a file system with coarse time
    // stamps. The time is moved on by five seconds so that the change can be told by it.
    ASSERT_TRUE(file.setFileTime(written.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    // Confirms that size gives no hint, leaving the time as what reveals the change.
    ASSERT_EQ(QFileInfo(path("flughafn.dat")).size(), size);
    EXPECT_TRUE(listed().isEmpty());
    // The reread replaces the store itself and not just the data of one search.
    EXPECT_EQ(store.records(), QStringList{moved});

    // A second airfield: another size. The main window reads the same store.
    ASSERT_TRUE(airfields::saveAirfieldFile(path("flughafn.dat"), {moved, other}, toKeep).ok);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Mainz-Finthen")});
    EXPECT_EQ(store.size(), 2);

    // What the program wrote itself is not read again.
    support::ScriptedDialogs dialogs;
    // Unlike the steps before, the change starts in the store and is then saved. The store now
    // holds two airfields named Egelsbach, of which only this one lies within 50 km.
    store.insert(near);
    ASSERT_TRUE(airfields::saveAirfieldDatabase(dir(), store, toKeep, dialogs,
                                                airfields::SaveMoment::DuringRun)
                    .ok);
    // False means that nothing was read: after a save by the program, the store must count as
    // matching the file. Otherwise its own writing would look like a change made from outside.
    EXPECT_FALSE(airfields::readAgainIfChanged(path("flughafn.dat"), store, toKeep).value);
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("Egelsbach"), QStringLiteral("Mainz-Finthen")}));

    // A file gone since is named, and the store stays for "ENDE" to write.
    QFile::remove(path("flughafn.dat"));
    const SearchData gone = readSearchData(dir(), store, toKeep);
    ASSERT_EQ(gone.problems.size(), 1);
    EXPECT_TRUE(gone.problems[0].contains(QStringLiteral("\"flughafn.dat\" wurde nicht gefunden")));
    // The search gets no airfields while the store keeps its three. Emptying the store here would
    // mean that a later save writes an empty list.
    EXPECT_TRUE(gone.airfields.isEmpty());
    EXPECT_EQ(store.size(), 3);
}

TEST_F(SearchDataTest, OwnPlacesBeyondTheAnnouncedCountAreNotSearched) {
    // Both places lie near the centre; the file announces only the first.
    writeBytes("flughafn.dat", "listenende\r\n");
    // Nachbarort is two minutes from the centre in both directions and nearer than Heimatort, so
    // it would head the listing if the count were ignored.
    writeBytes("orte.dat",
               " 1\r\nHeimatort            5010N 0840E\r\n"
               "Nachbarort           5005N 0836E\r\n");
    const SearchListing listing =
        runRadiusSearch(CENTRE, 50, FilterBoxes{}, readSearchData(dir(), store, toKeep));
    EXPECT_EQ(names(listing), QStringList{QStringLiteral("Heimatort")});
}

TEST(HardcopyFooterTest, NamesTheOrganisationOnlyWhenOneIsSet) {
    // Without a name the whole addition is left out, comma included, and the sentence ends after
    // the program.
    EXPECT_EQ(hardcopyFooter(QString()),
              QStringLiteral("Dies ist ein Ausdruck von ZIRKAVO, dem Flugplanungsprogramm."));
    EXPECT_EQ(hardcopyFooter(QStringLiteral("LSV Musterstadt")),
              QStringLiteral("Dies ist ein Ausdruck von ZIRKAVO, dem Flugplanungsprogramm, "
                             "erstellt zugunsten von LSV Musterstadt."));
    // A name ending in "e. V." ends the sentence itself.
    EXPECT_TRUE(hardcopyFooter(QStringLiteral("Fliegerclub e. V.")).endsWith(u"Fliegerclub e. V."));
}

}  // namespace
