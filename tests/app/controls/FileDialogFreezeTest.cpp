#include "app/controls/FileDialogFreeze.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

namespace {

// Answers at once instead of waiting for the user, noting whether the main
// window was frozen while it was shown.
class CAnsweringDialog : public wxDialog {
public:
    explicit CAnsweringDialog(wxWindow* top) : wxDialog(nullptr, wxID_ANY, "Open"), m_top(top) {}
    int ShowModal() override {
        m_topWasFrozen = m_top && m_top->IsFrozen();
        return wxID_OK;
    }
    bool m_topWasFrozen = false;

private:
    wxWindow* m_top;
};

} // namespace

TEST(FileDialogFreeze, TopWindowIsFrozenOnlyWhileTheDialogIsShown) {
    // Without a main window the dialog is simply shown.
    auto* alone = new CAnsweringDialog(nullptr);
    EXPECT_EQ(Utilities::ShowFileDialogFreeze(*alone), wxID_OK);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Vesk Sample Editor");
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    auto* dialog = new CAnsweringDialog(frame);
    EXPECT_EQ(Utilities::ShowFileDialogFreeze(*dialog), wxID_OK);
    EXPECT_TRUE(dialog->m_topWasFrozen);
    EXPECT_FALSE(frame->IsFrozen());

    dialog->Destroy();
    alone->Destroy();
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
}
