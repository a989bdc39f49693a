#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/services/FieldOptions.h"

namespace tarnwick {

// Every component (and every record held in a component's fields) names its authored fields
// once, in a member
//
//     template <class V> void Fields(V& v) { v("_startingPrice", _startingPrice); ... }
//
// That one list drives cloning (a clone starts fresh and gets the listed fields copied),
// remapping references when a tree is cloned, and reading scene and content files. Run-time
// state is simply not listed. A field may carry options (Range, Required, NotEmpty), which the
// content reader enforces. A record (or a component) may also say what makes it unusable once
// its fields are read, in `std::string Problem() const` (empty when it is fine); the content
// reader reports it against the record (or the component).

// A visitor that accepts any field and does nothing: lets HasFields test the member.
struct FieldProbe {
    template <class F, class... Options>
    void operator()(std::string_view, F&, const Options&...) {}
};

template <class T>
concept HasFields = requires(T& t, FieldProbe& probe) {
    t.Fields(probe);
};

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

// Copies the listed fields of one object onto another of the same type.
class FieldCopier {
public:
    template <class T>
    static void Copy(const T& from, T& to) {
        FieldCopier collect;
        const_cast<T&>(from).Fields(collect);
        collect.assigning_ = true;
        to.Fields(collect);
    }

    template <class F, class... Options>
    void operator()(std::string_view, F& field, const Options&...) {
        if (!assigning_) {
            sources_.push_back(&field);
        } else {
            field = *static_cast<const F*>(sources_[next_++]);
        }
    }

private:
    std::vector<const void*> sources_;
    std::size_t next_ = 0;
    bool assigning_ = false;
};

// Visits every Ref among the listed fields, in records and lists too, and lets the caller
// replace it.
template <class Replace>
class RefVisitor {
public:
    explicit RefVisitor(Replace replace) : replace_(std::move(replace)) {}

    template <class F, class... Options>
    void operator()(std::string_view, F& field, const Options&...) {
        Visit(field);
    }

    template <class F>
    void Visit(F& field) {
        if constexpr (kIsRef<F>) {
            field = F::FromHandle(replace_(field.handle()));
        } else if constexpr (kIsVector<F>) {
            for (auto& item : field)
                Visit(item);
        } else if constexpr (HasFields<F>) {
            field.Fields(*this);
        }
    }

private:
    Replace replace_;
};

}  // namespace tarnwick
