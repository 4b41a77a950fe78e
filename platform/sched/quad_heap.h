#pragma once
// QuadHeap: a min-heap with four children per node.
//
// The scheduler keeps up to hundreds of thousands of pending wake-ups and calls in one;
// four children per node halve the depth of a binary heap, and siblings share cache
// lines, so popping a due entry touches far less memory. T orders with `operator>`;
// top() is the smallest entry.

#include <cstddef>
#include <vector>

namespace wm {

template <class T>
class QuadHeap {
 public:
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }
  /// The smallest entry; the heap must not be empty.
  const T& top() const { return items_.front(); }

  void push(const T& value) {
    size_t i = items_.size();
    items_.push_back(value);
    while (i > 0) {
      size_t parent = (i - 1) / 4;
      if (!(items_[parent] > value)) break;
      items_[i] = items_[parent];
      i = parent;
    }
    items_[i] = value;
  }

  /// Removes the smallest entry; the heap must not be empty.
  void pop() {
    T last = items_.back();
    items_.pop_back();
    const size_t n = items_.size();
    if (n == 0) return;
    // The smallest of four children is picked without branches: which one wins is
    // unpredictable. Equal keys stop the descent at once (many waits share a deadline).
    size_t i = 0;
    for (;;) {
      const size_t first = 4 * i + 1;
      if (first >= n) break;
      size_t best;
      if (first + 3 < n) {
        const size_t a = first + (items_[first] > items_[first + 1]);
        const size_t b = first + 2 + (items_[first + 2] > items_[first + 3]);
        best = a ^ ((a ^ b) & (size_t{0} - static_cast<size_t>(items_[a] > items_[b])));
      } else {
        best = first;
        for (size_t c = first + 1; c < n; ++c)
          if (items_[best] > items_[c]) best = c;
      }
      if (!(last > items_[best])) break;
      items_[i] = items_[best];
      i = best;
    }
    items_[i] = last;
  }

 private:
  std::vector<T> items_;
};

}  // namespace wm
