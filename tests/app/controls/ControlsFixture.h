#pragma once

#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "app/controls/skin/Skin.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

// A shown frame to put controls in, with the skin and both layout handlers in place
// as the application has them.
class ControlsFixture : public testing::Test {
protected:
    void SetUp() override {
        static bool s_once = [] {
            new CSkin;
            wxXmlResource::Get()->InitAllHandlers();
            wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
            wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
            return true;
        }();
        (void)s_once;
        frame = new wxFrame(nullptr, wxID_ANY, "controls", wxDefaultPosition, wxSize(480, 320));
        frame->Show();
    }
    void TearDown() override {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxFrame* frame = nullptr;
};
