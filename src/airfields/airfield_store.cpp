#include "airfields/airfield_store.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/geo.h"
#include "common/memory_block.h"
#include "common/number_text.h"
#include "common/windows1252.h"

namespace airfields {

namespace {

// A digit pair of a coordinate as latitudeOf() reads it: two digits, the
// usual case, at once; anything else as its text.
double pairValue(const char* pair) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (digit(pair[0]) && digit(pair[1])) {
        return (pair[0] - '0') * 10 + (pair[1] - '0');
    }
    return common::valueOf(common::decodeWindows1252(QByteArrayView(pair, 2)));
}

DegreesAndMinutes digitsAt(const char* record, Field field) {
    const char* at = record + field.position - 1;
    return {pairValue(at), pairValue(at + 2)};
}

const QByteArray UNKNOWN_COORDINATE_BYTES = UNKNOWN_COORDINATES.toLatin1();

bool sameName(QByteArrayView a, QByteArrayView b) {
    return std::memcmp(a.data(), b.data(), NAME_FIELD.width) == 0;
}

double degreesOf(const char* record) {
    return decimalDegrees(digitsAt(record, LATITUDE_FIELD));
}

// Moves the records at `data` into the order `order` gives (the index of
// the record for each place; `fileOrder` is its inverse) in place, so that
// the database is never held twice.
void moveIntoOrder(char* data, std::vector<int> order, const std::vector<int>& fileOrder) {
    // The cycles of the order are written out first, each as its first place
    // (complemented) and then the places whose records move one into the
    // other along it: the moves then know the records they take, which lie
    // anywhere in the block, far enough ahead to ask for them in time.
    // Following a cycle waits at each step for a look into `order`; it is
    // followed from its first place forwards and, through `fileOrder`,
    // backwards at the same time, two looks waited for together, until the
    // two ends meet. A place written out is marked done in `order`.
    std::vector<int> steps;
    steps.reserve(order.size());
    // The places of a cycle's end, from its last place backwards.
    std::vector<int> end;
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] < 0 || size_t(order[start]) == start) {
            continue;
        }
        steps.push_back(~int(start));
        int ahead = std::exchange(order[start], -1);
        int behind = fileOrder[start];
        bool forwards = true;
        bool backwards = true;
        while (forwards || backwards) {
            forwards = forwards && order[size_t(ahead)] >= 0;
            if (forwards) {
                steps.push_back(ahead);
                ahead = std::exchange(order[size_t(ahead)], -1);
            }
            backwards = backwards && order[size_t(behind)] >= 0;
            if (backwards) {
                end.push_back(behind);
                order[size_t(behind)] = -1;
                behind = fileOrder[size_t(behind)];
            }
        }
        steps.insert(steps.end(), end.crbegin(), end.crend());
        end.clear();
    }
    order = std::vector<int>();
    const auto recordAt = [data](int step) {
        return data + qsizetype(step < 0 ? ~step : step) * RECORD_LENGTH;
    };
    constexpr size_t AHEAD = 16;
    char held[RECORD_LENGTH];
    // Where the record of the next step goes: the place the one before came
    // from.
    char* target = nullptr;
    for (size_t k = 0; k < steps.size(); ++k) {
        if (k + AHEAD < steps.size()) {
            const char* ahead = recordAt(steps[k + AHEAD]);
            for (int line = 0; line < RECORD_LENGTH; line += 64) {
                __builtin_prefetch(ahead + line);
            }
            __builtin_prefetch(ahead + RECORD_LENGTH - 1);
        }
        char* record = recordAt(steps[k]);
        if (steps[k] < 0) {
            if (target != nullptr) {
                std::memcpy(target, held, RECORD_LENGTH);
            }
            std::memcpy(held, record, RECORD_LENGTH);
        } else {
            std::memcpy(target, record, RECORD_LENGTH);
        }
        target = record;
    }
    if (target != nullptr) {
        std::memcpy(target, held, RECORD_LENGTH);
    }
}

}  // namespace

static_assert(std::is_nothrow_move_constructible_v<AirfieldStore> &&
              std::is_nothrow_move_assignable_v<AirfieldStore>);

