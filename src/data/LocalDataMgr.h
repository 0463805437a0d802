#pragma once

#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "framework/WSingleton.h"

// Keeps the deadlines of skins owned for a limited time and the date of the last free spin of
// the lucky turntable. All of its state lives in the settings store.
class LocalDataMgr : public WSingleton<LocalDataMgr> {
    VOXA_COMPONENT(LocalDataMgr, WSingleton<LocalDataMgr>)

public:
    static constexpr int kVideoSkinSeconds = 3600;

    // Starts an hour of ownership of `skinName` from now.
    void SetVideoSkinTime(const std::string& skinName);
    void SetVideoSkinTime(const std::string& skinName, float sec);
    void SetVideoSkinDeadline(const std::string& skinName, const std::string& time);
    // The stored deadline; nullopt when there is none or it cannot be read.
    std::optional<engine::LocalDateTime> GetVideoSkinDeadline(const std::string& skinName) const;
    // Seconds left as last computed; 0 for a skin without a limited time.
    float GetVideoSkinTime(const std::string& skinName) const;
    // True when the skin's limited time has run out (the caller then clears the deadline).
    bool CheckVideoSkin(const std::string& skinName);
    // Records today's local date as the date of the last free spin.
    void SetLotteryDateTime();
    // 1 when today's free spin is still to be had: no spin recorded, or the last one on another
    // day.
    static int ComputeLotteryFrequency();
};
