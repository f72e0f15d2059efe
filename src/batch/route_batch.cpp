#include "batch/route_batch.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "airfields/airfield_file.h"
#include "airfields/data_files.h"
#include "airfields/daylight.h"
#include "airfields/place_file.h"
#include "common/data_directory.h"
#include "common/number_text.h"
#include "common/program_version.h"
#include "common/quoted.h"
#include "exchange/cup_file.h"
#include "planning/flight_parameters.h"
#include "planning/leg_computation.h"
#include "planning/repaint.h"
#include "printout/airspace_block.h"
#include "printout/flight_plan_print.h"
#include "routefiles/gpx_directory.h"
#include "routefiles/gpx_route.h"
#include "routefiles/route_file.h"
#include "routefiles/route_name.h"
#include "routefiles/route_storage.h"
#include "search/search_state.h"

namespace batch {

namespace {

const QString PLAN = QStringLiteral("plan");
const QString GPX = QStringLiteral("gpx");
const QString WIND = QStringLiteral("wind");
const QString OUT = QStringLiteral("out");
const QString DATE = QStringLiteral("date");
const QString HELP = QStringLiteral("help");
const QString VERSION = QStringLiteral("version");
const QString DATA_DIR = QStringLiteral("data-dir");
const QString EXPORT_GPX = QStringLiteral("export-gpx");
const QString PDF_EXTENSION = QStringLiteral(".pdf");
const QString IMPORT_CUP = QStringLiteral("import-cup");
const QString EXPORT_CUP = QStringLiteral("export-cup");
const QString PLACES = QStringLiteral("places");
const QString MERGE_DEFAULT_DATA = QStringLiteral("merge-default-data");
const QString IMPORT_AIRSPACE = QStringLiteral("import-airspace");
const QString ALTITUDE = QStringLiteral("altitude");

// The options that each name one thing to do without a window.
const std::pair<QString, Command> COMMANDS[] = {
    {PLAN, Command::Plan},
    {GPX, Command::Gpx},
    {EXPORT_GPX, Command::ExportGpx},
    {IMPORT_CUP, Command::ImportCup},
    {EXPORT_CUP, Command::ExportCup},
    {MERGE_DEFAULT_DATA, Command::MergeDefaultData},
    {IMPORT_AIRSPACE, Command::ImportAirspace},
};

QString typed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

using common::quoted;

bool isGpxPath(const QString& path) {
    return path.endsWith(routefiles::GPX_EXTENSION, Qt::CaseInsensitive);
}

bool endsWith(const QString& path, const QString& extension) {
    return path.endsWith(extension, Qt::CaseInsensitive);
}

// Why the files of a request do not fit its command, or empty.
QString extensionProblem(const Request& request) {
    const QString out = quoted(request.outPath);
    switch (request.command) {
        case Command::Plan:
            if (!endsWith(request.routePath, routefiles::ROUTE_EXTENSION) &&
                !isGpxPath(request.routePath) &&
                !endsWith(request.routePath, exchange::CUP_EXTENSION)) {
                return QStringLiteral(
                           "\"--plan\" liest nur Routendateien (\".rou\"), GPX-Dateien "
                           "(\".gpx\") und die erste Aufgabe einer CUP-Datei (\".cup\"), "
                           "nicht %1.")
                    .arg(quoted(request.routePath));
            }
            if (!request.outPath.isEmpty() && !endsWith(request.outPath, PDF_EXTENSION)) {
                return QStringLiteral(
                           "\"--plan\" schreibt eine PDF-Datei; der Name bei \"--out\" muss auf "
                           "\".pdf\" enden, nicht %1.")
                    .arg(out);
            }
            return QString();
        case Command::Gpx:
            if (!endsWith(request.routePath, routefiles::ROUTE_EXTENSION) &&
                !isGpxPath(request.routePath)) {
                return QStringLiteral("\"--gpx\" liest nur Routendateien (\".rou\"), nicht %1.")
                    .arg(quoted(request.routePath));
            }
            if (!request.outPath.isEmpty() && !isGpxPath(request.outPath)) {
                return QStringLiteral(
                           "\"--gpx\" schreibt eine GPX-Datei; der Name bei \"--out\" muss auf "
                           "\".gpx\" enden, nicht %1.")
                    .arg(out);
            }
            return QString();
        case Command::ExportGpx:
            if (!isGpxPath(request.outPath)) {
                return QStringLiteral(
                           "\"--export-gpx\" schreibt eine GPX-Datei; ihr Name muss auf \".gpx\" "
                           "enden, nicht %1.")
                    .arg(out);
            }
            return QString();
        case Command::Windows:
        case Command::Help:
        case Command::Version:
        case Command::ImportCup:
        case Command::ExportCup:
        case Command::MergeDefaultData:
        case Command::ImportAirspace:
            break;
    }
    return QString();
}

// Why the parser refused, in German: its own texts are English.
QString parseError(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return QStringLiteral("Unbekannte Option %1.").arg(quoted(typed(unknown.first())));
    }
    // The parser takes the next argument as the value whatever it is, so
    // only an option at the end can lack one.
    const QString last = arguments.size() > 1 ? arguments.last() : QString();
    for (const QString& name : {PLAN, GPX, WIND, OUT, DATA_DIR, DATE, EXPORT_GPX, IMPORT_CUP,
                                EXPORT_CUP, IMPORT_AIRSPACE, ALTITUDE}) {
        if (last == QStringLiteral("--") + name || last == QStringLiteral("-") + name) {
            return QStringLiteral("Bei der Option %1 fehlt der Wert.").arg(quoted(typed(name)));
        }
    }
    return QStringLiteral("Die Angaben auf der Befehlszeile sind fehlerhaft: %1")
        .arg(arguments.mid(1).join(QLatin1Char(' ')));
}

}  // namespace

