#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "airfields/airfield_file.h"
#include "airfields/airfield_record.h"
#include "airfields/airfield_store.h"
#include "airfields/data_files.h"
#include "airfields/place_file.h"
#include "app/window_catalogue.h"
#include "common/data_directory.h"
#include "common/geo.h"
#include "common/text_file.h"
#include "exchange/data_merge.h"
#include "planning/route_entry.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/system_clock.h"
#include "tool_time.h"
#include "windows/airfield/airfield_info_window.h"
#include "windows/flight_data_window.h"
#include "windows/radius_map_window.h"
#include "windows/radius_search_window.h"
#include "windows/record_list_view.h"
#include "windows/shared_state.h"
#include "windows/start_window.h"
#include "windows/window_names.h"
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

// ZIRKAVO_BENCH_AIRFIELDS=10000 or =1000000 times another size.
int recordCount() {
    static const int count = [] {
        bool ok = false;
        const int value = qEnvironmentVariableIntValue("ZIRKAVO_BENCH_AIRFIELDS", &ok);
        return ok && value > 0 ? value : 100000;
    }();
    return count;
}
constexpr int PLACE_COUNT = 300;
const std::size_t NEAR_CENTRE = std::size_t(recordCount()) / 100;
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
    records.reserve(recordCount());
    for (int i = 0; i < recordCount(); ++i) {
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
                     recordCount(), PLACE_COUNT, static_cast<long long>(QFileInfo(sorted).size()),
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
        // The main window with an airfield picked at the centre.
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

// Moves a radius slider between 50 and 55 in turn, each step painted; the
// seconds all steps took.
double stepSlider(benchmark::State& state, QScrollBar* slider) {
    int value = 50;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        value = value == 50 ? 55 : 50;
        slider->setValue(value);
        QApplication::processEvents();
    }
    return since(start);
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
    const double seconds =
        stepSlider(state, window.findChild<QScrollBar*>(QStringLiteral("HBildlauf1")));
    if (window.centreText() != CENTRE) {
        state.SkipWithError("the search ran without its centre");
    }
    run.state.search.searchCentreKept = false;
    reportRatio(state, "x wc -l", seconds * 1000, files().wcMilliseconds);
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
            // Spread over the file, within it at every size.
            const QString record = store.record(i * 97 % store.size());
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

// --- START in a fresh process, the map, and a change kept ---

// A data directory of the default data, with `airfields` as its database
// when given.
QString makeDataDirectory(const QString& name, const QString& airfields) {
    const QString directory = files().directory.filePath(name);
    QDir().mkpath(directory);
    const QDir defaults(common::defaultDataDirectory());
    for (const QString& file : defaults.entryList(QDir::Files)) {
        QFile::remove(QDir(directory).filePath(file));
        QFile::copy(defaults.filePath(file), QDir(directory).filePath(file));
    }
    if (!airfields.isEmpty()) {
        QFile::remove(QDir(directory).filePath(airfields::AIRFIELD_FILE));
        QFile::copy(airfields, QDir(directory).filePath(airfields::AIRFIELD_FILE));
    }
    return directory;
}

// How long the start window stands before START is pressed: far less than
// a pilot needs to find the button.
constexpr int PILOT_READS_START_WINDOW = 300;

// The milliseconds "START des Programmes" takes in a fresh process of this
// program (startInChild() below) in `directory`, as it prints them.
double startMilliseconds(const QString& directory, bool atOnce) {
    const std::string program =
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
    const std::string option =
        (atOnce ? "--start-at-once-in=" : "--start-in=") + directory.toStdString();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option.c_str()), nullptr};
    int output[2];
    if (pipe(output) != 0) {
        return 0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string text;
    char buffer[64];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, size_t(got));
    }
    close(output[0]);
    int status = 0;
    if (started) {
        waitpid(child, &status, 0);
    }
    return started && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::atof(text.c_str()) : 0;
}

// START at the large file less START with the default data, each in a
// process of its own: the first load of a run, with nothing of the file
// in the process's memory yet. START is pressed once the start window has
// stood a moment, as a pilot presses it; "x wc -l at once" is START
// pressed the moment the window shows.
void ColdLoad(benchmark::State& state) {
    static const QString large = makeDataDirectory(QStringLiteral("start-gross"), files().sorted);
    static const QString standard = makeDataDirectory(QStringLiteral("start-standard"), QString());
    double total = 0;
    double totalAtOnce = 0;
    for (auto _ : state) {
        const double withLarge = startMilliseconds(large, false);
        const double withDefaults = startMilliseconds(standard, false);
        const double atOnce = startMilliseconds(large, true) - startMilliseconds(standard, true);
        if (withLarge <= 0 || withDefaults <= 0) {
            state.SkipWithError("START failed in the child process");
            return;
        }
        state.SetIterationTime((withLarge - withDefaults) / 1000);
        total += withLarge - withDefaults;
        totalAtOnce += atOnce;
    }
    reportRatio(state, "x wc -l", total, files().wcMilliseconds);
    reportRatio(state, "x wc -l at once", totalAtOnce, files().wcMilliseconds);
}

