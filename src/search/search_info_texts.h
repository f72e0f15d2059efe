#pragma once

#include <QString>

namespace search {

// The help texts of the search window's info line by control name; empty
// for a control without one (the line keeps what it shows).
QString searchInfoText(const QString& controlName);
// The search window's surface: the listing area explains the colours.
QString searchSurfaceInfoText(double x, double y);

// The map window's info line by control name; the map surface has its own.
QString mapInfoText(const QString& controlName);
inline const QString MAP_SURFACE_INFO =
    QStringLiteral("Klick links = Entfernung/Koordinaten Doppelklick links = dort zentrieren");

// The footer of both windows' hardcopies, naming the organisation the
// printout is made for when one is set (footer_setting.h).
QString hardcopyFooter(const QString& organisation);

}  // namespace search