ParsedArguments parseArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-plan" is read as "--plan", not as "-p -l -a -n".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        QCommandLineOption(PLAN, QString(), QStringLiteral("ROUTE")),
        QCommandLineOption(GPX, QString(), QStringLiteral("ROUTE")),
        QCommandLineOption(WIND, QString(), QStringLiteral("RICHTUNG/KNOTEN")),
        QCommandLineOption(OUT, QString(), QStringLiteral("DATEI")),
        QCommandLineOption(DATA_DIR, QString(), QStringLiteral("ORDNER")),
        QCommandLineOption(DATE, QString(), QStringLiteral("JJJJ-MM-TT")),
        QCommandLineOption(EXPORT_GPX, QString(), QStringLiteral("DATEI")),
        QCommandLineOption(IMPORT_CUP, QString(), QStringLiteral("DATEI")),
        QCommandLineOption(EXPORT_CUP, QString(), QStringLiteral("DATEI")),
        QCommandLineOption(PLACES),
        QCommandLineOption(MERGE_DEFAULT_DATA),
        QCommandLineOption(IMPORT_AIRSPACE, QString(), QStringLiteral("DATEI")),
        QCommandLineOption(ALTITUDE, QString(), QStringLiteral("FT")),
        QCommandLineOption(QStringList{QStringLiteral("h"), HELP}),
        QCommandLineOption(VERSION),
    });
    ParsedArguments parsed;
    if (!parser.parse(arguments)) {
        parsed.error = parseError(parser, arguments);
        return parsed;
    }
    Request request;
    if (parser.isSet(HELP)) {
        parsed.request = request;
        return parsed;
    }
    if (parser.isSet(VERSION)) {
        request.command = Command::Version;
        parsed.request = request;
        return parsed;
    }
    for (const QString& name : {PLAN, GPX, WIND, OUT, DATA_DIR, DATE, EXPORT_GPX, IMPORT_CUP,
                                EXPORT_CUP, IMPORT_AIRSPACE, ALTITUDE}) {
        const QStringList values = parser.values(name);
        if (values.size() > 1) {
            parsed.error =
                QStringLiteral("Die Option %1 ist mehrfach angegeben.").arg(quoted(typed(name)));
            return parsed;
        }
        if (values.size() == 1 && values[0].isEmpty()) {
            parsed.error =
                QStringLiteral("Bei der Option %1 fehlt der Wert.").arg(quoted(typed(name)));
            return parsed;
        }
    }
    QStringList given;
    for (const auto& [name, command] : COMMANDS) {
        if (parser.isSet(name)) {
            given << name;
            request.command = command;
        }
    }
    if (given.size() > 1) {
        parsed.error = QStringLiteral("Die Optionen %1 und %2 schließen sich aus.")
                           .arg(quoted(typed(given[0])), quoted(typed(given[1])));
        return parsed;
    }
    request.dataDirectory = parser.value(DATA_DIR);
    const bool cupCommand =
        request.command == Command::ImportCup || request.command == Command::ExportCup;
    if (parser.isSet(PLACES) && !cupCommand) {
        parsed.error = QStringLiteral(
            "Die Option \"--places\" gilt nur zusammen mit \"--import-cup\" oder "
            "\"--export-cup\".");
        return parsed;
    }
    if (given.isEmpty()) {
        if (parser.isSet(WIND) || parser.isSet(OUT) || parser.isSet(DATE) ||
            parser.isSet(ALTITUDE)) {
            parsed.error =
                QStringLiteral("Bitte \"--plan\", \"--gpx\" oder \"--export-gpx\" angeben.");
            return parsed;
        }
        request.command = Command::Windows;
        request.files = parser.positionalArguments();
        parsed.request = request;
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty()) {
        parsed.error =
            QStringLiteral("Unerwartete Angabe %1.").arg(quoted(parser.positionalArguments()[0]));
        return parsed;
    }
    if (request.command == Command::ExportGpx) {
        for (const QString& other : {WIND, OUT, DATE, ALTITUDE}) {
            if (parser.isSet(other)) {
                parsed.error = QStringLiteral("Die Option \"--export-gpx\" steht allein, ohne %1.")
                                   .arg(quoted(typed(other)));
                return parsed;
            }
        }
    }
    if (parser.isSet(WIND) && !parser.isSet(PLAN)) {
        parsed.error = QStringLiteral("Die Option \"--wind\" gilt nur zusammen mit \"--plan\".");
        return parsed;
    }
    if (parser.isSet(OUT) && request.command != Command::Plan && request.command != Command::Gpx) {
        parsed.error =
            QStringLiteral("Die Option \"--out\" gilt nur zusammen mit \"--plan\" oder \"--gpx\".");
        return parsed;
    }
    if (parser.isSet(WIND)) {
        const std::optional<Wind> wind = parseWind(parser.value(WIND));
        if (!wind) {
            parsed.error = QStringLiteral(
                               "Der Wind %1 ist ungültig. Anzugeben ist RICHTUNG/KNOTEN, "
                               "z. B. 270/15: die Richtung, aus der er weht, von 0 bis %2 "
                               "Grad, und seine Geschwindigkeit von 0 bis %3 kts.")
                               .arg(quoted(parser.value(WIND)),
                                    common::numberText(planning::MAXIMUM_WIND_DIRECTION).trimmed(),
                                    common::numberText(planning::MAXIMUM_WIND_SPEED).trimmed());
            return parsed;
        }
        request.wind = *wind;
    }
    if (parser.isSet(DATE) && !parser.isSet(PLAN)) {
        parsed.error = QStringLiteral("Die Option \"--date\" gilt nur zusammen mit \"--plan\".");
        return parsed;
    }
    if (parser.isSet(DATE)) {
        const std::optional<QDate> date = parseDate(parser.value(DATE));
        if (!date) {
            parsed.error = QStringLiteral(
                               "Das Datum %1 ist ungültig. Anzugeben ist JJJJ-MM-TT, z. B. "
                               "2027-06-21, ein Tag der Jahre %2 bis %3.")
                               .arg(quoted(parser.value(DATE)))
                               .arg(airfields::FIRST_SUN_YEAR)
                               .arg(airfields::LAST_SUN_YEAR);
            return parsed;
        }
        request.date = *date;
    }
    if (parser.isSet(ALTITUDE) && !parser.isSet(PLAN)) {
        parsed.error =
            QStringLiteral("Die Option \"--altitude\" gilt nur zusammen mit \"--plan\".");
        return parsed;
    }
    if (parser.isSet(ALTITUDE)) {
        request.altitudeFeet = airspace::parseAltitude(parser.value(ALTITUDE));
        if (!request.altitudeFeet) {
            parsed.error = QStringLiteral(
                               "Die Flughöhe %1 ist ungültig. Anzugeben sind ganze Fuß über dem "
                               "Meer (MSL) von 0 bis %2, z. B. 3000.")
                               .arg(quoted(parser.value(ALTITUDE)))
                               .arg(airspace::MAXIMUM_ALTITUDE_FEET);
            return parsed;
        }
    }
    if (request.command == Command::ImportAirspace) {
        request.airspacePath = parser.value(IMPORT_AIRSPACE);
    } else if (cupCommand) {
        request.cupPath =
            parser.value(request.command == Command::ImportCup ? IMPORT_CUP : EXPORT_CUP);
    } else if (request.command != Command::MergeDefaultData) {
        request.routePath = parser.value(request.command == Command::Plan ? PLAN : GPX);
    }
    request.outPath = parser.value(OUT);
    if (request.command == Command::ExportGpx) {
        request.outPath = parser.value(EXPORT_GPX);
    }
    request.places = parser.isSet(PLACES);
    if (const QString problem = extensionProblem(request); !problem.isEmpty()) {
        parsed.error = problem;
        return parsed;
    }
    parsed.request = request;
    return parsed;
}

