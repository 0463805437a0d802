#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/settings/SettingEntry.h"

namespace engine {

// An append-only text file with one line per committed write: `key<TAB>type<TAB>value`, type
// being int, float or string. Tabs, line breaks and backslashes in keys and strings are escaped
// (\t, \n, \r, \\); floats carry 9 significant digits, enough to read back the same float. Each
// line goes to the operating system in one write call, so a process killed at any moment leaves
// whole lines, each naming a write that was committed before it.
class WriteJournal {
public:
    // Null (and an error logged) when the file cannot be opened for appending.
    static std::unique_ptr<WriteJournal> Open(const std::filesystem::path& file);
    ~WriteJournal();
    WriteJournal(const WriteJournal&) = delete;
    WriteJournal& operator=(const WriteJournal&) = delete;

    void Note(std::string_view key, const SettingValue& value);

    static std::string LineOf(std::string_view key, const SettingValue& value);

private:
    WriteJournal(std::filesystem::path file, int descriptor);

    std::filesystem::path file_;
    int descriptor_;
    bool failureReported_ = false;
};

}  // namespace engine
