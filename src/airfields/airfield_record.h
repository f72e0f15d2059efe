#pragma once

#include <QAnyStringView>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "airfields/place_text.h"

namespace airfields {

// One airfield as one line of "flughafn.dat": 282 Windows-1252 characters,
// fields addressed by 1-based position. Lists, route points and the
// information window all hold this text itself.
using AirfieldRecord = QString;

inline constexpr int RECORD_LENGTH = 282;
inline const QString END_MARKER = QStringLiteral("listenende");

// A record never holds a comma: this character (byte 0xCE) stands in for
// each comma of a frequency or of the remarks.
inline constexpr QChar COMMA_SUBSTITUTE{u'\u00ce'};

// Positions 253-282 of a record that knows nothing beyond the older layout:
// customs unknown, no hazards, fuel unknown, no length or elevation,
// indicator "????".
inline const QString DEFAULT_TAIL = QStringLiteral("2             1           ????");

// The fields of the record (Field, positions 1-32 and their readers:
// place_text.h, as a record begins with its place text).
inline constexpr Field FREQUENCY_FIELD{34, 7};
// The frequency's whole megahertz and its kilohertz, either side of the
// comma substitute.
inline constexpr Field FREQUENCY_MEGAHERTZ_FIELD{34, 3};
inline constexpr Field FREQUENCY_KILOHERTZ_FIELD{38, 3};
inline constexpr Field SURFACE_FIELD{42, 1};
inline constexpr Field RUNWAY_DIRECTION_FIELD{44, 2};
inline constexpr Field APPROVAL_FIELD{47, 1};
inline constexpr Field GAFOR_ZONE_FIELD{49, 2};
inline constexpr Field REMARKS_FIELD{52, 200};
inline constexpr Field CUSTOMS_FIELD{253, 1};
inline constexpr Field HAZARDS_FIELD{255, 1};
inline constexpr Field FUEL_100LL_FIELD{257, 1};
inline constexpr Field FUEL_8087_FIELD{259, 1};
inline constexpr Field FUEL_JET_A1_FIELD{261, 1};
inline constexpr Field FUEL_JP_FIELD{263, 1};
inline constexpr Field FUEL_SUPERPLUS_FIELD{265, 1};
inline constexpr Field FUEL_UNKNOWN_FIELD{267, 1};
// The five fuel flags together, from 100LL to Super Plus.
inline constexpr Field FUEL_KINDS_FIELD{257, 9};
// The information window writes customs, hazards and the six fuel flags
// each with the blank before it: " 1", "  ".
inline constexpr Field CUSTOMS_WITH_BLANK_FIELD{252, 2};
inline constexpr Field HAZARDS_WITH_BLANK_FIELD{254, 2};
inline constexpr Field FUEL_FLAGS_WITH_BLANKS_FIELD{256, 12};
// The fuel flag of kind 0 (100LL) to 5 (fuel unknown), every second
// position from 257 on.
constexpr Field fuelFlagField(int kind) {
    return {FUEL_100LL_FIELD.position + 2 * kind, 1};
}
inline constexpr Field RUNWAY_LENGTH_FIELD{269, 4};
inline constexpr Field ELEVATION_FIELD{274, 4};
inline constexpr Field LOCATION_INDICATOR_FIELD{279, 4};

inline const QString UNKNOWN_FREQUENCY = QStringLiteral("???\u00ce???");
inline const QString UNKNOWN_RUNWAY_DIRECTION = QStringLiteral("xx");
inline const QString UNKNOWN_GAFOR_ZONE = QStringLiteral("??");
inline const QString NEW_RECORD_NAME = QStringLiteral("unbekannter Platz   ");

// The record of an airfield about to be entered: name "unbekannter Platz",
// everything else unknown.
AirfieldRecord newAirfieldRecord();
inline const AirfieldRecord NEW_RECORD = newAirfieldRecord();

// A line read from the file brought to full length. Shorter lines come from
// the older layout: padded with blanks, then given DEFAULT_TAIL. Lines of
// RECORD_LENGTH or more are taken as they are.
AirfieldRecord normalizeRecord(const QString& line);

// The record with `width` characters from 1-based `position` replaced by
// `value` (cut or blank-padded to `width`). A short record is padded with
// blanks first, so the result always holds every field; a record's length
// never changes by an edit otherwise.
AirfieldRecord replaceField(const AirfieldRecord& record, int position, int width,
                            const QString& value);
inline AirfieldRecord replaceField(const AirfieldRecord& record, Field field,
                                   const QString& value) {
    return replaceField(record, field.position, field.width, value);
}

// Field accessors for the airfield-only fields.
inline QString frequencyField(const QString& record) {
    return fieldText(record, FREQUENCY_FIELD);
}
inline QString surfaceCode(const QString& record) {
    return fieldText(record, SURFACE_FIELD);
}
inline QString runwayDirectionCode(const QString& record) {
    return fieldText(record, RUNWAY_DIRECTION_FIELD);
}
inline QString approvalDigit(const QString& record) {
    return fieldText(record, APPROVAL_FIELD);
}
inline QString gaforZoneCode(const QString& record) {
    return fieldText(record, GAFOR_ZONE_FIELD);
}
inline QString remarksField(const QString& record) {
    return fieldText(record, REMARKS_FIELD);
}
inline QString customsCode(const QString& record) {
    return fieldText(record, CUSTOMS_FIELD);
}
inline QString hazardsDigit(const QString& record) {
    return fieldText(record, HAZARDS_FIELD);
}
inline QString runwayLengthField(const QString& record) {
    return fieldText(record, RUNWAY_LENGTH_FIELD);
}
inline QString elevationField(const QString& record) {
    return fieldText(record, ELEVATION_FIELD);
}
inline QString locationIndicator(const QString& record) {
    return fieldText(record, LOCATION_INDICATOR_FIELD);
}

// Whether `text` is an ICAO location indicator: four capitals A-Z. The
// field of a record holds one, or "????" (unknown), "----" (the airfield
// has none) or blanks; a code from another program's file must be one to
// be taken.
bool isLocationIndicator(QAnyStringView text);

// The record's location indicator when it is one, else empty.
QString locationIndicatorOf(const QString& record);

// The same read in place from the bytes of a stored record.
QLatin1StringView locationIndicatorIn(QByteArrayView record);

// Whether any of the five fuel kinds (positions 257-265) is marked; the
// same told from the text of that field.
inline bool marksFuelKind(const QString& fuelKindsField) {
    return !fuelKindsField.trimmed().isEmpty();
}
inline bool hasFuelKind(const QString& record) {
    return marksFuelKind(fieldText(record, FUEL_KINDS_FIELD));
}
// Whether the fuel situation is marked unknown (position 267 "1").
inline bool fuelUnknown(const QString& record) {
    return fieldText(record, FUEL_UNKNOWN_FIELD) == QLatin1String("1");
}

// The approval (position 47) and hazard (position 255) digits as bit sums:
// the digits 0-7 give their value; blank, "8", "9", any other character and
// a record that ends before the field give 0.
int approvalBits(const QString& record);
int hazardBits(const QString& record);
inline constexpr int APPROVAL_ULTRALIGHT = 1;
inline constexpr int APPROVAL_GLIDER = 2;
inline constexpr int APPROVAL_POWERED = 4;

// Stored text to what the user sees and back: the comma substitute and ",".
QString toDisplayText(const QString& stored);
QString toStoredText(const QString& display);

// Positions 1-20 of a record or place text as a name is shown and printed:
// each comma substitute a comma again, the width kept.
inline QString shownName(const QString& text) {
    return toDisplayText(name(text));
}

// A record or place text with each comma of its name (positions 1-20) as the
// comma substitute; the name entries refuse commas, but an older "orte.dat"
// or route file may hold a name typed with one.
QString withStoredNameCommas(const QString& record);

// Text of another program (a name or description of a CUP or GPX file) in
// the characters Windows-1252 holds: every kind of blank and line break a
// blank, other control and format characters (a soft hyphen, a mark of the
// writing direction) dropped, a character the set lacks as "?", as the
// text files write it ("Č", also when its accent comes as a character of
// its own, "ł", "🗼"); replaced tells whether a character became "?" so. Commas stay.
QString windows1252Text(const QString& text, bool& replaced);
QString windows1252Text(const QString& text);

// Such a name as a record or place text holds it: that text with each comma
// as the comma substitute, blanks at both ends cut, at most the 20
// characters of the name field; replaced tells whether a character of the
// kept name became another (one cut off does not count).
QString storableName(const QString& name, bool& replaced);
QString storableName(const QString& name);

// The frequency in kHz formed by the displayed frequency's first three and
// last three characters ("123,500" gives 123500); 0 when it is unknown.
int frequencyKHz(const QString& record);
int frequencyKHzOfText(const QString& displayedFrequency);

// The runway pair a runway direction code names, by its lower number
// counted from 0: "01" to "17" for 01/19 to 17/35, "00" for 18/36. Nothing
// for "xx" and for any other text ("18", "45", " 7").
std::optional<int> runwayCodeNumber(QStringView code);

// "09 / 27", "18 / 36" for code "00", "unbekannt" for "xx". Takes the
// two-character code or a whole record.
QString runwayDirectionText(const QString& recordOrCode);

// The runway pair as the printed plan gives it: "07/25", "18/36" for code
// "00", "??" for "xx".
QString printedRunwayText(const QString& record);

// Positions 34-40 with the comma shown ("123,500", "???,???").
QString frequencyDisplayText(const QString& record);

// Positions 52-251 with trailing blanks cut and commas shown; empty for an
// all-blank field.
QString remarksDisplayText(const QString& record);

// The record with `text` stored as its remarks: commas substituted, an
// empty text as one blank, padded (or cut) to 200 characters.
AirfieldRecord withRemarks(const AirfieldRecord& record, const QString& text);

// The metre label: the stored elevation, or " ?? " when it is blank,
// " ?? " or missing.
QString elevationText(const QString& record);
// "( in ft:  1476)" for 450 m: the label text, then the number text with
// its leading blank.
QString feetText(double metres);
// The feet label of a record: feetText of its elevation, " ?? " when unknown.
QString elevationFeetText(const QString& record);

// The GAFOR areas of the weather report, in code order ("01" .. "84", "EU").
struct GaforZone {
    QString code;
    QString areaName;
    QString telephone;
};
const std::vector<GaforZone>& gaforZones();
const GaforZone* findGaforZone(const QString& code);

// The area name the information window shows for a code;
// "(noch) unbekannte GAFOR-Zone" for "??" and for codes not in the table.
QString gaforAreaName(const QString& code);
inline const QString UNKNOWN_GAFOR_AREA = QStringLiteral("(noch) unbekannte GAFOR-Zone");

// The telephone text for a code; nothing for "??" (and codes not in the
// table), where the window leaves the text it shows as it was.
std::optional<QString> gaforTelephone(const QString& code);

// The order of both lists: letters without regard to case, umlauts and the
// common accented letters as their base letters ("ß" as "ss", "æ" as "ae",
// "œ" as "oe"), compared by UTF-16 code unit; where those agree, the plain
// texts decide.
bool airfieldLess(const QString& a, const QString& b);
// The same order for records held as their Windows-1252 bytes (the
// airfield store): what airfieldLess() gives for their text.
bool airfieldBytesLess(QByteArrayView a, QByteArrayView b);

// Puts `text` at its alphabetical place, after any equal entries, and
// returns its index.
int insertSorted(QStringList& list, const QString& text);

// The order insertSorted would give when inserting the entries one by one.
void sortRecords(QStringList& list);
// The same order for records held as their Windows-1252 bytes, one after
// another (the airfield store's load): each record is added while it is
// still at hand from reading, and order() gives the index of each record
// in the sorted order.
class RecordBytesSorter {
  public:
    // Room for `count` records.
    void reserve(qsizetype count) { keyed_.reserve(size_t(count)); }
    // A record of at least the name's 20 bytes.
    void add(const char* record);
    bool isEmpty() const { return keyed_.empty(); }
    // The order of the records added, which lie one after another at
    // `records`; the sorter is empty again afterwards.
    std::vector<int> order(const char* records, int recordLength);

  private:
    static constexpr int PACKED_UNITS = 8;
    // The folded units 0-7 of a record's name as one number that orders as
    // they do, and the record's index.
    struct Keyed {
        quint64 key = 0;
        int entry = 0;
    };
    // Sorts keyed_ by the keys alone, stably.
    void radixSort();
    std::vector<Keyed> keyed_;
    // Whether a name folds to fewer units than are packed, or the units
    // cannot be packed.
    bool unkeyed_ = false;
};

}  // namespace airfields