QString helpText() {
    return QStringLiteral(
        "Aufruf:\n"
        "  zirkavo [--data-dir ORDNER] [ROUTE]\n"
        "                          öffnet das Programm mit seinen Fenstern (und nach\n"
        "                          \"START des Programmes\" die Route ROUTE)\n"
        "  zirkavo --plan ROUTE [--wind RICHTUNG/KNOTEN] [--date JJJJ-MM-TT]\n"
        "                 [--altitude FT] [--out DATEI.pdf]\n"
        "  zirkavo --gpx ROUTE.rou [--out DATEI.gpx]\n"
        "  zirkavo --export-gpx DATEI.gpx\n"
        "  zirkavo --import-cup DATEI.cup [--places]\n"
        "  zirkavo --export-cup DATEI.cup [--places]\n"
        "  zirkavo --merge-default-data\n"
        "  zirkavo --import-airspace DATEI\n"
        "  zirkavo --help\n"
        "  zirkavo --version\n"
        "\n"
        "Mit einer dieser Optionen öffnet das Programm kein Fenster und braucht\n"
        "keinen Bildschirm. Die Flugzeugdaten, die Deviationen, die Variation, die\n"
        "Flugplätze und die eigenen Orte kommen wie beim Start mit Fenstern aus\n"
        "dem Datenordner.\n"
        "\n"
        "Optionen:\n"
        "  --plan ROUTE      berechnet die Route der Datei ROUTE (\".rou\", \".gpx\" oder\n"
        "                    die erste Aufgabe einer \".cup\"-Datei)\n"
        "                    und schreibt den Flugplan als PDF-Datei, so wie \"Drucken\"\n"
        "                    in der Übersicht ihn mit \"Groß mit Zusatzinfo\" in der\n"
        "                    gespeicherten Schrift druckt\n"
        "  --wind R/K        Wind aus R Grad mit K Knoten, z. B. 270/15\n"
        "                    (ohne diese Option: kein Wind)\n"
        "  --date JJJJ-MM-TT der Tag, für den geplant wird: Sonnenzeiten,\n"
        "                    Tageslicht und Variation (ohne diese Option: heute)\n"
        "  --altitude FT     die geplante Flughöhe in ft MSL, gegen die die Lufträume\n"
        "                    auf der Strecke geprüft werden (ohne diese Option:\n"
        "                    \"Flughoehe=\" in \"einstellungen.ini\", sonst 2500)\n"
        "  --gpx ROUTE.rou   schreibt die Route der Datei als GPX-Route\n"
        "  --out DATEI       die Datei, die geschrieben wird (\".pdf\" bzw. \".gpx\"); ohne\n"
        "                    diese Option der Name der Route mit \".pdf\" bzw. \".gpx\" im\n"
        "                    aktuellen Ordner; was dort steht und keine gewöhnliche\n"
        "                    Datei ist, wird nicht ersetzt\n"
        "  --export-gpx DATEI.gpx\n"
        "                    schreibt alle Flugplätze und eigenen Orte als GPX-Wegpunkte\n"
        "                    für ein GPS-Gerät oder ein anderes Planungsprogramm\n"
        "  --import-cup DATEI.cup\n"
        "                    übernimmt die Flugplätze einer CUP-Wegpunktdatei in\n"
        "                    \"flughafn.dat\": neue Plätze kommen hinzu, bekannten wird\n"
        "                    nur ergänzt, was ihnen fehlt; nichts Vorhandenes wird\n"
        "                    geändert. Eine Zusammenfassung wird ausgegeben.\n"
        "  --export-cup DATEI.cup\n"
        "                    schreibt alle Flugplätze als CUP-Wegpunktdatei, z. B. für\n"
        "                    einen Flugrechner\n"
        "  --places          dazu: die übrigen Wegpunkte werden eigene Ziele in\n"
        "                    \"orte.dat\" (beim Export: die eigenen Ziele kommen mit)\n"
        "  --merge-default-data\n"
        "                    übernimmt die mitgelieferten Flugplätze und Orte einer\n"
        "                    neueren Programmversion auf dieselbe Weise\n"
        "  --import-airspace DATEI\n"
        "                    prüft eine OpenAir-Luftraumdatei (\".txt\" oder \".openair\")\n"
        "                    und kopiert sie in den Ordner \"luftraum\" des Datenordners;\n"
        "                    eine Datei gleichen Namens dort bleibt als NAME.bak. Die\n"
        "                    Zahl der gelesenen Lufträume wird ausgegeben.\n"
        "  --data-dir ORDNER der Datenordner (siehe unten)\n"
        "  -h, --help        zeigt diese Hilfe\n"
        "  --version         zeigt die Version des Programms\n"
        "\n"
        "Der Datenordner ist der mit \"--data-dir\" angegebene, sonst der in der\n"
        "Umgebungsvariablen ZIRKAVO_DATA_DIR genannte, sonst der aktuelle Ordner,\n"
        "wenn er \"flughafn.dat\" enthält, sonst $XDG_DATA_HOME/zirkavo (ohne\n"
        "XDG_DATA_HOME: ~/.local/share/zirkavo). Fehlt er, wird er angelegt und mit\n"
        "den mitgelieferten Daten gefüllt; eine Datei, die schon da ist, wird nie\n"
        "ersetzt. Eine Route oder CUP-Datei wird zuerst vom aktuellen Ordner aus\n"
        "gesucht, dann im Datenordner.\n"
        "\n"
        "Der Flugplan nennt für jede Strecke die Lufträume aus \"luftraum\", durch die\n"
        "sie führt, mit km, Grenzen und \"in Flughöhe\", \"darunter\" oder \"darüber\";\n"
        "die Klassen E, F und G nur, wenn \"Luftraumklassen=\" in \"einstellungen.ini\"\n"
        "sie nennt.\n"
        "\n"
        "Geschrieben wird nur, wenn alles gelesen und berechnet werden konnte; der\n"
        "Pfad der geschriebenen Datei wird ausgegeben. Fehler werden auf der\n"
        "Standardfehlerausgabe gemeldet, und das Programm endet dann mit einem\n"
        "Status ungleich 0.\n");
}

