// Weak, typed references between scene objects and components.
//
// A Ref does not own its target. When the target is destroyed every Ref to it reads
// empty, so a component that outlives a screen (a static Car of a finished race) can
// always ask whether what it points at still exists. Single-threaded by design.
#pragma once

#include <cassert>
#include <cstddef>

namespace host {

class Object;

namespace detail {
struct Anchor {
    Object* target = nullptr;
    int refs = 1;
};
} // namespace detail

/// Base of everything a Ref can point at (scene objects and components).
class Object {
public:
    Object() : anchor_(new detail::Anchor{this, 1}) {}
    Object(const Object&) : Object() {}
    // An object keeps its own anchor when assigned (the Refs to it stay with it), so
    // there is nothing to release, self-assignment included.
    Object& operator=(const Object&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~Object() {
        anchor_->target = nullptr;
        if (--anchor_->refs == 0) delete anchor_;
    }
    detail::Anchor* anchor() const { return anchor_; }

private:
    detail::Anchor* anchor_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : a_(p ? static_cast<const Object*>(p)->anchor() : nullptr) { retain(); }
    Ref(T& p) : Ref(&p) {}
    Ref(const Ref& o) : a_(o.a_) { retain(); }
    Ref(Ref&& o) noexcept : a_(o.a_) { o.a_ = nullptr; }
    template <class U> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    Ref& operator=(const Ref& o) { // NOLINT(bugprone-unhandled-self-assignment): same anchor, nothing to do
        if (a_ != o.a_) {
            release();
            a_ = o.a_;
            retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            release();
            a_ = o.a_;
            o.a_ = nullptr;
        }
        return *this;
    }
    ~Ref() { release(); }

    /// The target, or nullptr when empty or destroyed.
    T* get() const { return a_ && a_->target ? static_cast<T*>(a_->target) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an empty or destroyed Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        release();
        a_ = nullptr;
    }

private:
    void retain() {
        if (a_) ++a_->refs;
    }
    void release() {
        if (a_ && --a_->refs == 0) delete a_;
    }
    detail::Anchor* a_ = nullptr;
};

} // namespace host
