#pragma once
// Operations on dynamic arrays shared by the controls (strings, controls, popup items). Indices outside
// the array are ignored rather than trusted. Platform-independent.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace lyra {

template <typename T>
class TArrayUtils {
 public:
  using Array = std::vector<T>;
  // True when the first argument comes before the second.
  using Order = std::function<bool(const T&, const T&)>;

  static Array Build(int length, const std::function<T(int)>& element) {
    Array result;
    for (int i = 0; i < length; ++i)
      result.push_back(element(i));
    return result;
  }

  static bool Contains(const Array& array, const T& value) { return GetIndex(array, value) != -1; }

  static bool CheckEquality(const Array& a, const Array& b) { return a == b; }

  static int GetIndex(const Array& array, const T& value) {
    for (size_t i = 0; i < array.size(); ++i) {
      if (array[i] == value)
        return static_cast<int>(i);
    }
    return -1;
  }

  static void ForEach(const Array& array, const std::function<void(const T&)>& visit) {
    for (const T& element : array)
      visit(element);
  }
  static void ForEach(Array& array, const std::function<void(T&)>& change) {
    for (T& element : array)
      change(element);
  }

  // Iterative quicksort with the middle element as pivot; an inconsistent order cannot run out of bounds.
  static void Sort(Array& array, const Order& comes_first) {
    if (array.size() < 2)
      return;
    std::vector<std::pair<int, int>> pending{{0, static_cast<int>(array.size()) - 1}};
    while (!pending.empty()) {
      auto [low, high] = pending.back();
      pending.pop_back();
      while (low < high) {
        const T pivot = array[static_cast<size_t>(low + (high - low) / 2)];
        int i = low;
        int j = high;
        while (i <= j) {
          while (i < high && comes_first(array[static_cast<size_t>(i)], pivot))
            ++i;
          while (j > low && comes_first(pivot, array[static_cast<size_t>(j)]))
            --j;
          if (i <= j) {
            std::swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(j)]);
            ++i;
            --j;
          }
        }
        // The smaller side next, the larger one later: the list of pending ranges stays short.
        if (j - low < high - i) {
          if (i < high)
            pending.push_back({i, high});
          high = j;
        } else {
          if (low < j)
            pending.push_back({low, j});
          low = i;
        }
      }
    }
  }

  // Takes the element at `source` out and puts it at `destination`; the elements between shift by one.
  static void Move(Array& array, int source, int destination) {
    if (!Valid(array, source) || !Valid(array, destination) || source == destination)
      return;
    auto first = array.begin();
    if (source < destination) {
      std::rotate(first + source, first + source + 1, first + destination + 1);
    } else {
      std::rotate(first + destination, first + source, first + source + 1);
    }
  }

  static void Switch(Array& array, int a, int b) {
    if (Valid(array, a) && Valid(array, b))
      std::swap(array[static_cast<size_t>(a)], array[static_cast<size_t>(b)]);
  }

  static int AddValue(Array& array, const T& value = T()) {
    array.push_back(value);
    return static_cast<int>(array.size()) - 1;
  }

  static void AddValues(Array& array, const Array& values) { array.insert(array.end(), values.begin(), values.end()); }

  static Array Concat(const Array& a, const Array& b) {
    Array result = a;
    AddValues(result, b);
    return result;
  }

  // At 0 ... Count; elsewhere ignored.
  static void Insert(Array& array, int index, const T& value = T()) {
    if (index < 0 || index > static_cast<int>(array.size()))
      return;
    array.insert(array.begin() + index, value);
  }

  static void Delete(Array& array, int index) {
    if (Valid(array, index))
      array.erase(array.begin() + index);
  }

  static void DeleteElement(Array& array, const T& value) { Delete(array, GetIndex(array, value)); }

  static void SetLength(Array& array, int length) { array.resize(static_cast<size_t>(std::max(length, 0))); }

  static int Count(const Array& array) { return static_cast<int>(array.size()); }

 private:
  static bool Valid(const Array& array, int index) { return index >= 0 && index < static_cast<int>(array.size()); }
};

}  // namespace lyra
