#pragma once

namespace app {

class WindowRegistry;

// Enters every window of the program into the registry under its name.
void registerWindows(WindowRegistry& registry);

}  // namespace app
