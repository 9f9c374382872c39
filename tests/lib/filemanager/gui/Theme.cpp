#include "tests/lib/filemanager/gui/Theme.h"

#include "tests/support/GuiEnvironment.h"

#include <gtk/gtk.h>
#include <wx/settings.h>

namespace FileManagerGuiTest {

bool SwitchTheme(bool dark) {
    GtkSettings* settings = gtk_settings_get_default();
    g_object_set(settings, "gtk-application-prefer-dark-theme", dark ? TRUE : FALSE, nullptr);
    // The toolkit follows the theme name; naming the same theme again makes it look.
    g_object_set(settings, "gtk-theme-name", dark ? "Adwaita-dark" : "Adwaita", nullptr);
    return TestSupport::RunEventsUntil([&] { return wxSystemSettings::GetAppearance().IsDark() == dark; });
}

} // namespace FileManagerGuiTest
