#pragma once

// The "Audio Interfaces" dialog shown for the tests that drive it with the mouse and
// keyboard, and the steps they take. Its tests are spread over several programs, each
// well inside its time limit: the audio library probes every device a test selects.
#include "tests/app/audio/gui/AudioDialogFixture.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/radiobox.h>

#include <functional>
#include <vector>

namespace DlgAudioTesting {

// The dialog as the factory makes it, shown without a modal loop with its choices loaded
// as showing it modally loads them.
class CShownDialog {
public:
    explicit CShownDialog(int maxSelections)
        : dialog(nullptr, maxSelections, wxID_ANY, "Audio Interfaces", wxDefaultPosition, wxSize(500, 300),
                 wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER) {}
    void Show() {
        dialog.Show();
        dialog.InitDialog();
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return dialog.IsShownOnScreen(); }));
    }
    Quarn::Audio::CDlgAudio dialog;
};

inline std::vector<bool> ItemsEnabled(const wxRadioBox& box) {
    std::vector<bool> enabled;
    for (unsigned item = 0; item < box.GetCount(); ++item)
        enabled.push_back(box.IsItemEnabled(item));
    return enabled;
}

inline wxWindow& Child(wxWindow& dialog, int id) {
    return *dialog.FindWindow(id);
}

// Runs the dialog modally while the steps play; answers how it ended.
inline int RunModal(Quarn::Audio::CDlgAudio& dialog, std::vector<std::function<bool()>> steps) {
    UserInput::CScript script(std::move(steps));
    return TestSupport::ShowModalAsTheProgram(dialog);
}

// A step: a click on the window.
inline std::function<bool()> Clicking(wxWindow& window) {
    return [&window] {
        UserInput::Click(window);
        return true;
    };
}

} // namespace DlgAudioTesting

using DlgAudioTest = AudioDialogTest;
