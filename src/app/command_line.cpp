#include "app/command_line.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "batch/data_exchange.h"
#include "batch/route_batch.h"
#include "common/data_directory.h"
#include "platform/qt/control_style.h"
#include "platform/qt/qt_printer.h"
#include "printout/print_options.h"
#include "start/data_directory_lock.h"

namespace app {

namespace {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_BAD_OPTIONS = 2;

void writeTo(std::FILE* stream, const QString& text) {
    const QByteArray bytes =
        (text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Every line of every message with the program's name before it, as
// tools report on standard error; a message of several paragraphs gives
// several lines.
void report(const QStringList& messages) {
    for (const QString& message : messages) {
        for (const QString& line : message.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            writeTo(stderr, QStringLiteral("zirkavo: ") + line);
        }
    }
}

// Qt's notices about the session (no runtime directory, no display) are
// none of the pilot's business on standard error; its errors still are.
QtMessageHandler qtHandler = nullptr;
void quietQtNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && qtHandler != nullptr) {
        qtHandler(type, context, text);
    }
}

QString outputPath(const batch::Request& request, const QString& extension) {
    return request.outPath.isEmpty() ? batch::defaultOutputName(request.routePath, extension)
                                     : request.outPath;
}

int convertToGpx(const batch::Request& request) {
    const QString out = outputPath(request, QStringLiteral(".gpx"));
    if (const QString problem = batch::outputProblem(request.routePath, out); !problem.isEmpty()) {
        report({problem});
        return EXIT_REFUSED;
    }
    const common::FileSave saved = batch::convertToGpx(request.routePath, out);
    if (!saved.ok) {
        report({saved.message});
        return EXIT_REFUSED;
    }
    writeTo(stdout, out);
    return 0;
}

int exportGpx(const batch::Request& request, const QString& directory) {
    if (const QString problem = batch::outputProblem(QString(), request.outPath);
        !problem.isEmpty()) {
        report({problem});
        return EXIT_REFUSED;
    }
    batch::CollectedMessages messages;
    const common::FileSave saved = batch::exportDirectory(directory, request.outPath, messages);
    report(messages.lines());
    if (!saved.ok) {
        report({saved.message});
        return EXIT_REFUSED;
    }
    writeTo(stdout, request.outPath);
    return 0;
}

int printPlan(int argc, char** argv, batch::Request request, const QString& directory) {
    const QString out = outputPath(request, QStringLiteral(".pdf"));
    if (const QString problem = batch::outputProblem(request.routePath, out); !problem.isEmpty()) {
        report({problem});
        return EXIT_REFUSED;
    }
    // The page is laid out with the fonts of the system, which need a
    // graphical application; the offscreen platform gives one without a
    // display. Qt gets no argument of ours to interpret.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(quietQtNotices);
    int qtArgc = argc > 0 ? 1 : 0;
    QGuiApplication application(qtArgc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("ZIRKAVO"));
    platform::installFontSubstitutes();

    if (!request.date.isValid()) {
        request.date = QDate::currentDate();
    }
    batch::CollectedMessages messages;
    const std::optional<batch::Plan> plan = batch::preparePlan(request, directory, messages);
    if (!plan) {
        messages.add(QStringLiteral("Es wurde kein Flugplan geschrieben."));
        report(messages.lines());
        return EXIT_REFUSED;
    }
    report(messages.lines());

    const platform::QtPrinter printer(directory);
    const QStringList fonts = printer.fontNames();
    if (fonts.isEmpty()) {
        report({printout::noFontMessage()});
        return EXIT_REFUSED;
    }
    platform::QtPrintJob job(QStringLiteral("Flugplan"), directory);
    batch::printPlan(job, *plan, fonts, directory, printer.fixedFontName());
    const platform::PrintOutcome outcome = job.finishAsPdf(out);
    if (!outcome.ok) {
        report({outcome.message});
        return EXIT_REFUSED;
    }
    writeTo(stdout, out);
    return 0;
}

int exchangeData(const batch::Request& request, const QString& directory,
                 const QString& defaultData) {
    // What writes data files takes the data directory as the windows do;
    // an export only reads.
    start::DataDirectoryClaim claim;
    if (request.command != batch::Command::ExportCup) {
        QString refusal;
        claim = start::claimDataDirectory(directory, refusal);
        if (claim.refused) {
            report({refusal});
            return EXIT_REFUSED;
        }
        if (!claim.warning.isEmpty()) {
            report({claim.warning});
        }
    }
    batch::ExchangeRun run;
    if (request.command == batch::Command::ImportCup) {
        run = batch::importCup(directory, request.cupPath, request.places);
    } else if (request.command == batch::Command::ImportAirspace) {
        run = batch::importAirspace(directory, request.airspacePath);
    } else if (request.command == batch::Command::ExportCup) {
        run = batch::exportCup(directory, request.cupPath, request.places);
    } else {
        run = batch::mergeDefaultData(directory, defaultData);
    }
    report(run.messages);
    if (!run.output.isEmpty()) {
        writeTo(stdout, run.output);
    }
    return run.exitCode;
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

}  // namespace

std::optional<batch::Request> windowStart(int argc, char** argv) {
    const batch::ParsedArguments parsed = batch::parseArguments(argumentsOf(argc, argv));
    if (parsed.request && parsed.request->command == batch::Command::Windows) {
        return parsed.request;
    }
    return std::nullopt;
}

int runCommandLine(int argc, char** argv) {
    const batch::ParsedArguments parsed = batch::parseArguments(argumentsOf(argc, argv));
    if (!parsed.request) {
        report({parsed.error, QStringLiteral("Die Optionen nennt \"zirkavo --help\".")});
        return EXIT_BAD_OPTIONS;
    }
    batch::Request request = *parsed.request;
    if (request.command == batch::Command::Help) {
        writeTo(stdout, batch::helpText());
        return 0;
    }
    if (request.command == batch::Command::Version) {
        writeTo(stdout, batch::versionText());
        return 0;
    }

    // The data directory as for the windows; a new one is set up first.
    const QString directory =
        common::chooseDataDirectory(common::dataDirectoryInputs(request.dataDirectory));
    const common::DataDirectorySetup setup =
        common::prepareDataDirectory(directory, common::defaultDataDirectory());
    if (!setup.message.isEmpty()) {
        report({setup.message});
    }
    if (!setup.ok) {
        return EXIT_REFUSED;
    }
    if (request.command == batch::Command::ExportGpx) {
        return exportGpx(request, directory);
    }
    request.routePath = common::findNamedFile(request.routePath, QDir::currentPath(), directory);
    if (request.command == batch::Command::ImportCup) {
        request.cupPath = common::findNamedFile(request.cupPath, QDir::currentPath(), directory);
    }
    if (request.command == batch::Command::ImportAirspace) {
        request.airspacePath =
            common::findNamedFile(request.airspacePath, QDir::currentPath(), directory);
    }

    switch (request.command) {
        case batch::Command::Gpx:
            return convertToGpx(request);
        case batch::Command::Plan:
            return printPlan(argc, argv, request, directory);
        case batch::Command::ImportCup:
        case batch::Command::ExportCup:
        case batch::Command::MergeDefaultData:
        case batch::Command::ImportAirspace:
            return exchangeData(request, directory, common::defaultDataDirectory());
        case batch::Command::Help:
        case batch::Command::Version:
        case batch::Command::Windows:
        case batch::Command::ExportGpx:
            break;
    }
    return EXIT_BAD_OPTIONS;
}

}  // namespace app
