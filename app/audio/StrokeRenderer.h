#pragma once

#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace VAudio {

class CAStroke;

// Told when the pre-rendering of a rendering is complete.
class IStrokeRenderer {
public:
    virtual void OnStrokeRendered(const CAStroke& rendering) = 0;
    virtual ~IStrokeRenderer() = default;
};

// Pre-renders the cached stroke renderings on the main thread, filling their
// frame caches: a one-shot 25 ms timer that reads up to 16,384 frames of one
// rendering per tick, the most recently changed first, and runs only while
// there is work.
class CStrokeRenderer : public wxTimer {
public:
    static constexpr int kTickMs = 25;
    static constexpr int32_t kFramesPerTick = 16384;
    static constexpr int32_t kTail = 1024; // frames past the end of a non-looping rendering

    // The pre-rendering of one rendering.
    struct SState {
        std::shared_ptr<CAStroke> rendering;
        int32_t id = -1;
        int32_t rendered = -1;
        int32_t target = -1;
        int32_t position = 0;

        static SState Make(const std::shared_ptr<CAStroke>& rendering);
        bool HasWork() const { return target - rendered > 0; }
    };

    // Starts the timer at once.
    explicit CStrokeRenderer(IStrokeRenderer& receiver);
    ~CStrokeRenderer() override;
    CStrokeRenderer(const CStrokeRenderer&) = delete;
    CStrokeRenderer& operator=(const CStrokeRenderer&) = delete;

    void Enable(bool enable);
    void Start_();
    void Stop_();
    void Restart_();
    bool IsEnabled() const { return m_enabled; }

    void Notify() override;
    void Tick();
    void Iterate();

    // The focused state; the empty state (id -1) when there is no focus.
    const SState& GetRenderFocus() const;
    void SetRenderFocus(const CAStroke& rendering);
    const std::vector<SState>& GetStates() const { return m_states; }

    void OnAdd(const std::shared_ptr<CAStroke>& rendering);
    void OnRemove(const CAStroke& rendering);
    // Restarts the pre-rendering of each changed rendering from its start; the last one known
    // becomes the focus and gets one tick at once. One tick per change set, however many
    // renderings it touched: opening a project changes all of them.
    void OnChange(const std::vector<std::shared_ptr<CAStroke>>& renderings);

private:
    IStrokeRenderer& m_receiver;
    std::vector<SState> m_states;
    int32_t m_focus = -1;
    bool m_enabled = false;
    std::vector<float> m_scratch; // 16,384 stereo frames, discarded after each read
};

} // namespace VAudio
