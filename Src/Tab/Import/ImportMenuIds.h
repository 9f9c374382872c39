#pragma once

// The ids of the graph's context menus; 30520 and 30521 reach the page from elsewhere.
enum EImportMenu : int {
    kMenuAssignSample = 30510,
    kMenuDeassignSample = 30511,
    kMenuSplitSample = 30512,
    kMenuDisableSample = 30513,
    kMenuEnableSample = 30514,
    kMenuZoomOut = 30515,
    kMenuZoomOutFull = 30516,
    kMenuZoomSelection = 30517,
    kMenuZoomIn = 30518,
    kMenuZoomSample = 30519,
    kMenuPlayStroke = 30520,
    kMenuPlaySelection = 30521,
};
