// The flight plan printed through the real Qt print job into a PDF, read
// back with the poppler tools: what a pilot gets on paper when no printer
// is set up.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "airfields/airfield_record.h"
#include "planning/leg_computation.h"
#include "platform/qt/qt_printer.h"
#include "printout/flight_plan_print.h"
#include "support/temp_directory.h"
#include "windows/shared_state.h"

namespace {

struct Airfield {
    const char* name;
    const char* coordinates;
    const char* frequency;
    const char* surface;
    const char* runway;
    const char* approval;
    const char* gafor;
    const char* customs;
    bool fuel;
    const char* length;
    const char* elevation;
    const char* indicator;
};

QString recordOf(const Airfield& airfield) {
    using namespace airfields;
    AirfieldRecord record = newAirfieldRecord();
    QString frequency = QString::fromUtf8(airfield.frequency);
    frequency.replace(QLatin1Char(','), COMMA_SUBSTITUTE);
    record = replaceField(record, NAME_FIELD, QString::fromUtf8(airfield.name));
    record = replaceField(record, COORDINATES_FIELD, QString::fromUtf8(airfield.coordinates));
    record = replaceField(record, FREQUENCY_FIELD, frequency);
    record = replaceField(record, SURFACE_FIELD, QString::fromUtf8(airfield.surface));
    record = replaceField(record, RUNWAY_DIRECTION_FIELD, QString::fromUtf8(airfield.runway));
    record = replaceField(record, APPROVAL_FIELD, QString::fromUtf8(airfield.approval));
    record = replaceField(record, GAFOR_ZONE_FIELD, QString::fromUtf8(airfield.gafor));
    record = replaceField(record, CUSTOMS_FIELD, QString::fromUtf8(airfield.customs));
    record = replaceField(record, FUEL_100LL_FIELD, QString::fromLatin1(airfield.fuel ? "1" : " "));
    record =
        replaceField(record, FUEL_SUPERPLUS_FIELD, QString::fromLatin1(airfield.fuel ? "1" : " "));
    record = replaceField(record, FUEL_UNKNOWN_FIELD, QStringLiteral(" "));
    record = replaceField(record, RUNWAY_LENGTH_FIELD, QString::fromUtf8(airfield.length));
    record = replaceField(record, ELEVATION_FIELD, QString::fromUtf8(airfield.elevation));
    record = replaceField(record, LOCATION_INDICATOR_FIELD, QString::fromUtf8(airfield.indicator));
    return record;
}

// A round trip of three legs that ends where it started, so the airfield
// blocks list the start once.
windows::SharedState roundTrip() {
    const Airfield fields[] = {
        {"Mainz-Finthen", "4958N 0809E", "122,855", "3", "07", "7", "34", " ", true, "1000", "232",
         "EDFZ"},
        {"Worms", "4936N 0822E", "124,600", "2", "06", "5", "34", "2", true, "920", "90", "EDFV"},
        {"Speyer", "4918N 0827E", "121,300", "2", "16", "7", "34", "1", false, "1677", "95",
         "EDRY"},
    };
    windows::SharedState state;
    state.print.timeMode = QStringLiteral("UTC");
    state.flight.variationText = QStringLiteral(" 2");

    planning::RouteInputs inputs;
    for (int p = 1; p <= 3; ++p) {
        state.routing.route.routePointRecord[p] = recordOf(fields[p - 1]);
        inputs.pointText[p] = state.routing.route.routePointRecord[p].left(32);
    }
    state.routing.route.routePointRecord[4] = state.routing.route.routePointRecord[1];
    inputs.pointText[4] = inputs.pointText[1];
    inputs.airspeed = 120;
    inputs.windFromDegrees = 250;
    inputs.windSpeedText = QStringLiteral(" 12");
    inputs.variationDegrees = 2;
    inputs.deviationTable.fill(1);
    inputs.consumptionPerHour = 12;
    inputs.landingBoxTicked[1] = true;
    inputs.landingBoxTicked[3] = true;
    planning::storeResults(planning::planRoute(inputs, 3), state.routing.results);
    return state;
}

struct PrintCase {
    const char* printSize;
    const char* printLanguage;
};

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << qPrintable(program)
                      << " (poppler-utils) did not run: " << qPrintable(process.errorString());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

class FlightPlanPdfTest : public support::TempDirectoryTest,
                          public ::testing::WithParamInterface<PrintCase> {};

TEST_P(FlightPlanPdfTest, OnePageWithTheRowsOfItsSizeAndLanguage) {
    const QString size = QString::fromUtf8(GetParam().printSize);
    const bool german = QString::fromUtf8(GetParam().printLanguage) == "deutsch";
    windows::SharedState state = roundTrip();
    state.print.printSize = size;
    state.print.printLanguage = QString::fromUtf8(GetParam().printLanguage);

    platform::QtPrintJob job(QStringLiteral("Flugplan"), dir());
    printout::printFlightPlan(job, state.print, state.routing, state.flight,
                              QStringLiteral("Liberation Sans"), 10, QDate(2025, 7, 15));
    const platform::PrintOutcome outcome = job.finish();
    ASSERT_TRUE(outcome.ok) << qPrintable(outcome.message);
    ASSERT_FALSE(outcome.pdfFile.isEmpty());
    const QString pdf = path(outcome.pdfFile);
    ASSERT_TRUE(QFile::exists(pdf));

    // To look at the pages: ZIRKAVO_KEEP_PDFS=/some/dir keeps a copy of each.
    const QString keep = qEnvironmentVariable("ZIRKAVO_KEEP_PDFS");
    if (!keep.isEmpty()) {
        const QString copy = QDir(keep).filePath(
            QStringLiteral("flugplan-%1-%2.pdf").arg(size, state.print.printLanguage));
        QFile::remove(copy);
        QFile::copy(pdf, copy);
    }

    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    EXPECT_EQ(pages.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1), QStringLiteral("1"));

    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    const auto has = [&text](const char* piece) { return text.contains(QString::fromUtf8(piece)); };
    EXPECT_TRUE(has("Windstärke"));
    EXPECT_TRUE(has("Entfernung"));
    EXPECT_TRUE(has("Die Gesamtstrecke ist"));
    EXPECT_TRUE(has("Mainz-"));
    EXPECT_TRUE(has("Speyer"));
    EXPECT_EQ(has("True Course"), !german);
    EXPECT_EQ(has("Magn. Heading"), !german);
    EXPECT_EQ(has("Kartenkurs"), german);
    EXPECT_EQ(has("STEUERKURS"), german);
    EXPECT_EQ(has("Platz für weitere Vermerke"), size == "Gross");
    EXPECT_EQ(has("ZUSATZINFORMATIONEN"), size == "Zusatz");
    EXPECT_EQ(has("LICHTSIGNALE"), size != "Klein");
    // The reference column reaches furthest right; its last entries must
    // still be on the page.
    EXPECT_EQ(has("Whiskey"), size != "Klein");
    EXPECT_EQ(has("dem Flugplatz zurück"), size != "Klein");
    if (size == "Zusatz") {
        // Mainz-Finthen, Worms and Speyer; the return to Mainz-Finthen is
        // not listed twice.
        EXPECT_EQ(text.count(QStringLiteral("Freq:")), 3);
        EXPECT_TRUE(has("15.07.2025"));
        EXPECT_TRUE(has("SR :"));
    }
}