QString versionText() {
    return QStringLiteral("ZIRKAVO ") + common::programVersion();
}

std::optional<Wind> parseWind(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)\\s*/\\s*(\\d+(?:[.,]\\d+)?)\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const auto number = [&match](int part) {
        return common::valueOf(match.captured(part).replace(QLatin1Char(','), QLatin1Char('.')));
    };
    const double direction = number(1);
    const double speed = number(2);
    if (direction > planning::MAXIMUM_WIND_DIRECTION || speed > planning::MAXIMUM_WIND_SPEED) {
        return std::nullopt;
    }
    return Wind{common::numberText(direction), common::numberText(speed)};
}

std::optional<QDate> parseDate(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!form.match(text).hasMatch()) {
        return std::nullopt;
    }
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid() || date.year() < airfields::FIRST_SUN_YEAR ||
        date.year() > airfields::LAST_SUN_YEAR) {
        return std::nullopt;
    }
    return date;
}

QString defaultOutputName(const QString& routePath, const QString& extension) {
    QString name = routefiles::routeNameOfFile(QFileInfo(routePath).fileName());
    if (name.isEmpty()) {
        name = QStringLiteral("Route");
    }
    return name + extension;
}

platform::Answer CollectedMessages::message(const QString& text, const QString&, int style) {
    if (platform::isQuestion(style)) {
        // Without a window the question takes its safe answer.
        if ((style & platform::MB_SAFE_YES) != 0) {
            lines_ << text + QStringLiteral(" (ohne Fenster beantwortet mit \"Ja\")");
            return platform::Answer::Yes;
        }
        lines_ << text + QStringLiteral(" (ohne Fenster beantwortet mit \"Nein\")");
        return platform::Answer::No;
    }
    lines_ << text;
    return platform::Answer::Ok;
}

