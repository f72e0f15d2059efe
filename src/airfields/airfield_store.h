#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "airfields/airfield_record.h"
#include "common/text_file.h"

namespace airfields {

// The airfield database of a run, held once for the whole program: the
// main window's list, the radius search, the map, the information window
// and the route hand-overs all read this one store (SharedState::lists).
// Each record is kept as its 282 Windows-1252 bytes, one after another in
// one block and in alphabetical order (airfieldLess); text is made only of
// the records a window shows or edits.
//
// Reading:  size(), record(i) (the whole record as text), placeText(i),
//           name(i); indexOf(record), findByName(name); scanPositions(),
//           scanPositionsInFileOrder() and scanPositionsNear() for a pass
//           over every record that makes no text (the radius search, the
//           map, GPX matching): they read coordinates and approval in place.
// Adding:   insert(record) puts a record at its alphabetical place and
//           returns its index.
// Changing: take(i) removes a record and hands it over (the information
//           window works on it and insert() brings it back), or
//           replace(i, record) in one step; removeAndInsert() changes many
//           at once. A record is changed as text,
//           with replaceField() and its kin (airfield_record.h).
// Files:    loadAirfieldFile() and saveAirfieldFile() (airfield_file.h)
//           fill a store through its Loader and write it. The store
//           remembers which file it holds and how that was on disk
//           (changedOnDisk()).
//
// A store is a value: a copy, made or assigned, holds the same records, file
// order and file as the original and is independent of it afterwards.
//
// A record given to insert() or replace() is brought to full length
// (normalizeRecord()); it must hold only characters Windows-1252 has and no
// line break, as every input of the program makes sure (a character beyond
// them is kept as "?", a line break as a blank).
class AirfieldStore {
  public:
    AirfieldStore() = default;
    // A store of `records` as a file holding them in this order would give:
    // sorted, with that order kept for scanPositionsInFileOrder().
    explicit AirfieldStore(const QStringList& records);
    AirfieldStore(std::initializer_list<QString> records) : AirfieldStore(QStringList(records)) {}

    // Fills an empty store with records in the order of a file and sorts
    // them once at the end, keeping the file's order for
    // scanPositionsInFileOrder(). What sorting needs is held here, only
    // while the store is filled.
    class Loader {
      public:
        explicit Loader(AirfieldStore& store) : store_(store) {}
        // Room for `bytes` of records, made ready at once (see the .cpp).
        void reserveBytes(qsizetype bytes);
        // The records go into `block`, an empty array with room made ready
        // (prepareAirfieldLoad()), before any is appended; an array without
        // room changes nothing.
        void useBlock(QByteArray block);
        // A record of exactly RECORD_LENGTH bytes, after those appended so far.
        void append(QByteArrayView record);
        // The same in two steps, so that a record is written only once,
        // straight into its place: the RECORD_LENGTH bytes at the place
        // after the records appended so far, to be filled, and then
        // takeNext(), which appends what they hold. A place not taken
        // before finish() is no record.
        char* nextRecord();
        void takeNext();
        int size() const { return int(filled_ / RECORD_LENGTH); }
        // Sorts the records; the store is then ready for use.
        void finish();

      private:
        AirfieldStore& store_;
        // The bytes of the records appended; the store's block is made as
        // large as its room while it is filled, and cut to this at finish().
        qsizetype filled_ = 0;
        // Whether the records came in order so far, and their sort keys
        // once they did not.
        bool inOrder_ = true;
        // The records in order so far whose name is that of the one before.
        std::vector<int> repeatedNames_;
        RecordBytesSorter sorter_;
    };

    int size() const { return int(bytes_.size() / RECORD_LENGTH); }
    bool isEmpty() const { return bytes_.isEmpty(); }

    // The record at `index` (0 .. size() - 1) as text.
    AirfieldRecord record(int index) const;
    // Its first 32 characters: what a list shows.
    QString placeText(int index) const;
    // Positions 1-20.
    QString name(int index) const;
    // The text of one field of the record.
    QString fieldText(int index, Field field) const;
    // The stored bytes of a record.
    QByteArrayView recordBytes(int index) const {
        return QByteArrayView(bytes_).sliced(qsizetype(index) * RECORD_LENGTH, RECORD_LENGTH);
    }
    // Every record as text, in order: for tests and for small databases; a
    // window reads the rows it shows one by one.
    QStringList records() const;

