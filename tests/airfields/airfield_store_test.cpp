/*
 * Holds a sorted store of airfield records to the plain functions on record texts and text lists,
 * which serve as the reference. A test builds records with airfield(), gives them to the store by
 * constructor, insert, bulk change or loader, and compares what comes back with sortRecords,
 * insertSorted, airfieldLess or the field functions. Shuffles run on generators with fixed seeds,
 * so that a failing case can be repeated. The last tests write real files into a temporary
 * directory and check what loading and copying make of them.
 */
#include "airfields/airfield_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

#include "airfields/airfield_file.h"
#include "common/geo.h"
#include "common/windows1252.h"
#include "support/temp_directory.h"

namespace {

using namespace airfields;

QString airfield(const QString& name, const QString& coordinates = QStringLiteral("5041N 0812E"),
                 const QString& approval = QStringLiteral(" ")) {
    QString record = replaceField(NEW_RECORD, NAME_FIELD, name);
    record = replaceField(record, COORDINATES_FIELD, coordinates);
    return replaceField(record, APPROVAL_FIELD, approval);
}

// Names whose order depends on every rule of the collation: case, umlauts,
// "ß" as "ss", the characters where Windows-1252 differs from Latin-1.
QStringList trickyNames() {
    // Sixteen names, "Abc" among them twice, so one pair of records is equal in full. The test of
    // bulk changes splits the list into eight records to start from and eight to add, and needs
    // the sixteen for that.
    return {QStringLiteral("Zell"),      QStringLiteral("äbc"),         QStringLiteral("Abc"),
            QStringLiteral("abc"),       QStringLiteral("Straße"),      QStringLiteral("Strasse"),
            QStringLiteral("Strasse A"), QStringLiteral("Šumava (CZ)"), QStringLiteral("Sumava"),
            QStringLiteral("Œuvre"),     QStringLiteral("Oeuvre"),      QStringLiteral("€-Platz"),
            QStringLiteral("Ölmühle"),   QStringLiteral("Olm"),         QStringLiteral("Aachen"),
            QStringLiteral("Abc")};
}

TEST(AirfieldStoreTest, KeepsTheOrderOfTheTextListWhateverTheOrderOfInserting) {
    QStringList records;
    for (const QString& name : trickyNames()) {
        records << airfield(name);
    }
    QStringList expected = records;
    sortRecords(expected);
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(records.begin(), records.end(), random);
        AirfieldStore store;
        QStringList list;
        for (const QString& record : records) {
            // The returned indices are compared too, not just the final order. With the second
            // "Abc" this also fixes on which side of an equal record a new one is placed, which
            // the sorted texts alone could not show.
            EXPECT_EQ(store.insert(record), insertSorted(list, record));
        }
        EXPECT_EQ(store.records(), expected);
        // Loading the same records in file order sorts them alike.
        EXPECT_EQ(AirfieldStore(records).records(), expected);
    }
}

TEST(AirfieldStoreTest, TakeReplaceAndFindWorkOnTheWholeRecord) {
    AirfieldStore store{airfield(QStringLiteral("Bonn")), airfield(QStringLiteral("Aalen")),
                        airfield(QStringLiteral("Celle"))};
    ASSERT_EQ(store.size(), 3);
    EXPECT_EQ(store.name(0), QStringLiteral("Aalen               "));
    EXPECT_EQ(store.placeText(2), QStringLiteral("Celle                5041N 0812E"));
    EXPECT_EQ(store.findByName(QStringLiteral("Bonn")), 1);
    EXPECT_EQ(store.findByName(QStringLiteral("bonn")), -1);
    EXPECT_EQ(store.indexOf(airfield(QStringLiteral("Celle"))), 2);
    EXPECT_EQ(store.indexOf(airfield(QStringLiteral("Celle"), QStringLiteral("5000N 0800E"))), -1);

    // Taking index 1 hands back the removed record and moves Celle from 2 to 1. Aalen stays at 0,
    // where the replace below expects it.
    EXPECT_EQ(store.take(1), airfield(QStringLiteral("Bonn")));
    EXPECT_EQ(store.findByName(QStringLiteral("Bonn")), -1);
    // A renamed airfield moves to its new place.
    EXPECT_EQ(store.replace(0, airfield(QStringLiteral("Zwickau"))), 1);
    EXPECT_EQ(store.records(), (QStringList{airfield(QStringLiteral("Celle")),
                                            airfield(QStringLiteral("Zwickau"))}));

    // A short record comes in at full length; the characters Windows-1252
    // has beyond Latin-1 are kept as they are.
    const int index = store.insert(QStringLiteral("Œlde €uro Šťastný"));
    // "ť" has no code in Windows-1252 and comes back as "?", while "Œ", "€" and "Š" have one and
    // survive. The expected text is therefore the normalized record with that one letter
    // exchanged.
    EXPECT_EQ(store.record(index), normalizeRecord(QStringLiteral("Œlde €uro Šťastný"))
                                       .replace(QStringLiteral("ť"), QStringLiteral("?")));
    EXPECT_EQ(store.record(index).size(), RECORD_LENGTH);
}