AirfieldStore::AirfieldStore(const QStringList& records) {
    Loader loader(*this);
    loader.reserveBytes(records.size() * RECORD_LENGTH);
    for (const QString& record : records) {
        loader.append(encoded(record));
    }
    loader.finish();
}

AirfieldRecord AirfieldStore::record(int index) const {
    return common::decodeWindows1252(recordBytes(index));
}

QString AirfieldStore::placeText(int index) const {
    return common::decodeWindows1252(recordBytes(index).first(PLACE_TEXT_LENGTH));
}

QString AirfieldStore::name(int index) const {
    return common::decodeWindows1252(recordBytes(index).first(NAME_FIELD.width));
}

QString AirfieldStore::fieldText(int index, Field field) const {
    return common::decodeWindows1252(recordBytes(index).sliced(field.position - 1, field.width));
}

QStringList AirfieldStore::records() const {
    QStringList all;
    all.reserve(size());
    for (int index = 0; index < size(); ++index) {
        all.append(record(index));
    }
    return all;
}

int AirfieldStore::indexOf(const AirfieldRecord& record) const {
    if (record.size() != RECORD_LENGTH || !common::canEncodeWindows1252(record)) {
        return -1;
    }
    const QByteArray wanted = common::encodeWindows1252(record);
    for (int index = 0; index < size(); ++index) {
        if (recordBytes(index) == QByteArrayView(wanted)) {
            return index;
        }
    }
    return -1;
}

int AirfieldStore::findByName(const QString& name) const {
    if (name.size() > NAME_FIELD.width || !common::canEncodeWindows1252(name)) {
        return -1;
    }
    const QByteArray wanted =
        common::encodeWindows1252(name.leftJustified(NAME_FIELD.width, QLatin1Char(' ')));
    for (int index = 0; index < size(); ++index) {
        if (std::memcmp(recordBytes(index).data(), wanted.constData(), NAME_FIELD.width) == 0) {
            return index;
        }
    }
    return -1;
}

QByteArray AirfieldStore::encoded(const AirfieldRecord& record) const {
    QByteArray bytes = common::encodeWindows1252(normalizeRecord(record).left(RECORD_LENGTH));
    // A line break would split the record in two lines of the file.
    bytes.replace('\n', ' ').replace('\r', ' ');
    return bytes;
}

int AirfieldStore::insertionIndex(QByteArrayView record) const {
    // After any equal records, as the list always put a record back.
    int low = 0;
    int high = size();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (airfieldBytesLess(record, recordBytes(middle))) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

int AirfieldStore::insert(const AirfieldRecord& record) {
    const QByteArray bytes = encoded(record);
    const int index = insertionIndex(bytes);
    bytes_.insert(qsizetype(index) * RECORD_LENGTH, bytes);
    changed();
    return index;
}

AirfieldRecord AirfieldStore::take(int index) {
    AirfieldRecord taken = record(index);
    bytes_.remove(qsizetype(index) * RECORD_LENGTH, RECORD_LENGTH);
    changed();
    return taken;
}

int AirfieldStore::replace(int index, const AirfieldRecord& record) {
    bytes_.remove(qsizetype(index) * RECORD_LENGTH, RECORD_LENGTH);
    return insert(record);
}

std::vector<int> AirfieldStore::removeAndInsert(std::vector<int> removed,
                                                const QStringList& inserted) {
    std::sort(removed.begin(), removed.end());
    char* data = bytes_.data();
    const int count = size();
    // The runs of kept records between the removed ones, each moved in one
    // piece.
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    int kept = removed.empty() ? count : removed.front();
    for (size_t next = 0; next < removed.size(); ++next) {
        const int from = removed[next] + 1;
        const int to = next + 1 < removed.size() ? removed[next + 1] : count;
        if (to > from) {
            std::memmove(data + qsizetype(kept) * RECORD_LENGTH,
                         data + qsizetype(from) * RECORD_LENGTH,
                         qsizetype(to - from) * RECORD_LENGTH);
            kept += to - from;
        }
    }
    std::vector<QByteArray> added;
    added.reserve(size_t(inserted.size()));
    for (const QString& record : inserted) {
        added.push_back(encoded(record));
    }
    std::vector<int> order(added.size());
    for (size_t k = 0; k < order.size(); ++k) {
        order[k] = int(k);
    }
    std::stable_sort(order.begin(), order.end(), [&added](int a, int b) {
        return airfieldBytesLess(added[size_t(a)], added[size_t(b)]);
    });
    // Each new record's place found by a binary search (after the kept
    // records equal to it), then the kept records moved from the back in
    // blocks, so that each moves at most once and only the few new records
    // are compared.
    std::vector<int> at(order.size());
    int low = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const QByteArray& record = added[size_t(order[k])];
        int high = kept;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (airfieldBytesLess(record, QByteArrayView(data + qsizetype(middle) * RECORD_LENGTH,
                                                         RECORD_LENGTH))) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        at[k] = low;
    }
    const int total = kept + int(added.size());
    bytes_.resize(qsizetype(total) * RECORD_LENGTH);
    data = bytes_.data();
    std::vector<int> placed(added.size());
    int end = kept;
    for (int k = int(order.size()) - 1; k >= 0; --k) {
        const int start = at[size_t(k)];
        std::memmove(data + qsizetype(start + k + 1) * RECORD_LENGTH,
                     data + qsizetype(start) * RECORD_LENGTH,
                     qsizetype(end - start) * RECORD_LENGTH);
        const QByteArray& record = added[size_t(order[size_t(k)])];
        char* target = data + qsizetype(start + k) * RECORD_LENGTH;
        // Every encoded record has the record length.
        std::copy_n(record.cbegin(), std::min<qsizetype>(record.size(), RECORD_LENGTH), target);
        placed[size_t(order[size_t(k)])] = start + k;
        end = start;
    }
    changed();
    return placed;
}

