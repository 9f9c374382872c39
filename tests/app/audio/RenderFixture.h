#pragma once

#include "app/audio/AStroke.h"
#include "app/audio/MediaCache.h"
#include "tests/app/project/OpsFixture.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/ScratchDir.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Interleaved 32-bit float frames as the bytes of a WAV file.
inline std::string FloatWave(unsigned channels, uint32_t rate, const std::vector<float>& samples) {
    std::string bytes;
    for (float v : samples) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        AudioFixtures::PutLE(bytes, bits, 4);
    }
    return AudioFixtures::Wave(3, channels, rate, 32, bytes);
}

// A mono sine of the frequency and amplitude.
inline std::vector<float> Sine(int frames, double frequency, double rate, double amplitude = 0.5) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate));
    return samples;
}

// A project whose strokes cut generated audio files, and reads of their renderings.
class RenderTest : public ProjectOpsTest {
protected:
    using Params = std::initializer_list<std::pair<Project::EParamStroke, double>>;

    void TearDown() override {
        VAudio::Media_ClearCache();
        ProjectOpsTest::TearDown();
    }

    std::string WriteWave(const std::string& name, unsigned channels, uint32_t rate,
                          const std::vector<float>& samples) {
        const std::string path = dir / name;
        WriteFileBytes(path, FloatWave(channels, rate, samples));
        return path;
    }

    // A take of the file at the key with the parameters set as given (in each row's
    // own kind), no rule applied.
    int32_t AddStroke(const std::string& path, int32_t key, Params params) {
        if (!project.Zone_GetFromRoot(key))
            AddZone(key);
        const int32_t id = AddTake(key, project.Media_Add(Project::CMediaFile(path)));
        Set(id, params);
        return id;
    }

    void Set(int32_t strokeId, Params params) {
        Project::CStroke* stroke = project.Stroke_GetX(strokeId);
        for (const auto& [param, value] : params)
            stroke->SetDirect(param, Project::SValue(stroke->Get(param).GetType(), value));
    }

    // A change set that edits the parameters of the stroke.
    static Project::CSync Edited(int32_t strokeId, std::initializer_list<Project::EParamStroke> params) {
        Project::CSync sync;
        for (Project::EParamStroke p : params)
            sync.Add(Project::CSyncItem(strokeId, p));
        return sync;
    }

    // count frames from the position, with the result of the read.
    static std::vector<float> Read(VAudio::CAData& data, int32_t position, int32_t count,
                                   int* result = nullptr, int32_t format = VAudio::kReadAll) {
        std::vector<float> out(2 * static_cast<size_t>(count) + 8, 99.0f);
        data.InitBufferRead(format, position);
        const int r = data.GetNextBuffer(count, out.data());
        data.EndBufferRead();
        if (result)
            *result = r;
        return out;
    }

    CScratchDir dir;
};

} // namespace TestSupport