// Many records changed at once end as taking and inserting them one by one
// leaves them: equal records too, new ones after the kept ones equal to them.
TEST(AirfieldStoreTest, ManyRecordsChangedAtOnceEndAsOneByOne) {
    QStringList records;
    for (const QString& name : trickyNames()) {
        records << airfield(name);
    }
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(records.begin(), records.end(), random);
        const AirfieldStore start(records.mid(0, 8));
        // Runs from 0 to 8, so the twenty rounds cover removing nothing, removing everything and
        // all counts between, at least twice each.
        const auto removedCount = size_t(round % 9);
        std::vector<int> removed(8);
        // Shuffling the indices 0 to 7 and cutting the list gives distinct ones in random order. A
        // repeated index would make the one-by-one run take a second, different record.
        std::iota(removed.begin(), removed.end(), 0);
        std::shuffle(removed.begin(), removed.end(), random);
        removed.resize(removedCount);
        // New records, some equal to kept ones or to each other.
        QStringList inserted = records.mid(8, round % 9);
        if (round % 3 == 0) {
            // Two forced ties. start.record(7) equals a kept record unless 7 is among the removed,
            // and records[8] is already the first new one when round % 9 is above 0. In round 3
            // the new records are thus 8, 9, 10, the last one of the start and 8 again.
            inserted << start.record(7) << records.value(8, start.record(0));
        }

        AirfieldStore oneByOne = start;
        std::vector<int> descending = removed;
        // Sorting through reverse iterators gives descending order. Taking from the top down
        // leaves the lower indices valid: of 2 and 5, taking 2 first would have moved the record
        // at 5 to 4.
        std::sort(descending.rbegin(), descending.rend());
        for (const int index : descending) {
            oneByOne.take(index);
        }
        for (const QString& record : inserted) {
            oneByOne.insert(record);
        }
        AirfieldStore atOnce = start;
        const std::vector<int> placed = atOnce.removeAndInsert(removed, inserted);
        EXPECT_EQ(atOnce.records(), oneByOne.records()) << "round " << round;
        ASSERT_EQ(placed.size(), size_t(inserted.size()));
        std::vector<int> distinct = placed;
        std::sort(distinct.begin(), distinct.end());
        // unique returns the end if no neighbours in the sorted list are the same, so new records
        // that are equal must still get a place of their own.
        EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
        for (size_t k = 0; k < placed.size(); ++k) {
            EXPECT_EQ(atOnce.record(placed[k]), normalizeRecord(inserted[qsizetype(k)]));
        }
        EXPECT_GT(atOnce.revision(), start.revision());
    }
}

