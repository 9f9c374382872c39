#include "tests/lib/filemanager/gui/Theme.h"

#include "tests/support/GuiEnvironment.h"

#include <gtk/gtk.h>
#include <wx/settings.h>

namespace FileManagerGuiTest {

bool SwitchTheme(bool dark) {
    GtkSettings* settings = gtk_settings_get_default();
    g_object_set(settings, "gtk-application-prefer-dark-theme", dark ? TRUE : FALSE, nullptr);
    // The toolkit reads the colours again when the theme's name changes, and GTK applies the
    // dark preference only with a theme it loads afterwards: another theme first, then Adwaita.
    g_object_set(settings, "gtk-theme-name", "HighContrast", nullptr);
    TestSupport::RunEventPasses(10);
    g_object_set(settings, "gtk-theme-name", "Adwaita", nullptr);
    return TestSupport::RunEventsUntil([&] { return wxSystemSettings::GetAppearance().IsDark() == dark; });
}

} // namespace FileManagerGuiTest
