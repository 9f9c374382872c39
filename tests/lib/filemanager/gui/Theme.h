#pragma once

// The desktop's light or dark GTK theme, switched as a user's settings switch it: the
// toolkit hears the change and tells every window that the system colours changed.

namespace FileManagerGuiTest {

// Answers once the toolkit reports the asked appearance.
bool SwitchTheme(bool dark);

} // namespace FileManagerGuiTest
