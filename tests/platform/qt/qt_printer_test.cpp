/*
 * Follows print jobs from startJob() over page() and newPage() to finish(), whose outcome says
 * whether it worked, what to tell the user and which PDF was written, if one was. Without a usable
 * queue the pages become a PDF in the printer's folder; with one they go there as a single
 * document, and a failing queue leads to a question offering the PDF instead. Queues and answers
 * are scripted, except in the test that points the CUPS library at a socket of its own. Further
 * tests cover file names, margins, hardcopies of windows, checked by rendering the PDF, and the
 * documents folder.
 */
#include "platform/qt/qt_printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/qt/control_style.h"
#include "platform/qt/cups_print_system.h"
#include "support/kept_print_job.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_print_system.h"
#include "support/temp_directory.h"

namespace {

using platform::PrintOutcome;
using platform::QtPrinter;
using platform::QueueState;

// Counts the page dictionaries in the raw bytes, which works as long as they are not compressed.
// The lookahead rejects a letter after "/Page", so the "/Pages" node of the page tree is not
// counted. Latin-1 maps each byte to one character, so binary streams in between do no harm.
int pageObjects(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(page));
}

class QtPrinterTest : public support::TempDirectoryTest {
  protected:
    // Bare names without the folder, the same form as PrintOutcome::pdfFile, so the two can be
    // compared directly.
    QStringList pdfs() const {
        return QDir(dir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
    // A file as the messages name it: with its whole path.
    QString shown(const QString& file) const {
        return QDir::toNativeSeparators(QFileInfo(path(file)).absoluteFilePath());
    }
};

TEST_F(QtPrinterTest, WithoutPrinterAJobBecomesAOnePagePdfNamedAfterTheDocument) {
    QtPrinter printer(dir());
    auto job = printer.startJob(QStringLiteral("Flugplan"));
    job->page().setFont(QStringLiteral("Courier"), 12, false);
    job->page().print(QStringLiteral("Flugplan von START nach Ziel1"));
    job->page().line(0, 300, 5000, 300, platform::BLACK);
    const platform::PrintOutcome outcome = job->finish();

    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    // The job takes the current time for the name, so only its shape can be checked here;
    // PdfFileNameTest passes a fixed time and compares whole names.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^flugplan-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.pdf$"))
                    .match(outcome.pdfFile)
                    .hasMatch())
        << outcome.pdfFile.toStdString();
    EXPECT_EQ(outcome.message,
              QStringLiteral("Kein Drucker gefunden. Die Seite wurde in die Datei \"%1\" "
                             "geschrieben.")
                  .arg(shown(outcome.pdfFile)));
    EXPECT_EQ(pdfs(), QStringList{outcome.pdfFile}) << "no temporary file is left behind";
    const QByteArray pdf = readBytes(outcome.pdfFile);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pageObjects(pdf), 1);
}

TEST_F(QtPrinterTest, EveryNewPageIsAPageOfTheFileAndJobsDoNotOverwriteEachOther) {
    QtPrinter printer(dir());
    // Both jobs are open together, under the same document name and in the same folder. The name
    // carries the time only to the second, so they would usually want the same file and have to be
    // kept apart.
    auto first = printer.startJob(QStringLiteral("Winddreieck"));
    auto second = printer.startJob(QStringLiteral("Winddreieck"));
    first->page().print(QStringLiteral("Strecke 1"));
    first->newPage();
    first->page().print(QStringLiteral("Strecke 2"));
    // The third page stays blank but still counts: a job starts with one page and each newPage()
    // adds one, which makes 3. The second job, with nothing drawn at all, still has its one page.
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
        // The job is destroyed at the end of this block without finish(), which has to discard
        // what was drawn.
        QtPrinter printer(dir());
        auto job = printer.startJob(QStringLiteral("Flugplan"));
        job->page().print(QStringLiteral("abgebrochen"));
    }
    EXPECT_TRUE(pdfs().isEmpty());

    // Neither "fehlt" nor "ganz" exists, so no file can be opened there. The failure shows up only
    // in the outcome of finish(); until then the job takes drawing calls and new pages as usual.
    QtPrinter nowhere(path(QStringLiteral("fehlt/ganz")));
    auto job = nowhere.startJob(QStringLiteral("Flugplan"));
    job->page().print(QStringLiteral("ins Leere"));  // must not crash
    job->newPage();
    const platform::PrintOutcome outcome = job->finish();
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.pdfFile.isEmpty());
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("konnte nicht geschrieben werden")))
        << outcome.message.toStdString();
}

