#pragma once

#include "app/import/Importer.h"
#include "tests/app/project/OpsFixture.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ImportFixture {

constexpr uint32_t kRate = 44100;

// Samples of full scale 1.0 as 16-bit PCM bytes.
inline std::string Pcm16(const std::vector<double>& samples) {
    std::string bytes;
    for (double v : samples)
        AudioFixtures::PutLE(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32768.0))), 2);
    return bytes;
}

// A mono file of the frames: 441 Hz at half scale over each [from, to) range, silence elsewhere.
inline std::vector<double> Tones(int frames, const std::vector<std::pair<int, int>>& ranges,
                                 double amplitude = 0.5) {
    std::vector<double> samples(static_cast<size_t>(frames), 0.0);
    for (const auto& [from, to] : ranges)
        for (int i = from; i < to; ++i)
            samples[static_cast<size_t>(i)] =
                amplitude * std::sin(2.0 * std::numbers::pi * 441.0 * (i - from) / kRate);
    return samples;
}

// Five seconds holding three notes of half a second separated by silence:
// at 0.5 s, 2.0 s and 3.5 s.
inline std::vector<double> ThreeNotes() {
    return Tones(220500, {{22050, 44100}, {88200, 110250}, {154350, 176400}});
}

// Records what an import tells its page; answers "go on" until told to cancel.
class CRecordingProgress : public IImportProgress {
public:
    bool SetProgress(int percent) override {
        percents.push_back(percent);
        return !(cancelAtPercent >= 0 && percent >= cancelAtPercent);
    }
    void SetLabel(const wxString& text) override { labels.push_back(text); }

    int cancelAtPercent = -1;
    std::vector<int> percents;
    std::vector<wxString> labels;
};

// A project, a scratch folder for generated audio files and scripted dialogs.
class ImportTest : public TestSupport::ProjectOpsTest {
protected:
    std::string WriteWave(const std::string& name, const std::vector<double>& samples, unsigned channels = 1,
                          uint32_t rate = kRate) {
        const std::string path = dir / name;
        TestSupport::WriteFileBytes(path, AudioFixtures::Wave(1, channels, rate, 16, Pcm16(samples)));
        return path;
    }

    // The strokes of the zone at the key, in take order.
    std::vector<const Project::CStroke*> Strokes(int32_t key) const {
        std::vector<const Project::CStroke*> strokes;
        if (const Project::CZone* zone = project.Zone_GetFromRoot(key))
            for (auto it = zone->Stroke_CBegin(); it != zone->Stroke_CEnd(); ++it)
                strokes.push_back(*it);
        return strokes;
    }

    static double Number(const Project::CStroke& stroke, Project::EParamStroke p) {
        return stroke.Get(p).GetNumber();
    }

    TestSupport::CScratchDir dir;
    TestSupport::CScriptedDialogs dialogs;
    CRecordingProgress progress;
};

} // namespace ImportFixture
