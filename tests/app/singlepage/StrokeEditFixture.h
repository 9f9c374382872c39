/*
 * Sets up an editor with one focused stroke and lets tests place that stroke's markers freely
 * before they try an edit. The audio and pitch classes replace real sound with fixed answers, so
 * that expected positions can be worked out by hand. PutMarks() writes the markers directly into
 * the stroke, and the fixture's accessors read them back through the editor's current project.
 */
#pragma once

#include "app/audio/AData.h"
#include "app/project/Project.h"
#include "app/project/UndoHandler.h"
#include "app/singlepage/LoopPitch.h"
#include "app/singlepage/XFadeHandler.h"
#include "tests/app/project/EditorHarness.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace TestSupport {

// Audio of which a marker edit reads only the rate and the length: silence.
class CSilence : public VAudio::CAData {
public:
    // The length is in frames and the rate in frames per second; the other answers are fixed.
    CSilence(double rate, int32_t length) : m_rate(rate), m_length(length) {}

    void InitBufferRead(int32_t, int32_t) override {}
    void EndBufferRead() override {}
    int GetNextBuffer(int32_t count, float* out) override {
        // Fills exactly count values, so the caller's buffer must have room for them.
        std::fill(out, out + count, 0.0f);
        return 0;
    }
    int GetNextMinMax(double, float* lowest, float* highest) override {
        *lowest = *highest = 0.0f;
        return 0;
    }
    int32_t GetBegin() const override { return 0; }
    int32_t GetLength() const override { return m_length; }
    double GetSampleRate() const override { return m_rate; }
    int32_t GetChannelCount() const override { return 1; }
    int32_t GetRootKeyCycle() const override { return -1; }
    float GetMaxMagnitude() override { return 0.0f; }
    float GetMaxMagnitudeInRange(const VAudio::SFrmRange&) override { return 0.0f; }
    // Media and virtual positions coincide except for the fraction, which is cut off: 10.9 becomes
    // 10.
    int32_t Media2VirtualPos(double position) const override { return static_cast<int32_t>(position); }
    double Virtual2MediaPos(int32_t frame) const override { return frame; }

private:
    double m_rate;
    int32_t m_length;
};

// A tone of a fixed period in frames, whose loops of whole periods always fit.
class CFixedPitch : public ILoopPitch {
public:
    explicit CFixedPitch(double periodFrames) : m_period(periodFrames) {}
    // The rate is fixed at 44100 whatever the audio says: a period of 441 frames gives 100 and 1 /
    // 441.
    SPitch GetPitch(const Project::CStroke&) const override { return {44100.0 / m_period, 1.0 / m_period}; }
    // Always finds a length and ignores the last argument: 3 periods of 441 frames give 1323.
    std::optional<double> FindLoopLength(const Project::CStroke&, unsigned periods, double) const override {
        return periods * m_period;
    }

private:
    double m_period;
};

// A stroke's markers as the test writes them, bypassing the marker rules.
struct SStrokeMarks {
    double start;
    double loopStart;
    double loopLength;
    double stop;
    bool loopOn;
    double begin = -1.0; // -1: one second before the start
    double end = -1.0;   // -1: one second after the stop
};

inline void PutMarks(Project::CStroke& stroke, const SStrokeMarks& marks, double rate, double length) {
    using Project::EParamStroke;
    using Project::SValue;
    // A loop is short below a tenth of a second: at a rate of 44100, 4409 frames are short and
    // 4410 are long.
    const bool isShort = marks.loopLength < 0.1 * rate;
    // Limited to the audio: a start at 10000 with a rate of 44100 gives 0, not -34100. The end is
    // held to the length in the same way.
    const double begin = marks.begin >= 0.0 ? marks.begin : std::max(0.0, marks.start - rate);
    const double end = marks.end >= 0.0 ? marks.end : std::min(length, marks.stop + rate);
    stroke.SetDirect(EParamStroke::m_begin, SValue(begin));
    stroke.SetDirect(EParamStroke::m_end, SValue(end));
    stroke.SetDirect(EParamStroke::m_start, SValue(marks.start));
    // Halfway between start and loop start: 1000 and 3000 give 2000.
    stroke.SetDirect(EParamStroke::m_startSecondary, SValue((marks.start + marks.loopStart) / 2.0));
    stroke.SetDirect(EParamStroke::m_loopStart, SValue(marks.loopStart));
    stroke.SetDirect(EParamStroke::m_stop, SValue(marks.stop));
    stroke.SetDirect(EParamStroke::m_loopEnabled, SValue(marks.loopOn));
    stroke.SetDirect(EParamStroke::m_shortLoopEnabled, SValue(isShort));
    // Only the length that matches the flag above is written; the other keeps its former value.
    stroke.SetDirect(isShort ? EParamStroke::m_loopLengthShort : EParamStroke::m_loopLengthLong,
                     SValue(marks.loopLength));
}

// An editor holding a project with one media file, one zone on C4 and one focused stroke, the
// undo handler with the opened state as its first point, and the cross-fade memory.
class StrokeEditTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_wx.IsOk());
        CUndoHandler::S_Create();
        CXFadeHandler::S_Create();
        auto project = std::make_unique<Project::CProject>("Markers");
        Project::CMediaFile& media = AddMedia(*project, "/takes/tone.wav");
        Project::CZone& zone = AddZone(*project, 60, 55, 65);
        Project::CStroke& stroke = AddStroke(*project, zone, media.GetId(), 0.0);
        project->Focus().SetFocus(zone, stroke, 60);
        ASSERT_TRUE(project->Focus().IsValid());
        // Only the id is kept, because the project moves into the editor below and Stroke() looks
        // the stroke up there on each call.
        m_strokeId = stroke.GetId();
        editor.Adopt(std::move(project));
        // Must follow Adopt(), so that the first undo point holds the opened project.
        CUndoHandler::S_Get()->AddUndoPoint();
    }
    void TearDown() override {
        CXFadeHandler::S_Destroy();
        CUndoHandler::S_Destroy();
    }

    Project::CProject& Current() { return *editor.GetProject(); }
    // The result is dereferenced unchecked, so the stroke must exist in the current project.
    Project::CStroke& Stroke() { return *Current().Stroke_GetX(m_strokeId); }
    double Stored(Project::EParamStroke p) { return Stroke().Get(p).GetNumber(); }

    // Declared before the editor, so the toolkit is started before the editor is made and ends
    // after it is gone.
    wxInitializer m_wx;
    CEditor editor;
    int32_t m_strokeId = -1;
};

} // namespace TestSupport
