#pragma once

namespace windows {
class WindowRegistry;
}

namespace app {

// Enters every window of the program into the registry under its name.
void registerWindows(windows::WindowRegistry& registry);

}  // namespace app
