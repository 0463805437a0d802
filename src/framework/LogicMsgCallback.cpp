/*
 * Holds the plain-function binding and sends calls and comparisons on to whichever binding a
 * callback carries.
 */
#include "framework/LogicMsgCallback.h"

struct LogicMsgCallback::FunctionBinding final : Binding {
    explicit FunctionBinding(Function f) : function(f) {}
    void Call(const MsgParams& params) const override { function(params); }
    bool Same(const Binding& other) const override {
        // A member binding fails this cast, so the two kinds are never equal.
        const auto* o = dynamic_cast<const FunctionBinding*>(&other);
        return o && o->function == function;
    }
    Function function;
};

LogicMsgCallback::LogicMsgCallback(Function function) {
    if (function) binding_ = std::make_shared<FunctionBinding>(function);
}

void LogicMsgCallback::operator()(const MsgParams& params) const {
    if (binding_) binding_->Call(params);
}

bool operator==(const LogicMsgCallback& a, const LogicMsgCallback& b) {
    // Two absent callbacks are equal; an absent one equals no present one.
    if (!a.binding_ || !b.binding_) return a.binding_ == b.binding_;
    return a.binding_->Same(*b.binding_);
}