// Nothing removed: the new records go around the kept ones, also before all
// of them and into an empty store.
TEST(AirfieldStoreTest, ChangingManyAtOnceWithNothingRemoved) {
    const QString a = airfield(QStringLiteral("Aalen"));
    const QString b = airfield(QStringLiteral("Bonn"));
    const QString c = airfield(QStringLiteral("Celle"));
    const QString d = airfield(QStringLiteral("Dorf"));
    // placed is written in the order of inserted, not of the result. For kept b, d and new c, a, b
    // the store becomes a, b, b, c, d: c stands at 3, a at 0, and the new b at 2, behind the kept
    // one.
    const struct {
        QStringList kept;
        QStringList inserted;
        QStringList after;
        std::vector<int> placed;
    } cases[] = {
        {{}, {b, a}, {a, b}, {1, 0}},
        {{c, d}, {b, a}, {a, b, c, d}, {1, 0}},
        {{b, d}, {c, a, b}, {a, b, b, c, d}, {3, 0, 2}},
        {{a, b}, {c, d}, {a, b, c, d}, {2, 3}},
        {{a, b}, {}, {a, b}, {}},
        {{}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        AirfieldStore store(c.kept);
        const auto before = store.revision();
        EXPECT_EQ(store.removeAndInsert({}, c.inserted), c.placed) << c.after.size();
        EXPECT_EQ(store.records(), c.after);
        // The revision rises even in the two cases that insert nothing, so a higher number does
        // not prove that the content differs.
        EXPECT_GT(store.revision(), before);
    }
}

// The search reads coordinates and approval in place; it must read them
// as the record API reads the text.
TEST(AirfieldStoreTest, PositionsInPlaceAreThoseOfTheRecordApi) {
    // Besides plain digits the texts hold blanks, signs and question marks. No expected numbers
    // are written down: what counts is that the scan and the functions on the record text read
    // them alike, odd input included.
    const struct {
        const char* coordinates;
        const char* approval;
    } cases[] = {
        {"5041N 0812E", "5"}, {"4500N 1750E", "7"}, {"????N ????E", " "}, {"5 41N 08 2E", "0"},
        {" 541N 0-12E", "9"}, {"56??N ??12E", "x"}, {"-141N +812E", "4"},
    };
    QStringList records;
    for (const auto& c : cases) {
        records << airfield(QStringLiteral("Platz %1").arg(records.size()),
                            QString::fromLatin1(c.coordinates), QString::fromLatin1(c.approval));
    }
    const AirfieldStore store(records);
    int visited = 0;
    store.scanPositions([&](const AirfieldStore::Position& position) {
        const QString record = store.record(position.index);
        EXPECT_DOUBLE_EQ(position.latitude, latitudeOf(record)) << record.left(32).toStdString();
        EXPECT_DOUBLE_EQ(position.longitude, longitudeOf(record)) << record.left(32).toStdString();
        EXPECT_EQ(position.known, hasPosition(record));
        EXPECT_EQ(position.approval, approvalBits(record));
        ++visited;
    });
    // The checks sit in the callback and would pass unseen if it were not called. The count makes
    // sure that records without a known position are visited as well.
    EXPECT_EQ(visited, store.size());
}

// A scan near a latitude passes over the records that cannot lie near
// it, read from the latitude digits as they stand after every change.
TEST(AirfieldStoreTest, AScanNearALatitudeFollowsTheChanges) {
    // Nah and Handschrift lie within minutes of 50 degrees, Fern five degrees south, and Unbekannt
    // has no latitude at all. In Handschrift the tens of the minutes are a blank, and it must
    // still count as near.
    AirfieldStore store(QStringList{
        airfield(QStringLiteral("Nah"), QStringLiteral("5000N 0812E")),
        airfield(QStringLiteral("Fern"), QStringLiteral("4500N 0812E")),
        airfield(QStringLiteral("Handschrift"), QStringLiteral("50 1N 0812E")),
        airfield(QStringLiteral("Unbekannt"), QStringLiteral("????N ????E")),
    });
    const auto namesNear = [](const AirfieldStore& store) {
        QStringList names;
        // The callback measures the distance itself instead of relying on the scan to hand over
        // near records alone. Both longitudes are 8.2, which is 0812E (12 / 60 = 0.2), so latitude
        // alone decides: one minute is about 1.85 km, and 5010N lies some 18.5 km away, inside the
        // 30.
        store.scanPositionsNear(50, 30, [&](const AirfieldStore::Position& position) {
            if (position.known &&
                common::distanceKm(50, 8.2, position.latitude, 8.2).distanceKm < 30) {
                names << store.name(position.index).trimmed();
            }
        });
        names.sort();
        return names;
    };
    const QStringList before = {QStringLiteral("Handschrift"), QStringLiteral("Nah")};
    const AirfieldStore copy = store;
    EXPECT_EQ(namesNear(copy), before);
    // Indices may shift with a change, so a record is looked up by name right before its use.
    // Replace moves Fern into reach, insert adds Neu and take removes Nah: one change by each
    // route.
    store.replace(store.findByName(QStringLiteral("Fern")),
                  airfield(QStringLiteral("Fern"), QStringLiteral("5010N 0812E")));
    store.insert(airfield(QStringLiteral("Neu"), QStringLiteral("4950N 0812E")));
    store.take(store.findByName(QStringLiteral("Nah")));
    EXPECT_EQ(namesNear(store), QStringList({QStringLiteral("Fern"), QStringLiteral("Handschrift"),
                                             QStringLiteral("Neu")}));
    EXPECT_EQ(namesNear(copy), before) << "a copy keeps what it was copied from";
}

TEST(AirfieldStoreTest, AFieldReadInPlaceIsTheFieldOfTheRecord) {
    const QStringList records = {
        replaceField(airfield(QStringLiteral("Überlingen")), FUEL_KINDS_FIELD,
                     QStringLiteral("  1      ")),
        airfield(QStringLiteral("Ötztal")),
    };
    const AirfieldStore store(records);
    for (int index = 0; index < store.size(); ++index) {
        const QString record = store.record(index);
        for (const Field field : {NAME_FIELD, FUEL_KINDS_FIELD, COORDINATES_FIELD}) {
            EXPECT_EQ(store.fieldText(index, field), fieldText(record, field));
        }
        EXPECT_EQ(marksFuelKind(store.fieldText(index, FUEL_KINDS_FIELD)), hasFuelKind(record));
    }
    // The loop shows agreement, which two wrong answers would meet too, so the real values are
    // pinned here. Ötztal sorts to 0 and Überlingen, whose field was overwritten, to 1.
    EXPECT_TRUE(hasFuelKind(store.record(1)));
    EXPECT_FALSE(hasFuelKind(store.record(0)));
}

// A file in any order loads as a stable sort by the records' order would
// give it: names that agree in case, umlauts, "ß" or their first eight
// letters, exact duplicates in their file order, a file already sorted,
// and enough random names that the sort of a large file does its work.
TEST(AirfieldStoreTest, LoadingSortsAsComparingTheRecordsDoes) {
    QStringList records;
    for (const QString& name : trickyNames()) {
        records << airfield(name) << airfield(name, QStringLiteral("4800N 0900E"));
    }
    for (const QString& name :
         {QStringLiteral("Flugplatz Nord"), QStringLiteral("Flugplatz nord"),
          QStringLiteral("FLUGPLATZ Süd"), QStringLiteral("Flugplätze"), QStringLiteral("Flugpl"),
          QString(20, QChar(u'ß')), QString(19, QChar(u'ß')) + QLatin1Char('s')}) {
        // The last two names fill the field to its last column. With "ß" counted as "ss" they fold
        // to 40 and 39 letters, so they differ only at the very end, far behind the first eight.
        records << airfield(name) << airfield(name, QStringLiteral("????N ????E"));
    }
    std::mt19937 random(5);
    const QString letters = QStringLiteral("aäbcdeoöuüsßAÄOÖUÜSZ -");
    for (int i = 0; i < 3000; ++i) {
        QString name;
        for (int length = 1 + int(random() % 12); name.size() < length;) {
            name += letters[int(random() % letters.size())];
        }
        records << airfield(name, QStringLiteral("%1N 0900E").arg(4700 + i % 100));
    }
    records << records.first();
    QStringList expected = records;
    // Worked out once, before the shuffles, and used for all of them. That holds only if records
    // that tie under airfieldLess have the same text; otherwise a shuffle could leave them in
    // another order.
    std::stable_sort(expected.begin(), expected.end(), airfieldLess);
    for (int round = 0; round < 3; ++round) {
        std::shuffle(records.begin(), records.end(), random);
        EXPECT_EQ(AirfieldStore(records).records(), expected) << "round " << round;
    }
    EXPECT_EQ(AirfieldStore(expected).records(), expected);
}

// A file large enough for the wide digits of the sort, with many names that
// agree in their first eight folded letters and many equal records: sorted
// as comparing the records does, equal ones in their file order, and the
// file's order kept for the scan.
TEST(AirfieldStoreTest, ALargeUnsortedFileLoadsAsComparingTheRecordsDoes) {
    constexpr int COUNT = 250000;
    const QByteArray blank = common::encodeWindows1252(NEW_RECORD);
    // Windows-1252 bytes: umlauts, "ß", "Š", "œ" and their plain spellings.
    const std::vector<QByteArray> starts = {"Flugplatz ", "FLUGPLATZ ", "Flugpl\xe4tz", "Stra\xdf",
                                            "Strass",     "\x8aumava",  "Sumava",       "\x9cuvre",
                                            "Oeuvre",     "Zell"};
    const QByteArray letters = "abcdeosuzA \xe4\xf6\xfc\xdf";
    std::mt19937 random(11);
    QByteArray file;
    // Reserves the whole file at once. The buffer then stays where it is while records are
    // appended, also when the source of an append is a view into the same buffer, as for the
    // repeats below.
    file.reserve(qsizetype(COUNT) * RECORD_LENGTH);
    for (int position = 0; position < COUNT; ++position) {
        // Every tenth record repeats one of the ten before it.
        if (position % 10 == 9) {
            file.append(QByteArrayView(file).sliced(
                qsizetype(position - 1 - int(random() % 9)) * RECORD_LENGTH, RECORD_LENGTH));
            continue;
        }
        QByteArray record = blank;
        QByteArray name = random() % 4 == 0 ? starts[random() % starts.size()] : QByteArray();
        for (const int length = 1 + int(random() % 19); name.size() < length;) {
            name += letters[int(random() % letters.size())];
        }
        // Overwrites in place and leaves what NEW_RECORD has behind the name, so the record keeps
        // its length. A change of size here would shift all records after it, which are found by
        // multiples of RECORD_LENGTH.
        std::copy_n(name.cbegin(), std::min<qsizetype>(name.size(), NAME_FIELD.width),
                    record.begin());
        record[APPROVAL_FIELD.position - 1] = char('0' + random() % 2);
        file.append(record);
    }
    AirfieldStore store;
    // The loader fills the store it was made for: first the space, then the records in file order,
    // then finish(). The store is read only after that.
    AirfieldStore::Loader loader(store);
    loader.reserveBytes(file.size());
    for (int position = 0; position < COUNT; ++position) {
        loader.append(
            QByteArrayView(file).sliced(qsizetype(position) * RECORD_LENGTH, RECORD_LENGTH));
    }
    loader.finish();
    ASSERT_EQ(store.size(), COUNT);
    // Turns the scan round: the place in the sorted store gives the place in the file. -1 marks a
    // record not visited yet, so a second visit to the same index is noticed.
    std::vector<int> filePosition(COUNT, -1);
    int scanned = 0;
    store.scanPositionsInFileOrder([&](const AirfieldStore::Position& position) {
        EXPECT_EQ(filePosition[size_t(position.index)], -1);
        EXPECT_EQ(store.recordBytes(position.index),
                  QByteArrayView(file).sliced(qsizetype(scanned) * RECORD_LENGTH, RECORD_LENGTH));
        filePosition[size_t(position.index)] = scanned++;
    });
    EXPECT_EQ(scanned, COUNT);
    // Comparing neighbours is enough to check the whole order. If neither of two is less, they
    // tie, and the one earlier in the file must come first, as a stable sort has it. The asserts
    // stop at the first failure instead of reporting up to 250,000.
    for (int index = 1; index < COUNT; ++index) {
        const QByteArrayView before = store.recordBytes(index - 1);
        const QByteArrayView record = store.recordBytes(index);
        ASSERT_FALSE(airfieldBytesLess(record, before)) << index;
        if (!airfieldBytesLess(before, record)) {
            ASSERT_LT(filePosition[size_t(index - 1)], filePosition[size_t(index)]) << index;
        }
    }
}

// The names that stand on more than one record, found while loading and
// after a change alike.
TEST(AirfieldStoreTest, RepeatedNamesAreFoundAsRunsOfRecords) {
    // Names make a run only if they are the same to the letter: "hof" stays out of the run of Hof,
    // while the two Hof records belong together in spite of their different coordinates.
    const QStringList sorted = {airfield(QStringLiteral("Aalen")),
                                airfield(QStringLiteral("Hof")),
                                airfield(QStringLiteral("Hof"), QStringLiteral("4800N 0900E")),
                                airfield(QStringLiteral("hof")),
                                airfield(QStringLiteral("Zell")),
                                airfield(QStringLiteral("Zell")),
                                airfield(QStringLiteral("Zell"))};
    const auto runs = [](const AirfieldStore& store) {
        std::vector<std::pair<int, int>> found;
        for (const AirfieldStore::NameRun& run : store.repeatedNames()) {
            found.emplace_back(run.first, run.count);
        }
        return found;
    };
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {4, 3}};
    EXPECT_EQ(runs(AirfieldStore(sorted)), expected);
    QStringList reversed = sorted;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(runs(AirfieldStore(reversed)), expected);
    AirfieldStore changed(sorted);
    // A second Aalen makes a new run at 0 and moves the others up by one, from 1 to 2 and from 4
    // to 5.
    changed.insert(airfield(QStringLiteral("Aalen")));
    EXPECT_EQ(runs(changed), (std::vector<std::pair<int, int>>{{0, 2}, {2, 2}, {5, 3}}));
    EXPECT_TRUE(runs(AirfieldStore({airfield(QStringLiteral("Hof"))})).empty());
}

