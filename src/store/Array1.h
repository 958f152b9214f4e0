#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vkr::store {

// An array numbered from 1, as every array of the model is: nodes, elements, material
// sets and the items of a file. Index 0 exists (element-load and result files keep a
// count there) but is outside items(); an index past the end fails in debug builds.
template <class T>
class Array1 {
public:
    Array1() : m_items(1) {}
    explicit Array1(std::int64_t count, T value = T{}) : m_items(static_cast<std::size_t>(count) + 1, value) {}
    // Takes a vector whose item 0 is the slot before the first item.
    static Array1 adopt(std::vector<T> items)
    {
        Array1 a;
        a.m_items = std::move(items);
        if (a.m_items.empty()) a.m_items.resize(1);
        return a;
    }

    T& operator[](std::int64_t i)
    {
        assert(i >= 0 && i <= count());
        return m_items[static_cast<std::size_t>(i)];
    }
    const T& operator[](std::int64_t i) const
    {
        assert(i >= 0 && i <= count());
        return m_items[static_cast<std::size_t>(i)];
    }

    std::int64_t count() const { return static_cast<std::int64_t>(m_items.size()) - 1; }
    bool empty() const { return count() == 0; }
    // Items 1..count.
    std::span<T> items() { return {m_items.data() + 1, m_items.size() - 1}; }
    std::span<const T> items() const { return {m_items.data() + 1, m_items.size() - 1}; }
    // The slot before item 1: what the record views are laid over.
    T* beforeFirst() { return m_items.data(); }
    const T* beforeFirst() const { return m_items.data(); }
    // The underlying vector, item i at index i.
    const std::vector<T>& vector() const { return m_items; }
    std::vector<T> release() { return std::move(m_items); }

private:
    std::vector<T> m_items;
};

} // namespace vkr::store
