#pragma once

#include <cstddef>
#include <utility>

namespace Dufa {

// A run of elements: a pointer and a count, owning the elements or borrowing them.
template <typename T> class CArray {
public:
    CArray() = default;
    // Owns count value-initialised elements.
    explicit CArray(unsigned int count)
        : m_data(count ? new T[count]() : nullptr), m_count(count), m_owns(true) {}
    // Borrows the caller's elements, which must outlive the array.
    CArray(T* data, unsigned int count) : m_data(data), m_count(count), m_owns(false) {}
    ~CArray() { Release(); }

    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    CArray(CArray&& other) noexcept { Swap(other); }
    CArray& operator=(CArray&& other) noexcept {
        CArray taken(std::move(other));
        Swap(taken);
        return *this;
    }

    T* GetData() { return m_data; }
    T const* GetData() const { return m_data; }
    unsigned int GetCount() const { return m_count; }
    T& operator[](unsigned int index) { return m_data[index]; }
    T const& operator[](unsigned int index) const { return m_data[index]; }

private:
    void Release() {
        if (m_owns)
            delete[] m_data;
    }
    void Swap(CArray& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_count, other.m_count);
        std::swap(m_owns, other.m_owns);
    }

    T* m_data = nullptr;
    unsigned int m_count = 0;
    bool m_owns = false;
};

} // namespace Dufa
