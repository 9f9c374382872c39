#pragma once

#include "app/audio/PortAudioSpec.h"

#include <array>
#include <memory>
#include <vector>

namespace Quarn {

// Which control of the audio interfaces dialog a validator binds, and what it edits.
enum EValidatorType : int {
    kValidatorSampleRate = 0, // the template's sample rate
    kValidatorResolution = 1, // the template's format of both directions
    kValidatorChannels = 2,   // the template's channel count of both directions
    kValidatorLatency = 3,    // the template's latency of both directions
    kValidatorOutputList = 4, // the output devices of the list
    kValidatorInputList = 5,  // the input devices of the list
};

// The values of the radio items, by item.
inline constexpr std::array<double, 7> g_kSampleRate = {22050, 24000, 44100, 48000, 96000, 176400, 192000};
inline constexpr std::array<unsigned long, 3> g_kSampleFormat = {paInt16, paInt24, paInt32};
inline constexpr std::array<int, 6> g_kChannelCnt = {1, 2, 4, 6, 8, 16};

// How many items of a radio box the device filter enables and disables: every rate
// and format, the channel counts up to eight (sixteen stays as it is); none for
// the other types.
int FilteredItemCount(EValidatorType type);
// The item of the radio box of that type that holds the template's value in the
// direction (the rate for type 0); -1 when no item holds it.
int RadioItemOf(EValidatorType type, const Audio::CStreamDuplexSpec& spec, Audio::EStreamDirection dir);
// Writes the value of the item into the template: the rate, or the direction's
// format or channel count; an item beyond the table changes nothing.
void ApplyRadioItem(EValidatorType type, int item, Audio::CStreamDuplexSpec& spec,
                    Audio::EStreamDirection dir);

namespace Audio {

// The working copy of the stream specifications that the audio interfaces dialog
// edits: the chosen devices, one direction or both per entry, and one template of
// sample rate, buffer size and per-direction format, channel count and latency that
// applies to every entry. A template direction with device -1 has not been set yet.
class CDlgAudioSpecs {
public:
    CDlgAudioSpecs() = default;
    CDlgAudioSpecs(const CDlgAudioSpecs&) = delete;
    CDlgAudioSpecs& operator=(const CDlgAudioSpecs&) = delete;

    int Spec_GetCount() const { return static_cast<int>(m_specs.size()); }
    // Appends a copy; the template takes the rate of the first entry and the
    // parameters of each direction from the first entry that has that direction.
    void Spec_Add(const CStreamDuplexSpec& spec);
    // The template with the entry's two devices (a direction without device gets no
    // channels); false, leaving the target as it was, for an index beyond the list.
    bool Spec_Get(CStreamDuplexSpec* spec, int index) const;
    // Empties the list; both template directions lose their device and channels.
    void Spec_Clear();

    CStreamDuplexSpec& GetTemplate() { return m_template; }
    const CStreamDuplexSpec& GetTemplate() const { return m_template; }

    // The rows of a device list to select: those whose device (by row, row 0 being
    // "<Disabled>") an entry uses in the direction; row 0 when none.
    std::vector<long> RowsToSelect(EStreamDirection dir, const std::vector<long>& rowDevices) const;
    // The devices selected in one direction's list when the dialog ends with OK: the
    // entries are split into their directions, this direction's parts give way to the
    // selection, and a single remaining entry with a single selected device becomes
    // one two-way entry; otherwise each selected device (-1 for "<Disabled>") is an
    // entry of its own. False when the list ends up empty.
    bool TakeSelection(EStreamDirection dir, const std::vector<long>& selectedDevices);

private:
    std::vector<std::unique_ptr<CStreamDuplexSpec>> m_specs;
    CStreamDuplexSpec m_template;
};

// The values the latency buttons choose from: the largest default low and the largest
// default high latency, in whole milliseconds, of the devices selected in either list.
struct SLatencyRange {
    int m_low = 0;
    int m_high = 0;

    // Takes one selected device's default latencies, in seconds.
    void Add(double lowSeconds, double highSeconds);
};

} // namespace Audio
} // namespace Quarn
