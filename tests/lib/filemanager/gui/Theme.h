#pragma once

// The desktop's light or dark GTK theme, switched as a user's settings switch it: the
// toolkit hears the change and tells every window that the system colours changed.

namespace FileManagerGuiTest {

// A switch parses the theme's style sheets again: a second natively, many minutes under
// ThreadSanitizer, which checks every string the parser reads. Theme switches run on the main
// thread only, so the ThreadSanitizer runs leave them out.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThemeSwitchRuns = false;
#else
inline constexpr bool kThemeSwitchRuns = true;
#endif

// Answers once the toolkit reports the asked appearance.
bool SwitchTheme(bool dark);

} // namespace FileManagerGuiTest
