#pragma once

#include <QString>
#include <QStringList>

#include "common/text_file.h"
#include "platform/dialogs.h"

namespace printout {

// The printer font chosen in the overview, kept as two list positions
// (from 0): the font in the printer's list and the size in fontSizes().
struct FontChoice {
    int fontIndex = 0;
    int sizeIndex = 0;
    bool operator==(const FontChoice&) const = default;
};

inline const QString FONT_CHOICE_FILE = QStringLiteral("schrift.dat");

// "8" ... "12": the sizes offered for the printout, in points.
QStringList fontSizes();

// "schrift.dat" in the working directory, its name matched without regard
// to letter case.
QString fontChoicePath(const QString& directory);

// A missing file, a missing line or a position beyond its list (the printer
// may offer other fonts than when the choice was saved) falls back to
// `defaultFont` for the font (defaultFontIndex()) and the first size.
FontChoice loadFontChoice(const QString& path, int fontCount, int defaultFont = 0);
// The same for the run, which remembers in `toKeep` what the file held for
// its later writes.
FontChoice loadFontChoice(const QString& path, int fontCount, common::FilesToKeep& toKeep,
                          int defaultFont = 0);

// The font a plan is printed in until another is chosen: a fixed-pitch one,
// so that the plan looks the same on every machine: Liberation Mono, else
// DejaVu Sans Mono, else the system's fixed font (`systemFixedFamily`),
// each where the printer lists it; else the first listed.
int defaultFontIndex(const QStringList& fonts, const QString& systemFixedFamily);

// What is said, and nothing printed, when the system has no font at all:
// the page would come out as black bars.
QString noFontMessage();
common::FileSave saveFontChoice(const QString& path, const FontChoice& choice);
// Saves as a data file of the run (airfields/data_file_save.h) and confirms
// with "Datei wurde gespeichert" (title "Speichern"), or shows why the file
// could not be written. Returns whether it was saved.
bool saveFontChoiceWithMessage(platform::Dialogs& dialogs, const QString& path,
                               const FontChoice& choice, common::FilesToKeep& toKeep);

// How the flight plan is printed: its extent, the wording of its row
// titles, and whether sunrise and sunset are given in UTC or local time.
struct PrintOptions {
    QString timeMode;       // "UTC" or "lokal"
    QString printLanguage;  // "englisch" or "deutsch"
    QString printSize;      // "Klein", "Gross" or "Zusatz"
};

// The option buttons of the overview window.
inline const QString PRINT_SIZE_SMALL = QStringLiteral("Klein");
inline const QString PRINT_SIZE_LARGE = QStringLiteral("Gross");
inline const QString PRINT_SIZE_EXTRA = QStringLiteral("Zusatz");
inline const QString PRINT_LANGUAGE_ENGLISH = QStringLiteral("englisch");
inline const QString PRINT_LANGUAGE_GERMAN = QStringLiteral("deutsch");

// Numbered like the controls: Option1 "Groß", Option2 "Klein", Option3
// "Engl.", Option4 "Deutsch", Option5 "Groß mit Zusatzinfo", Option6 "UTC",
// Option7 "Lokal".
enum class OverviewOption {
    Large = 1,
    Small = 2,
    English = 3,
    German = 4,
    Extra = 5,
    Utc = 6,
    Local = 7,
};

// What the overview's load step sets: "Klein" and "englisch".
void resetPrintOptions(PrintOptions& options);
// Sets printSize, printLanguage or timeMode for the option chosen.
void chooseOverviewOption(PrintOptions& options, OverviewOption option);
// The frame with "UTC"/"Lokal" (Rahmen3) is shown only for the printout
// with the airfield information, the one place where the times appear.
bool timeModeFrameVisible(const PrintOptions& options);

}  // namespace printout
