/*
 * Keeps user data in memory for tests and records how it was used. Updates go straight into the
 * map that both getters read, so a value shows at the next read, and the public fields let a test
 * seed data beforehand and check calls afterwards.
 */
#pragma once

#include "core/ports/user_data_store.h"

namespace testing_support
{

// The player's user data as a plain map: what is set is what the local copy holds.
class FakeUserDataStore final : public quillmere::UserDataStore
{
public:
    quillmere::UserData cached;
    std::vector<quillmere::UserData> updates;
    int forced = 0;
    int fetches = 0;

    engine::Routine GetData(std::vector<std::string> keys,
                            std::function<void(const quillmere::UserData&)> done, bool) override
    {
        ++fetches;
        quillmere::UserData found;
        // A key that the map lacks is left out of the result, not added with an empty value.
        for (const auto& key : keys)
            if (auto it = cached.find(key); it != cached.end())
                found.insert(*it);
        done(found);
        co_return;
    }
    std::string GetDataIfInCache(const std::string& key, const std::string& fallback) const override
    {
        auto it = cached.find(key);
        return it == cached.end() ? fallback : it->second;
    }
    void UpdateUserData(const quillmere::UserData& values) override
    {
        for (const auto& [key, value] : values)
            cached[key] = value;
        updates.push_back(values);
    }
    void ForceUserDataUpdate() override { ++forced; }
};

} // namespace testing_support
