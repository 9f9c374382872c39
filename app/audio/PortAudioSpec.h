#pragma once

#include <portaudio.h>
#include <wx/string.h>

#include <memory>
#include <vector>

namespace Quarn {

// Groups and keys of the audio settings in the configuration store.
inline constexpr const char* kRegKeyInputPath = "/Audio/In/";
inline constexpr const char* kRegKeyOutputPath = "/Audio/Out/";
inline constexpr const char* kRegKeyCommonPath = "/Audio/Common/";
inline constexpr const char* kRegKeyStreamCntIn = "InCnt";
inline constexpr const char* kRegKeyStreamCntOut = "OutCnt";
inline constexpr const char* kRegKeyRate = "Rate";
inline constexpr const char* kRegKeyBufferSize = "Buffer";
inline constexpr const char* kRegKeyName = "Name";
inline constexpr const char* kRegKeyAPI = "API";
inline constexpr const char* kRegKeyChannels = "Channels";
inline constexpr const char* kRegKeyFormat = "Format";
inline constexpr const char* kRegKeyLatencyTime = "LatencyTime";
inline constexpr const char* kRegKeyLatencyMode = "LatencyMode";

namespace Audio {

enum EStreamDirection : int { kInput = 0, kOutput = 1 };
// 0 the device's default low latency, any other value its default high latency.
enum ELatencyMode : int { kLowLatency = 0, kHighLatency = 1 };

// What the audio library knows about one device; everything answers empty, 0
// or false for an index it does not know.
class CDeviceCap {
public:
    explicit CDeviceCap(int index);

    wxString GetName() const;
    wxString GetHostApiName() const;
    int GetHostApiIndex() const;
    int GetDeviceIndex() const { return m_index; }
    double GetDefaultLowLatency(EStreamDirection dir) const;
    double GetDefaultHighLatency(EStreamDirection dir) const;
    int GetMaxChannelCount(EStreamDirection dir) const;
    bool IsChannelCountSupported(EStreamDirection dir, int n) const;
    bool IsSampleFormatSupported(EStreamDirection dir, unsigned long format) const;
    bool IsSampleRateSupported(EStreamDirection dir, double rate) const;
    // One direction with exactly these settings, as a stream would open it.
    bool IsStreamSupported(EStreamDirection dir, int channels, unsigned long format, double rate) const;
    const PaDeviceInfo* GetInfo() const { return m_info; }

private:
    bool IsSupported(EStreamDirection dir, unsigned long format, double rate) const;
    bool IsSupported(const PaStreamParameters& params, EStreamDirection dir, double rate) const;

    int m_index;
    const PaDeviceInfo* m_info;
};

// One direction of a stream; the device, channel count, format, latency and
// host data form the audio library's parameter record.
class CStreamParameters {
public:
    explicit CStreamParameters(EStreamDirection dir);
    CStreamParameters(int device, EStreamDirection dir, int channels, unsigned long format,
                      ELatencyMode mode);

    void SetLatencyTime(ELatencyMode mode);
    void SetLatencyTime(double seconds) { m_params.suggestedLatency = seconds; }
    void SetDeviceId(int device) { m_params.device = device; }
    // Finds the device by its name and host API name; -1 when none matches.
    void SetDeviceId(const wxString& name, const wxString& apiName);
    void SetChannelCnt(int channels) { m_params.channelCount = channels; }
    void SetFormat(unsigned long format) { m_params.sampleFormat = format; }

    int GetDeviceId() const { return m_params.device; }
    EStreamDirection GetDirection() const { return m_direction; }
    int GetChannelCnt() const { return m_params.channelCount; }
    unsigned long GetFormat() const { return m_params.sampleFormat; }
    double GetLatencyTime() const { return m_params.suggestedLatency; }
    wxString GetName() const;
    int GetApiId() const;
    wxString GetApiName() const;
    const PaStreamParameters& GetPaParams() const { return m_params; }

    // "<name>_<index>" with at least two digits; the result is overwritten by
    // the next call.
    static const wxString& GetKeyString(const wxString& name, int index);

    void ConfigRead(int index);
    void ConfigWrite(int index) const;

private:
    const PaDeviceInfo* DeviceInfo() const;
    const char* GroupPath() const;

    EStreamDirection m_direction;
    PaStreamParameters m_params;
};

class CStreamSpecBase {
public:
    CStreamSpecBase() = default;
    CStreamSpecBase(double sampleRate, long framesPerBuffer)
        : m_sampleRate(sampleRate), m_framesPerBuffer(framesPerBuffer) {}
    virtual ~CStreamSpecBase() = default;
    virtual void ConfigRead();
    virtual void ConfigWrite();

    double GetSampleRate() const { return m_sampleRate; }
    void SetSampleRate(double rate) { m_sampleRate = rate; }
    long GetFramesPerBufferCnt() const { return m_framesPerBuffer; }

protected:
    double m_sampleRate = 44100.0;
    long m_framesPerBuffer = 0;
};

class CStreamSpec : public CStreamSpecBase {
public:
    CStreamSpec() = default;
    CStreamSpec(const CStreamParameters& params, double sampleRate, long framesPerBuffer)
        : CStreamSpecBase(sampleRate, framesPerBuffer), m_params(params) {}
    const CStreamParameters& GetParams() const { return m_params; }
    CStreamParameters& GetParams() { return m_params; }
    void SyncLatencySettings() {}
    void ConfigRead() override;
    void ConfigWrite() override;

private:
    CStreamParameters m_params{kInput};
};

class CStreamDuplexSpec : public CStreamSpecBase {
public:
    CStreamDuplexSpec() = default;
    CStreamDuplexSpec(const CStreamParameters& input, const CStreamParameters& output, double sampleRate,
                      long framesPerBuffer)
        : CStreamSpecBase(sampleRate, framesPerBuffer), m_input(input), m_output(output) {}
    const CStreamParameters& GetParams(EStreamDirection dir) const {
        return dir == kInput ? m_input : m_output;
    }
    CStreamParameters& GetParams(EStreamDirection dir) { return dir == kInput ? m_input : m_output; }
    void SyncLatencySettings() {}
    void ConfigRead() override;
    void ConfigWrite() override;

private:
    CStreamParameters m_input{kInput};
    CStreamParameters m_output{kOutput};
};

// The stored streams; its own rate and buffer size are the common keys.
class CStreamDuplexSpecList : public CStreamSpecBase {
public:
    void Add(const CStreamDuplexSpec& spec) { m_specs.push_back(std::make_unique<CStreamDuplexSpec>(spec)); }
    int GetCount() const { return static_cast<int>(m_specs.size()); }
    const CStreamDuplexSpec& GetSpec(int index) const { return *m_specs.at(index); }
    CStreamDuplexSpec& GetSpec(int index) { return *m_specs.at(index); }
    void Clear() { m_specs.clear(); }
    void ConfigRead() override;
    void ConfigWrite() override;

private:
    std::vector<std::unique_ptr<CStreamDuplexSpec>> m_specs;
};

} // namespace Audio
} // namespace Quarn