// A printer on a scripted print system; the questions it asks go to
// scripted dialogs.
class PrintQueueTest : public QtPrinterTest {
  protected:
    PrintQueueTest() {
        // The starting point for the tests: two queues, the first of them the default. Tests
        // change these members before they print.
        system.queueNames = {QStringLiteral("Büro"), QStringLiteral("Halle")};
        system.defaultName = QStringLiteral("Büro");
    }
    // Runs a whole job with numbered pages on a printer of its own. The second parameter decides
    // who answers its questions, so a test can put other dialogs in place of the scripted ones.
    PrintOutcome printPages(int pages, platform::Dialogs& asked) {
        QtPrinter printer(dir(), system, asked);
        auto job = printer.startJob(QStringLiteral("Flugplan"));
        for (int page = 1; page <= pages; ++page) {
            // The job already has its first page, so a new one is started only from the second on;
            // otherwise each job would begin with a blank sheet.
            if (page > 1) {
                job->newPage();
            }
            job->page().print(QStringLiteral("Seite %1").arg(page));
        }
        return job->finish();
    }
    PrintOutcome printPages(int pages) { return printPages(pages, dialogs); }

    support::ScriptedPrintSystem system;
    support::ScriptedDialogs dialogs;
};

TEST_F(PrintQueueTest, TheDefaultQueueOrTheOnlyOneGetsThePagesAsOneDocument) {
    // In the first case the default is the second name in the list, so simply taking the first
    // queue would fail. In the second there is no default, and the only queue is used without
    // asking.
    const struct {
        QStringList queues;
        QString defaultQueue;
        QString expected;
    } cases[] = {
        {{QStringLiteral("Büro"), QStringLiteral("Halle")},
         QStringLiteral("Halle"),
         QStringLiteral("Halle")},
        {{QStringLiteral("Halle")}, QString(), QStringLiteral("Halle")},
    };
    for (const auto& c : cases) {
        system.queueNames = c.queues;
        system.defaultName = c.defaultQueue;
        // The scripted system lives through both cases and collects what it was sent, so the list
        // is emptied to let the count below speak for this job alone.
        system.sent.clear();
        const PrintOutcome outcome = printPages(2);

        EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
        EXPECT_TRUE(outcome.pdfFile.isEmpty());
        EXPECT_EQ(
            outcome.message,
            QStringLiteral("Der Ausdruck wurde an den Drucker \"%1\" gegeben.").arg(c.expected));
        ASSERT_EQ(system.sent.size(), 1u);
        EXPECT_EQ(system.sent[0].queue, c.expected);
        EXPECT_EQ(system.sent[0].title, QStringLiteral("Flugplan"));
        EXPECT_TRUE(system.sent[0].pdf.startsWith("%PDF"));
        // Two pages in one entry of the sent list: the job goes out as a single document, not page
        // by page.
        EXPECT_EQ(pageObjects(system.sent[0].pdf), 2);
        EXPECT_EQ(system.asked, QStringList{c.expected}) << "the queue is checked before sending";
        system.asked.clear();
    }
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(pdfs().isEmpty());
}