TEST(AirfieldStoreTest, AnUnsortedFileIsScannedInItsOrderUntilTheStoreChanges) {
    const QStringList inFile = {airfield(QStringLiteral("Celle")),
                                airfield(QStringLiteral("Aalen")),
                                airfield(QStringLiteral("Bonn"))};
    AirfieldStore store(inFile);
    const auto scanned = [&store] {
        QStringList names;
        store.scanPositionsInFileOrder([&](const AirfieldStore::Position& position) {
            names << store.name(position.index).trimmed();
        });
        return names;
    };
    EXPECT_EQ(scanned(), (QStringList{"Celle", "Aalen", "Bonn"}));
    // A changed store holds the file no longer: its own order from now on.
    store.insert(airfield(QStringLiteral("Dorf")));
    // Keeping the file's order and adding Dorf at its end would still give Celle first; Aalen
    // first shows the store's own order.
    EXPECT_EQ(scanned(), (QStringList{"Aalen", "Bonn", "Celle", "Dorf"}));
}

TEST(AirfieldStoreTest, TheRevisionTellsAViewThatTheRecordsChanged) {
    AirfieldStore store{airfield(QStringLiteral("Aalen"))};
    const auto before = store.revision();
    store.insert(airfield(QStringLiteral("Bonn")));
    EXPECT_GT(store.revision(), before);
    const auto inserted = store.revision();
    AirfieldStore other{airfield(QStringLiteral("Celle"))};
    // Assignment must not bring the revision back to a number this store has already had: a view
    // that remembers the old value would then miss the change.
    store = other;
    EXPECT_GT(store.revision(), inserted);
    EXPECT_EQ(store, other);
}

