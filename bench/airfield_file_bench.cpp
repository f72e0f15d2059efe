#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "airfields/airfield_file.h"
#include "airfields/airfield_record.h"
#include "common/text_file.h"
#include "search/radius_search.h"
#include "search/search_data.h"

extern char** environ;

// Loading, saving and searching a database of 100,000 airfields (about
// 28 MB), far more than any real file, so that start, "ENDE" and the radius
// search stay quick with room to spare. Each figure is also given as a ratio
// to a plain tool run on the same file in the same run ("x wc -l", "x cp"),
// which tells more than milliseconds on a machine that may be busy.

namespace {

constexpr int RECORD_COUNT = 100000;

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
        record = airfields::replaceField(record, airfields::COORDINATES_FIELD,
                                         QStringLiteral("%1N %2E")
                                             .arg(4500 + i % 1100)
                                             .arg(200 + i % 1500, 4, 10, QLatin1Char('0')));
        record = airfields::withRemarks(record, QStringLiteral("Platzrunde, PPR, Tel. %1").arg(i));
        records.append(record);
    }
    return records;
}

// Runs a program and waits for it; its output goes nowhere.
void runTool(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

// The median of several runs of a tool, in milliseconds.
double toolMilliseconds(const std::vector<std::string>& arguments) {
    std::vector<double> times;
    for (int run = 0; run < 9; ++run) {
        const auto start = std::chrono::steady_clock::now();
        runTool(arguments);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A file the benchmarks read; without it every figure would mean nothing.
void saveOrStop(const QString& path, const QStringList& records) {
    common::FilesToKeep toKeep;
    const common::FileSave saved = airfields::saveAirfieldFile(path, records, toKeep);
    if (!saved.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(saved.message));
        std::exit(1);
    }
}

struct Files {
    QTemporaryDir directory;
    QString sorted;
    QString unsorted;
    QStringList records;
    double wcMilliseconds = 0;
    double cpMilliseconds = 0;

    Files() {
        records = makeRecords();
        unsorted = directory.filePath(QStringLiteral("unsortiert.dat"));
        saveOrStop(unsorted, records);
        airfields::sortRecords(records);
        sorted = directory.filePath(QStringLiteral("flughafn.dat"));
        saveOrStop(sorted, records);
        const std::string file = sorted.toStdString();
        const std::string copy = directory.filePath(QStringLiteral("kopie.dat")).toStdString();
        wcMilliseconds = toolMilliseconds({"wc", "-l", file});
        cpMilliseconds = toolMilliseconds({"cp", file, copy});
        std::printf("100,000 airfields, %lld bytes: wc -l %.1f ms, cp %.1f ms\n",
                    static_cast<long long>(QFileInfo(sorted).size()), wcMilliseconds,
                    cpMilliseconds);
    }
};

Files& files() {
    static Files instance;
    return instance;
}

// The time of one iteration as a multiple of a tool's time.
void reportRatio(benchmark::State& state, const char* name, double toolMilliseconds,
                 std::chrono::steady_clock::time_point start) {
    const double each =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() /
        double(state.iterations());
    state.counters[name] = each / toolMilliseconds;
}

// Loads the file and times the load alone: the program loads once at START
// and keeps the list, so freeing the previous iteration's list, which the
// program never does at that moment, stays out of the figure.
void timeLoading(benchmark::State& state, const QString& path) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto loaded = airfields::loadAirfieldFile(path);
        benchmark::DoNotOptimize(loaded);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["x wc -l"] = total * 1000 / double(state.iterations()) / files().wcMilliseconds;
}

void loadSortedFile(benchmark::State& state) {
    timeLoading(state, files().sorted);
}

void loadUnsortedFile(benchmark::State& state) {
    timeLoading(state, files().unsorted);
}

void saveFile(benchmark::State& state) {
    const QString target = files().directory.filePath(QStringLiteral("gespeichert.dat"));
    const QStringList& records = files().records;
    common::FilesToKeep toKeep;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto saved = airfields::saveAirfieldFile(target, records, toKeep);
        benchmark::DoNotOptimize(saved);
    }
    reportRatio(state, "x cp", files().cpMilliseconds, start);
}

// One search as the window runs it: both files read as they are on disk,
// then every airfield within 50 km of Frankfurt.
void radiusSearch(benchmark::State& state) {
    const QString directory = files().directory.path();
    const QString centre = QStringLiteral("Frankfurt            5007N 0841E");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const search::SearchData data = search::readSearchData(directory);
        auto listing = search::runRadiusSearch(centre, 50, search::FilterBoxes{}, data);
        benchmark::DoNotOptimize(listing);
    }
    reportRatio(state, "x wc -l", files().wcMilliseconds, start);
}

void insertIntoSortedList(benchmark::State& state) {
    QStringList list = files().records;
    for (auto _ : state) {
        const int index = airfields::insertSorted(list, airfields::NEW_RECORD);
        list.removeAt(index);
    }
}

}  // namespace

BENCHMARK(loadSortedFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(loadUnsortedFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(saveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(radiusSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(insertIntoSortedList)->Unit(benchmark::kMicrosecond);
