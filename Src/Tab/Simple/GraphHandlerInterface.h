#pragma once

#include <cstdint>
#include <memory>

class CPnlWaveGraph;

namespace VAudio {
class CAData;
}

namespace TabSimple {

// What the graph handler asks of the single page that owns the waveform graph.
class IGraphHandler {
public:
    virtual CPnlWaveGraph* GraphHandler_GetGraph() = 0;
    // The audio shown, possibly none.
    virtual std::shared_ptr<const VAudio::CAData> GraphHandler_GetData() = 0;
    virtual bool GraphHandler_IsDataValid() = 0;
    virtual bool GraphHandler_IsAudioPlaying() = 0;
    virtual void GraphHandler_ShowContextMenu(double frame) = 0;
    // A marker drag was released; the edit is written right after.
    virtual void GraphHandler_MarkerUpdated() = 0;
    // The stroke is toggled in the stroke selection.
    virtual void GraphHandler_OnSelectionToggle(int32_t strokeId) = 0;
    virtual ~IGraphHandler() = default;
};

} // namespace TabSimple
