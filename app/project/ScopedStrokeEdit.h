#pragma once

#include "app/project/ParamIds.h"
#include "app/project/Value.h"

#include <memory>

namespace Project {

class CProject;
class CScopedAccess;
class CStroke;

// Several parameter changes of one stroke as one batch: the position limits
// are applied once, when the edit ends. Bound to a project, the changes go
// through the project's setter (one transaction, one item per change) — also
// for a stroke that is being built and is not part of the project yet.
class CScopedStrokeEdit {
public:
    CScopedStrokeEdit(CProject& project, CStroke& stroke);
    explicit CScopedStrokeEdit(CStroke& stroke);
    ~CScopedStrokeEdit();
    CScopedStrokeEdit(const CScopedStrokeEdit&) = delete;
    CScopedStrokeEdit& operator=(const CScopedStrokeEdit&) = delete;

    void Set(EParamStroke p, const SValue& value);
    const SValue& Get(EParamStroke p) const;

private:
    std::unique_ptr<CScopedAccess> m_access;
    CProject* m_project = nullptr;
    CStroke& m_stroke;
};

} // namespace Project