TEST_F(FlightPlanPdfTest, LargeFontsScaleThePageDownSoNothingIsCut) {
    windows::SharedState state = roundTrip();
    state.print.printSize = QStringLiteral("Gross");
    for (const int points : {8, 9, 10, 11, 12}) {
        platform::QtPrintJob job(QStringLiteral("Flugplan"), dir());
        const double width =
            printout::flightPlanWidthTwips(job.page(), QStringLiteral("Liberation Sans"), points);
        // Sizes 8 and 9 fit as laid out and are printed unchanged; 12 does not.
        if (points <= 9) {
            EXPECT_LE(width, job.printableWidthTwips()) << points;
        } else if (points == 12) {
            EXPECT_GT(width, job.printableWidthTwips());
        }
        printout::printFlightPlan(job, state.print, state.routing, state.flight,
                                  QStringLiteral("Liberation Sans"), points, QDate(2025, 7, 15));
        const platform::PrintOutcome outcome = job.finish();
        ASSERT_TRUE(outcome.ok) << qPrintable(outcome.message);
        // Every word's right edge, in points from the paper's left edge, lies
        // inside the printable area (the margin plus its width).
        const QString boxes =
            run(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), path(outcome.pdfFile), QStringLiteral("-")});
        const double marginPoints = 6.35 / 25.4 * 72;
        const double rightLimit = marginPoints + job.printableWidthTwips() / 20 + 0.5;
        const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\""));
        double right = 0;
        for (auto match = word.globalMatch(boxes); match.hasNext();) {
            right = std::max(right, match.next().captured(1).toDouble());
        }
        EXPECT_GT(right, 0) << points;
        EXPECT_LE(right, rightLimit) << points;
        EXPECT_TRUE(boxes.contains(QStringLiteral("Whiskey"))) << points;
    }
}

