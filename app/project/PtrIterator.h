#pragma once

#include <cstddef>
#include <iterator>

namespace Project {

// Iterates a list of owning pointers as plain object pointers, so callers see
// the objects and never the ownership.
template <typename TBase, typename TItem> class TplPtrIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TItem*;
    using difference_type = std::ptrdiff_t;
    using pointer = TItem**;
    using reference = TItem*;

    TplPtrIterator() = default;
    explicit TplPtrIterator(TBase it) : m_it(it) {}
    TItem* operator*() const { return m_it->get(); }
    TItem* operator->() const { return m_it->get(); }
    TplPtrIterator& operator++() {
        ++m_it;
        return *this;
    }
    TplPtrIterator operator++(int) { return TplPtrIterator(m_it++); }
    bool operator==(const TplPtrIterator& other) const = default;

private:
    TBase m_it{};
};

} // namespace Project
