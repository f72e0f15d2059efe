/*
 * Writes a generated airspace text to a temporary directory and parses it back as a check that it
 * is usable. One object, made at first use, holds the path, the parsed list and the time of the
 * plain tool, and both benchmarks share it. The first parses the file anew in every iteration, the
 * second runs the route over the list already in memory. Each sums its own seconds and turns them
 * into a ratio once its loop has ended.
 */
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "airspace/airspace_crossings.h"
#include "airspace/openair_reader.h"
#include "common/text_file.h"
#include "tool_time.h"

// A national OpenAir file of 3,000 airspaces (polygons, circles and arcs
// over Germany, as the public databases publish for a country), read as
// the program reads luftraum/, and the crossings of a seven-leg route
// through it; each figure also as a ratio to "wc -l" on the same file in
// the same run.

namespace {

constexpr int AIRSPACE_COUNT = 3000;

// Rounds to whole seconds before splitting, so that a carry reaches the minutes and degrees and no
// field shows 60: 47.99999 gives 172800 seconds and so 48:00:00. 50.78 gives 182808, hence
// 50:46:48. The casts cut towards zero and no S or W is written, so both values must be
// non-negative.
QString coordinate(double latitude, double longitude) {
    const auto part = [](double value, int width) {
        const double total = std::round(value * 3600);
        const int degrees = int(total / 3600);
        const int minutes = int((total - degrees * 3600) / 60);
        const int seconds = int(total - degrees * 3600 - minutes * 60);
        return QStringLiteral("%1:%2:%3")
            .arg(degrees, width, 10, QLatin1Char('0'))
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(seconds, 2, 10, QLatin1Char('0'));
    };
    return part(latitude, 2) + QStringLiteral(" N ") + part(longitude, 3) + QStringLiteral(" E");
}

QStringList makeFile() {
    // The fixed seed repeats the same sequence of draws in each run, which keeps figures
    // comparable.
    std::mt19937 random(3000);
    std::uniform_real_distribution<double> latitude(47.3, 54.9);
    std::uniform_real_distribution<double> longitude(6.0, 14.9);
    std::uniform_real_distribution<double> size(0.03, 0.4);
    const char* classes[] = {"D", "C", "R", "Q", "E", "TMZ", "RMZ", "P", "CTR", "GP"};
    QStringList lines{QStringLiteral("* Lufträume Deutschland (Testdaten)")};
    for (int i = 0; i < AIRSPACE_COUNT; ++i) {
        // Floors run from 0 to 2000 ft and ceilings from FL65 to FL104, so each floor lies below
        // its ceiling.
        lines << QStringLiteral("AC %1").arg(QString::fromLatin1(classes[i % 10]))
              << QStringLiteral("AN Luftraum %1").arg(i)
              << QStringLiteral("AF 123.%1").arg(i % 1000)
              << QStringLiteral("AL %1ft MSL").arg(i % 5 * 500)
              << QStringLiteral("AH FL%1").arg(65 + i % 40);
        // All three draws come before the choice of shape, so circles and polygons use up the
        // sequence alike.
        const double lat = latitude(random);
        const double lon = longitude(random);
        const double extent = size(random);
        if (i % 3 == 0) {
            lines << QStringLiteral("V X=") + coordinate(lat, lon)
                  << QStringLiteral("DC %1").arg(extent * 30, 0, 'f', 1);
            continue;
        }
        // A polygon of 20 to 40 points, the third of them with an arc.
        const int points = 20 + i % 21;
        for (int p = 0; p < points; ++p) {
            // The angle starts at north and turns clockwise; 20 points give steps of 18 degrees,
            // and the first point is not repeated at the end. The factor 1.5 makes up for the
            // shorter degrees of longitude: at 51 degrees north, 1.5 times 0.63 is about 0.94,
            // nearly round.
            const double angle = 2 * 3.14159265 * p / points;
            lines << QStringLiteral("DP ") + coordinate(lat + extent * std::cos(angle),
                                                        lon + 1.5 * extent * std::sin(angle));
        }
        if (i % 3 == 2) {
            // The centre has to be set before the DB line, whose arc runs clockwise from due south
            // of it to due west.
            lines << QStringLiteral("V D=+") << QStringLiteral("V X=") + coordinate(lat, lon)
                  << QStringLiteral("DB ") + coordinate(lat - extent, lon) + QStringLiteral(",") +
                         coordinate(lat, lon - 1.5 * extent);
        }
    }
    return lines;
}

struct NationalFile {
    QTemporaryDir directory;
    QString path;
    double wcMilliseconds = 0;
    QList<airspace::Airspace> airspaces;

    NationalFile() {
        path = directory.filePath(QStringLiteral("deutschland.txt"));
        const QStringList lines = makeFile();
        const common::FileSave saved = common::writeTextLines(path, lines);
        const auto read = airspace::readOpenAirFile(path);
        // The count must match exactly: a block dropped or split by the reader would change the
        // work measured.
        if (!saved.ok || !read.ok || read.value.airspaces.size() != AIRSPACE_COUNT) {
            std::fprintf(stderr, "the airspace file could not be written and read\n");
            std::exit(1);
        }
        airspaces = read.value.airspaces;
        wcMilliseconds = bench::toolMilliseconds({"wc", "-l", path.toStdString()});
        std::fprintf(stderr, "%d airspaces, %lld lines, %lld bytes: wc -l %.1f ms\n",
                     AIRSPACE_COUNT, static_cast<long long>(lines.size()),
                     static_cast<long long>(QFileInfo(path).size()), wcMilliseconds);
    }
};

NationalFile& national() {
    static NationalFile instance;
    return instance;
}

// Call it after the loop, when the iteration count is complete: 0.5 s over 100 iterations is 5 ms,
// which against a 2 ms tool run gives 2.5.
void ratio(benchmark::State& state, double seconds) {
    state.counters["x wc -l"] =
        seconds * 1000 / double(state.iterations()) / national().wcMilliseconds;
}

void ReadAirspaceFile(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto read = airspace::readOpenAirFile(national().path);
        benchmark::DoNotOptimize(read);
        // Taken before the result goes out of scope, so freeing it stays out of the ratio.
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ratio(state, total);
}

// Seven legs across the country, from the west to the east and back.
void CrossingsOfARoute(benchmark::State& state) {
    const airspace::GeoPoint points[] = {{50.78, 6.1},   {51.2, 7.6},    {50.98, 10.3},
                                         {51.42, 12.24}, {51.17, 14.95}, {52.38, 13.5},
                                         {53.6, 10.0},   {52.5, 7.3}};
    // Fetched ahead of the loop, so that making and parsing the file is not timed here.
    const QList<airspace::Airspace>& airspaces = national().airspaces;
    double total = 0;
    qsizetype crossings = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Eight points make seven legs, and k + 1 ends at the last index, 7.
        for (int k = 0; k < 7; ++k) {
            const auto legCrossings =
                airspace::crossingsOfLeg(airspaces, {points[k], points[k + 1], 500}, 2500);
            crossings += legCrossings.size();
            benchmark::DoNotOptimize(legCrossings);
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Every iteration adds the same route again, so the division gives the crossings of one pass,
    // summed leg by leg.
    state.counters["crossings"] = double(crossings) / double(state.iterations());
    ratio(state, total);
}

}  // namespace

BENCHMARK(ReadAirspaceFile)->Unit(benchmark::kMillisecond);
BENCHMARK(CrossingsOfARoute)->Unit(benchmark::kMillisecond);
