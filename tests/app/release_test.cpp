#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "batch/route_batch.h"
#include "common/program_version.h"
#include "start/information_page.h"

namespace {

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The manual page as installed: with the project's version filled in.
QString manualPage() {
    return readText(QStringLiteral(ZIRKAVO_BUILD_DIR "/zirkavo.1"));
}

// Every "--option" and "-o" a text names; words with a hyphen inside
// ("CUP-Wegpunktdatei", "JJJJ-MM-TT") are none.
QSet<QString> optionsIn(const QString& text) {
    static const QRegularExpression option(QStringLiteral("(?<![\\w\\-/.~])--?[a-z][a-z\\-]*"));
    QSet<QString> found;
    for (auto match = option.globalMatch(text); match.hasNext();) {
        found.insert(match.next().captured());
    }
    return found;
}

// The manual's text with its escaped hyphens ("\-\-plan") as typed.
QString plainManual(const QString& page) {
    return QString(page).replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

// The options the help explains: the first column of its "Optionen:" block.
QSet<QString> optionsExplainedByHelp(const QString& help) {
    QSet<QString> explained;
    const QStringList lines = help.split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(QStringLiteral("Optionen:"));
    for (qsizetype i = start + 1; start >= 0 && i < lines.size() && !lines[i].isEmpty(); ++i) {
        if (lines[i].startsWith(QStringLiteral("  -"))) {
            explained += optionsIn(lines[i].trimmed().split(QStringLiteral("  ")).first());
        }
    }
    return explained;
}

// The options the manual explains: the tags of the entries (".TP") of its
// section OPTIONEN.
QSet<QString> optionsExplainedByManual(const QString& page) {
    QSet<QString> explained;
    const QStringList lines = plainManual(page).split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(QStringLiteral(".SH OPTIONEN"));
    for (qsizetype i = start + 1; start >= 0 && i + 1 < lines.size(); ++i) {
        if (lines[i].startsWith(QStringLiteral(".SH"))) {
            break;
        }
        if (lines[i] == QStringLiteral(".TP")) {
            explained += optionsIn(lines[i + 1]);
        }
    }
    return explained;
}

QStringList sorted(const QSet<QString>& set) {
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

TEST(Release, TheManualPageExplainsEveryOptionOfTheHelpAndNoOther) {
    const QString help = batch::helpText();
    const QString page = manualPage();
    ASSERT_FALSE(page.isEmpty());
    const QSet<QString> byHelp = optionsExplainedByHelp(help);
    const QSet<QString> byManual = optionsExplainedByManual(page);
    EXPECT_TRUE(byHelp.contains(QStringLiteral("--plan")) && byHelp.contains(QStringLiteral("-h")))
        << sorted(byHelp).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(sorted(byManual), sorted(byHelp));
    // Nor does either name an option anywhere that it does not explain.
    EXPECT_EQ(sorted(optionsIn(help) - byHelp), QStringList());
    EXPECT_EQ(sorted(optionsIn(plainManual(page)) - byManual), QStringList());
}

// The test of the comparison itself: an option left out on either side is
// found, a hyphenated word is no option.
TEST(Release, AnOptionMissingOnEitherSideIsFound) {
    const QString help = QStringLiteral(
        "Aufruf:\n  zirkavo --plan ROUTE\n\nOptionen:\n"
        "  --plan ROUTE      berechnet die CUP-Wegpunktdatei\n"
        "  -h, --help        zeigt diese Hilfe\n"
        "  --date JJJJ-MM-TT der Tag\n\nDer Datenordner ist der mit \"--data-dir\" ...\n");
    EXPECT_EQ(sorted(optionsExplainedByHelp(help)),
              (QStringList{QStringLiteral("--date"), QStringLiteral("--help"),
                           QStringLiteral("--plan"), QStringLiteral("-h")}));
    EXPECT_EQ(sorted(optionsIn(help) - optionsExplainedByHelp(help)),
              QStringList{QStringLiteral("--data-dir")});
    const QString page = QStringLiteral(
        ".SH OPTIONEN\n.TP\n.BI \\-\\-plan \" ROUTE\"\nBerechnet \\-\\-wind.\n.TP\n"
        ".BR \\-h \", \" \\-\\-help\nZeigt die Hilfe.\n.SH DATENORDNER\n.TP\n.B \\-\\-out\n");
    EXPECT_EQ(
        sorted(optionsExplainedByManual(page)),
        (QStringList{QStringLiteral("--help"), QStringLiteral("--plan"), QStringLiteral("-h")}));
    EXPECT_EQ(sorted(optionsIn(plainManual(page)) - optionsExplainedByManual(page)),
              (QStringList{QStringLiteral("--out"), QStringLiteral("--wind")}));
}

// The project's version is the one the program shows and every file of the
// package that names a version names.
TEST(Release, OneVersionEverywhere) {
    const QString version = QStringLiteral(ZIRKAVO_PROJECT_VERSION);
    EXPECT_EQ(common::programVersion(), version);
    EXPECT_EQ(start::informationPageLines().value(1), QStringLiteral("  ZIRKAVO ") + version);

    QProcess program;
    program.start(QStringLiteral(ZIRKAVO_EXECUTABLE), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()),
              QStringLiteral("ZIRKAVO ") + version + QLatin1Char('\n'));
    EXPECT_EQ(program.readAllStandardError(), QByteArray());

    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.TH ZIRKAVO 1 \"[^\"]+\" \"ZIRKAVO %1\" ")
                                       .arg(QRegularExpression::escape(version)))
                    .match(manualPage())
                    .hasMatch())
        << manualPage().left(80).toStdString();
    // The newest release the metadata and the changelog name is this one.
    const QString metadata =
        readText(QStringLiteral(ZIRKAVO_SOURCE_DIR "/dist/org.zirkavo.zirkavo.metainfo.xml"));
    const QRegularExpressionMatch release =
        QRegularExpression(QStringLiteral("<release version=\"([^\"]+)\"")).match(metadata);
    EXPECT_EQ(release.captured(1), version);
    const QString changelog = readText(QStringLiteral(ZIRKAVO_SOURCE_DIR "/dist/changelog"));
    EXPECT_TRUE(changelog.startsWith(QStringLiteral("zirkavo (%1) ").arg(version)))
        << changelog.left(40).toStdString();
}

// The metadata offers the program for the types the menu entry opens.
TEST(Release, TheMetadataProvidesTheMediaTypesOfTheMenuEntry) {
    const QString entry =
        readText(QStringLiteral(ZIRKAVO_SOURCE_DIR "/dist/org.zirkavo.zirkavo.desktop"));
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^MimeType=(.*)$"), QRegularExpression::MultilineOption)
            .match(entry);
    ASSERT_TRUE(line.hasMatch());
    QStringList opened = line.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    opened.sort();

    const QString metadata =
        readText(QStringLiteral(ZIRKAVO_SOURCE_DIR "/dist/org.zirkavo.zirkavo.metainfo.xml"));
    QStringList provided;
    for (auto match = QRegularExpression(QStringLiteral("<mediatype>([^<]+)</mediatype>"))
                          .globalMatch(metadata);
         match.hasNext();) {
        provided << match.next().captured(1);
    }
    provided.sort();
    EXPECT_EQ(provided, opened);
    EXPECT_TRUE(provided.contains(QStringLiteral("application/gpx+xml")));
    EXPECT_TRUE(provided.contains(QStringLiteral("application/x-cup-waypoints")));
}

}  // namespace
