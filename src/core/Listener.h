#pragma once

#include <type_traits>
#include <utility>

namespace tarnwick {

// How a listener of payload type P is called: with nothing, with a bool by value, or with
// a reference to the payload object (never a copy).
template <class P>
struct ListenerCall {
    using Operation = void (*)(void*, P&);
};
template <>
struct ListenerCall<bool> {
    using Operation = void (*)(void*, bool);
};
template <>
struct ListenerCall<void> {
    using Operation = void (*)(void*);
};

// A bound handler: a receiver and an operation on it. Two listeners are equal when both are,
// so a component removes its handler by building an equal listener again.
template <class P = void>
class Listener {
public:
    using Payload = P;
    using Operation = typename ListenerCall<P>::Operation;

    constexpr Listener(void* receiver, Operation operation)
        : receiver_(receiver), operation_(operation) {}

    template <class... Args>
    void operator()(Args&&... args) const {
        operation_(receiver_, std::forward<Args>(args)...);
    }

    void* receiver() const { return receiver_; }
    Operation operation() const { return operation_; }

    friend bool operator==(const Listener&, const Listener&) = default;

private:
    void* receiver_;
    Operation operation_;
};

// Takes a handler member function apart: its class and the payload type of its channel.
// A handler takes nothing, a bool, or a (const) reference to the payload.
template <class Method>
struct HandlerTraits;

template <class C, class R, bool NoExcept>
struct HandlerTraits<R (C::*)() noexcept(NoExcept)> {
    using Class = C;
    using Payload = void;
};

template <class C, class R, class A, bool NoExcept>
struct HandlerTraits<R (C::*)(A) noexcept(NoExcept)> {
    static_assert(std::is_same_v<A, bool> || std::is_reference_v<A>,
                  "a handler takes its payload by reference (or a bool by value)");
    using Class = C;
    using Payload = std::remove_cvref_t<A>;
};

template <auto Method, class C, class... Args>
void CallHandler(void* receiver, Args... args) {
    (static_cast<C*>(receiver)->*Method)(args...);
}

template <class P, auto Method, class C>
constexpr typename Listener<P>::Operation HandlerOperation() {
    if constexpr (std::is_void_v<P>) {
        return &CallHandler<Method, C>;
    } else if constexpr (std::is_same_v<P, bool>) {
        return &CallHandler<Method, C, bool>;
    } else {
        return &CallHandler<Method, C, P&>;
    }
}

// Listen<&GaragesManager::BeginLevel>(this): the channel follows from the handler's parameter.
template <auto Method>
auto Listen(typename HandlerTraits<decltype(Method)>::Class* receiver) {
    using Traits = HandlerTraits<decltype(Method)>;
    using P = typename Traits::Payload;
    using C = typename Traits::Class;
    return Listener<P>(static_cast<void*>(receiver), HandlerOperation<P, Method, C>());
}

}  // namespace tarnwick
