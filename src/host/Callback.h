// A copyable handle to any callable of one signature (what std::function is for): the
// host's handlers, builders and delayed routines. Each callable type costs three small
// functions (call, copy, destroy) instead of std::function's vtable of nine: the
// browser build had 300 of those functions, 8 KB of its gzipped code.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace host {

template <class Signature> class Callback;

template <class R, class... Args> class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    Callback(F&& f) : fn_(new std::decay_t<F>(std::forward<F>(f))), ops_(&kOps<std::decay_t<F>>) {}

    Callback(const Callback& o) : fn_(o.ops_ ? o.ops_->copy(o.fn_) : nullptr), ops_(o.ops_) {}
    Callback(Callback&& o) noexcept
        : fn_(std::exchange(o.fn_, nullptr)), ops_(std::exchange(o.ops_, nullptr)) {}
    Callback& operator=(Callback o) noexcept {
        std::swap(fn_, o.fn_);
        std::swap(ops_, o.ops_);
        return *this;
    }
    ~Callback() {
        if (ops_) ops_->destroy(fn_);
    }

    explicit operator bool() const { return ops_ != nullptr; }

    /// Calls the callable; an empty handle does nothing (and gives R's default).
    R operator()(Args... args) const {
        if (!ops_) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return ops_->call(fn_, std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void* (*copy)(const void*);
        void (*destroy)(void*);
    };
    template <class F>
    static constexpr Ops kOps = {
        [](void* f, Args&&... args) -> R { return (*static_cast<F*>(f))(std::forward<Args>(args)...); },
        [](const void* f) -> void* { return new F(*static_cast<const F*>(f)); },
        [](void* f) { delete static_cast<F*>(f); },
    };

    void* fn_ = nullptr;
    const Ops* ops_ = nullptr;
};

} // namespace host
