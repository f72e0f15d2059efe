#include "search/search_info_texts.h"

#include <QHash>

namespace search {

namespace {

QString lookUp(const QHash<QString, QString>& texts, const QString& controlName) {
    return texts.value(controlName);
}

}  // namespace

QString searchInfoText(const QString& controlName) {
    static const QHash<QString, QString> texts = {
        {QStringLiteral("Befehl2"),
         QStringLiteral("Hier können Sie eine Koordinate eingeben, um die herum gesucht wird.")},
        {QStringLiteral("Befehl3"),
         QStringLiteral("Hier können Sie sich die Liste grafisch anzeigen lassen. Plätze mit "
                        "Tankstelle werden Gelb angezeigt.")},
        {QStringLiteral("Befehl4"), QStringLiteral("Zurück zum Hauptmenü.")},
        {QStringLiteral("Befehl5"), QStringLiteral("Alle gefundenen Plätze als Liste drucken")},
        {QStringLiteral("Liste1"),
         QStringLiteral("Klick Rechts = Platzinfo.    Doppelklick Links = Übergabe zur "
                        "Umkreissuche")},
        {QStringLiteral("Liste2"), QStringLiteral("Doppelklick Links = Übergabe zur Umkreissuche")},
        {QStringLiteral("Rahmen1"),
         QStringLiteral("Regler = Umkreisradius verändern.    Zulassungsauswahl = Plätze "
                        "eingrenzen.")},
    };
    return lookUp(texts, controlName);
}

QString searchSurfaceInfoText(double x, double y) {
    if (x > 30 && x < 9450 && y > 2520 && y < 6870) {
        return QStringLiteral(
            "Hier werden die ausgewählten Plätze angezeigt. UL-zugelassene Plätze sind Blau "
            "dargestellt.");
    }
    return QStringLiteral("Infozeile");
}

QString mapInfoText(const QString& controlName) {
    static const QString distance =
        QStringLiteral("Hier wird Ihnen die Entfernung zur Links angeklickten Stelle angezeigt");
    static const QHash<QString, QString> texts = {
        {QStringLiteral("Rahmen1"),
         QStringLiteral("Hier sehen Sie Infos zu den Orten, die sie mit links angeklickt haben")},
        {QStringLiteral("Rahmen2"), distance},
        {QStringLiteral("Text4"), distance},
        {QStringLiteral("Rahmen3"),
         QStringLiteral("Hier können Sie den angezeigten Radius verändern. (10-150 km)")},
        {QStringLiteral("Rahmen4"),
         QStringLiteral("Hier sehen Sie die Koordinaten des links angeklickten Ortes")},
        {QStringLiteral("Text1"),
         QStringLiteral("Infozeile. Kleiner Tip: An gelben Plätzen kann man Tanken !!")},
        {QStringLiteral("Befehl1"), QStringLiteral("Zurück zum vorhergehenden Menü")},
        {QStringLiteral("Befehl2"),
         QStringLiteral("Die Karte drucken, mit Überschrift und Fußzeile")},
        {QStringLiteral("Befehl3"),
         QStringLiteral("Der zentrierte Ort wird als Zielpunkt in die Berechnung übernommen.")},
    };
    return lookUp(texts, controlName);
}

QString hardcopyFooter(const QString& organisation) {
    const QString program =
        QStringLiteral("Dies ist ein Ausdruck von ZIRKAVO, dem Flugplanungsprogramm");
    if (organisation.isEmpty()) {
        return program + QLatin1Char('.');
    }
    QString footer = program + QStringLiteral(", erstellt zugunsten von ") + organisation;
    // A name ending in an abbreviation ("e. V.") already ends the sentence.
    if (!footer.endsWith(QLatin1Char('.'))) {
        footer += QLatin1Char('.');
    }
    return footer;
}

}  // namespace search
