#pragma once

namespace tarnwick {

// Takes a pointer to member function apart: its class and its argument list.
template <class T>
struct MemberFunction;

template <class C, class R, class... Args>
struct MemberFunction<R (C::*)(Args...)> {
    using Class = C;
    using Result = R;
    static constexpr int arity = sizeof...(Args);
};

template <class C, class R, class... Args>
struct MemberFunction<R (C::*)(Args...) const> : MemberFunction<R (C::*)(Args...)> {};

}  // namespace tarnwick