// Having no queue to choose is not treated as an error: the PDF is written at once, the outcome is
// ok and no question appears. Only the reason put before the message tells why. With several
// queues and no default none is picked, and the message lists them instead.
TEST_F(PrintQueueTest, WithoutAQueueToUseThePagesBecomeAPdfAndTheMessageSaysWhy) {
    const struct {
        QStringList queues;
        QString reason;
    } cases[] = {
        {{QStringLiteral("Büro"), QStringLiteral("Halle")},
         QStringLiteral("Kein Standarddrucker eingestellt (es sind mehrere Drucker "
                        "eingerichtet: Büro, Halle). ")},
        {{}, QStringLiteral("Kein Drucker gefunden. ")},
    };
    for (const auto& c : cases) {
        system.queueNames = c.queues;
        system.defaultName.clear();
        const PrintOutcome outcome = printPages(1);

        ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
        EXPECT_EQ(outcome.message,
                  c.reason + QStringLiteral("Die Seite wurde in die Datei \"%1\" geschrieben.")
                                 .arg(shown(outcome.pdfFile)));
        // Only contained, not the sole file, because the PDF of the first case is still in the
        // folder during the second.
        EXPECT_TRUE(pdfs().contains(outcome.pdfFile));
        EXPECT_EQ(pageObjects(readBytes(outcome.pdfFile)), 1);
    }
    EXPECT_TRUE(system.sent.empty());
    EXPECT_TRUE(dialogs.messages().empty());
}

