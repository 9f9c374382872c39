#pragma once

// GTK keeps its own settings (the file chooser's last folder, sort and size among them) in
// GSettings, whose usual store, dconf, writes through the desktop session's message bus. Where
// no such bus can be reached, each write fails with a warning on the standard error: there the
// toolkit's settings are kept in memory for the run instead.

namespace Quarn {

// Chooses GSettings' memory store when no session bus answers and the user has chosen no store
// (GSETTINGS_BACKEND); call before the toolkit starts.
void KeepToolkitSettingsInMemoryWithoutASessionBus();

} // namespace Quarn
