#pragma once

#include <string>

// The player record, rebuilt from the settings store on every read.
struct UserInfo {
    std::string userName;
    int userId = 0;
    int sex = 0;             // 0 male, 1 female
    std::string headImgUrl;  // "1" female picture, anything else male
    std::string score_all;   // decimal text of the best endless score
    std::string score_week;

    // Reads the record from the store. Always yields one.
    static UserInfo Load();
    // Writes the six fields to their keys (the name through SavedName).
    void Save() const;
    // The name as it is stored: leading repeats of the guest prefix collapse to one, so a name
    // that went through the settings screen any number of times keeps a single "游客"; a blank
    // name falls back to the guest name of the player number.
    static std::string SavedName(const std::string& name, int userId);
};
