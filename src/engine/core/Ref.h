#pragma once

#include "engine/core/ObjectTable.h"

namespace ws {

// A weak, generation-checked reference to a scene object or component. It never keeps its object
// alive and resolves to nullptr once the object has been destroyed, so state that outlives a scene
// (statics, ad-service callbacks) can hold one safely.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* object) : handle_(object ? static_cast<const Tracked*>(object)->handle() : Handle{}) {}

    T* get() const { return static_cast<T*>(objecttable::find(handle_)); }
    T* operator->() const { return get(); }
    // Like a pointer's: only for a reference known to be alive.
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    void reset() { handle_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

  private:
    Handle handle_;
};

}  // namespace ws
