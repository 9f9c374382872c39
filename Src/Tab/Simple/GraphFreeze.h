#pragma once

#include "Src/Panel/Graph/PnlWaveGraph.h"

namespace TabSimple {

// Keeps a graph frozen for its lifetime; its plot repaints once when thawed.
class CGraphFreeze {
public:
    explicit CGraphFreeze(CPnlWaveGraph& graph) : m_graph(graph) { m_graph.Freeze_(); }
    ~CGraphFreeze() { m_graph.Thaw_(); }
    CGraphFreeze(const CGraphFreeze&) = delete;
    CGraphFreeze& operator=(const CGraphFreeze&) = delete;

private:
    CPnlWaveGraph& m_graph;
};

} // namespace TabSimple
