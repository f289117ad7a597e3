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

  static Array Build(int Length, const std::function<T(int)>& Element) {
    Array result;
    for (int i = 0; i < Length; ++i)
      result.push_back(Element(i));
    return result;
  }

  static bool Contains(const Array& AArray, const T& Value) { return GetIndex(AArray, Value) != -1; }

  static bool CheckEquality(const Array& A, const Array& B) { return A == B; }

  static int GetIndex(const Array& AArray, const T& Value) {
    for (size_t i = 0; i < AArray.size(); ++i) {
      if (AArray[i] == Value)
        return static_cast<int>(i);
    }
    return -1;
  }

  static void ForEach(const Array& AArray, const std::function<void(const T&)>& Visit) {
    for (const T& element : AArray)
      Visit(element);
  }
  static void ForEach(Array& AArray, const std::function<void(T&)>& Change) {
    for (T& element : AArray)
      Change(element);
  }

  // Iterative quicksort with the middle element as pivot; an inconsistent order cannot run out of bounds.
  static void Sort(Array& AArray, const Order& ComesFirst) {
    if (AArray.size() < 2)
      return;
    std::vector<std::pair<int, int>> pending{{0, static_cast<int>(AArray.size()) - 1}};
    while (!pending.empty()) {
      auto [low, high] = pending.back();
      pending.pop_back();
      while (low < high) {
        const T pivot = AArray[static_cast<size_t>(low + (high - low) / 2)];
        int i = low;
        int j = high;
        while (i <= j) {
          while (i < high && ComesFirst(AArray[static_cast<size_t>(i)], pivot))
            ++i;
          while (j > low && ComesFirst(pivot, AArray[static_cast<size_t>(j)]))
            --j;
          if (i <= j) {
            std::swap(AArray[static_cast<size_t>(i)], AArray[static_cast<size_t>(j)]);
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

  // Takes the element at `Source` out and puts it at `Destination`; the elements between shift by one.
  static void Move(Array& AArray, int Source, int Destination) {
    if (!Valid(AArray, Source) || !Valid(AArray, Destination) || Source == Destination)
      return;
    auto first = AArray.begin();
    if (Source < Destination) {
      std::rotate(first + Source, first + Source + 1, first + Destination + 1);
    } else {
      std::rotate(first + Destination, first + Source, first + Source + 1);
    }
  }

  static void Switch(Array& AArray, int A, int B) {
    if (Valid(AArray, A) && Valid(AArray, B))
      std::swap(AArray[static_cast<size_t>(A)], AArray[static_cast<size_t>(B)]);
  }

  static int AddValue(Array& AArray, const T& Value = T()) {
    AArray.push_back(Value);
    return static_cast<int>(AArray.size()) - 1;
  }

  static void AddValues(Array& AArray, const Array& Values) {
    AArray.insert(AArray.end(), Values.begin(), Values.end());
  }

  static Array Concat(const Array& A, const Array& B) {
    Array result = A;
    AddValues(result, B);
    return result;
  }

  // At 0 ... Count; elsewhere ignored.
  static void Insert(Array& AArray, int Index, const T& Value = T()) {
    if (Index < 0 || Index > static_cast<int>(AArray.size()))
      return;
    AArray.insert(AArray.begin() + Index, Value);
  }

  static void Delete(Array& AArray, int Index) {
    if (Valid(AArray, Index))
      AArray.erase(AArray.begin() + Index);
  }

  static void DeleteElement(Array& AArray, const T& Value) { Delete(AArray, GetIndex(AArray, Value)); }

  static void SetLength(Array& AArray, int Length) { AArray.resize(static_cast<size_t>(std::max(Length, 0))); }

  static int Count(const Array& AArray) { return static_cast<int>(AArray.size()); }

 private:
  static bool Valid(const Array& AArray, int Index) { return Index >= 0 && Index < static_cast<int>(AArray.size()); }
};

}  // namespace lyra