    // The index of the first record equal to `record`, or -1.
    int indexOf(const AirfieldRecord& record) const;
    // The index of the first record whose name (positions 1-20, with its
    // trailing blanks) is `name` blank-padded to 20, or -1. The exact
    // characters count, letter case included.
    int findByName(const QString& name) const;

    // Puts `record` at its alphabetical place, after any equal records.
    int insert(const AirfieldRecord& record);
    // Removes the record at `index` and gives it as text.
    AirfieldRecord take(int index);
    // Replaces the record at `index`; the changed record moves to its
    // alphabetical place, whose index is returned.
    int replace(int index, const AirfieldRecord& record);
    // Removes the records at `removed` (each index once) and puts `inserted`
    // at their alphabetical places, as take() and insert() one by one would,
    // in one pass over the block: a change of many records moves the
    // database once, not once for each. Gives the index each inserted
    // record ends at, in the order given.
    std::vector<int> removeAndInsert(std::vector<int> removed, const QStringList& inserted);
    void clear();

    // What the radius search and the map need of a record without making
    // text of it: its position and its approval digit.
    struct Position {
        int index = 0;  // in the store
        // latitudeDigits() and longitudeDigits() of the record, and the
        // decimal degrees latitudeOf() and longitudeOf() make of them.
        DegreesAndMinutes latitudeDigits;
        DegreesAndMinutes longitudeDigits;
        double latitude = 0;
        double longitude = 0;
        // False for "????N ????E".
        bool known = false;
        // approvalBits() of the record.
        int approval = 0;
    };
    // Calls `visit(const Position&)` for every record, in the store's order;
    // a visit that returns false ends the scan. The position is read from
    // the coordinate digits in place, as latitudeOf() and longitudeOf()
    // read them.
    template <typename Visit>
    void scanPositions(Visit&& visit) const {
        const char* data = bytes_.constData();
        const int count = size();
        for (int index = 0; index < count; ++index) {
            if (index + PREFETCH_DISTANCE < count) {
                prefetch(data, index + PREFETCH_DISTANCE);
            }
            if (!visited(visit, positionAt(index))) {
                return;
            }
        }
    }
    // The same in the order of the file the store was loaded from, as the
    // radius search and the map list and draw: the order the records were
    // given to the Loader, until the store is first changed or noted as
    // saved (noteSaved()); the store's order from then on.
    template <typename Visit>
    void scanPositionsInFileOrder(Visit&& visit) const {
        inFileOrder([&](int index) { return visited(visit, positionAt(index)); });
    }
    // The same for the records that may lie closer than `limitKm` to a
    // place at `latitude` (common::certainlyNotCloser()): the others, most
    // records of a large database around a radius search, are passed over
    // with one look at their latitude digits.
    template <typename Visit>
    void scanPositionsNear(double latitude, double limitKm, Visit&& visit) const {
        const LatitudesNear near(latitude, limitKm);
        const std::vector<std::uint16_t>& groups = latitudeGroups();
        // Only the records near are read, so none is asked for ahead.
        inFileOrder<false>([&](int index) {
            return !near.mayBeNear(groups[size_t(index)], recordBytes(index).data()) ||
                   visited(visit, positionAt(index));
        });
    }
    Position positionAt(int index) const;

    // The records whose name (positions 1-20) stands on more than one
    // record: the index of the first of each such run (records of one name
    // stand together) and how many there are. Found while the file is
    // loaded, and by a pass over the store after a change.
    struct NameRun {
        int first = 0;
        int count = 0;
    };
    std::vector<NameRun> repeatedNames() const;

    // Grows with every change, also with an assignment, so that a view can
    // tell cheaply whether what it shows is still current. A copy made
    // starts at the revision of the original.
    std::uint64_t revision() const { return revision_.value(); }

    // The file the store was last loaded from or saved to, as it was then;
    // an empty path when it holds no file's content.
    const QString& filePath() const { return filePath_; }
    const common::FileStamp& fileStamp() const { return fileStamp_; }
    // Remembers that the store holds what `path` holds as it is on disk now,
    // as a load of it leaves it.
    void noteFile(const QString& path);
    // The same for a file the store was just written to, in its own order:
    // the file order is the store's from now on.
    void noteSaved(const QString& path);
    // Whether the file at `path` differs on disk (in existence, size or
    // modification time) from the file the store was loaded from or saved
    // to, or is another file.
    bool changedOnDisk(const QString& path) const;

