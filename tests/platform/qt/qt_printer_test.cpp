#include "platform/qt/qt_printer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#include "platform/qt/control_style.h"
#include "support/kept_print_job.h"
#include "support/temp_directory.h"

namespace {

using platform::PrintTarget;
using platform::QtPrinter;

int pageObjects(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(page));
}

class QtPrinterTest : public support::TempDirectoryTest {
  protected:
    QStringList pdfs() const {
        return QDir(dir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
};

TEST_F(QtPrinterTest, WithoutPrinterAJobBecomesAOnePagePdfNamedAfterTheDocument) {
    QtPrinter printer(dir(), PrintTarget::PdfOnly);
    auto job = printer.startJob(QStringLiteral("Flugplan"));
    job->page().setFont(QStringLiteral("Courier"), 12, false);
    job->page().print(QStringLiteral("Flugplan von START nach Ziel1"));
    job->page().line(0, 300, 5000, 300, platform::BLACK);
    const platform::PrintOutcome outcome = job->finish();

    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^flugplan-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.pdf$"))
                    .match(outcome.pdfFile)
                    .hasMatch())
        << outcome.pdfFile.toStdString();
    EXPECT_EQ(outcome.message,
              QStringLiteral("Kein Drucker gefunden. Die Seite wurde in die Datei \"%1\" "
                             "geschrieben.")
                  .arg(outcome.pdfFile));
    EXPECT_EQ(pdfs(), QStringList{outcome.pdfFile}) << "no temporary file is left behind";
    const QByteArray pdf = readBytes(outcome.pdfFile);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pageObjects(pdf), 1);
}

TEST_F(QtPrinterTest, EveryNewPageIsAPageOfTheFileAndJobsDoNotOverwriteEachOther) {
    QtPrinter printer(dir(), PrintTarget::PdfOnly);
    auto first = printer.startJob(QStringLiteral("Winddreieck"));
    auto second = printer.startJob(QStringLiteral("Winddreieck"));
    first->page().print(QStringLiteral("Strecke 1"));
    first->newPage();
    first->page().print(QStringLiteral("Strecke 2"));
    first->newPage();
    EXPECT_DOUBLE_EQ(first->page().currentY(), 0) << "a new page starts at its top";
    const platform::PrintOutcome three = first->finish();
    const platform::PrintOutcome one = second->finish();

    ASSERT_TRUE(three.ok && one.ok);
    EXPECT_NE(three.pdfFile, one.pdfFile);
    EXPECT_EQ(pageObjects(readBytes(three.pdfFile)), 3);
    EXPECT_EQ(pageObjects(readBytes(one.pdfFile)), 1);
    EXPECT_TRUE(three.message.contains(QStringLiteral("Die 3 Seiten wurden")));
}

TEST_F(QtPrinterTest, UnfinishedOrFailedJobsLeaveNoFile) {
    {
        QtPrinter printer(dir(), PrintTarget::PdfOnly);
        auto job = printer.startJob(QStringLiteral("Flugplan"));
        job->page().print(QStringLiteral("abgebrochen"));
    }
    EXPECT_TRUE(pdfs().isEmpty());

    QtPrinter nowhere(path(QStringLiteral("fehlt/ganz")), PrintTarget::PdfOnly);
    auto job = nowhere.startJob(QStringLiteral("Flugplan"));
    job->page().print(QStringLiteral("ins Leere"));  // must not crash
    job->newPage();
    const platform::PrintOutcome outcome = job->finish();
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.pdfFile.isEmpty());
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("konnte nicht geschrieben werden")))
        << outcome.message.toStdString();
}

TEST(PdfFileNameTest, IsABareNameMadeFromTheDocumentName) {
    const QDateTime when(QDate(2026, 12, 22), QTime(13, 30, 0));
    const struct {
        const char* document;
        const char* file;
    } cases[] = {
        {"Flugplan", "flugplan-2026-12-22-133000.pdf"},
        {"Übersicht Umkreis", "uebersicht-umkreis-2026-12-22-133000.pdf"},
        {"../../etc/passwd", "etc-passwd-2026-12-22-133000.pdf"},
        {"C:\\Daten\\route.rou", "c-daten-route-rou-2026-12-22-133000.pdf"},
        {"", "ausdruck-2026-12-22-133000.pdf"},
        {"///", "ausdruck-2026-12-22-133000.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::pdfFileName(QString::fromUtf8(c.document), when),
                  QString::fromUtf8(c.file))
            << c.document;
    }
}

TEST_F(QtPrinterTest, HardcopyPutsTheWindowAtTheTopLeftOfThePrintableArea) {
    QWidget window;
    window.resize(300, 150);  // 4500 × 2250 twips
    platform::setSurfaceColor(&window, platform::YELLOW);
    auto* inner = new QWidget(&window);
    inner->setGeometry(100, 50, 100, 50);
    platform::setSurfaceColor(inner, platform::RED);
    window.show();

    support::KeptPrintJob kept;
    EXPECT_FALSE(platform::printHardcopy(kept, window));

    QtPrinter printer(dir(), PrintTarget::PdfOnly);
    auto job = printer.startJob(QStringLiteral("Karte"));
    ASSERT_TRUE(platform::printHardcopy(*job, window));
    const platform::PrintOutcome outcome = job->finish();
    ASSERT_TRUE(outcome.ok);

    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty()) {
        GTEST_SKIP() << "pdftoppm is not installed; the page content is not checked";
    }
    // At 96 dpi one pixel of the page is one pixel of the window again.
    ASSERT_EQ(QProcess::execute(renderer, {QStringLiteral("-r"), QStringLiteral("96"),
                                           QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                           path(outcome.pdfFile), path(QStringLiteral("seite"))}),
              0);
    const QImage page(path(QStringLiteral("seite.png")));
    ASSERT_FALSE(page.isNull());
    const int margin = 24;  // 6.35 mm
    auto colourAt = [&](int x, int y) { return platform::fromQColor(page.pixelColor(x, y)); };
    EXPECT_EQ(colourAt(margin + 5, margin + 5), platform::YELLOW);
    EXPECT_EQ(colourAt(margin - 5, margin - 5), platform::WHITE);
    EXPECT_EQ(colourAt(margin + 150, margin + 75), platform::RED);
    EXPECT_EQ(colourAt(margin + 295, margin + 145), platform::YELLOW);
    EXPECT_EQ(colourAt(margin + 305, margin + 75), platform::WHITE);
}

}  // namespace
