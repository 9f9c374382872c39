/*
 * Describes devices and stream settings in the audio library's terms and carries them to and from
 * the configuration store. Queries look up the library's device record and give a neutral answer
 * when there is none. Rate and buffer size live in a common group, the rest in one group per
 * direction, where numbered keys keep several entries apart. Devices are stored by name and host
 * API and looked up again on reading, because an index holds only until the library is next
 * initialised; the library must therefore be running before settings are read.
 */
#include "app/audio/PortAudioSpec.h"

#include <wx/config.h>

namespace Quarn::Audio {

namespace {

// These texts also pass through the configuration: an absent device is written as kNoDevice with
// kNoApi, and a missing name is read as kNoAudio. SetDeviceId finds no device of such a name and
// so ends at -1.
constexpr const char* kNoDevice = "<no device>";
constexpr const char* kNoApi = "---";
constexpr const char* kNoAudio = "<no audio>";

wxString HostApiName(const PaDeviceInfo* info) {
    if (!info)
        return {};
    const PaHostApiInfo* api = Pa_GetHostApiInfo(info->hostApi);
    return api ? wxString::FromUTF8(api->name) : wxString();
}

// DirectSound is known under two names.
wxString CanonicalApiName(const wxString& name) {
    // SetDeviceId applies this to both the stored and the reported name, so either spelling finds
    // the device.
    return name == "Windows DirectSound" ? wxString("DSound") : name;
}

int MaxChannels(const PaDeviceInfo* info, EStreamDirection dir) {
    if (!info)
        return 0;
    return dir == kInput ? info->maxInputChannels : info->maxOutputChannels;
}

double DefaultLatency(const PaDeviceInfo* info, EStreamDirection dir, ELatencyMode mode) {
    if (!info)
        return 0.0;
    if (mode == kLowLatency)
        return dir == kInput ? info->defaultLowInputLatency : info->defaultLowOutputLatency;
    return dir == kInput ? info->defaultHighInputLatency : info->defaultHighOutputLatency;
}

// The configuration object is shared, and a path set on it stays set. Each reader or writer here
// therefore sets its own group before using relative keys, and must set it again after calling a
// method that changes the path.
wxConfigBase& Config() {
    return *wxConfigBase::Get();
}

} // namespace

// ---- CDeviceCap

CDeviceCap::CDeviceCap(int index) : m_index(index), m_info(index >= 0 ? Pa_GetDeviceInfo(index) : nullptr) {}

wxString CDeviceCap::GetName() const {
    return m_info ? wxString::FromUTF8(m_info->name) : wxString();
}

wxString CDeviceCap::GetHostApiName() const {
    return HostApiName(m_info);
}

int CDeviceCap::GetHostApiIndex() const {
    return m_info ? m_info->hostApi : paHostApiNotFound;
}

double CDeviceCap::GetDefaultLowLatency(EStreamDirection dir) const {
    return DefaultLatency(m_info, dir, kLowLatency);
}

double CDeviceCap::GetDefaultHighLatency(EStreamDirection dir) const {
    return DefaultLatency(m_info, dir, kHighLatency);
}

int CDeviceCap::GetMaxChannelCount(EStreamDirection dir) const {
    return MaxChannels(m_info, dir);
}

bool CDeviceCap::IsChannelCountSupported(EStreamDirection dir, int n) const {
    return m_info && GetMaxChannelCount(dir) >= n;
}

// Asked at the device's default rate with its full channel count, so a yes says nothing certain
// about other rates.
bool CDeviceCap::IsSampleFormatSupported(EStreamDirection dir, unsigned long format) const {
    return m_info && IsSupported(dir, format, m_info->defaultSampleRate);
}

// Asked with 16-bit samples and the device's full channel count.
bool CDeviceCap::IsSampleRateSupported(EStreamDirection dir, double rate) const {
    return m_info && IsSupported(dir, paInt16, rate);
}

bool CDeviceCap::IsStreamSupported(EStreamDirection dir, int channels, unsigned long format,
                                   double rate) const {
    // The null check and the channel limit come first, so the library is asked only about a known
    // device and a count within its maximum.
    return m_info && channels <= GetMaxChannelCount(dir) &&
           IsSupported(PaStreamParameters{m_index, channels, format, GetDefaultHighLatency(dir), nullptr},
                       dir, rate);
}

// A device without this direction has a maximum of 0 channels, which the library rejects, so the
// answer is false.
bool CDeviceCap::IsSupported(EStreamDirection dir, unsigned long format, double rate) const {
    return IsSupported(
        PaStreamParameters{m_index, GetMaxChannelCount(dir), format, GetDefaultLowLatency(dir), nullptr}, dir,
        rate);
}

bool CDeviceCap::IsSupported(const PaStreamParameters& params, EStreamDirection dir, double rate) const {
    // The unused direction is passed as null, which makes this a question about a one-way stream.
    // A device that passes for input and for output separately may still refuse both at once.
    return Pa_IsFormatSupported(dir == kInput ? &params : nullptr, dir == kInput ? nullptr : &params, rate) ==
           paFormatIsSupported;
}

// ---- CStreamParameters

CStreamParameters::CStreamParameters(EStreamDirection dir)
    : m_direction(dir), m_params{-1, 1, paInt16, 0.1, nullptr} {}

CStreamParameters::CStreamParameters(int device, EStreamDirection dir, int channels, unsigned long format,
                                     ELatencyMode mode)
    : m_direction(dir), m_params{device, channels, format, 0.1, nullptr} {
    // The 0.1 seconds set above remain when the device is unknown, since SetLatencyTime then
    // changes nothing.
    SetLatencyTime(mode);
}

const PaDeviceInfo* CStreamParameters::DeviceInfo() const {
    return m_params.device >= 0 ? Pa_GetDeviceInfo(m_params.device) : nullptr;
}

void CStreamParameters::SetLatencyTime(ELatencyMode mode) {
    if (const PaDeviceInfo* info = DeviceInfo())
        m_params.suggestedLatency = DefaultLatency(info, m_direction, mode);
}

// The first device that has channels in this direction and matches both names wins. The API has to
// match too because one device can be listed under several host APIs with the same name. Only the
// device index changes; channels, format and latency keep their values.
void CStreamParameters::SetDeviceId(const wxString& name, const wxString& apiName) {
    const wxString wantedApi = CanonicalApiName(apiName);
    const int count = Pa_GetDeviceCount();
    for (int i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        // The channel test must stay first: it yields 0 for a null record and so keeps info->name
        // from being reached.
        if (MaxChannels(info, m_direction) <= 0 || wxString::FromUTF8(info->name) != name)
            continue;
        if (CanonicalApiName(HostApiName(info)) == wantedApi) {
            m_params.device = i;
            return;
        }
    }
    m_params.device = -1;
}

wxString CStreamParameters::GetName() const {
    const PaDeviceInfo* info = DeviceInfo();
    return info ? wxString::FromUTF8(info->name) : wxString(kNoDevice);
}

int CStreamParameters::GetApiId() const {
    const PaDeviceInfo* info = DeviceInfo();
    return info ? info->hostApi : paHostApiNotFound;
}

wxString CStreamParameters::GetApiName() const {
    const wxString name = HostApiName(DeviceInfo());
    return name.empty() ? wxString(kNoApi) : name;
}

const wxString& CStreamParameters::GetKeyString(const wxString& name, int index) {
    static wxString key;
    // Index 3 of "Name" gives "Name_03", and index 100 gives "Name_100". Use or copy the result
    // before asking for another key.
    key.Printf("%s_%02d", name, index);
    return key;
}

// Input and output entries use the same key names with the same index; only the group keeps them
// apart.
const char* CStreamParameters::GroupPath() const {
    return m_direction == kInput ? kRegKeyInputPath : kRegKeyOutputPath;
}

void CStreamParameters::ConfigRead(int index) {
    wxConfigBase& config = Config();
    config.SetPath(GroupPath());
    const wxString name = config.Read(GetKeyString(kRegKeyName, index), wxString(kNoAudio));
    const wxString api = config.Read(GetKeyString(kRegKeyAPI, index), wxString());
    // The remaining values are loaded even if no device matches, so the entry keeps its channels,
    // format and latency with device -1.
    SetDeviceId(name, api);
    m_params.channelCount = static_cast<int>(config.ReadLong(GetKeyString(kRegKeyChannels, index), 1));
    m_params.sampleFormat =
        static_cast<unsigned long>(config.ReadLong(GetKeyString(kRegKeyFormat, index), 8));
    m_params.suggestedLatency = config.ReadDouble(GetKeyString(kRegKeyLatencyTime, index), 0.1);
}

void CStreamParameters::ConfigWrite(int index) const {
    wxConfigBase& config = Config();
    config.SetPath(GroupPath());
    config.Write(GetKeyString(kRegKeyName, index), GetName());
    config.Write(GetKeyString(kRegKeyAPI, index), GetApiName());
    config.Write(GetKeyString(kRegKeyChannels, index), long(m_params.channelCount));
    config.Write(GetKeyString(kRegKeyFormat, index), long(m_params.sampleFormat));
    config.Write(GetKeyString(kRegKeyLatencyTime, index), m_params.suggestedLatency);
}

// ---- stream descriptions

void CStreamSpecBase::ConfigRead() {
    wxConfigBase& config = Config();
    config.SetPath(kRegKeyCommonPath);
    m_sampleRate = config.ReadDouble(kRegKeyRate, 44100.0);
    // A buffer size of 0 leaves the choice of block length to the audio library.
    m_framesPerBuffer = config.ReadLong(kRegKeyBufferSize, 0);
}

void CStreamSpecBase::ConfigWrite() {
    wxConfigBase& config = Config();
    config.SetPath(kRegKeyCommonPath);
    config.Write(kRegKeyRate, m_sampleRate);
    config.Write(kRegKeyBufferSize, m_framesPerBuffer);
}

void CStreamSpec::ConfigRead() {
    CStreamSpecBase::ConfigRead();
    m_params.ConfigRead(0);
}

void CStreamSpec::ConfigWrite() {
    CStreamSpecBase::ConfigWrite();
    m_params.ConfigWrite(0);
}

void CStreamDuplexSpec::ConfigRead() {
    // The qualified call loads only the common group; each direction then switches to its own
    // group and reads entry 0.
    CStreamSpecBase::ConfigRead();
    m_input.ConfigRead(0);
    m_output.ConfigRead(0);
}

void CStreamDuplexSpec::ConfigWrite() {
    CStreamSpecBase::ConfigWrite();
    m_input.ConfigWrite(0);
    m_output.ConfigWrite(0);
}

void CStreamDuplexSpecList::ConfigRead() {
    Clear();
    CStreamSpecBase::ConfigRead();
    wxConfigBase& config = Config();
    config.SetPath(kRegKeyInputPath);
    const long inCount = config.ReadLong(kRegKeyStreamCntIn, 0);
    config.SetPath(kRegKeyOutputPath);
    const long outCount = config.ReadLong(kRegKeyStreamCntOut, 0);

    // Exactly one input and one output are read as a single two-way stream. Any other mix gives
    // one-way specs, inputs first: 2 inputs and 1 output become three specs, with the output last.
    if (inCount == 1 && outCount == 1) {
        CStreamDuplexSpec spec;
        spec.SetSampleRate(m_sampleRate);
        spec.GetParams(kInput).ConfigRead(0);
        spec.GetParams(kOutput).ConfigRead(0);
        Add(spec);
        return;
    }
    // One spec per stored direction, the other direction without device.
    const auto addOneSided = [this](EStreamDirection dir, long count) {
        const EStreamDirection other = dir == kInput ? kOutput : kInput;
        for (long i = 0; i < count; ++i) {
            CStreamDuplexSpec spec;
            spec.SetSampleRate(m_sampleRate);
            spec.GetParams(dir).ConfigRead(static_cast<int>(i));
            // Device -1 makes the library receive null for this direction, and 0 channels makes
            // ConfigWrite below pass over it.
            spec.GetParams(other).SetDeviceId(-1);
            spec.GetParams(other).SetChannelCnt(0);
            Add(spec);
        }
    };
    addOneSided(kInput, inCount);
    addOneSided(kOutput, outCount);
}

void CStreamDuplexSpecList::ConfigWrite() {
    // The store has one rate for the whole list, taken from the first spec; an empty list writes
    // the rate it already holds.
    if (!m_specs.empty())
        m_sampleRate = m_specs.front()->GetSampleRate();
    CStreamSpecBase::ConfigWrite();

    long inCount = 0;
    long outCount = 0;
    for (const auto& spec : m_specs) {
        inCount += spec->GetParams(kInput).GetDeviceId() != -1;
        outCount += spec->GetParams(kOutput).GetDeviceId() != -1;
    }
    wxConfigBase& config = Config();
    config.SetPath(kRegKeyInputPath);
    config.Write(kRegKeyStreamCntIn, inCount);
    config.SetPath(kRegKeyOutputPath);
    config.Write(kRegKeyStreamCntOut, outCount);

    // Each direction is numbered on its own and advances only when an entry is written. With an
    // input-only spec followed by an output-only one, the output is stored as entry 0, not 1.
    int inIndex = 0;
    int outIndex = 0;
    for (const auto& spec : m_specs) {
        if (spec->GetParams(kInput).GetChannelCnt() > 0)
            spec->GetParams(kInput).ConfigWrite(inIndex++);
        if (spec->GetParams(kOutput).GetChannelCnt() > 0)
            spec->GetParams(kOutput).ConfigWrite(outIndex++);
    }
}

} // namespace Quarn::Audio