void AirfieldStore::clear() {
    bytes_.clear();
    changed();
}

void AirfieldStore::changed() {
    // A changed store no longer holds the file it was loaded from.
    fileOrder_.clear();
    repeatedNames_.reset();
    latitudeGroups_ = std::make_shared<std::vector<std::uint16_t>>();
    revision_.next();
}

std::vector<AirfieldStore::NameRun> AirfieldStore::repeatedNames() const {
    std::vector<int> found;
    if (repeatedNames_) {
        found = *repeatedNames_;
    } else {
        for (int index = 1; index < size(); ++index) {
            if (sameName(recordBytes(index), recordBytes(index - 1))) {
                found.push_back(index);
            }
        }
    }
    std::vector<NameRun> runs;
    for (const int index : found) {
        if (!runs.empty() && runs.back().first + runs.back().count == index) {
            ++runs.back().count;
        } else {
            runs.push_back({index - 1, 2});
        }
    }
    return runs;
}

AirfieldStore::Position AirfieldStore::positionAt(int index) const {
    const char* record = recordBytes(index).data();
    Position position;
    position.index = index;
    position.latitudeDigits = digitsAt(record, LATITUDE_FIELD);
    position.longitudeDigits = digitsAt(record, LONGITUDE_FIELD);
    position.latitude = decimalDegrees(position.latitudeDigits);
    position.longitude = decimalDegrees(position.longitudeDigits);
    position.known =
        std::memcmp(record + COORDINATES_FIELD.position - 1, UNKNOWN_COORDINATE_BYTES.constData(),
                    COORDINATES_FIELD.width) != 0;
    const char approval = record[APPROVAL_FIELD.position - 1];
    position.approval = approval >= '0' && approval <= '7' ? approval - '0' : 0;
    return position;
}

AirfieldStore::LatitudesNear::LatitudesNear(double latitude, double limitKm)
    : latitude_(latitude), limitKm_(limitKm), near_(10000) {
    for (int degrees = 0; degrees < 100; ++degrees) {
        for (int minutes = 0; minutes < 100; ++minutes) {
            const double value = decimalDegrees({double(degrees), double(minutes)});
            near_[size_t(degrees * 100 + minutes)] =
                common::certainlyNotCloser(latitude, value, limitKm) ? 0 : 1;
        }
    }
}

bool AirfieldStore::LatitudesNear::mayBeNear(const char* record) const {
    return !common::certainlyNotCloser(latitude_, degreesOf(record), limitKm_);
}

