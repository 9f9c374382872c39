#pragma once

#include "app/audio/Types.h"

#include <memory>
#include <vector>

namespace Algorithm {

// One kept estimate and the analysed block in media frames of the stroke's file.
struct SPitchEstimate {
    double pitch = 0.0;
    float quality = 0.0f;
    VAudio::SFrmRange range;
};

// Good pitch estimates of strokes, kept so that a stroke whose audio did not
// change is not analysed again. Lives from first use to the end of the
// process; main thread only.
class CPitchEstimateCache {
public:
    static CPitchEstimateCache& S_Get();

    // True when an estimate of the stroke covers at least half of the range and
    // the range at least half of it; copies that estimate.
    bool Get(int strokeId, const VAudio::SFrmRange& range, SPitchEstimate& out) const;
    // Keeps a copy unless an estimate of the stroke already matches its range.
    void Add(int strokeId, const SPitchEstimate& estimate);
    void Remove(int strokeId);
    void Clear();

private:
    struct SStrokeEntry {
        int strokeId = 0;
        std::vector<std::unique_ptr<SPitchEstimate>> estimates; // in order of range begin
    };

    CPitchEstimateCache() = default;
    const SStrokeEntry* Find(int strokeId) const;

    std::vector<SStrokeEntry> m_entries; // in order of stroke id
};

// Forgets every kept estimate.
void ClearCache();
// Forgets the estimates of one stroke.
void ClearCache(int strokeId);

} // namespace Algorithm
