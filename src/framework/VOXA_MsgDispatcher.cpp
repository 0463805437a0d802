#include "framework/VOXA_MsgDispatcher.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/LogicMsgHandler.h"

namespace {

struct Entry {
    LogicMsgHandler handler;
    bool removed = false;
};

// The registrations of one message, oldest first. While a send walks the list, removals only
// mark their entries, so that positions stay put for the walk (a callback may remove another
// registration of the same message); the list is compacted when the outermost send ends.
struct HandlerList {
    std::vector<Entry> entries;
    int sending = 0;

    void Remove(std::size_t index) {
        if (sending > 0)
            entries[index].removed = true;
        else
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Compact() {
        if (sending == 0) std::erase_if(entries, [](const Entry& e) { return e.removed; });
    }
};

// Node-based, so a list stays where it is while callbacks add lists for other names.
std::map<std::string, HandlerList, std::less<>>& MsgHandlerDict() {
    static std::map<std::string, HandlerList, std::less<>> dict;
    return dict;
}

HandlerList* Find(std::string_view msgName) {
    auto it = MsgHandlerDict().find(msgName);
    return it == MsgHandlerDict().end() ? nullptr : &it->second;
}

class SendScope {
public:
    explicit SendScope(HandlerList& list) : list_(list) { ++list_.sending; }
    ~SendScope() {
        --list_.sending;
        list_.Compact();
    }
    SendScope(const SendScope&) = delete;
    SendScope& operator=(const SendScope&) = delete;

private:
    HandlerList& list_;
};

}  // namespace

void VOXA_MsgDispatcher::RegisterLogicMsg(IMsgReceiver* self, std::string_view msgName,
                                          const LogicMsgCallback& callback) {
    if (!callback || msgName.empty()) return;
    // A registration lives as long as its receiver: without one it would be dropped unheard by
    // the first send.
    if (!self) {
        spdlog::error("Logic message '{}' not registered: it has no receiver", msgName);
        return;
    }
    if (!LogicMsgHandler::ObjectOf(self)) {
        spdlog::error(
            "Logic message '{}' not registered: its receiver is not an engine object, so its "
            "destruction could not be noticed",
            msgName);
        return;
    }
    HandlerList& list = MsgHandlerDict().try_emplace(std::string(msgName)).first->second;
    for (const Entry& e : list.entries) {
        if (!e.removed && e.handler.Matches(self, callback)) {
            spdlog::warn("{}已经注册", msgName);
            return;
        }
    }
    list.entries.push_back(Entry{LogicMsgHandler(self, callback)});
}

void VOXA_MsgDispatcher::SendLogicMsg(IMsgSender* /*sender*/, std::string_view msgName,
                                      const MsgParams& paramsList) {
    if (msgName.empty()) return;
    HandlerList* list = Find(msgName);
    if (!list) return;
    SendScope scope(*list);
    for (std::size_t i = list->entries.size(); i-- > 0;) {
        Entry& entry = list->entries[i];
        if (entry.removed) continue;
        if (!entry.handler.Receiver()) {
            list->Remove(i);
            continue;
        }
        // A copy: the callback may register more and so move the entries.
        const LogicMsgCallback callback = entry.handler.Callback();
        callback(paramsList);
    }
}

void VOXA_MsgDispatcher::RemoveRegisterLogicMsg(IMsgReceiver* self, std::string_view msgName,
                                                const LogicMsgCallback& callback) {
    if (msgName.empty() || !callback) return;
    HandlerList* list = Find(msgName);
    if (!list) return;
    for (std::size_t i = list->entries.size(); i-- > 0;) {
        const Entry& entry = list->entries[i];
        if (!entry.removed && entry.handler.Matches(self, callback)) {
            list->Remove(i);
            return;
        }
    }
}

std::optional<std::size_t> VOXA_MsgDispatcher::HandlerCount(std::string_view msgName) {
    const HandlerList* list = Find(msgName);
    if (!list) return std::nullopt;
    return static_cast<std::size_t>(std::count_if(list->entries.begin(), list->entries.end(),
                                                  [](const Entry& e) { return !e.removed; }));
}

void VOXA_MsgDispatcher::Clear() {
    MsgHandlerDict().clear();
}
