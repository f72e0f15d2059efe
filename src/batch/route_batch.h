#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "airspace/airspace_files.h"
#include "common/text_file.h"
#include "planning/flight_parameters.h"
#include "planning/route.h"
#include "platform/dialogs.h"
#include "platform/print_job.h"
#include "printout/print_options.h"

// The program without a window: the flight plan of a saved route as a PDF
// and a route file as GPX, for scripts and for converting routes in bulk.
namespace batch {

// Windows: no command option, the program opens its windows (with the
// files named, as a file manager starts it).
enum class Command {
    Windows,
    Help,
    Version,
    Plan,
    Gpx,
    ExportGpx,
    ImportCup,
    ExportCup,
    MergeDefaultData,
    ImportAirspace,
};

// The wind of "--wind 270/15": from 270° at 15 kts.
struct Wind {
    QString directionText = QStringLiteral("0");
    QString speedText = QStringLiteral("0");
};

struct Request {
    Command command = Command::Help;
    QString routePath;  // as typed
    QString cupPath;    // of --import-cup and --export-cup, as typed
    QString outPath;    // as typed; empty for the default; the file of "--export-gpx"
    Wind wind;
    QString dataDirectory;  // "--data-dir" as typed; empty when not given
    QStringList files;      // the files named for the windows, as typed
    QDate date;             // "--date": the day of the plan; empty for today
    bool places = false;    // --places
    QString airspacePath;   // of --import-airspace, as typed
    // "--altitude": the planned altitude in ft MSL; else the setting's.
    std::optional<int> altitudeFeet;
};

// The options as parsed, or a German message saying what is wrong with
// them. `arguments` starts with the program's name. "--plan" reads a ".rou"
// or ".gpx" file and writes a ".pdf", "--gpx" reads a ".rou" and writes a
// ".gpx", "--export-gpx" writes a ".gpx" (extensions in any case); any
// other name is refused here, before a file is touched.
struct ParsedArguments {
    std::optional<Request> request;
    QString error;
};
ParsedArguments parseArguments(const QStringList& arguments);

// "--help": the options in German.
QString helpText();

// "--version": the program's name and version, "ZIRKAVO 4.0".
QString versionText();

// "DIR/KTS" with the limits of the main window's wind boxes (0 to 360
// degrees, 0 to 100 kts), a decimal point or comma allowed; nothing for
// anything else.
std::optional<Wind> parseWind(const QString& text);

// "YYYY-MM-DD" of a real day within the years the sun times are given for
// (those of the airfield window's daylight panel); nothing for anything else.
std::optional<QDate> parseDate(const QString& text);

// The route's name (its file name up to the first dot) with the extension,
// in the current directory: "routen/tour.rou" gives "tour.pdf".
QString defaultOutputName(const QString& routePath, const QString& extension);

// Dialogs for a run without a window: every message is kept for standard
// error, a question takes its safe answer ("Nein", the answer that starts or
// changes nothing, unless "Ja" is the safe one) and an input box is
// cancelled.
class CollectedMessages final : public platform::Dialogs {
  public:
    platform::Answer message(const QString& text, const QString& title, int style) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& proposed) override;
    const QStringList& lines() const { return lines_; }
    void add(const QString& line) { lines_ << line; }

  private:
    QStringList lines_;
};

// A computed route ready to print.
struct Plan {
    planning::RouteState routing;
    planning::FlightParameters flight;
    printout::PrintOptions options;
    QDate date;  // the day planned for
    // The airspace of the folder "luftraum" and the altitude it is taken
    // against, for the block of the airspace on the route.
    airspace::AirspaceData airspaces;
    airspace::AirspaceSettings airspaceSettings;
};

// The data files of `directory` as the main window loads them (a missing
// one is reported and its defaults used; without a readable
// "flughafn.dat" nothing is computed), the route of the ".rou" or ".gpx"
// file as "laden" takes it over, the wind, and the computation of
// "Anzeigen / Drucken" with its checks for the request's date (which the
// caller sets to today when none was given). Nothing when a file or a check
// refuses; the reason is among the messages.
std::optional<Plan> preparePlan(const Request& request, const QString& directory,
                                platform::Dialogs& dialogs);

// The flight plan as "Drucken" in the overview prints it with "Groß mit
// Zusatzinfo", "Engl." and "UTC" chosen (the airfields with their sun times
// and runway wind) for the plan's date, in the printer font and size stored
// in "schrift.dat" of `directory` (without a choice there, the fixed-pitch
// default of defaultFontIndex()). Finishing the job is the caller's.
void printPlan(platform::PrintJob& job, const Plan& plan, const QStringList& fontNames,
               const QString& directory, const QString& fixedFontName = QString());

// The route file of "--gpx" written as GPX to `outPath`, the route named
// after its file. A ".gpx" file, one that cannot be read, and a write that
// fails give ok false and a German message; nothing is written then.
common::FileSave convertToGpx(const QString& routePath, const QString& outPath);

// The files a start with windows is given, each found as a route of the
// command line is (common/data_directory.h): the first route file (".rou"
// or ".gpx") is loaded once START has read the data; every other file is
// named in a German message, since one route is planned at a time.
struct FilesToOpen {
    QString route;    // empty when none
    QString cupFile;  // a CUP file whose airfields are offered; empty when none
    QString message;
};
FilesToOpen filesToOpen(const QStringList& typed, const QString& workingDirectory,
                        const QString& dataDirectory);

// "--export-gpx": the airfields of "flughafn.dat" and the own places of
// "orte.dat" in `directory` as GPX waypoints written to `outPath`, and a
// line saying how many among the messages. Without a readable
// "flughafn.dat" nothing is written; a missing "orte.dat" is reported and
// the airfields are written alone.
common::FileSave exportDirectory(const QString& directory, const QString& outPath,
                                 platform::Dialogs& dialogs);

// Refuses an output that is the route file itself, which writing would
// destroy, and one that exists and is no regular file (a folder, a named
// pipe, a device), which a write would replace. Empty when the output may
// be written.
QString outputProblem(const QString& routePath, const QString& outPath);

}  // namespace batch