std::optional<QString> CollectedMessages::input(const QString&, const QString&, const QString&) {
    return std::nullopt;
}

std::optional<Plan> preparePlan(const Request& request, const QString& directory,
                                platform::Dialogs& dialogs) {
    airfields::StartupData data;
    if (airfields::loadStartupData(directory, data, dialogs) != airfields::StartupOutcome::Ready) {
        return std::nullopt;
    }
    // The windows go on with "auto" and say so; a plan written unseen must
    // not stand on a variation the pilot never chose.
    if (data.variationFileFaulty) {
        dialogs.message(QStringLiteral("Bitte tragen Sie in \"%1\" die Variation oder \"auto\" "
                                       "ein.")
                            .arg(airfields::VARIATION_FILE),
                        QStringLiteral("Variation"), platform::MB_STOP);
        return std::nullopt;
    }
    const common::FileLoad<routefiles::RouteFile> read =
        routefiles::readLoadableRoute(request.routePath, data.lists);
    if (!read.ok) {
        dialogs.message(read.message, QStringLiteral("Datei laden"), platform::MB_STOP);
        return std::nullopt;
    }
    if (!read.message.isEmpty()) {
        dialogs.message(read.message, QStringLiteral("Datei laden"), platform::MB_EXCLAMATION);
    }
    Plan plan;
    plan.flight.aircraft = data.aircraft;
    plan.flight.variationText = data.variationText;
    plan.flight.windDirectionText = request.wind.directionText;
    plan.flight.windSpeedText = request.wind.speedText;
    routefiles::putLoadedRoute(plan.routing, read.value);
    planning::takeOverLoadedRoute(plan.routing);
    search::SearchState search;
    plan.date = request.date;
    if (!planning::computeRoute(plan.routing, plan.flight, search, dialogs, plan.date)) {
        return std::nullopt;
    }
    // The airspace on the route: a file that cannot be read is named, and
    // the plan goes on without it.
    plan.airspaces = airspace::loadAirspaceFolder(directory);
    for (const QString& message : plan.airspaces.messages) {
        dialogs.message(message, QStringLiteral("Lufträume"), platform::MB_EXCLAMATION);
    }
    const common::FileLoad<airspace::AirspaceSettings> settings =
        airspace::readAirspaceSettings(directory);
    if (!settings.message.isEmpty()) {
        dialogs.message(settings.message, QStringLiteral("Einstellungen"),
                        platform::MB_EXCLAMATION);
    }
    plan.airspaceSettings = settings.value;
    if (request.altitudeFeet) {
        plan.airspaceSettings.altitudeFeet = *request.altitudeFeet;
    }
    printout::resetPrintOptions(plan.options);
    printout::chooseOverviewOption(plan.options, printout::OverviewOption::Extra);
    printout::chooseOverviewOption(plan.options, printout::OverviewOption::Utc);
    return plan;
}

