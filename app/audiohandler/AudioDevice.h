#pragma once

#include "app/audio/PortAudioSpec.h"

#include <wx/string.h>

#include <memory>
#include <vector>

namespace Quarn::Audio {
class CStreamDuplex;
}

// One direction of an audio device choice.
struct SAudioDeviceDir {
    static constexpr int kNoHostApi = -9979; // the audio library's host-API-not-found code

    SAudioDeviceDir() = default;
    // A requested count below 2 gives 1 channel, any other 2.
    SAudioDeviceDir(int hostApi, const wxString& name, int device, int channels, int maxChannels);

    int m_hostApi = kNoHostApi;
    int m_device = -1;
    int m_channels = 0;
    int m_maxChannels = 2;
    wxString m_name = "<no device>";
};

struct SAudioDevice {
    SAudioDeviceDir m_input;
    SAudioDeviceDir m_output;
};

struct SAudioAPI {
    int m_index = 0;
    wxString m_name;
};

// The devices and host APIs the audio library reports, the choice of device
// for input and output, and the application's one duplex stream on it.
// Main thread only.
class CAudioDevice {
public:
    static constexpr double kSampleRate = 48000.0;

    CAudioDevice();
    virtual ~CAudioDevice();
    CAudioDevice(const CAudioDevice&) = delete;
    CAudioDevice& operator=(const CAudioDevice&) = delete;

    virtual void Enumerate();

    const std::vector<SAudioDevice>& GetDeviceVector() const { return m_devices; }
    const std::vector<SAudioAPI>& GetHostAPIVector() const { return m_apis; }
    SAudioDevice GetDefault() const { return m_default; }
    SAudioDevice GetSelected() const { return m_selected; }
    int GetMaxChannelCnt(int device, Quarn::Audio::EStreamDirection dir) const;
    SAudioDevice GetAudioDeviceFromSpecList(const Quarn::Audio::CStreamDuplexSpecList& list) const;

    // Makes the choice current and opens its stream.
    void SetAudioDevice(const SAudioDevice& device);
    // Null on failure, after an error box.
    Quarn::Audio::CStreamDuplex* CreateAudioStream() const;
    void SetStream(Quarn::Audio::CStreamDuplex* stream);
    Quarn::Audio::CStreamDuplex* SetDefaultStream() const { return CreateAudioStream(); }
    Quarn::Audio::CStreamDuplex* GetStream() const { return m_stream.get(); }
    const Quarn::Audio::CStreamDuplexSpec* GetStreamSpec() const { return m_spec.get(); }
    bool IsStreamValid() const { return m_stream != nullptr; }
    void Close();
    void Destroy() { Close(); }

private:
    std::unique_ptr<Quarn::Audio::CStreamDuplex> m_stream;
    std::unique_ptr<Quarn::Audio::CStreamDuplexSpec> m_spec;
    std::vector<SAudioDevice> m_devices;
    std::vector<SAudioAPI> m_apis;
    SAudioDevice m_default;
    SAudioDevice m_selected;
};
