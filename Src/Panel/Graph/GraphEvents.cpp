#include "Src/Panel/Graph/GraphEvents.h"

wxDEFINE_EVENT(wxEVT_GRAPH_SIZE, CGraphSizeEvent);
