/*
 * Sends stream settings through the configuration store and back, and checks the fallbacks for
 * absent keys and unknown devices. The tests and the code under test share the global wxConfigBase
 * object, so a test can write keys directly before ConfigRead or inspect them after ConfigWrite.
 */
#include "FileSinkHome.h"

#include "app/audio/PortAudioSpec.h"

#include <gtest/gtest.h>

using namespace Quarn;
using namespace Quarn::Audio;

namespace {

class StreamSpecTest : public testing::Test {
protected:
    wxConfigBase& Store() { return *wxConfigBase::Get(); }
    // The fallback texts and numbers differ from the values expected below, so an absent key
    // cannot pass for a stored one.
    wxString ReadString(const wxString& key) { return Store().Read(key, wxString("missing")); }
    long ReadLong(const wxString& key) { return Store().ReadLong(key, -99); }

    TestSupport::CFileSinkHome home;
};

TEST(StreamKeyTest, KeysCarryTheIndexInAtLeastTwoDigits) {
    EXPECT_EQ(CStreamParameters::GetKeyString("Name", 7), "Name_07");
    EXPECT_EQ(CStreamParameters::GetKeyString("Name", 123), "Name_123");
}

// The input asks for one channel but has no device. Its entry is still written with placeholders
// while InCnt stays 0, so reading back yields one spec with a working output and an input of 0
// channels.
TEST_F(StreamSpecTest, AnInputWithoutDeviceIsWrittenAsNoDeviceButNotCounted) {
    const int device = home.DefaultDevice();
    ASSERT_NE(device, -1);
    CStreamParameters input(kInput);
    input.SetChannelCnt(1);
    CStreamDuplexSpecList list;
    list.Add(
        CStreamDuplexSpec(input, CStreamParameters(device, kOutput, 2, paInt16, kHighLatency), 48000.0, 0));
    list.ConfigWrite();

    EXPECT_EQ(ReadString("/Audio/In/Name_00"), "<no device>");
    EXPECT_EQ(ReadString("/Audio/In/API_00"), "---");
    EXPECT_EQ(ReadLong("/Audio/In/InCnt"), 0);
    EXPECT_EQ(ReadLong("/Audio/Out/OutCnt"), 1);
    EXPECT_EQ(ReadString("/Audio/Out/Name_00"), "default");
    // 8 is the numeric value of paInt16.
    EXPECT_EQ(ReadLong("/Audio/Out/Format_00"), 8);
    EXPECT_EQ(ReadLong("/Audio/Common/Buffer"), 0);
    EXPECT_EQ(Store().ReadDouble("/Audio/Common/Rate", 0.0), 48000.0);

    CStreamDuplexSpecList back;
    back.ConfigRead();
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetSpec(0).GetParams(kInput).GetDeviceId(), -1);
    EXPECT_EQ(back.GetSpec(0).GetParams(kInput).GetChannelCnt(), 0);
    EXPECT_EQ(back.GetSpec(0).GetParams(kOutput).GetDeviceId(), device);
    EXPECT_EQ(back.GetSpec(0).GetParams(kOutput).GetChannelCnt(), 2);
    EXPECT_EQ(back.GetSpec(0).GetSampleRate(), 48000.0);
}

// One input and one output make a single duplex spec. Other counts give one spec per direction,
// inputs first: 2 and 1 make three specs, of which the last is the output. The stored buffer size
// of 512 is not taken over; each spec reports 0.
TEST_F(StreamSpecTest, StoredCountsGiveOneDuplexSpecOrOneSpecPerDirection) {
    struct Case {
        long in, out;
        int specs;
    };
    for (const Case c : {Case{1, 1, 1}, Case{2, 1, 3}, Case{0, 2, 2}, Case{0, 0, 0}}) {
        Store().Write("/Audio/In/InCnt", c.in);
        Store().Write("/Audio/Out/OutCnt", c.out);
        Store().Write("/Audio/Common/Buffer", 512L);
        CStreamDuplexSpecList list;
        list.ConfigRead();
        ASSERT_EQ(list.GetCount(), c.specs) << c.in << " " << c.out;
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_EQ(list.GetSpec(i).GetFramesPerBufferCnt(), 0);
        if (c.specs == 3) {
            EXPECT_EQ(list.GetSpec(0).GetParams(kOutput).GetChannelCnt(), 0);
            EXPECT_EQ(list.GetSpec(2).GetParams(kInput).GetChannelCnt(), 0);
            // No channel count was stored, so the default of 1 applies.
            EXPECT_EQ(list.GetSpec(2).GetParams(kOutput).GetChannelCnt(), 1);
        }
    }
}

TEST_F(StreamSpecTest, MissingKeysTakeTheirDefaultsAndFindNoDevice) {
    CStreamParameters output(kOutput);
    // Starting from device 0 shows that ConfigRead replaces an earlier device with -1 when the
    // lookup fails.
    output.SetDeviceId(0);
    output.ConfigRead(0);
    EXPECT_EQ(output.GetDeviceId(), -1);
    EXPECT_EQ(output.GetChannelCnt(), 1);
    EXPECT_EQ(output.GetFormat(), 8u);
    EXPECT_EQ(output.GetLatencyTime(), 0.1);
    EXPECT_EQ(output.GetName(), "<no device>");
    EXPECT_EQ(output.GetApiName(), "---");
    EXPECT_EQ(output.GetApiId(), paHostApiNotFound);
}

TEST_F(StreamSpecTest, ADeviceIsFoundByNameAndHostApiOnlyInItsDirection) {
    const int device = home.DefaultDevice();
    ASSERT_NE(device, -1);
    const CDeviceCap cap(device);
    CStreamParameters output(kOutput);
    output.SetDeviceId(cap.GetName(), cap.GetHostApiName());
    EXPECT_EQ(output.GetDeviceId(), device);
    // The name still matches, but the host API does not. A failed lookup drops the device found
    // before instead of keeping it.
    output.SetDeviceId(cap.GetName(), "another API");
    EXPECT_EQ(output.GetDeviceId(), -1);
}

// An index out of range gives empty or zero answers and false for the support queries, so callers
// can ask without checking the index first.
TEST_F(StreamSpecTest, AnUnknownDeviceAnswersEmpty) {
    const CDeviceCap cap(9999);
    EXPECT_EQ(cap.GetName(), "");
    EXPECT_EQ(cap.GetHostApiName(), "");
    EXPECT_EQ(cap.GetHostApiIndex(), paHostApiNotFound);
    EXPECT_EQ(cap.GetMaxChannelCount(kOutput), 0);
    EXPECT_EQ(cap.GetDefaultHighLatency(kInput), 0.0);
    EXPECT_FALSE(cap.IsChannelCountSupported(kOutput, 1));
    EXPECT_FALSE(cap.IsSampleFormatSupported(kOutput, paInt16));
    EXPECT_FALSE(cap.IsSampleRateSupported(kOutput, 48000.0));
}

} // namespace