// Answers every question by leaving it with Escape.
class EscapingDialogs : public platform::Dialogs {
  public:
    // Lets a test see that the question was really put and not skipped.
    int questions = 0;
    platform::Answer message(const QString&, const QString&, int) override {
        ++questions;
        return platform::Answer::Cancelled;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

// One way a queue can fail. A faulty state is noticed before sending, so sent is false; a refusal
// comes as the answer to the job, so the pages have been handed over by then and sent is true.
struct QueueProblem {
    const char* what;
    QueueState state;
    platform::JobSubmission answer;
    QString problem;
    bool sent;
};

TEST_F(PrintQueueTest, AQueueThatCannotPrintIsNamedWithItsReasonAndAPdfIsOffered) {
    // The flag in front says whether the job was taken. In the cases whose queue state is already
    // bad this answer is never reached, as nothing is sent.
    const platform::JobSubmission taken{true, 17, QString()};
    // The state lists whether the queue exists, whether it accepts jobs, whether it is stopped,
    // and the reason; {} stands for a queue that is gone. Reasons are fitted into the sentence:
    // "Papierfach leer" gets a full stop, "Wartung bis 14 Uhr." keeps its own without a second
    // one, and an empty reason drops the colon as well. In the last case the flag decides: the job
    // counts as refused although a number came with it.
    const QueueProblem problems[] = {
        {"refuses jobs",
         {true, false, false, QStringLiteral("Papierfach leer")},
         taken,
         QStringLiteral("Der Drucker \"Büro\" nimmt keine Aufträge an: Papierfach leer."),
         false},
        {"stopped",
         {true, true, true, QStringLiteral("Wartung bis 14 Uhr.")},
         taken,
         QStringLiteral("Der Drucker \"Büro\" ist angehalten: Wartung bis 14 Uhr."),
         false},
        {"both, without a reason",
         {true, false, true, QString()},
         taken,
         QStringLiteral("Der Drucker \"Büro\" nimmt keine Aufträge an und ist angehalten."),
         false},
        {"gone", {}, taken, QStringLiteral("Der Drucker \"Büro\" wurde nicht gefunden."), false},
        {"refuses the job",
         {true, true, false, QString()},
         {false, 0, QStringLiteral("Destination \"Büro\" is not accepting jobs.")},
         QStringLiteral("Der Drucker \"Büro\" hat den Auftrag abgelehnt: Destination \"Büro\" is "
                        "not accepting jobs."),
         true},
        {"aborts the job at once",
         {true, true, false, QString()},
         {false, 23, QString()},
         QStringLiteral("Der Drucker \"Büro\" hat den Auftrag abgelehnt."),
         true},
    };
    for (const QueueProblem& p : problems) {
        SCOPED_TRACE(p.what);
        system.states[QStringLiteral("Büro")] = p.state;
        system.answer = p.answer;

        // The declined jobs of the previous round may have been sent too, so the list has to be
        // empty before this one is counted.
        system.sent.clear();
        // Scripted before printing, because the question is put and answered inside finish().
        dialogs.answerYes();
        const PrintOutcome written = printPages(1);
        EXPECT_EQ(system.sent.size(), p.sent ? 1u : 0u);
        ASSERT_FALSE(dialogs.messages().empty());
        // A copy, since further jobs below add messages to the list the original sits in.
        const support::ShownMessage question = dialogs.messages().back();
        // The question names the file before it is written. Comparing it with the name in the
        // outcome shows that the promised file is the one that appears.
        EXPECT_EQ(question.text, p.problem + QStringLiteral("\n\nSoll die Seite stattdessen in die "
                                                            "Datei \"%1\" geschrieben werden?")
                                                 .arg(shown(written.pdfFile)));
        EXPECT_EQ(question.title, QStringLiteral("Drucken"));
        EXPECT_EQ(question.style, platform::MB_YES_NO_STOP);
        ASSERT_TRUE(written.ok) << written.message.toStdString();
        // No reason in front this time: the user has already read it in the question.
        EXPECT_EQ(written.message,
                  QStringLiteral("Die Seite wurde in die Datei \"%1\" geschrieben.")
                      .arg(shown(written.pdfFile)));
        EXPECT_EQ(pdfs(), QStringList{written.pdfFile});
        EXPECT_EQ(pageObjects(readBytes(written.pdfFile)), 1);
        // Cleared away so that the empty folder expected after the declined jobs proves that those
        // wrote nothing.
        QFile::remove(path(written.pdfFile));

        dialogs.answerNo();
        EscapingDialogs escaping;
        // Both jobs run before the loop body starts, the first using up the scripted No, the
        // second leaving its question with Escape. No and Cancelled must lead to the same outcome:
        // nothing printed, nothing written.
        for (const PrintOutcome& declined : {printPages(1), printPages(1, escaping)}) {
            EXPECT_FALSE(declined.ok) << "the window that printed stays open";
            EXPECT_TRUE(declined.pdfFile.isEmpty());
            EXPECT_EQ(declined.message,
                      QStringLiteral("Es wurde nichts gedruckt und keine Datei geschrieben."));
        }
        EXPECT_EQ(escaping.questions, 1);
        EXPECT_TRUE(pdfs().isEmpty());
    }
    // An answer left over would mean that some job did not ask its question.
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

TEST_F(PrintQueueTest, APrintSystemThatCannotBeReachedIsNamedAndAPdfIsOffered) {
    const struct {
        QString why;
        QString problem;
    } cases[] = {
        {QStringLiteral("der Druckdienst läuft nicht"),
         QStringLiteral("Das Drucksystem ist nicht erreichbar: der Druckdienst läuft nicht.")},
        {QString(), QStringLiteral("Das Drucksystem ist nicht erreichbar.")},
    };
    // An empty reason still means unreachable; it only removes the colon and the text after it
    // from the message.
    for (const auto& c : cases) {
        system.unreachableBecause = c.why;
        dialogs.answerYes();
        const PrintOutcome written = printPages(1);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text,
                  c.problem + QStringLiteral("\n\nSoll die Seite stattdessen in die Datei \"%1\" "
                                             "geschrieben werden?")
                                  .arg(shown(written.pdfFile)));
        EXPECT_EQ(dialogs.messages()[0].style, platform::MB_YES_NO_STOP);
        ASSERT_TRUE(written.ok);
        EXPECT_EQ(pdfs(), QStringList{written.pdfFile});
        QFile::remove(path(written.pdfFile));

        dialogs.answerNo();
        EXPECT_FALSE(printPages(1).ok);
        EXPECT_TRUE(pdfs().isEmpty());
        // Starts the next case with no messages and no script, because the checks above expect
        // exactly one message at index 0.
        dialogs = support::ScriptedDialogs();
    }
    EXPECT_TRUE(system.sent.empty());
    EXPECT_TRUE(system.asked.isEmpty()) << "no queue is asked of a print system that is not there";
}

// The print server of the system, asked where none listens.
TEST_F(QtPrinterTest, AMissingOrSilentPrintServerIsUnreachableAndSaysWhy) {
    // A path inside the test's own folder, so the result does not depend on a print service
    // running on the machine.
    const QString socket = path(QStringLiteral("cups.sock"));
    // The order counts: the first case needs the socket file to be missing, and the second leaves
    // it behind.
    const struct {
        const char* what;
        std::function<void()> prepare;
        QString said;
    } cases[] = {
        {"no socket", [] {},
         QStringLiteral("der Druckdienst läuft nicht (\"%1\" fehlt)").arg(socket)},
        // A socket file nobody listens on, as a stopped service leaves it.
        {"nobody listening",
         [&] {
             // bind() creates the file, but listen() is never called, and closing the descriptor
             // does not remove the file. Connecting to it is therefore refused, while a check for
             // existence succeeds.
             const int unbound = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(socket);
             // Strictly smaller, so that at least one byte of the zeroed address remains as the
             // terminator of the copied path.
             ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
             std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
             ASSERT_EQ(::bind(unbound, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(unbound);
         },
         QStringLiteral("der Druckdienst unter \"%1\" nimmt keine Verbindung an, vielleicht "
                        "läuft er nicht")
             .arg(socket)},
    };
    for (const auto& c : cases) {
        c.prepare();
        // The server is a setting of the CUPS library, not of the CupsPrintSystem object, so it
        // has to be in place before unreachable() asks for it.
        cupsSetServer(QFile::encodeName(socket).constData());
        const std::optional<QString> why = platform::CupsPrintSystem().unreachable();
        // Back to the library's default before the first check, because a failing ASSERT would
        // leave the test here with the setting still changed.
        cupsSetServer(nullptr);
        ASSERT_TRUE(why.has_value()) << c.what;
        EXPECT_EQ(*why, c.said) << c.what;
    }
}

TEST_F(PrintQueueTest, APdfOfferedForSeveralPagesSaysSoAndAFailedWriteIsReported) {
    system.states[QStringLiteral("Büro")] = {true, false, false, QString()};
    dialogs.answerYes();
    // The queue refuses and the folder is missing as well: the user accepts the PDF, and only then
    // does the writing fail.
    QtPrinter nowhere(path(QStringLiteral("fehlt/ganz")), system, dialogs);
    auto job = nowhere.startJob(QStringLiteral("Winddreieck"));
    // Two further pages make three, which switches the question from "Soll die Seite" to "Sollen
    // die 3 Seiten".
    job->newPage();
    job->newPage();
    const PrintOutcome outcome = job->finish();

    ASSERT_EQ(dialogs.messages().size(), 1u);
    const QString question = dialogs.messages()[0].text;
    // Checked only up to the hyphen before the time. The outcome of a failed write has no file
    // name from which the rest could be taken.
    EXPECT_TRUE(question.contains(QStringLiteral("Sollen die 3 Seiten stattdessen in die Datei "
                                                 "\"%1/winddreieck-")
                                      .arg(path(QStringLiteral("fehlt/ganz")))))
        << question.toStdString();
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.pdfFile.isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Die Datei \".+/winddreieck-[-0-9]+\\.pdf\" "
                                                  "konnte nicht geschrieben werden\\.$"))
                    .match(outcome.message)
                    .hasMatch())
        << outcome.message.toStdString();
}

// Answers every question with Yes; while the first one is open, another job
// of the same printer runs to its end.
class JobMeanwhileDialogs : public platform::Dialogs {
  public:
    platform::Answer message(const QString&, const QString&, int) override {
        // The exchange empties the member before the function runs. The other job asks its own
        // question through this same method, finds nothing left to run and gets its Yes at once;
        // otherwise each question would start another job without end.
        if (const std::function<void()> run = std::exchange(meanwhile, nullptr)) {
            run();
        }
        return platform::Answer::Yes;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }

    std::function<void()> meanwhile;
};

TEST_F(PrintQueueTest, ThePdfAnOpenQuestionOffersIsNotTakenByAnotherJob) {
    system.states[QStringLiteral("Büro")] = {true, false, false, QString()};
    JobMeanwhileDialogs asked;
    QtPrinter printer(dir(), system, asked);
    PrintOutcome other;
    // Set only now because the function needs the printer, and the printer in turn needs the
    // dialogs. It refers to local variables and runs inside the finish() call below, while they
    // all still exist.
    asked.meanwhile = [&] { other = printer.startJob(QStringLiteral("Flugplan"))->finish(); };
    const PrintOutcome first = printer.startJob(QStringLiteral("Flugplan"))->finish();
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    ASSERT_TRUE(other.ok) << other.message.toStdString();
    // The other job starts, asks and writes its PDF while the question of the first is still open.
    // The name the first one offers must count as taken from that moment, though its file is
    // written later; if both used one name, a single file would be left.
    EXPECT_NE(first.pdfFile, other.pdfFile);
    EXPECT_EQ(pdfs().size(), 2);
}

TEST_F(PrintQueueTest, APageForAQueueKeepsTheEdgesItsPrinterCannotReach) {
    constexpr double TWIPS_PER_POINT = 20;
    constexpr double A4_WIDTH_TWIPS = 595 * TWIPS_PER_POINT;  // as Qt rounds A4 to points
    constexpr double A4_HEIGHT_TWIPS = 842 * TWIPS_PER_POINT;
    // 1440 twips per inch divided by four, the edge kept when the print system knows no margins.
    constexpr double QUARTER_INCH = 360;
    // Left, top, right and bottom in points. The width loses 12 + 12 = 24 points: 11900 - 480 =
    // 11420 twips. The height loses 18 + 24 = 42 points: 16840 - 840 = 16000 twips.
    system.margins = QMarginsF(12, 18, 12, 24);
    platform::QtPrintJob queued(QStringLiteral("Flugplan"), dir(), &system, &dialogs);
    EXPECT_NEAR(queued.pageSizeTwips().width(), A4_WIDTH_TWIPS - 24 * TWIPS_PER_POINT, 3);
    EXPECT_NEAR(queued.pageSizeTwips().height(), A4_HEIGHT_TWIPS - 42 * TWIPS_PER_POINT, 3);

    // Without margins from the print system each side gives up 360 twips, which leaves 11180 ×
    // 16120.
    system.margins.reset();
    platform::QtPrintJob unknown(QStringLiteral("Flugplan"), dir(), &system, &dialogs);
    EXPECT_NEAR(unknown.pageSizeTwips().width(), A4_WIDTH_TWIPS - 2 * QUARTER_INCH, 3);
    EXPECT_NEAR(unknown.pageSizeTwips().height(), A4_HEIGHT_TWIPS - 2 * QUARTER_INCH, 3);
}

TEST(PdfFileNameTest, IsABareNameMadeFromTheDocumentName) {
    // A fixed time makes the whole name predictable; it follows the document part as date and time
    // of day without colons.
    const QDateTime when(QDate(2026, 12, 22), QTime(13, 30, 0));
    // Letters become lower case, Ü is written as "ue", and each run of other characters turns into
    // one hyphen, so the ":\" after the C gives a single one. Hyphens at the start are dropped,
    // which leaves "etc-passwd" of the path with dots and slashes: the result never leads into
    // another folder. Where nothing usable remains, "ausdruck" takes its place.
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
    // Covers columns 100 to 199 and rows 50 to 99 of the window, so the point (150, 75) checked
    // below is its middle.
    inner->setGeometry(100, 50, 100, 50);
    platform::setSurfaceColor(inner, platform::RED);
    window.show();

    support::KeptPrintJob kept;
    // printHardcopy reports by its result whether the job can take the picture of a window: false
    // for this kept job, true for the printer's own below.
    EXPECT_FALSE(platform::printHardcopy(kept, window));

    QtPrinter printer(dir());
    auto job = printer.startJob(QStringLiteral("Karte"));
    ASSERT_TRUE(platform::printHardcopy(*job, window));
    const platform::PrintOutcome outcome = job->finish();
    ASSERT_TRUE(outcome.ok);

    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // Everything up to here has been checked without the renderer; only the look at the page is
    // skipped.
    if (renderer.isEmpty()) {
        GTEST_SKIP() << "pdftoppm is not installed; the page content is not checked";
    }
    // At 96 dpi one pixel of the page is one pixel of the window again.
    ASSERT_EQ(QProcess::execute(renderer, {QStringLiteral("-r"), QStringLiteral("96"),
                                           QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                           path(outcome.pdfFile), path(QStringLiteral("seite"))}),
              0);
    // With -singlefile the renderer adds no page number to the name, only the extension.
    const QImage page(path(QStringLiteral("seite.png")));
    ASSERT_FALSE(page.isNull());
    const int margin = 24;  // 6.35 mm
    // The window goes onto the page as a picture; its colours may come
    // back a step off through the PDF's colour handling.
    auto isColour = [&](int x, int y, platform::Color expected) {
        const QColor seen = page.pixelColor(x, y);
        const QColor wanted = platform::toQColor(expected);
        return std::abs(seen.red() - wanted.red()) <= 3 &&
               std::abs(seen.green() - wanted.green()) <= 3 &&
               std::abs(seen.blue() - wanted.blue()) <= 3;
    };
    // One point 5 pixels inside the top left corner and one 5 pixels outside fix the window's
    // position; the red middle and the points near the right edge, at 295 and 305 of 300 pixels,
    // fix its size.
    EXPECT_TRUE(isColour(margin + 5, margin + 5, platform::YELLOW));
    EXPECT_TRUE(isColour(margin - 5, margin - 5, platform::WHITE));
    EXPECT_TRUE(isColour(margin + 150, margin + 75, platform::RED));
    EXPECT_TRUE(isColour(margin + 295, margin + 145, platform::YELLOW));
    EXPECT_TRUE(isColour(margin + 305, margin + 75, platform::WHITE));
}

TEST_F(QtPrinterTest, HardcopyPrintsCaptionAboveAndFooterBelowAndShrinksToThePage) {
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // Skipped before anything is printed, as nearly everything this test checks is on the rendered
    // page.
    if (renderer.isEmpty()) {
        GTEST_SKIP() << "pdftoppm is not installed; the page content is not checked";
    }
    const int margin = 24;
    // A4 at 96 dpi within the margins: 746 × 1075 pixels.
    const struct {
        int height;    // of the window; taller than the page in the second case
        double scale;  // what the page shows of a window pixel
    } cases[] = {{150, 1.0}, {1500, 1075.0 / (30 + 1500 + 20)}};
    for (const auto& c : cases) {
        QWidget window;
        window.resize(300, c.height);
        platform::setSurfaceColor(&window, platform::YELLOW);
        // The caption and the footer are hidden controls of the window.
        auto* above = new QWidget(&window);
        above->setGeometry(0, 0, 300, 30);
        platform::setSurfaceColor(above, platform::RED);
        // Has to be called explicitly: a child that is not hidden would appear together with its
        // parent and cover the top of the yellow window.
        above->hide();
        auto* below = new QWidget(&window);
        below->setGeometry(0, 0, 300, 20);
        platform::setSurfaceColor(below, platform::paletteColor(9));
        below->hide();
        window.show();

        QtPrinter printer(dir());
        auto job = printer.startJob(QStringLiteral("Karte%1").arg(c.height));
        // Both controls are hidden and placed at the window's corner, yet they must come out above
        // and below it at full size: hardcopy goes by their size, not by their visibility or
        // position.
        ASSERT_TRUE(platform::printHardcopy(*job, window, above, below));
        const platform::PrintOutcome outcome = job->finish();
        ASSERT_TRUE(outcome.ok);
        const QString png = QStringLiteral("seite%1").arg(c.height);
        ASSERT_EQ(QProcess::execute(
                      renderer, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                 QStringLiteral("-singlefile"), path(outcome.pdfFile), path(png)}),
                  0);
        const QImage page(path(png + QStringLiteral(".png")));
        ASSERT_FALSE(page.isNull());
        // Takes a point in unscaled pixels of the stack, counted from the top of the caption, and
        // looks it up on the page. In the tall case the middle of the footer, y = 1540, is found
        // at about 24 + 1068 = 1092.
        const auto near = [&](double x, double y, platform::Color expected) {
            const QColor seen =
                page.pixelColor(int(margin + x * c.scale), int(margin + y * c.scale));
            const QColor wanted = platform::toQColor(expected);
            return std::abs(seen.red() - wanted.red()) <= 3 &&
                   std::abs(seen.green() - wanted.green()) <= 3 &&
                   std::abs(seen.blue() - wanted.blue()) <= 3;
        };
        EXPECT_TRUE(near(150, 15, platform::RED)) << c.height;
        EXPECT_TRUE(near(150, 30 + 10, platform::YELLOW)) << c.height << ": the window below it";
        EXPECT_TRUE(near(150, 30 + c.height - 10, platform::YELLOW)) << c.height;
        EXPECT_TRUE(near(150, 30 + c.height + 10, platform::paletteColor(9)))
            << c.height << ": the footer";
        // Five pixels below the end of the footer, which is at 30 + height + 20, the paper must be
        // white again.
        EXPECT_TRUE(near(150, 30 + c.height + 25, platform::WHITE)) << c.height;
    }
}

}  // namespace