// The program with all its windows, started in a data directory of its
// own: what the pilot meets after START.
struct StartedProgram {
    windows::SharedState state;
    SilentDialogs dialogs;
    platform::QtPrinter printer{files().directory.path()};
    platform::SystemClock clock;
    windows::WindowRegistry registry{state, dialogs, printer, clock};

    explicit StartedProgram(const QString& directory) {
        state.dataDirectory = directory;
        app::registerWindows(registry);
        registry.showModeless(windows::MAIN_WINDOW);
        QApplication::processEvents();
        state.search.currentPlaceText = CENTRE;
    }
};

// Made at its first use; its windows go before the application object
// does (endStartedProgram()).
std::unique_ptr<StartedProgram>& startedProgramHeld() {
    static std::unique_ptr<StartedProgram> held;
    return held;
}

StartedProgram& startedProgram() {
    std::unique_ptr<StartedProgram>& held = startedProgramHeld();
    if (!held) {
        held = std::make_unique<StartedProgram>(
            makeDataDirectory(QStringLiteral("gestartet"), files().sorted));
    }
    return *held;
}

void endStartedProgram() {
    startedProgramHeld().reset();
}

// The airfields within 50 km of the centre: the dots of the map.
int dotsWithin50Km() {
    int dots = 0;
    const airfields::AirfieldStore& store = files().store;
    const double latitude = airfields::latitudeOf(CENTRE);
    const double longitude = airfields::longitudeOf(CENTRE);
    store.scanPositions([&](const airfields::AirfieldStore::Position& position) {
        dots += common::distanceKm(latitude, longitude, position.latitude, position.longitude)
                            .distanceKm < 50
                    ? 1
                    : 0;
    });
    return dots;
}

void reportDots(benchmark::State& state, double seconds) {
    static const int dots = dotsWithin50Km();
    state.counters["dots"] = dots;
    state.counters["us per dot"] = seconds * 1e6 / double(state.iterations()) / std::max(dots, 1);
}

// "Übersicht zeigen" in the search window at 50 km: the map window shown,
// the map drawn around the centre and painted.
void MapDraw(benchmark::State& state) {
    StartedProgram& run = startedProgram();
    planning::prepareRadiusSearch(run.state.search);
    run.state.search.searchRadiusKm = 50;
    auto& map = run.registry.as<windows::RadiusMapWindow>(windows::MAP_WINDOW);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.registry.showModeless(windows::MAP_WINDOW);
        map.showFirstMap(CENTRE, search::FilterBoxes{});
        QApplication::processEvents();
        const double seconds = since(start);
        state.SetIterationTime(seconds);
        total += seconds;
        map.hide();
    }
    reportRatio(state, "x wc -l", total * 1000, files().wcMilliseconds);
    reportDots(state, total);
}

// One step of the map's radius slider, 50 km and 55 km in turn: the map
// drawn again and painted.
void MapRadiusStep(benchmark::State& state) {
    StartedProgram& run = startedProgram();
    planning::prepareRadiusSearch(run.state.search);
    run.state.search.searchRadiusKm = 50;
    auto& map = run.registry.as<windows::RadiusMapWindow>(windows::MAP_WINDOW);
    run.registry.showModeless(windows::MAP_WINDOW);
    map.showFirstMap(CENTRE, search::FilterBoxes{});
    QApplication::processEvents();
    const double seconds =
        stepSlider(state, map.findChild<QScrollBar*>(QStringLiteral("VBildlauf1")));
    map.hide();
    reportRatio(state, "x wc -l", seconds * 1000, files().wcMilliseconds);
    reportDots(state, seconds);
}

// The maps a change of the drawing must leave as they are, saved as
// pictures in `directory` (`zirkavo_bench --map-pictures=DIR`): around the
// dense centre and around an airfield of the default data, on the large
// file and on the default data, at several radii, with and without the own
// places, first from the search and then by the map's slider.
int saveMapPictures(const QString& directory) {
    QDir().mkpath(directory);
    struct Case {
        QString name;
        QString data;
        QString centre;
    };
    const QString defaultCentre = QStringLiteral("Frankfurt-Egelsbach  4958N 0838E");
    const std::vector<Case> cases = {
        {QStringLiteral("dicht"), files().sorted, CENTRE},
        {QStringLiteral("gross-egelsbach"), files().sorted, defaultCentre},
        {QStringLiteral("standard-egelsbach"), QString(), defaultCentre},
    };
    int saved = 0;
    for (const Case& each : cases) {
        StartedProgram run(makeDataDirectory(QStringLiteral("bilder-") + each.name, each.data));
        auto& map = run.registry.as<windows::RadiusMapWindow>(windows::MAP_WINDOW);
        for (const bool all : {true, false}) {
            planning::prepareRadiusSearch(run.state.search);
            run.state.search.searchRadiusKm = 50;
            // "alles" or the three kinds of airfield.
            const search::FilterBoxes boxes{all, !all, !all, !all};
            search::storeFilter(run.state.search, boxes);
            run.registry.showModeless(windows::MAP_WINDOW);
            map.showFirstMap(each.centre, boxes);
            QApplication::processEvents();
            const QString stem = directory + QLatin1Char('/') + each.name +
                                 (all ? QStringLiteral("-alles") : QStringLiteral("-flugplaetze"));
            saved += map.surface().image().save(stem + QStringLiteral("-erste.png")) ? 1 : 0;
            auto* slider = map.findChild<QScrollBar*>(QStringLiteral("VBildlauf1"));
            for (const int radius : {10, 25, 55, 100, 150}) {
                slider->setValue(radius);
                QApplication::processEvents();
                saved += map.surface().image().save(stem + QStringLiteral("-%1.png").arg(radius))
                             ? 1
                             : 0;
            }
            map.hide();
        }
    }
    std::fprintf(stderr, "%d pictures in %s\n", saved, qPrintable(directory));
    return saved > 0 ? 0 : 1;
}

