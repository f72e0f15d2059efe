#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "airfields/airfield_file.h"
#include "airfields/airfield_record.h"
#include "airfields/airfield_store.h"
#include "airfields/data_files.h"
#include "airfields/place_file.h"
#include "common/text_file.h"
#include "exchange/data_merge.h"
#include "planning/route_entry.h"
#include "platform/qt/control_style.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/system_clock.h"
#include "tool_time.h"
#include "windows/radius_search_window.h"
#include "windows/shared_state.h"
#include "windows/window_registry.h"

// Loading, saving, searching and merging a CUP file into a database of
// 100,000 airfields (about 28 MB), far more than any real file, so that
// START, "ENDE", the radius search and the merge stay quick with room to
// spare. Each figure is also given as a ratio
// to a plain tool run on the same file in the same run ("x wc -l", "x cp"),
// which tells more than milliseconds on a machine that may be busy. The
// explanations go to standard error, so that the figures on standard output
// stay what --benchmark_format asks for.

namespace {

constexpr int RECORD_COUNT = 100000;
constexpr int PLACE_COUNT = 300;
constexpr std::size_t NEAR_CENTRE = RECORD_COUNT / 100;
const QString CENTRE = QStringLiteral("Nordsee              5700N 0800E");

QString randomName(std::mt19937& random) {
    static const QString LETTERS = QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüß");
    static const QString CAPITALS = QStringLiteral("ABCDEFGHIJKLMNOPRSTUVWZÄÖÜ");
    std::uniform_int_distribution<int> length(4, 18);
    QString name(1, CAPITALS[int(random() % CAPITALS.size())]);
    const int size = length(random);
    while (name.size() < size) {
        name += LETTERS[int(random() % LETTERS.size())];
    }
    return name;
}

QStringList makeRecords() {
    std::mt19937 random(2024);
    QStringList records;
    records.reserve(RECORD_COUNT);
    for (int i = 0; i < RECORD_COUNT; ++i) {
        QString record = airfields::replaceField(airfields::NEW_RECORD, airfields::NAME_FIELD,
                                                 randomName(random));
        // Every hundredth airfield lies within 32 km of the search centre,
        // so that the search lists 1,000 of them (and the few of the others
        // that lie within its 50 km).
        const QString coordinates =
            i % 100 == 0 ? QStringLiteral("%1N %2E")
                               .arg(i / 100 % 30 < 15 ? 5645 + i / 100 % 15 : 5700 + i / 100 % 15)
                               .arg(i / 100 % 31 < 15 ? 745 + i / 100 % 31 : 785 + i / 100 % 31, 4,
                                    10, QLatin1Char('0'))
                         : QStringLiteral("%1N %2E")
                               .arg(4500 + i % 1100)
                               .arg(200 + i % 1500, 4, 10, QLatin1Char('0'));
        record = airfields::replaceField(record, airfields::COORDINATES_FIELD, coordinates);
        record = airfields::replaceField(record, airfields::APPROVAL_FIELD, QString::number(i % 8));
        record = airfields::withRemarks(record, QStringLiteral("Platzrunde, PPR, Tel. %1").arg(i));
        records.append(record);
    }
    return records;
}

QStringList makePlaces() {
    std::mt19937 random(7);
    QStringList places;
    for (int i = 0; i < PLACE_COUNT; ++i) {
        places << airfields::makePlaceRecord(
            randomName(random), QStringLiteral("%1").arg(4700 + i % 800, 4, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(600 + (i * 7) % 900, 4, 10, QLatin1Char('0')));
    }
    airfields::sortRecords(places);
    return places;
}

// A file the benchmarks read; without it every figure would mean nothing.
void stopUnless(const common::FileSave& saved) {
    if (!saved.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(saved.message));
        std::exit(1);
    }
}

// Every message box answered at once, as a user who only clicks "OK".
class SilentDialogs : public platform::Dialogs {
  public:
    platform::Answer message(const QString&, const QString&, int style) override {
        return style == platform::MB_YES_NO || style == platform::MB_YES_NO_STOP
                   ? platform::Answer::Yes
                   : platform::Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

struct Files {
    QTemporaryDir directory;
    QString sorted;
    QString unsorted;
    airfields::AirfieldStore store;
    double wcMilliseconds = 0;
    double cpMilliseconds = 0;

    Files() {
        const QStringList records = makeRecords();
        // An unsorted file only another editor writes; the program writes
        // its list in order.
        unsorted = directory.filePath(QStringLiteral("unsortiert.dat"));
        QStringList lines = records;
        lines << airfields::END_MARKER << QString() << airfields::airfieldFileTrailer();
        stopUnless(common::writeTextLines(unsorted, lines));
        store = airfields::AirfieldStore(records);
        sorted = directory.filePath(airfields::AIRFIELD_FILE);
        common::FilesToKeep toKeep;
        stopUnless(airfields::saveAirfieldFile(sorted, store, toKeep));
        stopUnless(airfields::savePlaceFile(directory.filePath(airfields::PLACE_FILE), makePlaces(),
                                            toKeep));
        const std::string file = sorted.toStdString();
        const std::string copy = directory.filePath(QStringLiteral("kopie.dat")).toStdString();
        wcMilliseconds = bench::toolMilliseconds({"wc", "-l", file});
        cpMilliseconds = bench::toolMilliseconds({"cp", file, copy});
        std::fprintf(stderr,
                     "%d airfields and %d own places, %lld bytes: wc -l %.1f ms, cp %.1f ms "
                     "(medians of 9 runs)\n",
                     RECORD_COUNT, PLACE_COUNT, static_cast<long long>(QFileInfo(sorted).size()),
                     wcMilliseconds, cpMilliseconds);
    }
};

Files& files() {
    static Files instance;
    return instance;
}

// The program after START: the data files loaded into the one state, and
// the windows' registry, as the main window leaves them.
struct Program {
    windows::SharedState state;
    SilentDialogs dialogs;
    platform::QtPrinter printer{files().directory.path()};
    platform::SystemClock clock;
    windows::WindowRegistry registry{state, dialogs, printer, clock};

    Program() {
        state.dataDirectory = files().directory.path();
        airfields::StartupData data;
        if (airfields::loadStartupData(state.dataDirectory, data, dialogs) !=
            airfields::StartupOutcome::Ready) {
            std::fprintf(stderr, "the data files could not be loaded\n");
            std::exit(1);
        }
        state.lists = std::move(data.lists);
        state.filesToKeep = data.filesToKeep;
        // The main window with an airfield picked near Frankfurt.
        state.search.currentPlaceText = CENTRE;
    }
};

Program& program() {
    static Program instance;
    return instance;
}

void reportRatio(benchmark::State& state, const char* name, double milliseconds,
                 double toolMilliseconds) {
    state.counters[name] = milliseconds / double(state.iterations()) / toolMilliseconds;
}

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Loads the file and times the load alone: the program loads once at START
// and keeps the store, so freeing the previous iteration's store, which the
// program never does at that moment, stays out of the figure.
void timeLoading(benchmark::State& state, const QString& path) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto loaded = airfields::loadAirfieldFile(path);
        benchmark::DoNotOptimize(loaded);
        const double seconds = since(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    reportRatio(state, "x wc -l", total * 1000, files().wcMilliseconds);
}

void LoadSorted(benchmark::State& state) {
    timeLoading(state, files().sorted);
}

void LoadUnsorted(benchmark::State& state) {
    timeLoading(state, files().unsorted);
}

void Save(benchmark::State& state) {
    const QString target = files().directory.filePath(QStringLiteral("gespeichert.dat"));
    const airfields::AirfieldStore& store = files().store;
    common::FilesToKeep toKeep;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto saved = airfields::saveAirfieldFile(target, store, toKeep);
        benchmark::DoNotOptimize(saved);
    }
    reportRatio(state, "x cp", since(start) * 1000, files().cpMilliseconds);
}

// "Platzsuche" from the stored database to the filled listing, as the
// first click of a run does it: the search window is made (its load step
// shows both lists), shown, activated (the store checked against the file
// on disk, scanned in place, the own places read, the listing printed) and
// painted. The window then stays and is only shown and hidden again:
// OpenRadiusSearchAgain times a later click.
void timeOpening(benchmark::State& state, bool firstClick) {
    Program& run = program();
    std::unique_ptr<windows::RadiusSearchWindow> kept;
    if (!firstClick) {
        kept = std::make_unique<windows::RadiusSearchWindow>(run.registry);
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        planning::prepareRadiusSearch(run.state.search);
        std::unique_ptr<windows::RadiusSearchWindow> made;
        if (firstClick) {
            made = std::make_unique<windows::RadiusSearchWindow>(run.registry);
        }
        windows::RadiusSearchWindow& window = firstClick ? *made : *kept;
        window.show();
        window.activate();
        QApplication::processEvents();
        const double seconds = since(start);
        state.SetIterationTime(seconds);
        total += seconds;
        if (window.listing().entries.size() < NEAR_CENTRE) {
            state.SkipWithError("the listing does not hold every airfield near the centre");
        }
        if (window.listing().entries.size() < NEAR_CENTRE) {
            state.SkipWithError("the listing does not hold every airfield near the centre");
        }
        // "zurück".
        window.hide();
        run.state.search.searchCentreKept = false;
    }
    reportRatio(state, "x wc -l", total * 1000, files().wcMilliseconds);
}

void OpenRadiusSearch(benchmark::State& state) {
    timeOpening(state, true);
}

void OpenRadiusSearchAgain(benchmark::State& state) {
    timeOpening(state, false);
}

// One step of the radius slider in the open search window: the search runs
// again and the listing is painted.
void RadiusSearchStep(benchmark::State& state) {
    Program& run = program();
    planning::prepareRadiusSearch(run.state.search);
    run.state.search.searchCentreKept = false;
    windows::RadiusSearchWindow window(run.registry);
    window.show();
    window.activate();
    QApplication::processEvents();
    auto* slider = window.findChild<QScrollBar*>(QStringLiteral("HBildlauf1"));
    int value = 50;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        value = value == 50 ? 55 : 50;
        slider->setValue(value);
        QApplication::processEvents();
    }
    if (window.centreText() != CENTRE) {
        state.SkipWithError("the search ran without its centre");
    }
    run.state.search.searchCentreKept = false;
    reportRatio(state, "x wc -l", since(start) * 1000, files().wcMilliseconds);
}

// A change kept in the information window: the record out of the store
// and back at its place (the file is then written, as "Save" times).
void ChangeInTheStore(benchmark::State& state) {
    airfields::AirfieldStore store = files().store;
    // The first change makes the copy the program never makes.
    store.take(store.insert(airfields::NEW_RECORD));
    for (auto _ : state) {
        const int index = store.insert(airfields::NEW_RECORD);
        benchmark::DoNotOptimize(store.take(index));
    }
}

// A club's CUP file of 1,000 airfields merged into the database, as
// "--import-cup" and a dropped file do it: every second line an airfield of
// the database under its name, 300 m off its stored minute and with a
// frequency it lacks; the others new, far from every record. Planned (one pass over the database)
// and carried out on the store; taken back outside the timing.
exchange::MergeSource clubFile() {
    std::mt19937 random(11);
    exchange::CupFile file;
    const airfields::AirfieldStore& store = files().store;
    for (int i = 0; i < 1000; ++i) {
        exchange::CupWaypoint point;
        point.line = i + 2;
        point.style = exchange::STYLE_GRASS_AIRFIELD;
        point.frequencyKHz = 122500;
        if (i % 2 == 0) {
            const QString record = store.record(i * 97);
            point.name = airfields::name(record).trimmed();
            point.latitude = airfields::latitudeOf(record) + 0.003;
            point.longitude = airfields::longitudeOf(record);
        } else {
            point.name = randomName(random) + QStringLiteral(" Nord");
            // North of every record of the database.
            point.latitude = 70 + double(random() % 9000) / 1000;
            point.longitude = 2 + double(random() % 15000) / 1000;
        }
        file.waypoints.push_back(point);
    }
    return exchange::mergeSourceOfCup(file, QStringLiteral("verein.cup"));
}

void MergeCup(benchmark::State& state) {
    const exchange::MergeSource source = clubFile();
    airfields::PlaceLists lists{files().store, {}};
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const exchange::MergePlan plan = exchange::planMerge(lists.airfieldList, {}, source, false);
        const exchange::MergeUndo undo = exchange::applyMerge(lists, plan);
        const double seconds = since(start);
        state.SetIterationTime(seconds);
        total += seconds;
        if (plan.airfields.completed.size() != 500 || plan.airfields.added.size() != 500) {
            state.SkipWithError("the club's file did not merge as it should");
        }
        exchange::undoMerge(lists, undo);
    }
    reportRatio(state, "x wc -l", total * 1000, files().wcMilliseconds);
}

}  // namespace

BENCHMARK(LoadSorted)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LoadUnsorted)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenRadiusSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpenRadiusSearchAgain)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RadiusSearchStep)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeInTheStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(MergeCup)->UseManualTime()->Unit(benchmark::kMillisecond);

// The windows need an application object; the offscreen platform keeps the
// benchmark free of a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    platform::installFontSubstitutes();
    QApplication::setFont(platform::programFont(QStringLiteral("MS Sans Serif"), 8.25));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
