/*
 * Runs CAudioHandler without a user: through its device list, through a stream that cannot open,
 * and through a fake stream that the test feeds by hand. The clients object serves as both of the
 * handler's listeners and writes each call it gets into one string, so a test can compare the
 * calls and their order at once. Message boxes are collected in dialogs, and the chosen device is
 * read back from the wxConfig settings. The graph test needs no stream at all, since it calls the
 * player's callbacks directly.
 */
#include "Clients.h"

#include "app/audiohandler/AudioHandler.h"

#include "app/audio/PortAudioFactory.h"
#include "app/audio/RealTimePlayer.h"
#include "lib/foundation/riff/WaveFile.h"
#include "tests/app/audio/FakeStream.h"
#include "tests/app/audio/FileSinkHome.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <wx/config.h>

#include <chrono>
#include <string>
#include <vector>

using namespace Quarn::Audio;

namespace {

using TestSupport::CGraph;
using CClients = TestSupport::CAudioClients;

// The handler is a local variable in the tests that use one, so it is destroyed before the clients
// it was given, which are members here.
class AudioHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::EnsureToolkit(); }

    TestSupport::CScriptedDialogs dialogs;
    CClients clients;
};

// Covers both ways through OpenRegistry: first a choice has to be made from the default device and
// written, then the written choice has to lead back to that device.
TEST_F(AudioHandlerTest, TheStoredChoiceFallsBackToTheDefaultDeviceAndIsStoredAgain) {
    TestSupport::CFileSinkHome home;
    CAudioHandler handler(clients, clients);
    handler.OpenRegistry();
    ASSERT_FALSE(handler.GetDeviceVector().empty());
    ASSERT_FALSE(handler.GetAPIVector().empty());
    const SAudioDevice chosen = handler.GetDefaultDevice();
    ASSERT_NE(chosen.m_output.m_device, -1) << "a 16-bit stereo output at 48 kHz is listed";
    EXPECT_EQ(chosen.m_output.m_channels, 2);
    EXPECT_TRUE(handler.IsInputStreamValid());
    EXPECT_TRUE(dialogs.boxes.empty());

    wxConfigBase* config = wxConfigBase::Get();
    // The defaults given to these reads differ from the expected values, so a key that was not
    // written makes the check fail.
    EXPECT_EQ(config->Read("/Audio/Out/Name_00", ""), chosen.m_output.m_name);
    EXPECT_EQ(config->ReadDouble("/Audio/Common/Rate", 0.0), 48000.0);
    EXPECT_EQ(config->ReadLong("/Audio/Out/Format_00", 0), 8);

    // Read back, the stored choice names the same output.
    handler.OpenRegistry();
    EXPECT_EQ(handler.GetDevice().GetSelected().m_output.m_device, chosen.m_output.m_device);
    EXPECT_TRUE(handler.IsInputStreamValid());
}

TEST_F(AudioHandlerTest, AStreamThatCannotOpenIsReportedAndTheHandlerRunsWithoutOne) {
    TestSupport::CFileSinkHome home;
    CAudioHandler handler(clients, clients);
    handler.ProbeDevices();
    // A default SAudioDevice names no real device, so opening the stream has to fail.
    handler.SetAudioDevice(SAudioDevice{});
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].message.StartsWith("Unable to open audio device: "));
    // Longer than the fixed beginning, so a reason follows it. The wording of the reason is left
    // open.
    EXPECT_GT(dialogs.boxes[0].message.length(), wxString("Unable to open audio device: ").length());
    EXPECT_EQ(dialogs.boxes[0].caption, "Audio Device Error");
    EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_ERROR);

    EXPECT_FALSE(handler.IsInputStreamValid());
    EXPECT_EQ(handler.GetSrc(), CAudioHandler::kSourceNone);
    // Without a stream, playing and arming do nothing: the states stay false and, as the empty
    // call string shows, no client hears of an attempt.
    handler.Play(VAudio::kPlayNormal, 0, -1, 0);
    EXPECT_FALSE(handler.IsPlaying());
    handler.RecordArm("take.wav");
    EXPECT_FALSE(handler.IsArmed());
    EXPECT_EQ(clients.calls, "");
    // The failed choice is stored all the same.
    EXPECT_EQ(wxConfigBase::Get()->Read("/Audio/Out/Name_00", ""), "<no device>");
}

