#pragma once

#include <memory>

namespace ws::sim {

// A value kept on the heap only once it is set, copied with its owner: a struct most of whose
// copies never need the part stays one pointer wide for them. Reading an unset box gives a
// default value.
template <class T>
class Boxed {
  public:
    Boxed() = default;
    Boxed(const Boxed& other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& other) {
        if (this != &other) {
            value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        }
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    ~Boxed() = default;

    const T& get() const {
        static const T kUnset{};
        return value_ ? *value_ : kUnset;
    }
    T& set() {
        if (!value_) {
            value_ = std::make_unique<T>();
        }
        return *value_;
    }

  private:
    std::unique_ptr<T> value_;
};

}  // namespace ws::sim