// Across the country from west to east with "auto", landing everywhere on
// runways the records know, on a day the model covers.
windows::SharedState acrossTheCountry() {
    const Airfield fields[] = {
        {"Aachen-Merzbrück", "5049N 0611E", "122,875", "2", "08", "7", "11", " ", true, "1160",
         "190", "EDKA"},
        {"Meinerzhagen", "5106N 0736E", "123,400", "1", "07", "5", "12", " ", true, "1170", "472",
         "EDKZ"},
        {"Siegerland", "5042N 0805E", "120,380", "2", "13", "4", "22", "1", true, "1620", "599",
         "EDGS"},
        {"Eisenach-Kindel", "5059N 1029E", "118,930", "2", "10", "7", "31", " ", true, "1720",
         "339", "EDGE"},
        {"Jena-Schöngleina", "5055N 1143E", "123,000", "1", "06", "7", "32", " ", true, "1200",
         "381", "EDBJ"},
        {"Leipzig/Halle", "5125N 1214E", "121,100", "2", "08", "4", "41", "1", true, "3600", "142",
         "EDDP"},
        {"Görlitz", "5110N 1457E", "122,600", "3", "06", "7", "43", " ", true, "1000", "237",
         "EDBX"},
    };
    windows::SharedState state;
    state.print.timeMode = QStringLiteral("UTC");
    state.print.printSize = QStringLiteral("Zusatz");
    state.flight.variationText = QStringLiteral("auto");
    planning::RouteInputs inputs;
    for (int p = 1; p <= 7; ++p) {
        state.routing.route.routePointRecord[p] = recordOf(fields[p - 1]);
        inputs.pointText[p] = state.routing.route.routePointRecord[p].left(32);
    }
    state.routing.route.landingBoxTicked.fill(true);
    inputs.landingBoxTicked.fill(true);
    inputs.airspeed = 150;
    inputs.windFromDegrees = 250;
    inputs.windSpeedText = QStringLiteral(" 12");
    inputs.automaticVariation = true;
    inputs.planDate = QDate(2027, 6, 21);
    inputs.consumptionPerHour = 12;
    planning::storeResults(planning::planRoute(inputs, 6), state.routing.results);
    return state;
}

struct WordBox {
    double xMin, yMin, xMax, yMax;
    QString word;
};

std::vector<WordBox> wordBoxes(const QString& bboxHtml) {
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
        "</word>"));
    std::vector<WordBox> boxes;
    for (auto match = word.globalMatch(bboxHtml); match.hasNext();) {
        const auto m = match.next();
        boxes.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return boxes;
}

