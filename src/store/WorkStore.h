#pragma once
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

// The work stores are large (a million cells each) and mostly unused by a small model:
// their memory comes zeroed from the system and is never touched until used, and clearing
// hands the pages back rather than writing zeros over them. A command that reads a small
// project then costs nothing for the cells it never uses.
namespace vkr::store {

namespace detail {
void* mapZeroed(std::size_t bytes);
void unmap(void* p, std::size_t bytes) noexcept;
// Makes bytes [p, p + bytes) zero: whole pages are dropped, the ends written.
void zeroRange(void* p, std::size_t bytes) noexcept;
} // namespace detail

template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept
    {}
    T* allocate(std::size_t n) { return static_cast<T*>(detail::mapZeroed(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { detail::unmap(p, n * sizeof(T)); }
    // A value-initialised cell is already zero where this allocator's memory comes from.
    template <class U>
    void construct(U*) noexcept
    {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <class T>
using WorkStore = std::vector<T, ZeroedAllocator<T>>;

template <class T>
void zeroFill(WorkStore<T>& store) noexcept
{
    detail::zeroRange(store.data(), store.size() * sizeof(T));
}

} // namespace vkr::store
