#pragma once

#include "platform/ports/stand_in_sheets.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

// A sheet presenter that answers from a script, for tests and journeys: queued answers first, then the
// default answer; with neither, "cancel" and a warning. A video takes an answer too: accepted, it plays to
// its end before it closes; cancelled, it is closed early. It records every sheet, video and toast it was
// given.
class ScriptedSheets final : public StandInSheets
{
public:
    void Ask(const StandInSheet& sheet, std::function<void(bool accepted)> answer) override;
    void Toast(const std::string& line) override;
    void PlayVideo(const StandInVideo& video, StandInVideoEvents events) override;

    void QueueAnswer(bool accept) { answers_.push_back(accept); }
    void SetDefaultAnswer(std::optional<bool> accept) { defaultAnswer_ = accept; }

    const std::vector<StandInSheet>& Asked() const { return asked_; }
    const std::vector<std::string>& Toasts() const { return toasts_; }
    const std::vector<StandInVideo>& Played() const { return played_; }
    std::size_t QueuedAnswers() const { return answers_.size(); }

private:
    bool NextAnswer(const std::string& title, const std::string& cancelCaption);

    std::deque<bool> answers_;
    std::optional<bool> defaultAnswer_;
    std::vector<StandInSheet> asked_;
    std::vector<std::string> toasts_;
    std::vector<StandInVideo> played_;
};

} // namespace quillmere
