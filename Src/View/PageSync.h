#pragma once

#include "app/project/Sync.h"

namespace Project {
class CProject;
}

// The copy of a change set that the shown pages receive: everything invalidated when the
// focused page changed; otherwise narrowed to the focused stroke's note, zone, stroke and
// media (or to the focused media file alone), with the class of a focus that moved
// invalidated.
Project::CSync FilterForPages(const Project::CProject& project, const Project::CSync& sync);
