/*
 * Asks the application object for its scale on each call, caching nothing.
 */
#include "Src/Panel/Graph/PlotScale.h"

#include "app/core/App.h"

namespace Plot {

double S_GetScale() {
    const CApp* app = CApp::S_Get();
    return app ? app->GetScaleFactor() : 1.0;
}

} // namespace Plot