class AirfieldStoreFileTest : public support::TempDirectoryTest {};

// A copy, made or assigned, holds the records, the file order and the file of
// the original, and a change of either leaves the other as it was.
TEST_F(AirfieldStoreFileTest, ACopyMadeOrAssignedIsEqualAndIndependent) {
    const QStringList inFile = {airfield(QStringLiteral("Celle")),
                                airfield(QStringLiteral("Aalen")),
                                airfield(QStringLiteral("Bonn"))};
    QStringList lines = inFile;
    lines << END_MARKER << QString() << airfieldFileTrailer();
    writeBytes("flughafn.dat", common::encodeWindows1252(lines.join(QStringLiteral("\r\n")) +
                                                         QStringLiteral("\r\n")));
    const QString file = path(QStringLiteral("flughafn.dat"));
    const auto fileOrder = [](const AirfieldStore& store) {
        QStringList names;
        store.scanPositionsInFileOrder([&](const AirfieldStore::Position& position) {
            names << store.name(position.index).trimmed();
        });
        return names;
    };
    const QStringList loadedOrder = {"Celle", "Aalen", "Bonn"};

    // Each way turns the original into a copy, and the same checks then run on all four. assigned
    // marks the two that overwrite an existing store, for which the revision must rise above the
    // original's.
    const struct {
        const char* how;
        std::function<AirfieldStore(AirfieldStore&)> copy;
        bool assigned;
    } ways[] = {
        {"made", [](AirfieldStore& original) { return AirfieldStore(original); }, false},
        {"assigned",
         [](AirfieldStore& original) {
             // The target already holds a record and the name of another file. Assignment has to
             // replace both; a leftover of either would fail the checks of records() and
             // filePath() below.
             AirfieldStore copy{airfield(QStringLiteral("Zell"))};
             copy.noteFile(QStringLiteral("anderswo.dat"));
             copy = original;
             return copy;
         },
         true},
        {"moved from a copy made",
         [](AirfieldStore& original) {
             AirfieldStore made(original);
             return AirfieldStore(std::move(made));
         },
         false},
        {"moved from a copy made into one assigned",
         [](AirfieldStore& original) {
             AirfieldStore made(original);
             AirfieldStore copy{airfield(QStringLiteral("Zell"))};
             copy = std::move(made);
             return copy;
         },
         true},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Loaded afresh for each way, since the end of the round takes a record from the original
        // and notes another file for it.
        auto loaded = loadAirfieldFile(file);
        ASSERT_TRUE(loaded.ok);
        AirfieldStore& original = loaded.value;
        ASSERT_EQ(fileOrder(original), loadedOrder);

        AirfieldStore copy = way.copy(original);
        EXPECT_EQ(copy, original);
        EXPECT_EQ(copy.records(), original.records());
        EXPECT_EQ(fileOrder(copy), loadedOrder);
        EXPECT_EQ(copy.filePath(), file);
        EXPECT_EQ(copy.fileStamp(), original.fileStamp());
        EXPECT_FALSE(copy.changedOnDisk(file));
        // The revisions differ here although the stores compared equal above: equality is about
        // content, not about how often a store was changed.
        if (way.assigned) {
            EXPECT_GT(copy.revision(), original.revision());
        }

        // A change of the copy leaves the original as it was, and the other
        // way round.
        copy.insert(airfield(QStringLiteral("Dorf")));
        EXPECT_EQ(original.records(), AirfieldStore(inFile).records());
        EXPECT_EQ(fileOrder(original), loadedOrder);
        // Dorf went in at 3, so taking 0 removes Aalen and leaves Bonn, Celle, Dorf. The original
        // then loses Celle at 2 and is noted under another file; neither may show in the copy.
        EXPECT_EQ(copy.take(0), airfield(QStringLiteral("Aalen")));
        original.take(2);
        original.noteSaved(path(QStringLiteral("neu.dat")));
        EXPECT_EQ(fileOrder(copy), (QStringList{"Bonn", "Celle", "Dorf"}));
        EXPECT_EQ(copy.filePath(), file);
    }
}

