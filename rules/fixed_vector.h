#pragma once
// A vector with its storage inline and a fixed capacity: hands, table, piles
// and deck live in the state value without heap allocation, so a state copies
// with a plain memcpy and the simulator's hot path never allocates.
// Going past the capacity is a programming error and aborts loudly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace escoba {

[[noreturn]] inline void fail_fast(const char* what) {
  std::fprintf(stderr, "escoba: %s\n", what);
  std::abort();
}

template <class T, std::size_t N>
class fixed_vector {
  static_assert(N < 65536, "capacity too large");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  constexpr fixed_vector() = default;

  static constexpr std::size_t capacity() { return N; }
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr void clear() { size_ = 0; }

  constexpr void push_back(const T& v) {
    if (size_ >= N) fail_fast("fixed_vector overflow");
    items_[size_++] = v;
  }
  constexpr void pop_back() {
    if (size_ == 0) fail_fast("fixed_vector pop on empty");
    --size_;
  }
  // Removes element i and keeps the order of the others.
  constexpr void erase_at(std::size_t i) {
    if (i >= size_) fail_fast("fixed_vector erase out of range");
    for (std::size_t k = i + 1; k < size_; ++k) items_[k - 1] = items_[k];
    --size_;
  }

  constexpr T& operator[](std::size_t i) { return items_[i]; }
  constexpr const T& operator[](std::size_t i) const { return items_[i]; }
  constexpr T& at(std::size_t i) {
    if (i >= size_) fail_fast("fixed_vector index out of range");
    return items_[i];
  }
  constexpr const T& at(std::size_t i) const {
    if (i >= size_) fail_fast("fixed_vector index out of range");
    return items_[i];
  }
  constexpr T& front() { return at(0); }
  constexpr const T& front() const { return at(0); }
  constexpr T& back() { return at(size_ - 1); }
  constexpr const T& back() const { return at(size_ - 1); }

  constexpr iterator begin() { return items_.data(); }
  constexpr iterator end() { return items_.data() + size_; }
  constexpr const_iterator begin() const { return items_.data(); }
  constexpr const_iterator end() const { return items_.data() + size_; }

  friend constexpr bool operator==(const fixed_vector& a, const fixed_vector& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t i = 0; i < a.size_; ++i)
      if (!(a.items_[i] == b.items_[i])) return false;
    return true;
  }

 private:
  std::array<T, N> items_{};
  std::uint16_t size_ = 0;
};

}  // namespace escoba
