#pragma once

#include "app/audio/PortAudioFactory.h"
#include "tests/support/EventLoop.h"
#include "tests/support/NullDevice.h"
#include "tests/support/ScratchDir.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/utils.h>

#include <filesystem>
#include <memory>
#include <string>

namespace TestSupport {

// A home whose ALSA default device writes raw frames into a file, over the tests' null device
// (tests/support/NullDevice.h), a private
// settings store, and the audio library rescanned with that home. Further devices
// of the home are given in the syntax of .asoundrc, and so is the device the default captures
// from, when it is not the file device itself.
class CFileSinkHome {
public:
    explicit CFileSinkHome(const std::string& furtherDevices = "", const std::string& capture = "") {
        // A window test program has started the toolkit already, and ends it itself.
        if (!wxAppConsole::GetInstance())
            EnsureToolkit();
        std::filesystem::create_directories(m_scratch.Path() / "home");
        const std::string sink =
            "{ type file; slave.pcm { type vesk_null }; file \"" + SinkPath() + "\"; format \"raw\" }";
        // One file device serving both directions would write stale frames: an asym device joins
        // the sink with the capture device.
        const std::string device =
            capture.empty() ? sink : "{ type asym; playback.pcm " + sink + " capture.pcm " + capture + " }";
        WriteFileBytes(m_scratch.Path() / "home" / ".asoundrc",
                       NullDeviceType() + "pcm.!default " + device + "\n" + furtherDevices);
        wxSetEnv("HOME", m_scratch / "home");
        m_previous = wxConfigBase::Set(
            new wxFileConfig("test", "Tolvane", m_scratch / "settings.conf", "", wxCONFIG_USE_LOCAL_FILE));
        Quarn::Audio::CFactory::Get().ReInit();
    }
    ~CFileSinkHome() { delete wxConfigBase::Set(m_previous); }
    CFileSinkHome(const CFileSinkHome&) = delete;
    CFileSinkHome& operator=(const CFileSinkHome&) = delete;

    std::string SinkPath() const { return m_scratch / "played.raw"; }
    // The index of the device of that name, -1 when the library lists none.
    static int DeviceIndex(const wxString& name) {
        auto& factory = Quarn::Audio::CFactory::Get();
        for (auto it = factory.Begin(); it != factory.End(); ++it)
            if ((*it).GetName() == name)
                return (*it).GetDeviceIndex();
        return -1;
    }
    static int DefaultDevice() { return DeviceIndex("default"); }

private:
    CScratchDir m_scratch;
    wxConfigBase* m_previous = nullptr;
};

} // namespace TestSupport