// Every loading path gives the records and notes of the text lists: the
// bytes of a Windows-1252 file, and the decoded lines of a UTF-8 one.
TEST_F(AirfieldStoreFileTest, WindowsAndUtf8FilesLoadAlike) {
    const QString shortOne = QStringLiteral("Kurz am Ölberg       5003N 0834E");
    // Each line tries one rule. The empty line is passed over without being counted; the overlong
    // one and the one with a tab are the two reported as not taken; "listenende" ends the list in
    // small letters too, so Danach is neither loaded nor counted.
    const QStringList lines = {airfield(QStringLiteral("Zell")),
                               QString(),
                               shortOne,
                               airfield(QStringLiteral("Äbc")) + QStringLiteral("zu lang"),
                               airfield(QStringLiteral("Tab\tulator")),
                               QStringLiteral("listenende"),
                               airfield(QStringLiteral("Danach"))};
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    writeBytes("windows.dat", common::encodeWindows1252(text));
    writeBytes("utf8.dat", text.toUtf8());
    const auto windows = loadAirfieldFile(path("windows.dat"));
    const auto utf8 = loadAirfieldFile(path("utf8.dat"));
    ASSERT_TRUE(windows.ok);
    ASSERT_TRUE(utf8.ok);
    EXPECT_EQ(windows.value.records(),
              (QStringList{normalizeRecord(shortOne), airfield(QStringLiteral("Zell"))}));
    EXPECT_EQ(utf8.value, windows.value);
    EXPECT_FALSE(windows.understood);
    EXPECT_TRUE(windows.message.contains(QStringLiteral("2 Zeilen wurden nicht übernommen")));
    EXPECT_TRUE(utf8.message.contains(QStringLiteral("2 Zeilen wurden nicht übernommen")));
    EXPECT_TRUE(utf8.message.contains(QStringLiteral("war in UTF-8 gespeichert")));
}

}  // namespace
