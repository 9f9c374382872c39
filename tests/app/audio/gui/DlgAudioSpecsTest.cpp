// The working list of the audio interfaces dialog without a window: the template,
// reading entries back, the radio values and what OK makes of the selected rows.
#include "app/audio/gui/DlgAudioSpecs.h"

#include <gtest/gtest.h>

namespace {

using namespace Quarn;
using namespace Quarn::Audio;

// Gives both directions a device, where -1 stands for none. Settings other than the rate and the
// devices keep what CStreamDuplexSpec starts with.
CStreamDuplexSpec Spec(int in, int out, double rate = 48000) {
    CStreamDuplexSpec spec;
    spec.SetSampleRate(rate);
    spec.GetParams(kInput).SetDeviceId(in);
    spec.GetParams(kOutput).SetDeviceId(out);
    return spec;
}

std::vector<std::pair<int, int>> Devices(const CDlgAudioSpecs& specs) {
    std::vector<std::pair<int, int>> devices;
    CStreamDuplexSpec spec;
    // Spec_Get answers false past the last entry, which ends the loop without asking for a count.
    for (int i = 0; specs.Spec_Get(&spec, i); ++i)
        devices.emplace_back(spec.GetParams(kInput).GetDeviceId(), spec.GetParams(kOutput).GetDeviceId());
    return devices;
}

TEST(DlgAudioSpecs, TheTemplateTakesEachDirectionFromTheFirstEntryThatHasIt) {
    CDlgAudioSpecs specs;
    specs.Spec_Clear();
    CStreamDuplexSpec outputOnly = Spec(-1, 3, 44100);
    // The assignment replaces all parameters of the direction, the device included, so the latency
    // has to be set after it.
    outputOnly.GetParams(kOutput) = CStreamParameters(3, kOutput, 2, paInt16, kLowLatency);
    outputOnly.GetParams(kOutput).SetLatencyTime(0.02);
    CStreamDuplexSpec duplex = Spec(4, 5, 96000);
    duplex.GetParams(kInput) = CStreamParameters(4, kInput, 1, paInt24, kLowLatency);
    duplex.GetParams(kInput).SetLatencyTime(0.03);
    // A count that must not turn up in the template, since the first entry already supplies the
    // output.
    duplex.GetParams(kOutput).SetChannelCnt(6);
    // The order decides: the first entry gives the rate and the output, and only the input, which
    // it lacks, comes from the second.
    specs.Spec_Add(outputOnly);
    specs.Spec_Add(duplex);

    const CStreamDuplexSpec& tmpl = specs.GetTemplate();
    EXPECT_EQ(tmpl.GetSampleRate(), 44100);
    EXPECT_EQ(tmpl.GetParams(kOutput).GetDeviceId(), 3);
    EXPECT_EQ(tmpl.GetParams(kOutput).GetChannelCnt(), 2);
    EXPECT_EQ(tmpl.GetParams(kOutput).GetLatencyTime(), 0.02);
    EXPECT_EQ(tmpl.GetParams(kInput).GetDeviceId(), 4);
    EXPECT_EQ(tmpl.GetParams(kInput).GetFormat(), static_cast<unsigned long>(paInt24));
    EXPECT_EQ(tmpl.GetParams(kInput).GetLatencyTime(), 0.03);
    EXPECT_EQ(specs.Spec_GetCount(), 2);
}

TEST(DlgAudioSpecs, AnEntryIsTheTemplateWithItsOwnDevices) {
    CDlgAudioSpecs specs;
    specs.Spec_Add(Spec(2, 3));
    // Changes the template after the first entry is in the list, so what Spec_Get hands back for
    // the second shows which settings are taken from it.
    specs.GetTemplate().GetParams(kInput).SetChannelCnt(2);
    specs.Spec_Add(Spec(-1, 7));

    CStreamDuplexSpec got;
    ASSERT_TRUE(specs.Spec_Get(&got, 1));
    EXPECT_EQ(got.GetParams(kInput).GetDeviceId(), -1);
    // A direction without a device reports no channels, whatever the template holds.
    EXPECT_EQ(got.GetParams(kInput).GetChannelCnt(), 0) << "the template has 2";
    EXPECT_EQ(got.GetParams(kOutput).GetDeviceId(), 7);
    EXPECT_EQ(got.GetParams(kOutput).GetChannelCnt(), 1);
    EXPECT_EQ(got.GetSampleRate(), 48000);

    // Beyond the list: false, and the target is left as it was.
    CStreamDuplexSpec untouched = Spec(9, 9, 22050);
    // One past the end, far past it and negative.
    for (int index : {2, 5, -1}) {
        EXPECT_FALSE(specs.Spec_Get(&untouched, index)) << index;
        EXPECT_EQ(untouched.GetParams(kInput).GetDeviceId(), 9);
        EXPECT_EQ(untouched.GetSampleRate(), 22050);
    }

    // Clearing resets the template together with the list; otherwise the next entry would inherit
    // old settings.
    specs.Spec_Clear();
    EXPECT_EQ(specs.Spec_GetCount(), 0);
    for (EStreamDirection dir : {kInput, kOutput}) {
        EXPECT_EQ(specs.GetTemplate().GetParams(dir).GetDeviceId(), -1);
        EXPECT_EQ(specs.GetTemplate().GetParams(dir).GetChannelCnt(), 0);
    }
}

TEST(DlgAudioSpecs, RadioItemsHoldTheTableValues) {
    CStreamDuplexSpec spec = Spec(1, 1, 96000);
    // The sample rate belongs to the whole stream, so the direction passed makes no difference to
    // what is looked up.
    EXPECT_EQ(RadioItemOf(kValidatorSampleRate, spec, kInput), 4);
    spec.SetSampleRate(32000);
    EXPECT_EQ(RadioItemOf(kValidatorSampleRate, spec, kInput), -1) << "no item: the selection stays";
    // Pairs of channel count and item. The items do not follow the count by a formula (6 is item
    // 3, 8 is item 4), and 3 and 0 have no item.
    const std::pair<int, int> channels[] = {{1, 0}, {2, 1},  {4, 2},  {6, 3},
                                            {8, 4}, {16, 5}, {3, -1}, {0, -1}};
    for (const auto& [count, item] : channels) {
        spec.GetParams(kOutput).SetChannelCnt(count);
        EXPECT_EQ(RadioItemOf(kValidatorChannels, spec, kOutput), item) << count;
    }
    const std::pair<unsigned long, int> formats[] = {
        {paInt16, 0}, {paInt24, 1}, {paInt32, 2}, {paFloat32, -1}};
    for (const auto& [format, item] : formats) {
        spec.GetParams(kInput).SetFormat(format);
        EXPECT_EQ(RadioItemOf(kValidatorResolution, spec, kInput), item) << format;
    }
    // Latency has no table of radio values, so no item is found.
    EXPECT_EQ(RadioItemOf(kValidatorLatency, spec, kInput), -1);

    // The reverse way: an item number writes its table value into the spec, here item 5 as 16
    // channels.
    ApplyRadioItem(kValidatorChannels, 5, spec, kInput);
    EXPECT_EQ(spec.GetParams(kInput).GetChannelCnt(), 16);
    ApplyRadioItem(kValidatorResolution, 2, spec, kOutput);
    EXPECT_EQ(spec.GetParams(kOutput).GetFormat(), static_cast<unsigned long>(paInt32));
    ApplyRadioItem(kValidatorSampleRate, 6, spec, kInput);
    EXPECT_EQ(spec.GetSampleRate(), 192000);
    // Items beyond a table change nothing.
    ApplyRadioItem(kValidatorSampleRate, 7, spec, kInput);
    // Item 3 is the first one past the three formats, and item 6 below the first past the six
    // channel counts.
    ApplyRadioItem(kValidatorResolution, 3, spec, kOutput);
    ApplyRadioItem(kValidatorChannels, 6, spec, kInput);
    EXPECT_EQ(spec.GetSampleRate(), 192000);
    EXPECT_EQ(spec.GetParams(kOutput).GetFormat(), static_cast<unsigned long>(paInt32));
    EXPECT_EQ(spec.GetParams(kInput).GetChannelCnt(), 16);

    // The device filter handles every rate and format and the channel counts up to
    // eight: "Sixteen" (the sixth item) is never greyed.
    EXPECT_EQ(FilteredItemCount(kValidatorSampleRate), 7);
    // The count is that of the leading items the filter may grey: all 7 rates, all 3 formats, but
    // 5 of the 6 channel items. A control that is no radio box has 0.
    EXPECT_EQ(FilteredItemCount(kValidatorResolution), 3);
    EXPECT_EQ(FilteredItemCount(kValidatorChannels), 5);
    EXPECT_EQ(FilteredItemCount(kValidatorInputList), 0);
}

TEST(DlgAudioSpecs, RowsOfTheListedDevicesAreSelected) {
    CDlgAudioSpecs specs;
    // The device id of each row: row 0 is "<Disabled>" with -1, and rows 1 to 3 hold devices 0, 4
    // and 7.
    const std::vector<long> rows = {-1, 0, 4, 7};
    // With no entries listed, "<Disabled>" is the row to select.
    EXPECT_EQ(specs.RowsToSelect(kInput, rows), std::vector<long>{0});
    specs.Spec_Add(Spec(7, 4));
    specs.Spec_Add(Spec(0, -1));
    // The entries name device 7 before device 0, yet the rows come back in ascending order.
    EXPECT_EQ(specs.RowsToSelect(kInput, rows), (std::vector<long>{1, 3}));
    // The second entry has no output, but this does not select "<Disabled>" as long as another
    // entry's output is among the rows.
    EXPECT_EQ(specs.RowsToSelect(kOutput, rows), std::vector<long>{2});
    // Device 4 is not among these rows, so the selection falls back to row 0.
    EXPECT_EQ(specs.RowsToSelect(kOutput, {-1}), std::vector<long>{0});
}

TEST(DlgAudioSpecs, OkJoinsOneInputWithOneOutputAndOtherwiseListsEachDevice) {
    // A case gives the entries in the list beforehand, the devices selected on each side, and the
    // device pairs that must be listed after OK, in that order.
    struct SCase {
        const char* what;
        std::vector<CStreamDuplexSpec> listed;
        std::vector<long> input, output;
        std::vector<std::pair<int, int>> expected;
    };
    // One input and one output become a single duplex entry, {5, 3}. With two inputs there is no
    // clear partner for the output, so every device gets an entry of its own, inputs first.
    // "<Disabled>" on both sides still makes an entry, {-1, -1}, while no selection at all leaves
    // the list empty.
    const SCase cases[] = {
        {"only <Disabled> in both lists", {}, {-1}, {-1}, {{-1, -1}}},
        {"one output listed, one input selected", {Spec(-1, 3)}, {5}, {3}, {{5, 3}}},
        {"one output listed, two inputs selected", {Spec(-1, 3)}, {5, 6}, {3}, {{5, -1}, {6, -1}, {-1, 3}}},
        {"a duplex entry keeps its pair", {Spec(2, 3)}, {2}, {3}, {{2, 3}}},
        {"nothing selected in either list", {Spec(2, 3)}, {}, {}, {}},
    };
    for (const SCase& c : cases) {
        CDlgAudioSpecs specs;
        for (const CStreamDuplexSpec& spec : c.listed)
            specs.Spec_Add(spec);
        // The input list's validator runs first, as the dialog creates that list first.
        specs.TakeSelection(kInput, c.input);
        // The second call sees both selections, so its answer is the one checked: false when no
        // entry is left.
        EXPECT_EQ(specs.TakeSelection(kOutput, c.output), !c.expected.empty()) << c.what;
        EXPECT_EQ(Devices(specs), c.expected) << c.what;
    }
}

TEST(DlgAudioSpecs, TheLatencyButtonsTakeTheLargestOfTheSelectedDevices) {
    SLatencyRange range;
    EXPECT_EQ(range.m_low, 0);
    EXPECT_EQ(range.m_high, 0);
    // Arguments are seconds and the members whole milliseconds. Each bound keeps its own maximum:
    // the low one ends at 10 from the second device, the high one at 20 from the first.
    range.Add(0.005, 0.020); // an input device
    range.Add(0.010, 0.015); // an output device
    EXPECT_EQ(range.m_low, 10);
    EXPECT_EQ(range.m_high, 20);
    // 34.9 ms becomes 34, where rounding would give 35.
    range.Add(0.0349, 0.0349);
    EXPECT_EQ(range.m_low, 34) << "truncated to whole milliseconds";
}

} // namespace
