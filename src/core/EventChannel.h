#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/EventName.h"
#include "core/Listener.h"

namespace tarnwick {

// One channel of the bus: the events of one payload type, by name.
//
// Each event holds its listeners in a reference-counted array that a dispatch pins while it
// walks it. A registration change on a pinned array works on a copy, so a dispatch always sees
// the list as it stood when it began, and a trigger never allocates. Events are held by
// pointer, so a registration that grows the table never moves an event under a dispatch.
template <class P>
class EventChannel {
public:
    using ListenerType = Listener<P>;

    class Event;

    EventChannel() = default;
    EventChannel(const EventChannel&) = delete;
    EventChannel& operator=(const EventChannel&) = delete;

    // Appends the listener, creating the entry for the name on first use.
    void Add(EventName name, ListenerType listener) { FindOrCreate(name).Add(listener); }
    // Puts the listener ahead of every listener the name has so far.
    void AddFirst(EventName name, ListenerType listener) { FindOrCreate(name).AddFirst(listener); }

    // Removes every registration equal to the listener; the entry stays.
    void Remove(EventName name, ListenerType listener) {
        if (Event* event = Find(name)) event->Remove(listener);
    }

    // Calls the listeners in registration order; an unknown name creates no entry. A listener
    // whose receiver has been destroyed is skipped; answers whether there was one.
    template <class... Args>
    bool Dispatch(const EventName& name, Args&&... args) const {
        const Event* event = Find(name);
        return event != nullptr && event->Dispatch(args...);
    }

    // Removes the listeners of the name whose receivers are gone, telling `report` of each.
    template <class Report>
    void DropDead(const EventName& name, Report report) {
        if (Event* event = Find(name)) event->DropDead(report);
    }

    bool HasEntry(EventName name) const { return Find(name) != nullptr; }
    std::size_t ListenerCount(EventName name) const {
        const Event* event = Find(name);
        return event ? event->size() : 0;
    }

    Event* Find(const EventName& name) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Home(name.hash(), mask);; i = (i + 1) & mask) {
            Event* event = slots_[i].get();
            if (event == nullptr || event->Is(name)) return event;
        }
    }

private:
    class ListenerList;

    static std::size_t Home(std::uint64_t hash, std::size_t mask) {
        return static_cast<std::size_t>(hash ^ (hash >> 32)) & mask;
    }

    Event& FindOrCreate(EventName name) {
        if (Event* event = Find(name)) return *event;
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        auto event = std::make_unique<Event>(name);
        Event& created = *event;
        Place(std::move(event));
        ++count_;
        return created;
    }

    void Grow() {
        std::vector<std::unique_ptr<Event>> old = std::move(slots_);
        slots_ = std::vector<std::unique_ptr<Event>>(std::max<std::size_t>(16, old.size() * 2));
        for (auto& event : old) {
            if (event) Place(std::move(event));
        }
    }

    void Place(std::unique_ptr<Event> event) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = Home(event->hash(), mask);
        while (slots_[i])
            i = (i + 1) & mask;
        slots_[i] = std::move(event);
    }

    std::vector<std::unique_ptr<Event>> slots_;
    std::size_t count_ = 0;
};

// An immutable-while-shared array of listeners in one allocation: a header followed by the
// listeners. The owning event holds one reference, each running dispatch another.
template <class P>
class EventChannel<P>::ListenerList {
public:
    static ListenerList* Create(std::size_t capacity) {
        static_assert(sizeof(ListenerList) % alignof(ListenerType) == 0);
        void* memory = ::operator new(sizeof(ListenerList) + capacity * sizeof(ListenerType));
        return ::new (memory) ListenerList(capacity);
    }

    // A copy with room for at least `capacity` listeners, for the owner to change.
    static ListenerList* CopyOf(const ListenerList& from, std::size_t capacity) {
        ListenerList* copy = Create(std::max(capacity, from.size_));
        for (std::size_t i = 0; i < from.size_; ++i)
            copy->Append(from.at(i));
        return copy;
    }

    void Pin() { ++refs_; }
    void Release() {
        if (--refs_ > 0) return;
        this->~ListenerList();
        ::operator delete(static_cast<void*>(this));
    }
    bool shared() const { return refs_ > 1; }

    std::size_t size() const { return size_; }
    bool full() const { return size_ == capacity_; }
    const ListenerType& at(std::size_t i) const { return items()[i]; }

