#pragma once

#include "app/project/FileResult.h"
#include "app/project/ParamIds.h"
#include "app/project/ParamObject.h"

namespace Project {

class CProjectFile;

template <> struct SParamTable<EParamSystem> {
    static constexpr const char* kName = "system";
    static constexpr uint32_t kCount = 12;
    static const SAttribute s_attr[kCount];
};

// Editor settings that travel with the change sets without belonging to the
// document (volume, audio open, check-box states, focused page, last sample
// size, the connected instrument's key range). One object serves every
// project and every copy of one, so undo never restores these values and the
// project file never stores them.
class CSystem : public TplParamObject<CSystem, EParamSystem> {
public:
    CSystem() = default;

    // True when the value was stored and changed.
    bool Set(EParamSystem p, const SValue& value) {
        return TplParamObject::Set(p, value) == CParamMap::kChanged;
    }

    // Nothing of the system parameters goes into a project file.
    EFileResult WriteTo(CProjectFile&) const { return EFileResult::kSuccess; }
    EFileResult ReadFrom(CProjectFile&) { return EFileResult::kSuccess; }
};

} // namespace Project
