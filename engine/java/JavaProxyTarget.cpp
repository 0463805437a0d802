#include "engine/java/JavaProxyTarget.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

namespace engine {

JavaProxyTarget::JavaProxyTarget(std::string interfaceName, JavaProxyHandler handler)
    : interfaceName_(std::move(interfaceName)),
      handler_(handler ? std::make_shared<const JavaProxyHandler>(std::move(handler)) : nullptr) {}

JavaValue JavaProxyTarget::Invoke(std::string_view method, const std::vector<JavaValue>& args) {
    std::shared_ptr<const JavaProxyHandler> handler;
    {
        std::lock_guard lock(mutex_);
        handler = handler_;
        if (handler) {
            running_.push_back(std::this_thread::get_id());
            ++calls_;
        }
    }
    if (!handler) {
        spdlog::warn("Java called {}.{} on a proxy whose handler is disposed; answered null",
                     interfaceName_, method);
        return {};
    }
    JavaValue answer;
    try {
        answer = (*handler)(method, args);
    } catch (const std::exception& e) {
        spdlog::error("handler of {}.{} failed: {}", interfaceName_, method, e.what());
    } catch (...) {
        spdlog::error("handler of {}.{} failed", interfaceName_, method);
    }
    // The copy goes before Dispose may return, so that whatever the handler holds is freed while
    // Dispose waits; a handler that disposed its own proxy has run to its end on this copy.
    handler.reset();
    {
        std::lock_guard lock(mutex_);
        running_.erase(std::find(running_.begin(), running_.end(), std::this_thread::get_id()));
    }
    idle_.notify_all();
    return answer;
}

void JavaProxyTarget::Dispose() {
    std::shared_ptr<const JavaProxyHandler> dropped;
    std::unique_lock lock(mutex_);
    dropped = std::move(handler_);
    const auto self = std::this_thread::get_id();
    // Calls already inside the handler on other threads finish first; this thread's own call
    // (a handler disposing its proxy) cannot be waited for.
    idle_.wait(lock, [&] {
        return std::all_of(running_.begin(), running_.end(),
                           [&](std::thread::id id) { return id == self; });
    });
    lock.unlock();
}

bool JavaProxyTarget::IsDisposed() const {
    std::lock_guard lock(mutex_);
    return handler_ == nullptr;
}

std::size_t JavaProxyTarget::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

}  // namespace engine
