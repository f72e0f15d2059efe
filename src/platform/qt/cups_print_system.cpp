#include "platform/qt/cups_print_system.h"

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDelete>;

// The destinations known to the print server and the user's own settings.
class Destinations {
  public:
    Destinations() : count_(cupsGetDests2(CUPS_HTTP_DEFAULT, &list_)) {}
    ~Destinations() { cupsFreeDests(count_, list_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    const cups_dest_t* begin() const { return list_; }
    const cups_dest_t* end() const { return list_ + count_; }

  private:
    cups_dest_t* list_ = nullptr;
    int count_ = 0;
};

QString fromCups(const char* text) {
    return text != nullptr ? QString::fromUtf8(text).trimmed() : QString();
}

QString lastError() {
    return fromCups(cupsLastErrorString());
}

// A request to the local print server; nothing when it did not answer or
// refused.
IppMessage ask(ipp_t* request) {
    IppMessage response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (response && ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        response.reset();
    }
    return response;
}

void requestAttributes(ipp_t* request, const char* const* names, int count) {
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", count,
                  nullptr, names);
}

QString textAttribute(ipp_t* message, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(message, name, IPP_TAG_ZERO);
    return attribute != nullptr ? fromCups(ippGetString(attribute, 0, nullptr)) : QString();
}

// The job as the server sees it just after it was sent: a job that has
// already been aborted or cancelled did not get printed.
void checkJobAtOnce(JobSubmission& job) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", job.jobId);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    static const char* const WANTED[] = {"job-state", "job-state-message",
                                         "job-printer-state-message"};
    requestAttributes(request, WANTED, 3);
    const IppMessage response = ask(request);
    if (!response) {
        return;  // the job was taken; what the server cannot tell is no failure
    }
    ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    const int value = state != nullptr ? ippGetInteger(state, 0) : IPP_JSTATE_PENDING;
    if (value == IPP_JSTATE_ABORTED || value == IPP_JSTATE_CANCELED) {
        job.accepted = false;
        job.reason = textAttribute(response.get(), "job-printer-state-message");
        if (job.reason.isEmpty()) {
            job.reason = textAttribute(response.get(), "job-state-message");
        }
    }
}

// Why the print server at a local socket could not be reached: libcups
// says "Host is down" whatever went wrong, the socket itself tells more.
QString socketProblem(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        return QStringLiteral("der Druckdienst läuft nicht (\"%1\" fehlt)").arg(path);
    }
    int error = 0;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (probe >= 0 && size_t(name.size()) < sizeof address.sun_path) {
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        if (::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            error = errno;
        }
    }
    if (probe >= 0) {
        ::close(probe);
    }
    switch (error) {
        case ECONNREFUSED:
            return QStringLiteral(
                       "der Druckdienst unter \"%1\" nimmt keine Verbindung an, "
                       "vielleicht läuft er nicht")
                .arg(path);
        case EACCES:
        case EPERM:
            return QStringLiteral("der Zugang zum Druckdienst unter \"%1\" ist nicht erlaubt")
                .arg(path);
        default:
            return QStringLiteral("der Druckdienst unter \"%1\" antwortet nicht").arg(path);
    }
}

// How long a print server that does not answer is waited for.
constexpr int CONNECT_TIMEOUT_MS = 5000;

}  // namespace

std::optional<QString> CupsPrintSystem::unreachable() const {
    const char* server = cupsServer();
    http_t* connection = httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                      CONNECT_TIMEOUT_MS, nullptr);
    if (connection != nullptr) {
        httpClose(connection);
        return std::nullopt;
    }
    const QString where = QString::fromUtf8(server);
    if (where.startsWith(QLatin1Char('/'))) {
        return socketProblem(where);
    }
    return QStringLiteral("der Druckdienst unter \"%1:%2\" antwortet nicht")
        .arg(where)
        .arg(ippPort());
}

QStringList CupsPrintSystem::queues() const {
    QStringList names;
    for (const cups_dest_t& destination : Destinations()) {
        // Instances are settings of a queue, not queues of their own.
        if (destination.instance == nullptr) {
            names.append(QString::fromUtf8(destination.name));
        }
    }
    return names;
}

QString CupsPrintSystem::defaultQueue() const {
    for (const cups_dest_t& destination : Destinations()) {
        if (destination.is_default != 0) {
            return QString::fromUtf8(destination.name);
        }
    }
    return QString();
}

QueueState CupsPrintSystem::queueState(const QString& queue) const {
    QueueState state;
    const QByteArray name = queue.toUtf8();
    cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (destination == nullptr) {
        return state;
    }
    state.exists = true;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", destination->num_options, destination->options);
    state.acceptingJobs = accepting == nullptr || std::strcmp(accepting, "false") != 0;
    const char* printerState =
        cupsGetOption("printer-state", destination->num_options, destination->options);
    state.stopped = printerState != nullptr && std::atoi(printerState) == IPP_PSTATE_STOPPED;
    const char* uri =
        cupsGetOption("printer-uri-supported", destination->num_options, destination->options);
    if (uri != nullptr) {
        // The list of destinations leaves out the state message, the reason
        // the user gave for stopping the queue or refusing jobs.
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        static const char* const WANTED[] = {"printer-is-accepting-jobs", "printer-state",
                                             "printer-state-message"};
        requestAttributes(request, WANTED, 3);
        if (const IppMessage response = ask(request)) {
            if (ipp_attribute_t* attribute = ippFindAttribute(
                    response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)) {
                state.acceptingJobs = ippGetBoolean(attribute, 0) != 0;
            }
            if (ipp_attribute_t* attribute =
                    ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM)) {
                state.stopped = ippGetInteger(attribute, 0) == IPP_PSTATE_STOPPED;
            }
            state.reason = textAttribute(response.get(), "printer-state-message");
        }
    }
    cupsFreeDests(1, destination);
    return state;
}

std::optional<QMarginsF> CupsPrintSystem::a4Margins(const QString& queue) const {
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    if (info.isNull()) {
        return std::nullopt;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(false);
    return printer.pageLayout().margins(QPageLayout::Point);
}

JobSubmission CupsPrintSystem::submitPdf(const QString& queue, const QString& title,
                                         const QByteArray& pdf) {
    JobSubmission job;
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t* options = nullptr;
    const int optionCount = cupsAddOption("media", "A4", 0, &options);
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(),
                                 optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (id <= 0) {
        job.reason = lastError();
        return job;
    }
    job.jobId = id;
    bool sent = false;
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), id, jobTitle.constData(),
                          CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE) {
        const bool written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                                                  size_t(pdf.size())) == HTTP_STATUS_CONTINUE;
        sent = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) <=
                   IPP_STATUS_OK_EVENTS_COMPLETE &&
               written;
    }
    if (!sent) {
        job.reason = lastError();
        // A job without its document must not wait in the queue.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), id, 0);
        return job;
    }
    job.accepted = true;
    checkJobAtOnce(job);
    return job;
}

}  // namespace platform
