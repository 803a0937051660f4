// The type of a row's list fields.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace PlanTable {

// Copies share their elements. A list that the table left out is false, and reads as empty.
template <class T>
class List {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  List() = default;
  List(std::vector<T> elements) : _elements(std::make_shared<std::vector<T>>(std::move(elements))) {}
  List(std::initializer_list<T> elements) : List(std::vector<T>(elements)) {}

  explicit operator bool() const { return _elements != nullptr; }
  const std::vector<T>& Elements() const {
    static const std::vector<T> kNone;
    return _elements ? *_elements : kNone;
  }

  const_iterator begin() const { return Elements().begin(); }
  const_iterator end() const { return Elements().end(); }
  size_t size() const { return Elements().size(); }
  bool empty() const { return Elements().empty(); }
  // Throws past the end.
  const T& operator[](size_t index) const { return Elements().at(index); }

  void push_back(T element) {
    if (!_elements) _elements = std::make_shared<std::vector<T>>();
    _elements->push_back(std::move(element));
  }

 private:
  std::shared_ptr<std::vector<T>> _elements;
};

}  // namespace PlanTable
