#pragma once

#include "app/kbd/DragDropBase.h"

#include <memory>

namespace Kbd {

// Finds out which kind of place lies under the mouse and makes its handler.
class CDragDropFactory {
public:
    explicit CDragDropFactory(IDragDrop& dragDrop) : m_dragDrop(dragDrop) {}

    // The first that applies: a border flag of the focused zone (unless several
    // zones are selected), a zone header, a zone's root key, a take button, a key
    // (-1 when none). The answer stays valid until the next call.
    const SDragDrop& Get(const wxPoint& point);
    std::unique_ptr<CDragDropBase> Create(const SDragDrop& description) const;

private:
    IDragDrop& m_dragDrop;
    SDragDrop m_description;
};

} // namespace Kbd
