// The growable array that holds the document's lists.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "model/foundation/error_status.h"
#include "platform/heap.h"

namespace qalt {

// Work that goes on to its end after a refusal must not ask the host a million times more.
inline bool HasBeenRefusedMemory() {
  return ErrorStatus::IsOutOfMemory() && platform::IsMemoryShort();
}

// False, with Error::OutOfMemory, unless that many more bytes can be spared. Whoever fills a
// standard container in proportion to a file or to the document asks first.
inline bool HasMemoryFor(size_t bytes) {
  if (HasBeenRefusedMemory()) return false;
  return platform::MayAllocate(bytes) || ErrorStatus::Set(Error::OutOfMemory);
}

// Like std::vector, but running out of memory is Error::OutOfMemory and leaves the array as it was.
// While that error is pending nothing more is stored, so one failure does not cascade.
template <typename T>
class GrowArray {
 public:
  GrowArray() = default;
  GrowArray(const GrowArray& other) {
    if (Reserve(other.size_)) {
      std::uninitialized_copy(other.begin(), other.end(), data_);
      size_ = other.size_;
    }
  }
  GrowArray(GrowArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  GrowArray& operator=(GrowArray other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~GrowArray() { Free(); }

  int size() const { return size_; }
  int capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  bool HasIndex(int index) const { return index >= 0 && index < size_; }

  T& operator[](int index) { return data_[index]; }
  const T& operator[](int index) const { return data_[index]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  bool operator==(const GrowArray& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }

  // The index of the first element that satisfies the predicate.
  template <typename Predicate>
  std::optional<int> FindIf(Predicate predicate) const {
    const T* found = std::find_if(begin(), end(), predicate);
    return found == end() ? std::nullopt : std::optional(static_cast<int>(found - begin()));
  }

  // Makes room for exactly that many elements, unless there is room already.
  bool Reserve(int capacity) {
    if (capacity <= capacity_) return true;
    const size_t bytes = static_cast<size_t>(capacity) * sizeof(T);
    if (!HasMemoryFor(bytes)) return false;
    constexpr bool kIsPlain = std::is_trivially_copyable_v<T>;
    T* grown = static_cast<T*>(std::realloc(kIsPlain ? static_cast<void*>(data_) : nullptr, bytes));
    if (!grown) return ErrorStatus::Set(Error::OutOfMemory);
    if constexpr (!kIsPlain) {
      std::uninitialized_move(begin(), end(), grown);
      std::destroy(begin(), end());
      std::free(data_);
    }
    data_ = grown;
    capacity_ = capacity;
    return true;
  }

  // Adds default elements or drops the last ones. Size 0 releases the storage.
  bool SetSize(int size) {
    if (size <= 0) {
      Free();
      return true;
    }
    if (!MakeRoom(size)) return false;
    if (size > size_) std::uninitialized_value_construct(end(), data_ + size);
    if (size < size_) std::destroy(data_ + size, end());
    size_ = size;
    return true;
  }

  // Stores at the index, growing to reach it.
  bool SetAtGrow(int index, T element) {
    if ((index >= size_ && !SetSize(index + 1)) || ErrorStatus::IsOutOfMemory()) return false;
    data_[index] = std::move(element);
    return true;
  }

  // Appends, and returns the element's index if it was stored.
  std::optional<int> Add(T element) {
    if (ErrorStatus::IsOutOfMemory() || !MakeRoom(size_ + 1)) return std::nullopt;
    new (end()) T(std::move(element));
    return size_++;
  }

  // Opens `count` default slots before the index, growing to reach it.
  bool InsertDefaultAt(int index, int count) {
    const int old_size = size_;
    if (ErrorStatus::IsOutOfMemory() || !SetSize(std::max(index, size_) + count)) return false;
    if (index < old_size) std::rotate(data_ + index, data_ + old_size, end());
    return true;
  }

  bool InsertAt(int index, T element) {
    return InsertDefaultAt(index, 1) && SetAtGrow(index, std::move(element));
  }

  // Removes up to `count` elements from the index on.
  void RemoveAt(int index, int count = 1) {
    if (!HasIndex(index) || count <= 0) return;
    count = std::min(count, size_ - index);
    DropFrom(std::move(data_ + index + count, end(), data_ + index));
  }

  // Removes the elements that satisfy the predicate; true when there were any.
  template <typename Predicate>
  bool RemoveIf(Predicate predicate) {
    const int old_size = size_;
    DropFrom(std::remove_if(begin(), end(), predicate));
    return size_ != old_size;
  }

  // Keeps the first elements and gives back the rest of the storage, however short memory is.
  void ShrinkTo(int size) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (size == 0) return Free();
    size_ = capacity_ = size;
    if (void* shrunk = std::realloc(data_, size * sizeof(T))) data_ = static_cast<T*>(shrunk);
  }

  // Destroys the elements and releases the storage.
  void Free() {
    DropFrom(begin());
    std::free(std::exchange(data_, nullptr));
    capacity_ = 0;
  }

 private:
  static constexpr int kSmallestStep = 4;
  static constexpr int kStepDivisor = 8;

  // Growing by an eighth keeps appending constant time on average with little idle memory.
  bool MakeRoom(int size) {
    if (size <= capacity_) return true;
    const int step = capacity_ == 0 ? 0 : std::max(size_ / kStepDivisor, kSmallestStep);
    return Reserve(std::max(size, capacity_ + std::min(step, INT_MAX - capacity_)));
  }

  void DropFrom(T* first) {
    std::destroy(first, end());
    size_ = static_cast<int>(first - data_);
  }

  T* data_ = nullptr;
  int size_ = 0;
  int capacity_ = 0;
};

// Like std::make_unique, but running out of memory is Error::OutOfMemory and a null pointer.
template <typename T, typename... Arguments>
std::unique_ptr<T> TryMakeUnique(Arguments&&... arguments) {
  if (!HasMemoryFor(sizeof(T))) return nullptr;
  std::unique_ptr<T> made(new (std::nothrow) T(std::forward<Arguments>(arguments)...));
  if (!made) ErrorStatus::Set(Error::OutOfMemory);
  return made;
}

}  // namespace qalt
