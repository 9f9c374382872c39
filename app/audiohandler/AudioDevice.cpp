/*
 * Lists the audio devices, turns a stored or chosen input/output pair into a stream spec and owns
 * the stream opened from it. Enumerate comes first, because GetAudioDeviceFromSpecList takes
 * channel limits and the fallback device from what it gathered. SetAudioDevice then builds the
 * spec and opens the stream, and a choice that opens becomes the new default.
 */
#include "app/audiohandler/AudioDevice.h"

#include "app/audio/PortAudioFactory.h"
#include "app/audio/PortAudioStream.h"
#include "app/core/DialogService.h"

#include <wx/defs.h>

#include <algorithm>

using namespace Quarn::Audio;

SAudioDeviceDir::SAudioDeviceDir(int hostApi, const wxString& name, int device, int channels, int maxChannels)
    : m_hostApi(hostApi), m_device(device), m_channels(channels < 2 ? 1 : 2), m_maxChannels(maxChannels),
      m_name(name) {}

namespace {

// Whether a device offers the direction of the stream this editor opens:
// packed 24-bit input with at least one channel, 16-bit stereo output, both
// at 48 kHz. One probe with the fewest channels the stream may open, since
// every probe opens the device.
bool Qualifies(const CDeviceCap& cap, EStreamDirection dir) {
    return dir == kInput ? cap.IsStreamSupported(kInput, 1, paInt24, CAudioDevice::kSampleRate)
                         : cap.IsStreamSupported(kOutput, 2, paInt16, CAudioDevice::kSampleRate);
}

SAudioDeviceDir& Direction(SAudioDevice& device, EStreamDirection dir) {
    return dir == kInput ? device.m_input : device.m_output;
}

CStreamParameters Parameters(const SAudioDeviceDir& choice, EStreamDirection dir) {
    // A direction without a device has a count of 0, which becomes 1 here; its device id of -1 is
    // passed on unchanged.
    const int channels = std::clamp(choice.m_channels, 1, 2);
    return CStreamParameters(choice.m_device, dir, channels, dir == kInput ? paInt24 : paInt16, kHighLatency);
}

} // namespace

CAudioDevice::CAudioDevice() = default;

CAudioDevice::~CAudioDevice() {
    Close();
}

// Rebuilds both lists but leaves m_default alone, so a default found or chosen earlier survives a
// new enumeration.
void CAudioDevice::Enumerate() {
    m_devices.clear();
    m_apis.clear();
    const int defaultApi = Pa_GetDefaultHostApi();
    CFactory& factory = CFactory::Get();
    for (auto it = factory.Begin(); it != factory.End(); ++it) {
        const CDeviceCap& cap = *it;
        const int api = cap.GetHostApiIndex();
        // Several devices share a host API, so each API is listed once, in order of first
        // appearance.
        if (std::none_of(m_apis.begin(), m_apis.end(), [&](const SAudioAPI& a) { return a.m_index == api; }))
            m_apis.push_back(SAudioAPI{api, cap.GetHostApiName()});
        SAudioDevice device;
        for (EStreamDirection dir : {kInput, kOutput}) {
            if (!Qualifies(cap, dir))
                continue;
            // An 8-channel device is listed with m_channels 2, cut by the constructor, and
            // m_maxChannels 8.
            const int channels = cap.GetMaxChannelCount(dir);
            Direction(device, dir) =
                SAudioDeviceDir(api, cap.GetName(), cap.GetDeviceIndex(), channels, channels);
            SAudioDeviceDir& fallback = Direction(m_default, dir);
            // The first qualifying device of the default host API wins, separately per direction,
            // so default input and output may be different devices.
            if (fallback.m_device == -1 && api == defaultApi)
                fallback = Direction(device, dir);
        }
        // Added even when neither direction qualifies; such an entry keeps device id -1 on both
        // sides.
        m_devices.push_back(device);
    }
}

int CAudioDevice::GetMaxChannelCnt(int device, EStreamDirection dir) const {
    for (const SAudioDevice& listed : m_devices) {
        const SAudioDeviceDir& d = dir == kInput ? listed.m_input : listed.m_output;
        if (d.m_device == device)
            return d.m_maxChannels;
    }
    // An unknown device counts as stereo, the same value a default SAudioDeviceDir carries.
    return 2;
}

SAudioDevice CAudioDevice::GetAudioDeviceFromSpecList(const CStreamDuplexSpecList& list) const {
    SAudioDevice device;
    for (int i = 0; i < list.GetCount(); ++i) {
        for (EStreamDirection dir : {kOutput, kInput}) {
            const CStreamParameters& params = list.GetSpec(i).GetParams(dir);
            if (params.GetDeviceId() == -1)
                continue;
            // Later specs overwrite earlier ones per direction: with output 3 in the first spec
            // and output 5 in the second, 5 remains.
            Direction(device, dir) =
                SAudioDeviceDir(params.GetApiId(), params.GetName(), params.GetDeviceId(),
                                params.GetChannelCnt(), GetMaxChannelCnt(params.GetDeviceId(), dir));
        }
    }
    // The default steps in only when both directions are missing; a choice with just an output
    // stays without an input.
    if (device.m_input.m_device == -1 && device.m_output.m_device == -1)
        return m_default;
    return device;
}

void CAudioDevice::SetAudioDevice(const SAudioDevice& device) {
    // Set before SetStream, which copies m_selected to m_default on success. The selection and the
    // spec stay in place even when opening fails.
    m_selected = device;
    m_spec = std::make_unique<CStreamDuplexSpec>(Parameters(device.m_input, kInput),
                                                 Parameters(device.m_output, kOutput), kSampleRate, 0);
    // The new stream is opened before SetStream closes the old one; CAudioHandler has already
    // closed the old one through Destroy.
    SetStream(CreateAudioStream());
}

CStreamDuplex* CAudioDevice::CreateAudioStream() const {
    CFactory& factory = CFactory::Get();
    CStreamDuplex* stream = m_spec ? factory.Open(*m_spec) : nullptr;
    if (!stream)
        Quarn::AppLoops()
            .Dialogs(nullptr)
            .MessageBox("Unable to open audio device: " + factory.GetLastErrorString(), "Audio Device Error",
                        wxOK | wxICON_ERROR)
            .value_or(Quarn::SafeAnswer(wxOK | wxICON_ERROR));
    return stream;
}

// Takes ownership. The stream must not be the one already held, because Close deletes that one
// first. Null just closes.
void CAudioDevice::SetStream(CStreamDuplex* stream) {
    Close();
    m_stream.reset(stream);
    if (m_stream)
        m_default = m_selected;
}

void CAudioDevice::Close() {
    if (!m_stream)
        return;
    // A running stream is stopped before it is deleted.
    if (!m_stream->IsStopped())
        m_stream->Stop();
    m_stream.reset();
}
