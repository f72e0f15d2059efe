#pragma once

#include <QStringList>

#include "platform/canvas.h"

namespace start {

// The page "Infos zum Programm" shows, line by line, empty lines included.
QStringList informationPageLines();

// Clears the surface and writes the page from its top left corner, so that
// a second press shows it once, not twice.
void writeInformationPage(platform::Canvas& canvas);

}  // namespace start
