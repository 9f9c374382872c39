#pragma once

#include "app/project/Modifiable.h"
#include "app/project/ParamMap.h"

#include <cstdint>
#include <vector>

namespace Project {

// The static table of a parameter enumeration. Each model class's header
// specialises it with the map name (kName), the row count (kCount) and the
// rows (s_attr).
template <typename EParam> struct SParamTable;

// The parameter-table rule shared by every model class: one map over the
// class's table, with Get, Set (which marks the object changed when the value
// changed), SetDefault, Diff and the class-wide S_GetName. A class that sets
// differently declares its own Set; SetDefault then goes through it.
template <typename TDerived, typename EParam> class TplParamObject : public CModifiable {
public:
    using Table = SParamTable<EParam>;

    static const char* S_GetName(EParam p) {
        return CParamMap::S_GetName(static_cast<int32_t>(p), Table::s_attr, Table::kCount);
    }

    const SValue& Get(EParam p) const { return m_params.Get(static_cast<int32_t>(p)); }
    const SAttribute& GetAttributes(EParam p) const {
        return m_params.GetAttributes(static_cast<int32_t>(p));
    }

    CParamMap::ESet Set(EParam p, const SValue& value) {
        const CParamMap::ESet result = m_params.Set(static_cast<int32_t>(p), value);
        // Only this object changed, not the parts an owner's override would also mark.
        if (result == CParamMap::kChanged)
            CModifiable::Modify_SetChanged(true);
        return result;
    }

    void SetDefault(EParam p) {
        const SValue def(GetAttributes(p).m_default);
        static_cast<TDerived*>(this)->Set(p, def);
    }

    void Diff(const TDerived& other, std::vector<int32_t>& ids) const {
        m_params.Diff(other.GetParams(), ids);
    }

    const CParamMap& GetParams() const { return m_params; }
    CParamMap& GetParams() { return m_params; }

protected:
    TplParamObject() : m_params(Table::kName, Table::s_attr, Table::kCount) {}

    CParamMap m_params;
};

} // namespace Project
