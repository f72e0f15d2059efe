#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "airfields/airfield_file.h"
#include "airfields/airfield_record.h"
#include "common/text_file.h"

// Loading and saving a database of 100,000 airfields (about 28 MB), far more
// than any real file, so that start and "ENDE" stay quick with room to spare.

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

struct Files {
    QTemporaryDir directory;
    QString sorted;
    QString unsorted;
    QStringList records;

    Files() {
        records = makeRecords();
        unsorted = directory.filePath(QStringLiteral("unsortiert.dat"));
        airfields::saveAirfieldFile(unsorted, records);
        airfields::sortRecords(records);
        sorted = directory.filePath(QStringLiteral("flughafn.dat"));
        airfields::saveAirfieldFile(sorted, records);
    }
};

Files& files() {
    static Files instance;
    return instance;
}

void loadSortedFile(benchmark::State& state) {
    const QString path = files().sorted;
    for (auto _ : state) {
        auto loaded = airfields::loadAirfieldFile(path);
        benchmark::DoNotOptimize(loaded);
    }
}

void loadUnsortedFile(benchmark::State& state) {
    const QString path = files().unsorted;
    for (auto _ : state) {
        auto loaded = airfields::loadAirfieldFile(path);
        benchmark::DoNotOptimize(loaded);
    }
}

void saveFile(benchmark::State& state) {
    const QString target = files().directory.filePath(QStringLiteral("gespeichert.dat"));
    const QStringList& records = files().records;
    for (auto _ : state) {
        auto saved = airfields::saveAirfieldFile(target, records);
        benchmark::DoNotOptimize(saved);
    }
}

void insertIntoSortedList(benchmark::State& state) {
    QStringList list = files().records;
    for (auto _ : state) {
        const int index = airfields::insertSorted(list, airfields::NEW_RECORD);
        list.removeAt(index);
    }
}

}  // namespace

BENCHMARK(loadSortedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(loadUnsortedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(saveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(insertIntoSortedList)->Unit(benchmark::kMicrosecond);
