#pragma once

// The audio files the largest project (tests/app/project/LargeProject.h) refers to: one decaying
// tone of 5 s per file, each at its own pitch, 24-bit mono at 44.1 kHz.

#include "app/project/Project.h"
#include "lib/foundation/riff/WaveFile.h"
#include "tests/app/project/LargeProject.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace BenchSupport {

inline void WriteLargeProjectMedia(const std::filesystem::path& folder) {
    constexpr uint32_t kMediaRate = 44100;
    std::vector<float> audio(kMediaRate * 5);
    for (int32_t i = 0; i < TestSupport::kLargeMediaCount; ++i) {
        const std::filesystem::path path = folder / wxString::Format("Kit %02d", i).ToStdString() / "hit.wav";
        std::filesystem::create_directories(path.parent_path());
        for (size_t f = 0; f < audio.size(); ++f)
            audio[f] = static_cast<float>(0.4 * std::exp(-0.5 * f / kMediaRate) *
                                          std::sin(2.0 * M_PI * (110.0 + 7.0 * i) * f / kMediaRate));
        Quarn::RIFF::CWaveFile wave(path.string(), 1, 3, kMediaRate, Quarn::RIFF::FormatCode_kPCM);
        if (!wave.IsOk() || wave.WriteSamples(audio.data(), static_cast<int>(audio.size())) <= 0)
            std::abort();
    }
}

} // namespace BenchSupport