void printPlan(platform::PrintJob& job, const Plan& plan, const QStringList& fontNames,
               const QString& directory, const QString& fixedFontName) {
    const printout::FontChoice choice =
        printout::loadFontChoice(printout::fontChoicePath(directory), int(fontNames.size()),
                                 printout::defaultFontIndex(fontNames, fixedFontName));
    const QStringList sizes = printout::fontSizes();
    const double points = common::valueOf(sizes.value(choice.sizeIndex, sizes.first()));
    const QStringList airspaceLines = printout::airspaceBlockLines(
        plan.routing.route, plan.routing.results.legCount, plan.airspaces, plan.airspaceSettings);
    printout::printFlightPlan(job, plan.options, plan.routing, plan.flight,
                              fontNames.value(choice.fontIndex), points, plan.date, airspaceLines);
}

common::FileSave convertToGpx(const QString& routePath, const QString& outPath) {
    common::FileSave result;
    if (isGpxPath(routePath)) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei %1 ist schon eine GPX-Datei; \"--gpx\" erwartet eine "
                             "Routendatei (\".rou\").")
                             .arg(quoted(common::displayName(routePath)));
        return result;
    }
    const common::FileLoad<routefiles::RouteFile> read = routefiles::readRouteFile(routePath);
    if (!read.ok) {
        result.ok = false;
        result.message = read.message;
        return result;
    }
    const QString name = routefiles::routeNameOfFile(QFileInfo(routePath).fileName());
    return routefiles::writeGpxRoute(outPath, name, read.value);
}