    void Append(ListenerType listener) {
        ::new (static_cast<void*>(items() + size_++)) ListenerType(listener);
    }

    // Drops every listener equal to the given one, keeping the order of the rest.
    void Erase(ListenerType listener) {
        ListenerType* first = items();
        size_ = static_cast<std::size_t>(std::remove(first, first + size_, listener) - first);
    }

    bool Contains(ListenerType listener) const {
        const ListenerType* first = items();
        return std::find(first, first + size_, listener) != first + size_;
    }

private:
    static_assert(std::is_trivially_copyable_v<ListenerType>);
    static_assert(std::is_trivially_destructible_v<ListenerType>);

    explicit ListenerList(std::size_t capacity) : capacity_(capacity) {}

    ListenerType* items() { return std::launder(reinterpret_cast<ListenerType*>(this + 1)); }
    const ListenerType* items() const {
        return std::launder(reinterpret_cast<const ListenerType*>(this + 1));
    }

    std::size_t refs_ = 1;
    std::size_t size_ = 0;
    std::size_t capacity_;
};

// One named event of the channel and its ordered listeners.
template <class P>
class EventChannel<P>::Event {
public:
    explicit Event(EventName name) : name_(name.text()), hash_(name.hash()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (listeners_) listeners_->Release();
    }

    std::string_view name() const { return name_; }
    std::uint64_t hash() const { return hash_; }
    bool Is(const EventName& name) const {
        return hash_ == name.hash() && SameText(name_, name.text());
    }
    std::size_t size() const { return listeners_ ? listeners_->size() : 0; }

    void Add(ListenerType listener) {
        if (listeners_ == nullptr) {
            listeners_ = ListenerList::Create(4);
        } else if (listeners_->shared() || listeners_->full()) {
            Replace(ListenerList::CopyOf(*listeners_, listeners_->size() * 2 + 1));
        }
        listeners_->Append(listener);
    }

    void AddFirst(ListenerType listener) {
        ListenerList* fresh = ListenerList::Create(size() + 4);
        fresh->Append(listener);
        for (std::size_t i = 0; i < size(); ++i)
            fresh->Append(listeners_->at(i));
        if (listeners_ != nullptr) listeners_->Release();
        listeners_ = fresh;
    }

    void Remove(ListenerType listener) {
        if (listeners_ == nullptr || !listeners_->Contains(listener)) return;
        if (listeners_->shared()) Replace(ListenerList::CopyOf(*listeners_, 0));
        listeners_->Erase(listener);
    }

    template <class... Args>
    bool Dispatch(Args&... args) const {
        if (listeners_ == nullptr) return false;
        Pinned pinned(*listeners_);
        const ListenerList& list = pinned.list;
        bool dead = false;
        for (std::size_t i = 0, n = list.size(); i < n; ++i) {
            const ListenerType& listener = list.at(i);
            if (listener.alive()) {
                listener(args...);
            } else {
                dead = true;
            }
        }
        return dead;
    }

    template <class Report>
    void DropDead(Report report) {
        if (listeners_ == nullptr) return;
        for (std::size_t i = 0; i < listeners_->size();) {
            ListenerType listener = listeners_->at(i);
            if (listener.alive()) {
                ++i;
                continue;
            }
            report(listener);
            Remove(listener);
        }
    }

private:
    // An inline word-by-word compare: on every trigger, a call into the C library's memcmp
    // cost as much as the rest of the lookup.
    static bool SameText(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        std::size_t i = 0;
        for (; i + sizeof(std::uint64_t) <= a.size(); i += sizeof(std::uint64_t)) {
            if (Word(a, i) != Word(b, i)) return false;
        }
        for (; i < a.size(); ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    static std::uint64_t Word(std::string_view text, std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        return word;
    }

    // Keeps a list alive for the length of one dispatch, whatever the listeners change.
    struct Pinned {
        explicit Pinned(ListenerList& pinned) : list(pinned) { list.Pin(); }
        Pinned(const Pinned&) = delete;
        Pinned& operator=(const Pinned&) = delete;
        ~Pinned() { list.Release(); }
        ListenerList& list;
    };

    void Replace(ListenerList* fresh) {
        listeners_->Release();
        listeners_ = fresh;
    }

    std::string name_;
    std::uint64_t hash_;
    ListenerList* listeners_ = nullptr;
};

}  // namespace tarnwick
