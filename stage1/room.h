// Room for values that are written before they are read, left unwritten when
// it is made: the system hands out a page of it only when the page is first
// written, so room a board never uses costs it no page and no clearing (a
// std::vector clears every element it adds).
//
//   Room  a buffer of values that grows by copying only those it keeps
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace planner::stage1 {

template <class T>
class Room {
    static_assert(std::is_trivially_default_constructible_v<T>, "made without writing it");

  public:
    T* data() { return values_.get(); }
    const T* data() const { return values_.get(); }
    T& operator[](std::size_t i) { return values_[i]; }
    const T& operator[](std::size_t i) const { return values_[i]; }
    std::size_t size() const { return size_; }

    // Room for at least n values: with less, room for n or twice as many as
    // before, the first kept of them copied and the rest unwritten.
    void make(std::size_t n, std::size_t kept) {
        if (n <= size_) return;
        n = std::max(n, 2 * size_);
        std::unique_ptr<T[]> more(new T[n]);  // default-initialised: left unwritten
        std::copy_n(values_.get(), std::min(kept, size_), more.get());
        values_ = std::move(more);
        size_ = n;
    }

  private:
    std::unique_ptr<T[]> values_;
    std::size_t size_ = 0;
};

}  // namespace planner::stage1
