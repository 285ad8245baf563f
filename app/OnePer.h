// A table that follows another: one entry per row of it, in its order.
#pragma once

#include <array>
#include <cstddef>

namespace dxfsxf {

// Built from exactly Rows entries, or it does not compile.
template <typename Row, std::size_t Rows>
class OnePer {
public:
    template <typename... Entries>
    requires(sizeof...(Entries) == Rows) constexpr OnePer(Entries... entries) : entries_{entries...} {}
    constexpr const Row& operator[](std::size_t row) const { return entries_[row]; }
    constexpr auto begin() const { return entries_.begin(); }
    constexpr auto end() const { return entries_.end(); }
    constexpr const Row& front() const { return entries_.front(); }

private:
    std::array<Row, Rows> entries_;
};

}  // namespace dxfsxf
