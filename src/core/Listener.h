#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/TypeName.h"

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
// so a component removes its handler by building an equal listener again. A component receiver
// is also held by its handle, so the bus can tell when it has been destroyed and never calls
// into a receiver that is gone.
template <class P = void>
class Listener {
public:
    using Payload = P;
    using Operation = typename ListenerCall<P>::Operation;
    using ClassName = std::string_view (*)();

    constexpr Listener(void* receiver, Operation operation, SlotTable::Handle owner = {},
                       ClassName className = nullptr)
        : receiver_(receiver), operation_(operation), owner_(owner), className_(className) {}

    template <class... Args>
    void operator()(Args&&... args) const {
        operation_(receiver_, std::forward<Args>(args)...);
    }

    void* receiver() const { return receiver_; }
    Operation operation() const { return operation_; }
    // False once a component receiver has been destroyed.
    bool alive() const { return owner_.table == nullptr || owner_.table->Resolve(owner_); }
    std::string_view receiverClass() const { return className_ ? className_() : "a receiver"; }

    friend bool operator==(const Listener& a, const Listener& b) {
        return a.receiver_ == b.receiver_ && a.operation_ == b.operation_;
    }

private:
    void* receiver_;
    Operation operation_;
    SlotTable::Handle owner_;
    ClassName className_;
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
    if constexpr (std::is_base_of_v<Component, C>) {
        return Listener<P>(static_cast<void*>(receiver), HandlerOperation<P, Method, C>(),
                           receiver->handle(), [] { return TypeName<C>(); });
    } else {
        return Listener<P>(static_cast<void*>(receiver), HandlerOperation<P, Method, C>());
    }
}

}  // namespace tarnwick