namespace {

// A PDF written for want of a printer goes where the pilot looks for
// documents: the XDG documents folder where it exists, else the home.
TEST_F(QtPrinterTest, WindowsWriteTheirPdfsIntoTheDocumentsFolder) {
    // The environment belongs to the whole process, so both values are kept here and put back at
    // the end for the tests that follow.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", dir().toUtf8());
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("config"))));
    // The standard place where desktops record the user's folders. "$HOME" in it is resolved
    // through the variable set above and so leads into the test's own folder.
    writeBytes(QStringLiteral("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // The configuration names the folder but it does not exist, so the home is given. After it has
    // been created the same call gives the folder itself, which shows that the answer is worked
    // out anew each time and not remembered.
    EXPECT_EQ(platform::documentsFolder(), dir()) << "the documents folder is not there yet";
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Dokumente"))));
    EXPECT_EQ(platform::documentsFolder(), path(QStringLiteral("Dokumente")));

    QtPrinter printer(platform::documentsFolder());
    auto job = printer.startJob(QStringLiteral("Flugplan"));
    job->page().print(QStringLiteral("Flugplan"));
    const platform::PrintOutcome outcome = job->finish();
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.contains(path(QStringLiteral("Dokumente/")) + outcome.pdfFile))
        << outcome.message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Dokumente/")) + outcome.pdfFile));
    qputenv("HOME", home);
    // A null value means the variable was not set before, and setting it to an empty text would
    // not be the same, so in that case it is removed.
    config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
}

}  // namespace
