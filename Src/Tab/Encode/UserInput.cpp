#include "Src/Tab/Encode/UserInput.h"

#include "app/core/App.h"

void EncodeEnableUserInput(bool enable) {
    if (CApp* app = CApp::S_Get())
        app->EnableUserInput(enable);
}
