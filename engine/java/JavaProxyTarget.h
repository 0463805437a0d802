#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/java/JavaValue.h"

namespace engine {

// Answers the calls the Java side makes on an interface proxy: the method's name and its boxed
// arguments; the answer is the method's result (null for void methods and for "no answer").
// Runs on whichever thread the Java side calls from.
using JavaProxyHandler =
    std::function<JavaValue(std::string_view method, const std::vector<JavaValue>& args)>;

// The C++ side of one interface proxy, shared by the owner's JavaProxy and whatever the back-end
// hands to the Java side. Once disposed, calls are answered with null and logged, and the handler
// is never run again. Thread-safe.
class JavaProxyTarget {
public:
    JavaProxyTarget(std::string interfaceName, JavaProxyHandler handler);
    JavaProxyTarget(const JavaProxyTarget&) = delete;
    JavaProxyTarget& operator=(const JavaProxyTarget&) = delete;

    // Runs the handler, unless disposed. A handler that throws is logged and answered with null.
    JavaValue Invoke(std::string_view method, const std::vector<JavaValue>& args);

    // Drops the handler. Waits for calls running on other threads to return, so that whatever
    // the handler refers to may be freed right after; a handler may dispose its own proxy.
    void Dispose();
    bool IsDisposed() const;

    const std::string& InterfaceName() const { return interfaceName_; }
    // Calls that reached the handler so far.
    std::size_t Calls() const;

private:
    const std::string interfaceName_;
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::shared_ptr<const JavaProxyHandler> handler_;
    std::vector<std::thread::id> running_;
    std::size_t calls_ = 0;
};

}  // namespace engine