TEST_F(AudioHandlerTest, StoredSettingsGiveOneChoiceWithChannelCountsOfOneOrTwo) {
    const auto params = [](EStreamDirection dir, int device, int channels) {
        CStreamParameters p(dir);
        p.SetDeviceId(device);
        p.SetChannelCnt(channels);
        return p;
    };
    CAudioDevice device;
    CStreamDuplexSpecList list;
    // The two halves come from different entries: the input from this one, as its output is -1,
    // and the output from the next. Channel counts are brought into 1 to 2 on the way, so 0
    // becomes 1 and 6 becomes 2.
    list.Add(CStreamDuplexSpec(params(kInput, 3, 0), params(kOutput, -1, 2), 48000.0, 0));
    list.Add(CStreamDuplexSpec(params(kInput, -1, 1), params(kOutput, 5, 6), 48000.0, 0));
    const SAudioDevice chosen = device.GetAudioDeviceFromSpecList(list);
    EXPECT_EQ(chosen.m_input.m_device, 3);
    EXPECT_EQ(chosen.m_input.m_channels, 1);
    EXPECT_EQ(chosen.m_output.m_device, 5);
    EXPECT_EQ(chosen.m_output.m_channels, 2);

    CStreamDuplexSpecList none;
    // Neither half names a device, so the valid channel counts do not help and the result is the
    // "<no device>" choice.
    none.Add(CStreamDuplexSpec(params(kInput, -1, 2), params(kOutput, -1, 2), 48000.0, 0));
    const SAudioDevice fallback = device.GetAudioDeviceFromSpecList(none);
    EXPECT_EQ(fallback.m_output.m_device, -1);
    EXPECT_EQ(fallback.m_output.m_name, "<no device>");
    EXPECT_EQ(fallback.m_output.m_hostApi, -9979);
}

TEST_F(AudioHandlerTest, ATakeIsArmedStartedAndStoppedThroughTheHandler) {
    TestSupport::CScratchDir scratch;
    CAudioHandler handler(clients, clients);
    // The test keeps this pointer to feed blocks through it, but leaves the deleting to the
    // handler's side.
    auto* stream = new TestSupport::CFakeStream(TestSupport::FakeSpec(1, 2));
    handler.GetDevice().SetStream(stream);
    handler.Create();
    const std::string path = scratch / "take.wav";
    handler.RecordArm(path);
    EXPECT_TRUE(handler.IsArmed());
    EXPECT_EQ(handler.RecordGetFileName(), path);
    ASSERT_TRUE(handler.RecordStart());
    EXPECT_TRUE(handler.IsRecordingOrArm());
    // Input comes at the pace of a device (480 frames every 10 ms, so the
    // recorder's input ring never overflows however slowly the test runs) until
    // the take holds at least 100 ms.
    std::vector<unsigned char> input(3 * 480, 0x11);
    // Room for 480 stereo frames, to match the two output channels of the fake stream.
    std::vector<int16_t> output(2 * 480);
    int takeFrames = 0;
    auto nextBlock = std::chrono::steady_clock::now();
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] {
        // At most one block per pass. The due time moves on by 10 ms from the last due time, not
        // from now, so a late pass is made up for by the next ones and the average pace holds.
        if (std::chrono::steady_clock::now() >= nextBlock) {
            stream->ProcessAudio(input.data(), output.data(), 480);
            nextBlock += std::chrono::milliseconds(10);
        }
        // Opened anew on each pass to see what has reached the disk so far. While the file cannot
        // be read as a WAV yet, it counts as 0 frames.
        Quarn::RIFF::CWaveFile take(path, "rb");
        takeFrames = take.IsOk() ? take.GetFrameCnt() : 0;
        // 4800 frames are ten blocks of 480.
        return takeFrames >= 4800;
    }));
    // The file grows by whole blocks, so a count taken in the middle of the take is still a
    // multiple of 480.
    EXPECT_EQ(takeFrames % 480, 0);
    handler.RecordStop(true);
    EXPECT_FALSE(handler.IsRecordingOrArm());
    EXPECT_EQ(handler.RecordGetFileName(), "") << "the recorder is gone";
    // One string checks that each call came once and in this order.
    EXPECT_EQ(clients.calls, "arm start stop ");
}

TEST_F(AudioHandlerTest, ThePlayPositionFollowsTheVisibleGraph) {
    CAudioHandler handler(clients, clients);
    CGraph first;
    CGraph second;
    handler.Synchronize_PlayGraph(&first);
    // Stands in for the player's own start, after which the graph that was set before becomes
    // enabled.
    handler.Player_OnStart();
    EXPECT_TRUE(first.enabled);
    // While playing, a change of graph moves the position over: the old graph is switched off and
    // the new one on, without a stop in between.
    handler.Synchronize_PlayGraph(&second);
    EXPECT_FALSE(first.enabled);
    EXPECT_TRUE(second.enabled);
    handler.Player_OnStop();
    EXPECT_FALSE(second.enabled);
    // Null takes the current graph away. The first graph, set again afterwards, stays off because
    // playing has ended.
    handler.Synchronize_PlayGraph(nullptr);
    handler.Synchronize_PlayGraph(&first);
    EXPECT_FALSE(first.enabled);
    // One start and one stop reach the clients; the changes of graph add nothing.
    EXPECT_EQ(clients.calls, "play played ");
}

} // namespace