// An airfield opened with a right click in the main window's list and
// "zurück" pressed in the information window: from that click on, the
// record back in the store, the file written and the list painted.
void KeepInInformationWindow(benchmark::State& state) {
    StartedProgram& run = startedProgram();
    auto& main = run.registry.as<windows::FlightDataWindow>(windows::MAIN_WINDOW);
    auto& info = run.registry.as<windows::AirfieldInfoWindow>(windows::AIRFIELD_WINDOW);
    windows::RecordListView* list = main.airfieldList();
    const int row = run.state.lists.airfieldList.size() / 2;
    double total = 0;
    for (auto _ : state) {
        list->selectRow(row);
        list->scrollTo(list->model()->index(row, 0));
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        std::chrono::steady_clock::time_point start;
        QTimer::singleShot(0, &info, [&] {
            start = std::chrono::steady_clock::now();
            info.Befehl1->click();
        });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at),
                          list->viewport()->mapToGlobal(QPointF(at)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at),
                            list->viewport()->mapToGlobal(QPointF(at)), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
        QApplication::processEvents();
        const double seconds = since(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (run.state.lists.airfieldList.size() != files().store.size()) {
        state.SkipWithError("the airfield was not kept");
    }
    reportRatio(state, "x cp", total * 1000, files().cpMilliseconds);
}

// The child of ColdLoad: the start window shown in `directory`, START
// pressed after the pilot's moment of reading it (or at once), the main
// window painted, and the milliseconds from the press on standard output.
int startInChild(const QString& directory, bool atOnce) {
    windows::SharedState state;
    SilentDialogs dialogs;
    platform::QtPrinter printer{directory};
    platform::SystemClock clock;
    windows::WindowRegistry registry{state, dialogs, printer, clock};
    state.dataDirectory = directory;
    app::registerWindows(registry);
    registry.showModeless(windows::START_WINDOW);
    QApplication::processEvents();
    if (!atOnce) {
        std::this_thread::sleep_for(std::chrono::milliseconds(PILOT_READS_START_WINDOW));
    }
    auto& startWindow = registry.as<windows::StartWindow>(windows::START_WINDOW);
    const auto start = std::chrono::steady_clock::now();
    startWindow.startProgram();
    QApplication::processEvents();
    const double milliseconds = since(start) * 1000;
    if (state.lists.airfieldList.isEmpty()) {
        return 1;
    }
    std::printf("%.3f\n", milliseconds);
    std::fflush(stdout);
    // The store is left to the end of the process, as the program leaves it.
    std::_Exit(0);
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
BENCHMARK(ColdLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(MapDraw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MapRadiusStep)->Unit(benchmark::kMillisecond);
BENCHMARK(KeepInInformationWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// Qt's offscreen platform says at each window shown that it cannot raise
// it, and Qt where it keeps its runtime files: nothing the figures need.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.contains(QStringLiteral("does not support raise()")) ||
        message.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) {
        std::abort();
    }
}

// The windows need an application object; the offscreen platform keeps the
// benchmark free of a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(quietPlatformNotes);
    QApplication application(argc, argv);
    platform::installFontSubstitutes();
    QApplication::setFont(platform::programFont(QStringLiteral("MS Sans Serif"), 8.25));
    for (const bool atOnce : {false, true}) {
        const QString option =
            atOnce ? QStringLiteral("--start-at-once-in=") : QStringLiteral("--start-in=");
        if (argc == 2 && QString::fromLocal8Bit(argv[1]).startsWith(option)) {
            return startInChild(QString::fromLocal8Bit(argv[1]).mid(option.size()), atOnce);
        }
    }
    const QString pictures = QStringLiteral("--map-pictures=");
    if (argc == 2 && QString::fromLocal8Bit(argv[1]).startsWith(pictures)) {
        const int result = saveMapPictures(QString::fromLocal8Bit(argv[1]).mid(pictures.size()));
        endStartedProgram();
        return result;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    endStartedProgram();
    return 0;
}
