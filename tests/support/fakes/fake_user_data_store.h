#pragma once

#include "core/ports/user_data_store.h"

#include <string>
#include <vector>

namespace testing_support
{

// The backend user data as one map: GetData answers after a frame, writes land at once and are recorded.
class FakeUserDataStore : public quillmere::UserDataStore
{
public:
    engine::Routine GetData(std::vector<std::string> keys,
                            std::function<void(const quillmere::UserData&)> done,
                            bool refresh = false) override
    {
        ++fetches;
        co_await engine::NextFrame{};
        quillmere::UserData answer;
        for (auto& key : keys)
            if (auto found = backend.find(key); found != backend.end())
                answer.emplace(key, found->second);
        done(answer);
    }
    std::string GetDataIfInCache(const std::string& key, const std::string& fallback) const override
    {
        auto found = backend.find(key);
        return found == backend.end() ? fallback : found->second;
    }
    void UpdateUserData(const quillmere::UserData& values) override
    {
        updates.push_back(values);
        for (auto& [key, value] : values)
            backend[key] = value;
    }
    void ForceUserDataUpdate() override { ++forcedUpdates; }

    quillmere::UserData backend;
    std::vector<quillmere::UserData> updates;
    int fetches = 0;
    int forcedUpdates = 0;
};

} // namespace testing_support