FilesToOpen filesToOpen(const QStringList& typed, const QString& workingDirectory,
                        const QString& dataDirectory) {
    FilesToOpen files;
    QStringList others;
    const QStringList extensions = routefiles::loadableRouteExtensions();
    for (const QString& name : typed) {
        // A CUP file opened from the file manager is a list of airfields
        // first: it is offered for the database, as when dropped.
        if (name.endsWith(exchange::CUP_EXTENSION, Qt::CaseInsensitive) &&
            files.cupFile.isEmpty()) {
            files.cupFile = common::findNamedFile(name, workingDirectory, dataDirectory);
            continue;
        }
        const bool isRoute =
            std::any_of(extensions.cbegin(), extensions.cend(), [&name](const QString& extension) {
                return name.endsWith(extension, Qt::CaseInsensitive);
            });
        if (isRoute && files.route.isEmpty()) {
            files.route = common::findNamedFile(name, workingDirectory, dataDirectory);
        } else {
            others << quoted(name);
        }
    }
    if (!others.isEmpty()) {
        files.message = QStringLiteral(
                            "Nicht geöffnet: %1. Beim Start öffnet ZIRKAVO eine Route "
                            "(\".rou\" oder \".gpx\") und bietet die Flugplätze einer "
                            "CUP-Datei (\".cup\") zur Übernahme an.")
                            .arg(others.join(QStringLiteral(", ")));
    }
    return files;
}

common::FileSave exportDirectory(const QString& directory, const QString& outPath,
                                 platform::Dialogs& dialogs) {
    common::FileSave result;
    common::FileLoad<airfields::AirfieldStore> airfieldLoad = airfields::loadAirfieldFile(
        common::findFileIgnoringCase(directory, airfields::AIRFIELD_FILE));
    if (!airfieldLoad.ok) {
        result.ok = false;
        result.message = airfieldLoad.message + QStringLiteral(" Es wurde nichts geschrieben.");
        return result;
    }
    const common::FileLoad<airfields::PlaceList> placeLoad =
        airfields::loadPlaceFile(common::findFileIgnoringCase(directory, airfields::PLACE_FILE));
    for (const QString& note : {airfieldLoad.message, placeLoad.message}) {
        if (!note.isEmpty()) {
            dialogs.message(note, QStringLiteral("Datei laden"), platform::MB_EXCLAMATION);
        }
    }
    airfields::PlaceLists lists;
    lists.airfieldList = std::move(airfieldLoad.value);
    lists.placeList = placeLoad.value;
    // Written as it is made: a large database is never held twice.
    routefiles::GpxDirectory written;
    result = common::writeFileWith(outPath, [&](QIODevice& device) {
        const routefiles::GpxDirectoryWrite made = routefiles::writeGpxDirectory(device, lists);
        written = made.counts;
        return made.ok;
    });
    if (result.ok) {
        dialogs.message(routefiles::gpxDirectorySummary(written, common::displayName(outPath)),
                        QStringLiteral("GPX-Wegpunkte"), platform::MB_OK);
    }
    return result;
}

QString outputProblem(const QString& routePath, const QString& outPath) {
    const QString route = QFileInfo(routePath).canonicalFilePath();
    if (!route.isEmpty() && route == QFileInfo(outPath).canonicalFilePath()) {
        return QStringLiteral(
                   "Die Ausgabe %1 ist die Routendatei selbst und wird nicht "
                   "überschrieben.")
            .arg(quoted(outPath));
    }
    if (common::isNonRegularFile(outPath)) {
        return QStringLiteral(
                   "Die Ausgabe %1 ist keine gewöhnliche Datei (ein Ordner, eine benannte "
                   "Pipe oder ein Gerät) und bleibt, wie sie ist.")
            .arg(quoted(outPath));
    }
    return QString();
}

}  // namespace batch
