// The test program runs under the editor's application object, whose name and build the
// files it converts record.
#include "app/core/Application.h"
#include "tests/support/GuiEnvironment.h"

namespace {

const bool s_app =
    TestSupport::SetGuiApp([] { return new Quarn::CApplication("Vesk Sample Editor", 436, 1616, 0); });

} // namespace
