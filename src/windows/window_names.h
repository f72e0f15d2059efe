#pragma once

#include <QString>
#include <QStringList>

namespace windows {

// The program's windows by their names; the registry knows no others.
inline const QString START_WINDOW = QStringLiteral("Startform");
inline const QString MAIN_WINDOW = QStringLiteral("zirkavo1");
inline const QString OVERVIEW_WINDOW = QStringLiteral("zirkavo2");
inline const QString INFORMATION_PAGE = QStringLiteral("Hinweis");
inline const QString SEARCH_WINDOW = QStringLiteral("Form1");
inline const QString MAP_WINDOW = QStringLiteral("Form2");
inline const QString JOKE_WINDOW = QStringLiteral("zerstoren");
inline const QString SAVE_WINDOW = QStringLiteral("speichern");
inline const QString LOAD_WINDOW = QStringLiteral("laden");
inline const QString WIND_TRIANGLE_WINDOW = QStringLiteral("Form5");
inline const QString AIRFIELD_WINDOW = QStringLiteral("auskunft");
inline const QString RUNWAY_PICKER = QStringLiteral("Landerichtung");
inline const QString FREQUENCY_PICKER = QStringLiteral("Frequenz");
inline const QString GAFOR_PICKER = QStringLiteral("Gafor");

// Every name above; asking the registry for any other is a programming error.
inline const QStringList WINDOW_NAMES = {
    START_WINDOW,    MAIN_WINDOW,   OVERVIEW_WINDOW,  INFORMATION_PAGE, SEARCH_WINDOW,
    MAP_WINDOW,      JOKE_WINDOW,   SAVE_WINDOW,      LOAD_WINDOW,      WIND_TRIANGLE_WINDOW,
    AIRFIELD_WINDOW, RUNWAY_PICKER, FREQUENCY_PICKER, GAFOR_PICKER};

}  // namespace windows
