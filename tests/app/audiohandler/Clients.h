/*
 * Test doubles for the audio handler: one logs play and record callbacks as words in a single
 * string, so a test can check their order across both interfaces, and the other is a plain on/off
 * flag for a play position display.
 */
#pragma once

#include "app/audio/Player.h"
#include "app/audio/RealTimePlayer.h"
#include "app/audio/RecordClient.h"

#include <string>

namespace TestSupport {

// The view's side of the audio handler: every callback noted in order.
struct CAudioClients : VAudio::IPlayClient, Quarn::Audio::IRecordClient {
    // PreStart and the two monitor callbacks leave no word, so the log does not depend on how
    // often levels are reported.
    void Player_PreStart() override {}
    void Player_OnStart() override { calls += "play "; }
    void Player_OnStop() override { calls += "played "; }
    void Player_OnMonitor(const VAudio::SMonitorData&) override {}
    void Record_OnStop() override { calls += "stop "; }
    void Record_OnArm() override { calls += "arm "; }
    void Record_OnStart() override { calls += "start "; }
    void Record_OnAbort() override { calls += "abort "; }
    void Record_OnMonitor(const Quarn::Audio::SRecordMonitorData&) override {}
    void Record_OnLoss(const Quarn::Audio::SRecordLoss&) override { calls += "loss "; }
    // Each word ends in a space; nothing here clears the string.
    std::string calls;
};

// A waveform graph's play position switch.
struct CGraph : VAudio::IRealTimeNotify {
    bool PlayPosition_IsEnabled() const override { return enabled; }
    void PlayPosition_Enable(bool enable) override { enabled = enable; }
    void PlayPosition_Draw(int32_t) override {}
    bool enabled = false;
};

} // namespace TestSupport