    // Equal when they hold the same records in the same order.
    bool operator==(const AirfieldStore& other) const { return bytes_ == other.bytes_; }

  private:
    // Counts the changes of the store that holds it. Assigned, it goes above
    // both its own count and the one it is given, so that a view of the
    // store assigned to sees a change even when the other store has made
    // fewer.
    class Revision {
      public:
        Revision() = default;
        Revision(const Revision&) = default;
        Revision& operator=(const Revision& other) noexcept {
            value_ = std::max(value_, other.value_) + 1;
            return *this;
        }
        std::uint64_t value() const { return value_; }
        void next() { ++value_; }

      private:
        std::uint64_t value_ = 0;
    };

    // The latitude's four digits of each record as a number 0-9999, or
    // NOT_FOUR_DIGITS: made at the first scan near a latitude after the
    // store changed, so that a scan reads two bytes for each record instead
    // of a line of memory.
    static constexpr std::uint16_t NOT_FOUR_DIGITS = 10000;
    static std::uint16_t latitudeGroupOf(const char* record);
    const std::vector<std::uint16_t>& latitudeGroups() const;

    // Which latitudes written as four digits may lie near a latitude: one
    // answer for each of the 10,000 digit groups, made once per scan.
    class LatitudesNear {
      public:
        LatitudesNear(double latitude, double limitKm);
        // For a record with latitudeGroupOf() `group`.
        bool mayBeNear(std::uint16_t group, const char* record) const {
            return group == NOT_FOUR_DIGITS ? mayBeNear(record) : near_[group] != 0;
        }

      private:
        // Read as latitudeOf() reads it.
        bool mayBeNear(const char* record) const;

        double latitude_;
        double limitKm_;
        std::vector<char> near_;
    };

    // Calls `step(index)` for every record in file order until it returns
    // false.
    template <bool PREFETCH = true, typename Step>
    void inFileOrder(Step&& step) const {
        const char* data = bytes_.constData();
        if (fileOrder_.empty()) {
            const int count = size();
            for (int index = 0; index < count; ++index) {
                if (PREFETCH && index + PREFETCH_DISTANCE < count) {
                    prefetch(data, index + PREFETCH_DISTANCE);
                }
                if (!step(index)) {
                    return;
                }
            }
            return;
        }
        const size_t count = fileOrder_.size();
        for (size_t k = 0; k < count; ++k) {
            if (PREFETCH && k + PREFETCH_DISTANCE < count) {
                prefetch(data, fileOrder_[k + PREFETCH_DISTANCE]);
            }
            if (!step(fileOrder_[k])) {
                return;
            }
        }
    }

    // A scan reads a few bytes of every record, one record apart: the
    // records some way ahead are asked for while this one is read.
    static constexpr int PREFETCH_DISTANCE = 64;
    static void prefetch(const char* data, int index) {
        const char* record = data + qsizetype(index) * RECORD_LENGTH;
        __builtin_prefetch(record + COORDINATES_FIELD.position - 1);
        __builtin_prefetch(record + APPROVAL_FIELD.position - 1);
    }
    template <typename Visit>
    static bool visited(Visit& visit, const Position& position) {
        if constexpr (std::is_same_v<decltype(visit(position)), bool>) {
            return visit(position);
        } else {
            visit(position);
            return true;
        }
    }
    QByteArray encoded(const AirfieldRecord& record) const;
    int insertionIndex(QByteArrayView record) const;
    void changed();

    QByteArray bytes_;
    // latitudeGroups(), empty until a scan needs them; shared, as the
    // bytes are, by the copies of the store (a search takes one for each
    // scan) until one of them changes.
    mutable std::shared_ptr<std::vector<std::uint16_t>> latitudeGroups_ =
        std::make_shared<std::vector<std::uint16_t>>();
    // When the file on disk is not in the store's order: the store index of
    // the record at each place of the file.
    std::vector<int> fileOrder_;
    // The records whose name is that of the one before, as the load found
    // them; unknown after a change.
    std::optional<std::vector<int>> repeatedNames_;
    Revision revision_;
    QString filePath_;
    common::FileStamp fileStamp_;
};

}  // namespace airfields
