#pragma once

#include "app/audio/gui/DlgAudio.h"
#include "tests/app/audio/FileSinkHome.h"
#include "tests/app/audio/gui/UserInput.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

// The test sound devices beside the file sink "default": one that runs at 48 kHz only
// and one that runs at 44.1 kHz only (their rate converter does not exist), so the
// audio library refuses every other rate for them. The tests select these two.
class AudioDialogTest : public testing::Test {
protected:
    static constexpr const char* kDevices = "pcm.vesk_48k { type plug; slave { pcm { type vesk_null }; rate "
                                            "48000 }; rate_converter \"vesk_none\" }\n"
                                            "pcm.vesk_44k { type plug; slave { pcm { type vesk_null }; rate "
                                            "44100 }; rate_converter \"vesk_none\" }\n";

    void SetUp() override {
        ASSERT_NE(Device("default"), -1);
        ASSERT_NE(Device("vesk_48k"), -1);
        ASSERT_NE(Device("vesk_44k"), -1);
    }

    static int Device(const wxString& name) { return TestSupport::CFileSinkHome::DeviceIndex(name); }

    // The row of the device in the list; -1 when it has none.
    static long Row(const wxListCtrl& list, const wxString& name) {
        for (long row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row) == name)
                return row;
        return -1;
    }

    static Quarn::Audio::CStreamDuplexSpec Spec(int in, int out) {
        Quarn::Audio::CStreamDuplexSpec spec;
        spec.SetSampleRate(48000);
        spec.GetParams(Quarn::Audio::kInput).SetDeviceId(in);
        spec.GetParams(Quarn::Audio::kOutput).SetDeviceId(out);
        return spec;
    }

    // The devices of each entry the dialog holds, input first.
    static std::vector<std::pair<int, int>> Devices(const Quarn::Audio::CDlgAudioBase& dialog) {
        std::vector<std::pair<int, int>> devices;
        Quarn::Audio::CStreamDuplexSpec spec;
        for (int i = 0; dialog.Spec_Get(&spec, i); ++i)
            devices.emplace_back(spec.GetParams(Quarn::Audio::kInput).GetDeviceId(),
                                 spec.GetParams(Quarn::Audio::kOutput).GetDeviceId());
        return devices;
    }

    // A click on the device's row, and the wait until the list shows it selected.
    static bool SelectRow(wxListCtrl& list, const wxString& name, bool withCtrl = false) {
        const long row = Row(list, name);
        if (row < 0)
            return false;
        UserInput::ClickRow(list, row, withCtrl);
        return TestSupport::RunEventsUntil([&] { return UserInput::IsSelected(list, row); });
    }

    TestSupport::CFileSinkHome home{kDevices};
    TestSupport::CScriptedDialogs dialogs;
};
