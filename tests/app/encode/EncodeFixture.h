#pragma once

// A small project whose strokes cut generated audio files: two zones, three strokes, one of them
// disabled, with an instrument, category and preset that differ from the defaults, and a progress
// sink that records what the conversion reports.

#include "app/encode/EncodeName.h"
#include "app/encode/Project2Struct.h"
#include "tests/app/audio/RenderFixture.h"

#include <vector>

namespace EncodeTest {

using Project::EParamGlobal;
using Project::EParamPreset;
using Project::EParamStroke;
using Project::EParamZone;

class CProgressRecorder : public Quarn::Codec::Util::IProgress {
public:
    void OnProgress(unsigned percent) override {
        percents.push_back(percent);
        if (quitAfter > 0 && percents.size() == quitAfter)
            conversion->Quit();
    }
    void OnSetStatus(const wxString&) override {}
    void OnLog(const wxString&) override {}

    std::vector<unsigned> percents;
    // Quits the conversion after that many reports.
    size_t quitAfter = 0;
    Codec::CProject2Struct* conversion = nullptr;
};

class EncodeFixture : public TestSupport::RenderTest {
protected:
    static constexpr uint32_t kFrames = 88200;

    void SetUp() override {
        RenderTest::SetUp();
        const std::string mono = WriteWave("mono.wav", 1, 44100, TestSupport::Sine(kFrames, 440.0, 44100.0));
        std::vector<float> stereo;
        for (const float v : TestSupport::Sine(kFrames, 330.0, 44100.0))
            stereo.insert(stereo.end(), {v, -0.5f * v});
        const std::string both = WriteWave("stereo.wav", 2, 44100, stereo);

        looped = AddStroke(mono, 60,
                           {{EParamStroke::m_start, 100},
                            {EParamStroke::m_startSecondary, 2000},
                            {EParamStroke::m_end, kFrames},
                            {EParamStroke::m_stop, 80000},
                            {EParamStroke::m_loopEnabled, 1},
                            {EParamStroke::m_loopStart, 30000},
                            {EParamStroke::m_loopLengthLong, 4410},
                            {EParamStroke::m_gain, 1.0},
                            {EParamStroke::m_detune, 3},
                            {EParamStroke::m_strokeType, 2},
                            {EParamStroke::m_attackLen, 10.5},
                            {EParamStroke::m_loopDecay, 2.5},
                            {EParamStroke::m_loopDecayEnabled, 1},
                            {EParamStroke::m_velocityMin, 10},
                            {EParamStroke::m_velocityMax, 100}});
        disabled = AddStroke(mono, 60, {{EParamStroke::m_end, kFrames}, {EParamStroke::m_stop, 40000}});
        plain = AddStroke(both, 72,
                          {{EParamStroke::m_end, 60000},
                           {EParamStroke::m_stop, 50000},
                           {EParamStroke::m_gain, 0.5},
                           {EParamStroke::m_detune, -4},
                           {EParamStroke::m_strokeType, 1},
                           {EParamStroke::m_attackLen, 10.4}});
        Set(looped, {{EParamStroke::m_isEnabled, 1}});
        Set(disabled, {{EParamStroke::m_isEnabled, 0}});
        Set(plain, {{EParamStroke::m_isEnabled, 1}});
        SetZone(60, EParamZone::m_zoneMode, 1);
        SetZone(72, EParamZone::m_zonePlayback, 1);
        SetZone(72, EParamZone::m_isOneShot, 1);

        project.Set(EParamGlobal::m_name, SValue("Cello"));
        for (const auto& [p, value] : {std::pair{EParamGlobal::m_gain, 2.0},
                                       {EParamGlobal::m_detune, 5.0},
                                       {EParamGlobal::m_categoryCategory, 9.0},
                                       {EParamGlobal::m_categorySubCategory, 2.0},
                                       {EParamGlobal::m_categoryDynamicsEnable, 1.0}})
            SetGlobal(p, value);
        SetPreset({{EParamPreset::m_decay, 6},
                   {EParamPreset::m_release, 40},
                   {EParamPreset::m_velAmpl, 2},
                   {EParamPreset::m_velTimbre, 3},
                   {EParamPreset::m_fltSlope, 1},
                   {EParamPreset::m_phaseVar, 4},
                   {EParamPreset::m_rndStart, 2},
                   {EParamPreset::m_fltKBT, 3}});
    }

    void SetZone(int32_t root, EParamZone p, double value) {
        project.Zone_Set_(Zone(root), p, SValue(Zone(root).Get(p).GetType(), value));
    }
    void SetGlobal(EParamGlobal p, double value) { project.Set(p, SValue(project.Get(p).GetType(), value)); }

    void SetPreset(std::initializer_list<std::pair<EParamPreset, int32_t>> values) {
        for (const auto& [p, value] : values)
            project.Preset_Set(p, SValue(project.Preset_Get().Get(p).GetType(), value));
    }

    // The project converted for the codec, named Cello_Soft 3.2 in the scratch folder.
    std::unique_ptr<Codec::CProject2Struct>
    Convert(const Quarn::Codec::SCodec& codec,
            Codec::CProject2Struct::EResult expected = Codec::CProject2Struct::kComplete) {
        auto conversion = std::make_unique<Codec::CProject2Struct>(codec, project, progress);
        progress.conversion = conversion.get();
        const Codec::CEncodeName name(codec, dir.Path().string(), "Cello_Soft 3.2");
        EXPECT_EQ(conversion->Populate(name), expected);
        return conversion;
    }

    int32_t looped = 0;
    int32_t disabled = 0;
    int32_t plain = 0;
    CProgressRecorder progress;
};

} // namespace EncodeTest