std::uint16_t AirfieldStore::latitudeGroupOf(const char* record) {
    const char* digits = record + LATITUDE_FIELD.position - 1;
    int group = 0;
    for (int i = 0; i < LATITUDE_FIELD.width; ++i) {
        if (digits[i] < '0' || digits[i] > '9') {
            return NOT_FOUR_DIGITS;
        }
        group = group * 10 + (digits[i] - '0');
    }
    return std::uint16_t(group);
}

const std::vector<std::uint16_t>& AirfieldStore::latitudeGroups() const {
    if (!latitudeGroups_) {
        // A store moved from and filled again.
        latitudeGroups_ = std::make_shared<std::vector<std::uint16_t>>();
    }
    std::vector<std::uint16_t>& groups = *latitudeGroups_;
    if (groups.size() != size_t(size())) {
        groups.resize(size_t(size()));
        const char* data = bytes_.constData();
        for (int index = 0; index < size(); ++index) {
            groups[size_t(index)] = latitudeGroupOf(data + qsizetype(index) * RECORD_LENGTH);
        }
    }
    return groups;
}

void AirfieldStore::noteFile(const QString& path) {
    filePath_ = path;
    fileStamp_ = common::fileStampOf(path);
}

void AirfieldStore::noteSaved(const QString& path) {
    noteFile(path);
    fileOrder_.clear();
}

bool AirfieldStore::changedOnDisk(const QString& path) const {
    return path != filePath_ || common::fileStampOf(path) != fileStamp_;
}

void AirfieldStore::Loader::reserveBytes(qsizetype bytes) {
    store_.bytes_.reserve(bytes);
    common::prepareForFilling(store_.bytes_.data(), store_.bytes_.capacity());
}

void AirfieldStore::Loader::useBlock(QByteArray block) {
    if (block.capacity() > store_.bytes_.capacity() && store_.bytes_.isEmpty()) {
        block.resize(0);
        store_.bytes_ = std::move(block);
    }
}

void AirfieldStore::Loader::append(QByteArrayView record) {
    std::memcpy(nextRecord(), record.data(), RECORD_LENGTH);
    takeNext();
}

char* AirfieldStore::Loader::nextRecord() {
    QByteArray& bytes = store_.bytes_;
    if (bytes.size() < filled_ + RECORD_LENGTH) {
        // Within the room made ready nothing moves and nothing is touched.
        bytes.resize(std::max({bytes.capacity(), 2 * bytes.size(), filled_ + RECORD_LENGTH}));
    }
    return bytes.data() + filled_;
}

void AirfieldStore::Loader::takeNext() {
    const qsizetype last = filled_;
    filled_ += RECORD_LENGTH;
    // Checked and keyed while the record is at hand: a second pass over the
    // whole block would read it all from memory once more.
    const char* data = store_.bytes_.constData();
    if (inOrder_ && last > 0 &&
        sameName(QByteArrayView(data + last, RECORD_LENGTH),
                 QByteArrayView(data + last - RECORD_LENGTH, RECORD_LENGTH))) {
        repeatedNames_.push_back(int(last / RECORD_LENGTH));
    }
    if (inOrder_ && last > 0 &&
        airfieldBytesLess(QByteArrayView(data + last, RECORD_LENGTH),
                          QByteArrayView(data + last - RECORD_LENGTH, RECORD_LENGTH))) {
        inOrder_ = false;
        // The block was made for the whole file.
        sorter_.reserve(std::max<qsizetype>(store_.bytes_.capacity(), filled_) / RECORD_LENGTH);
        for (qsizetype at = 0; at < last; at += RECORD_LENGTH) {
            sorter_.add(data + at);
        }
    }
    if (!inOrder_) {
        sorter_.add(data + last);
    }
}

void AirfieldStore::Loader::finish() {
    store_.bytes_.resize(filled_);
    store_.changed();
    if (inOrder_) {
        store_.repeatedNames_ = std::move(repeatedNames_);
        return;
    }
    std::vector<int> order = sorter_.order(store_.bytes_.constData(), RECORD_LENGTH);
    inOrder_ = true;
    // The file's order stays known for the search.
    std::vector<int>& fileOrder = store_.fileOrder_;
    fileOrder.resize(order.size());
    for (size_t place = 0; place < order.size(); ++place) {
        fileOrder[size_t(order[place])] = int(place);
    }
    moveIntoOrder(store_.bytes_.data(), std::move(order), fileOrder);
}

}  // namespace airfields
