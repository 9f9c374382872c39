#include "Src/Tab/Encode/UserInput.h"

#include "app/core/App.h"
#include "app/core/AppInputGate.h"

void EncodeEnableUserInput(bool enable) {
    if (CApp* app = CApp::S_Get())
        app->EnableUserInput(enable);
    // A press or drag begun before stops here: it would go on editing what is being generated.
    if (!enable)
        AppInputGate::EndPointerGesture();
}
