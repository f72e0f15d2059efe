#include "routefiles/gpx_directory.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include "airfields/airfield_record.h"
#include "common/buffered_writer.h"
#include "common/read_notes.h"
#include "routefiles/gpx_file.h"
#include "routefiles/gpx_marks.h"

namespace routefiles {

GpxDirectoryWrite writeGpxDirectory(QIODevice& device, const airfields::PlaceLists& lists) {
    GpxDirectoryWrite result;
    GpxDirectory& directory = result.counts;
    common::BufferedWriter buffered(device);
    QXmlStreamWriter xml(&buffered);
    startGpxDocument(xml);
    xml.writeStartElement(GPX_NAMESPACE, QStringLiteral("metadata"));
    xml.writeTextElement(GPX_NAMESPACE, QStringLiteral("name"),
                         QStringLiteral("Flugplätze und eigene Orte"));
    xml.writeEndElement();
    const auto write = [&](const QString& record, int& count) {
        if (!airfields::hasPosition(record)) {
            ++directory.withoutPosition;
            return;
        }
        writeMarkedPoint(xml, QStringLiteral("wpt"), record, std::nullopt);
        ++count;
    };
    // One record of the store made into text at a time.
    for (int index = 0; index < lists.airfieldList.size() && buffered.ok(); ++index) {
        write(lists.airfieldList.record(index), directory.airfields);
    }
    for (const QString& place : lists.placeList) {
        write(place, directory.places);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    result.ok = buffered.finish() && !xml.hasError();
    return result;
}

GpxDirectory gpxDirectoryText(const airfields::PlaceLists& lists) {
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    GpxDirectory directory = writeGpxDirectory(buffer, lists).counts;
    directory.text = text;
    return directory;
}

QString gpxDirectorySummary(const GpxDirectory& directory, const QString& fileName) {
    QString summary = QStringLiteral("In die Datei \"%1\" wurden %2 und %3 geschrieben.")
                          .arg(fileName,
                               common::countOf(directory.airfields, QStringLiteral("Flugplatz"),
                                               QStringLiteral("Flugplätze")),
                               common::countOf(directory.places, QStringLiteral("eigener Ort"),
                                               QStringLiteral("eigene Orte")));
    if (directory.withoutPosition > 0) {
        summary += QStringLiteral(" %1 ohne bekannte Lage %2 nicht darin.")
                       .arg(common::countOf(directory.withoutPosition, QStringLiteral("Eintrag"),
                                            QStringLiteral("Einträge")),
                            directory.withoutPosition == 1 ? QStringLiteral("steht")
                                                           : QStringLiteral("stehen"));
    }
    return summary;
}

}  // namespace routefiles
