#pragma once

#include <QString>

namespace planning {

// The help text the main window's info line shows while the mouse is over
// a control, by the control's name ("Befehl2", "Kontroll3", "wind(15)" ...).
// Empty for a control that has none: the line keeps the text it shows.
QString infoTextFor(const QString& controlName);

// The help text for the bare window surface at (x, y) in twips.
QString surfaceInfoText(double x, double y);

}  // namespace planning
