#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/TypeIndex.h"
#include "engine/events/CallbackList.h"

namespace sk::engine {

namespace detail {

// One event type's listener list, shared with the connections made on it so that a
// connection outliving its hub does nothing.
struct EventChannelBase {
    virtual ~EventChannelBase() = default;
    virtual void Disconnect(ListenerId id) = 0;
};

template <class E>
struct EventChannel final : EventChannelBase {
    CallbackList<const E&> listeners;
    void Disconnect(ListenerId id) override { listeners.Remove(id); }
};

// Dense index of an event type, given out on first use of the type.
template <class E>
std::size_t EventTypeIndex() {
    return TypeIndex<EventChannelBase, E>();
}

}  // namespace detail

// A subscription to one event type of a hub. Move-only; it disconnects when destroyed or
// when Disconnect is called. Safe to outlive its hub (it then does nothing).
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventChannelBase> channel, ListenerId id)
        : _channel(std::move(channel)), _id(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : _channel(std::move(other._channel)), _id(other._id) { other._id = 0; }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _channel = std::move(other._channel);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    // Stops the listener; later raises no longer reach it. Harmless when already done.
    void Disconnect() {
        if (_id == 0) return;
        if (auto channel = _channel.lock()) channel->Disconnect(_id);
        _channel.reset();
        _id = 0;
    }

    // True while the listener is connected to a live hub.
    bool Connected() const { return _id != 0 && !_channel.expired(); }

private:
    std::weak_ptr<detail::EventChannelBase> _channel;
    ListenerId _id = 0;
};

// Typed events of one scene. An event is a plain struct; Raise calls every listener of that
// struct type synchronously, in the order they subscribed, with the rules of CallbackList
// (listeners added during a raise are first called by the next one; removed ones are not
// called; nested raises are safe).
class EventHub {
public:
    EventHub() = default;
    EventHub(const EventHub&) = delete;
    EventHub& operator=(const EventHub&) = delete;

    // Subscribes a listener to event E; it stays connected while the returned Connection
    // lives. Components use Component::Connect, which ties the connection to their life.
    template <class E, class F>
    [[nodiscard]] Connection Subscribe(F&& listener) {
        auto& channel = ChannelFor<E>();
        const ListenerId id = channel.listeners.Add(std::function<void(const E&)>(std::forward<F>(listener)));
        return Connection(_channels[detail::EventTypeIndex<E>()], id);
    }

    // Calls every listener of E with the event.
    template <class E>
    void Raise(const E& event) const {
        if (auto* channel = Find<E>()) channel->listeners.Raise(event);
    }

    // Number of listeners connected to E.
    template <class E>
    std::size_t ListenerCount() const {
        const auto* channel = Find<E>();
        return channel ? channel->listeners.Count() : 0;
    }

private:
    template <class E>
    detail::EventChannel<E>* Find() const {
        const std::size_t index = detail::EventTypeIndex<E>();
        if (index >= _channels.size() || !_channels[index]) return nullptr;
        return static_cast<detail::EventChannel<E>*>(_channels[index].get());
    }

    template <class E>
    detail::EventChannel<E>& ChannelFor() {
        const std::size_t index = detail::EventTypeIndex<E>();
        if (index >= _channels.size()) _channels.resize(index + 1);
        if (!_channels[index]) _channels[index] = std::make_shared<detail::EventChannel<E>>();
        return static_cast<detail::EventChannel<E>&>(*_channels[index]);
    }

    std::vector<std::shared_ptr<detail::EventChannelBase>> _channels;
};

}  // namespace sk::engine
