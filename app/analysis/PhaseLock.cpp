/*
 * For each zone with a reference, renders a window of that take once and slides the other eligible
 * takes along it to find the offset of greatest correlation, which becomes the take's new start.
 * Reference picks the take to compare with, SFrames holds rendered audio from a given position,
 * and BestOffset does the sliding. Only the start parameter is written, and an offset of 0 writes
 * nothing.
 */
#include "app/analysis/PhaseLock.h"

#include "app/analysis/AnalysisRendering.h"
#include "app/audio/AStroke.h"
#include "app/project/Project.h"
#include "app/project/Stroke.h"
#include "app/project/Zone.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Algorithm {

namespace {

using Project::CStroke;
using Project::EParamStroke;

// The instrument rate with loop, fades and equaliser as the take sets them.
const VAudio::SRenderState kPhaseLockState{};

bool IsEnabled(const CStroke& stroke) {
    return stroke.Get(EParamStroke::m_isEnabled).ToBool();
}

int32_t Kind(const CStroke& stroke) {
    return stroke.Get(EParamStroke::m_strokeType).ToInt();
}

const CStroke* Reference(const Project::CZone& zone) {
    const CStroke* reference = nullptr;
    // Strength is cut to a whole number and must exceed 0, so 0.7 is not eligible, and 64.9 ties
    // with 64.2, where the earlier take is kept.
    int32_t strongest = 0;
    for (auto stroke = zone.Stroke_CBegin(); stroke != zone.Stroke_CEnd(); ++stroke) {
        const int32_t strength =
            static_cast<int32_t>((*stroke)->Get(EParamStroke::m_relStrength).GetNumber());
        if (IsEnabled(**stroke) && Kind(**stroke) == 0 && strength > strongest) {
            reference = *stroke;
            strongest = strength;
        }
    }
    return reference;
}

// Interleaved frames of every channel from the rendered position.
struct SFrames {
    std::vector<float> samples;
    int32_t channels = 0;

    // samples is declared, and so initialised, before channels, which is why its size asks the
    // rendering for the channel count instead of using the member.
    SFrames(VAudio::CAStroke& rendering, int32_t position, int32_t count)
        : samples(static_cast<size_t>(count) * std::max(1, rendering.GetChannelCount())),
          channels(rendering.GetChannelCount()) {
        rendering.InitBufferRead(VAudio::kReadAll, position);
        rendering.GetNextBuffer(count, samples.data());
        rendering.EndBufferRead();
    }
    float At(int32_t frame, int32_t channel) const {
        return samples[static_cast<size_t>(frame) * channels + channel];
    }
};

// The offset of the take's audio that best matches the reference window,
// 0 when no correlation exceeds 0.
int32_t BestOffset(VAudio::CAStroke& take, const SFrames& reference) {
    // Reading begins 1500 frames before the take's start, so index 0 stands for offset -1500. The
    // last index used is 1999 + 1499 + 1500 = 4998, which needs exactly the 4999 frames read.
    const SFrames x(take, -CPhaseLock::kReach, CPhaseLock::kWindow + 2 * CPhaseLock::kReach - 1);
    const int32_t channels = std::min({x.channels, reference.channels, 2});
    int32_t chosen = 0;
    double best = 0.0;
    // With two channels this sums 3000 x 2000 x 2 = 12 million products per take; channels past
    // the second are ignored.
    for (int32_t o = -CPhaseLock::kReach; o < CPhaseLock::kReach; ++o) {
        double correlation = 0.0;
        for (int32_t i = 0; i < CPhaseLock::kWindow; ++i)
            for (int32_t c = 0; c < channels; ++c)
                correlation += static_cast<double>(x.At(i + o + CPhaseLock::kReach, c)) * reference.At(i, c);
        if (correlation > best) {
            best = correlation;
            chosen = o;
        }
    }
    return chosen;
}

} // namespace

CPhaseLock::CPhaseLock(Project::CProject& project) {
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone) {
        const CStroke* reference = Reference(**zone);
        if (!reference)
            continue;
        const auto referenceRendering = AnalysisRendering(project, *reference, "CPhaseLock", kPhaseLockState);
        const SFrames window(*referenceRendering, 0, kWindow);
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
            if (*stroke == reference || !IsEnabled(**stroke) || Kind(**stroke) == 2)
                continue;
            const auto take = AnalysisRendering(project, **stroke, "CPhaseLock2", kPhaseLockState);
            const int32_t offset = BestOffset(*take, window);
            // The offset counts rendered frames while the start is stored as a media position,
            // hence the conversion.
            if (offset != 0)
                project.Stroke_Set(**stroke, EParamStroke::m_start,
                                   Project::SValue(take->Virtual2MediaPos(offset)),
                                   Project::EStrokeSet::kNormal);
        }
    }
}

} // namespace Algorithm
