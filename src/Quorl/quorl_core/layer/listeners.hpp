#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace quorl {

enum class DrawEvent { drawn, erased };

/// Tells the listeners of one layer apart, since functions cannot be compared.
enum class ListenerId {};

/// Lists of listeners by key and event.
template <class Key, class Event>
class Listeners {
public:
    using Listener = std::function<void(const Event&)>;

    ListenerId add(const Key& key, DrawEvent name, Listener listener) {
        const ListenerId id{++added};
        lists[{key, name}].push_back({id, std::move(listener)});
        return id;
    }

    /// Without an id, the whole list goes.
    void remove(const Key& key, DrawEvent name, std::optional<ListenerId> id) {
        std::erase_if(lists[{key, name}], [&](const Entry& entry) { return !id || entry.id == id; });
    }

    /// Calls those that are listed now, in the order added; they may add and remove listeners.
    void notify(const Key& key, const Event& event) const {
        if (lists.empty())
            return;
        if (const auto found = lists.find({key, event.name}); found != lists.end())
            for (const Entry& entry : std::vector(found->second))
                entry.listener(event);
    }

    void clear() { lists.clear(); }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };

    std::map<std::pair<Key, DrawEvent>, std::vector<Entry>> lists;
    int added = 0;
};

} // namespace quorl
