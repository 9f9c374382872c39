#pragma once

#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/MouseInput.h"
#include "tests/app/controls/RecordingPainter.h"

#include <wx/app.h>

#include <string>
#include <vector>

// Controls in a shown frame, with the command events that reach the frame recorded in
// the order they arrive.
class ButtonsFixture : public ControlsFixture {
protected:
    struct SEvent {
        wxEventType type;
        int id;
        int value;
        std::string text;
        bool operator==(const SEvent&) const = default;
    };

    void SetUp() override {
        ControlsFixture::SetUp();
        const auto record = [this](wxCommandEvent& event) {
            events.push_back(
                {event.GetEventType(), event.GetId(), event.GetInt(), event.GetString().ToStdString()});
        };
        frame->Bind(wxEVT_BUTTON, record);
        frame->Bind(wxEVT_SLIDER, record);
        frame->Bind(wxEVT_CHOICE, record);
    }

    // Two-step creation as the layout handlers do it.
    template <class T> T* Make(const wxSize& size, int id = 4100) {
        auto* control = new T;
        control->CreateFromXML(frame, id, wxDefaultPosition, size, wxNO_BORDER);
        return control;
    }

    // Delivers the queued events.
    void DeliverQueued() { wxTheApp->ProcessPendingEvents(); }

    std::vector<SEvent> events;
};
