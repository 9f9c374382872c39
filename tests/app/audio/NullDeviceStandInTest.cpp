// The tests' null sound device stands in for ALSA's: the audio library must see the two alike,
// or the tests that run over it would test another device than the one they claim.
#include "FileSinkHome.h"

#include "app/audio/PortAudioSpec.h"

#include <gtest/gtest.h>

using namespace Quarn::Audio;

namespace {

TEST(NullDeviceStandInTest, TheAudioLibrarySeesItAsAlsasNullDevice) {
    const TestSupport::CFileSinkHome home("pcm.alsa_null { type null }\npcm.tests_null { type vesk_null }\n");
    const int alsas = TestSupport::CFileSinkHome::DeviceIndex("alsa_null");
    const int tests = TestSupport::CFileSinkHome::DeviceIndex("tests_null");
    ASSERT_NE(alsas, -1);
    ASSERT_NE(tests, -1) << "the tests' null device did not load";
    const CDeviceCap alsa(alsas), own(tests);
    EXPECT_EQ(own.GetInfo()->defaultSampleRate, alsa.GetInfo()->defaultSampleRate);
    struct SQuestion {
        int channels;
        unsigned long format;
        double rate;
    };
    // Each question over ALSA's device sets up a buffer of 4 GiB, which costs the sanitizer builds
    // more than half a second: a few questions of the kinds the program asks.
    const SQuestion questions[] = {{2, paInt16, 44100}, {1, paFloat32, 48000}, {2, paInt32, 192000}};
    for (const EStreamDirection dir : {kInput, kOutput}) {
        SCOPED_TRACE(dir == kInput ? "input" : "output");
        EXPECT_EQ(own.GetMaxChannelCount(dir), alsa.GetMaxChannelCount(dir));
        EXPECT_EQ(own.GetDefaultLowLatency(dir), alsa.GetDefaultLowLatency(dir));
        EXPECT_EQ(own.GetDefaultHighLatency(dir), alsa.GetDefaultHighLatency(dir));
        EXPECT_TRUE(own.IsStreamSupported(dir, 2, paInt16, 44100)) << "the stream the program opens first";
        for (const SQuestion& q : questions) {
            EXPECT_EQ(own.IsStreamSupported(dir, q.channels, q.format, q.rate),
                      alsa.IsStreamSupported(dir, q.channels, q.format, q.rate))
                << q.channels << " channels of format " << q.format << " at " << q.rate;
        }
    }
}

} // namespace