TEST_F(FlightPlanPdfTest, BelowTheTableNoWordLiesOverAnotherAtAnyFontSize) {
    const windows::SharedState state = acrossTheCountry();
    for (const int points : {8, 10, 12}) {
        SCOPED_TRACE(points);
        platform::QtPrintJob job(QStringLiteral("Flugplan"), dir());
        printout::printFlightPlan(job, state.print, state.routing, state.flight,
                                  QStringLiteral("Liberation Sans"), points, QDate(2027, 6, 21));
        const platform::PrintOutcome outcome = job.finish();
        ASSERT_TRUE(outcome.ok) << qPrintable(outcome.message);
        const QString pdf = path(outcome.pdfFile);
        const QString keep = qEnvironmentVariable("ZIRKAVO_KEEP_PDFS");
        if (!keep.isEmpty()) {
            const QString copy =
                QDir(keep).filePath(QStringLiteral("flugplan-quer-%1.pdf").arg(points));
            QFile::remove(copy);
            QFile::copy(pdf, copy);
        }
        const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                       QRegularExpression::MultilineOption);
        EXPECT_EQ(pages.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1),
                  QStringLiteral("1"));

        const std::vector<WordBox> words = wordBoxes(
            run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
        // Where the lines that follow the font begin, and the lines of the
        // reference column with their fixed spacing (those that begin at
        // the column's left edge).
        double daylightTop = 0;
        double alphaTop = -1;
        int windLines = 0;
        for (const WordBox& w : words) {
            if (w.word == QStringLiteral("frühestens")) {
                daylightTop = w.yMin;
            }
            if (w.word == QStringLiteral("Alpha")) {
                alphaTop = w.yMin;
            }
            windLines += w.word == QStringLiteral("Piste");
        }
        ASSERT_GT(daylightTop, 0);
        double referenceLeft = 1e9;  // the "A" of "A = Alpha"
        for (const WordBox& w : words) {
            if (std::abs(w.yMin - alphaTop) < 0.5) {
                referenceLeft = std::min(referenceLeft, w.xMin);
            }
        }
        QList<double> referenceLines;
        for (const WordBox& w : words) {
            if (std::abs(w.xMin - referenceLeft) < 1) {
                referenceLines << w.yMin;
            }
        }
        const auto inReference = [&](const WordBox& w) {
            return w.xMin >= referenceLeft - 1 && referenceLines.contains(w.yMin);
        };
        // Meinerzhagen to Görlitz: each a landing with a runway; the start
        // is not landed at.
        EXPECT_EQ(windLines, 6);
        const double marginPoints = 6.35 / 25.4 * 72;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const WordBox& a = words[i];
            EXPECT_LE(a.xMax, marginPoints + job.printableWidthTwips() / 20 + 0.5)
                << a.word.toStdString();
            EXPECT_LE(a.yMax, marginPoints + job.printableHeightTwips() / 20 + 0.5)
                << a.word.toStdString();
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const WordBox& b = words[j];
                if ((a.yMin < daylightTop - 0.5 && b.yMin < daylightTop - 0.5) ||
                    (inReference(a) && inReference(b))) {
                    continue;
                }
                const double tolerance = 0.3;
                const bool apart = a.xMax <= b.xMin + tolerance || b.xMax <= a.xMin + tolerance ||
                                   a.yMax <= b.yMin + tolerance || b.yMax <= a.yMin + tolerance;
                EXPECT_TRUE(apart) << a.word.toStdString() << " / " << b.word.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndLanguages, FlightPlanPdfTest,
    ::testing::Values(PrintCase{"Klein", "englisch"}, PrintCase{"Klein", "deutsch"},
                      PrintCase{"Gross", "englisch"}, PrintCase{"Gross", "deutsch"},
                      PrintCase{"Zusatz", "englisch"}, PrintCase{"Zusatz", "deutsch"}),
    [](const ::testing::TestParamInfo<PrintCase>& info) {
        return std::string(info.param.printSize) + "_" + info.param.printLanguage;
    });

}  // namespace
