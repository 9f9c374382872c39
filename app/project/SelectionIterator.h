#pragma once

#include "app/project/Focus.h"
#include "app/project/Value.h"

#include <cstdint>
#include <vector>

namespace Project {

class CProject;

// The identifiers of one selection as they were when the walk began, so an
// operation may change objects and selections while it walks them.
class CSelectionIterator {
public:
    using const_iterator = std::vector<int32_t>::const_iterator;

    CSelectionIterator(const CProject& project, CFocus::ESelection selection);

    const_iterator begin() const { return m_ids.begin(); }
    const_iterator end() const { return m_ids.end(); }

    // Whether every selected object shares one value. get(id) gives the
    // object's value or null for an id without object (skipped). On true,
    // value holds the shared value (unchanged when nothing was found); on
    // false, the value the objects before the first differing one share.
    template <typename TGet> bool CommonValue(TGet get, SValue& value) const {
        bool first = true;
        for (int32_t id : m_ids) {
            const SValue* current = get(id);
            if (!current)
                continue;
            if (!first && *current != value)
                return false;
            value = *current;
            first = false;
        }
        return true;
    }

private:
    std::vector<int32_t> m_ids;
};

} // namespace Project
