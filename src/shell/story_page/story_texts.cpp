/*
 * Looks up story and episode texts by language tag and settles what is shown when a translation is
 * missing. Stories and episodes differ here: a story gets a visible marker, while an episode
 * borrows a text in another language. Both log an error, except for the title-or-id lookup.
 */
#include "shell/story_page/story_texts.h"

#include "core/catalogue/story.h"
#include "core/logging/smart_debug.h"
#include "core/ports/current_language.h"
#include "engine/base/port.h"

namespace quillmere
{

namespace
{
// `what` only words the log line, and `missing` is the marker returned in place of the text.
std::string StoryText(const LocalisedText& text, const Story& story, const std::string& tag, const char* what,
                      const char* missing)
{
    if (const std::string* found = text.Find(tag))
        return *found;
    SmartDebug::LogError(std::string("Can't get ") + what + " in language '" + tag + "' for story '" +
                         story.Id + "'");
    return missing;
}

std::string EpisodeText(const LocalisedText& text, const std::string& tag, const char* what)
{
    if (const std::string* found = text.Find(tag))
        return *found;
    SmartDebug::LogError(std::string("Couldn't find ") + what + " translation in language '" + tag + "'");
    // The empty check comes first because begin() of an empty text must not be dereferenced. A
    // title held only under "en" and asked for in "fr" logs an error and gives the "en" text; a
    // title with no texts at all gives an empty string.
    return text.Empty() ? std::string() : text.begin()->second;
}
} // namespace

std::string CurrentLanguageTag()
{
    auto* language = engine::Port<CurrentLanguage>::Get();
    return language ? language->LanguageTag() : std::string();
}

std::string StoryTitle(const Story& story, const std::string& tag)
{
    return StoryText(story.Title, story, tag, "title", "[TITLE MISSING]");
}

std::string StoryDescription(const Story& story, const std::string& tag)
{
    return StoryText(story.Description, story, tag, "description", "[DESCRIPTION MISSING]");
}

std::string StoryTitleOrId(const Story& story, const std::string& tag)
{
    // Searches the title directly instead of through StoryText, so a missing translation logs
    // nothing and the marker cannot end up in the result.
    const std::string* found = story.Title.Find(tag);
    return found ? *found : story.Id;
}

std::string EpisodeTitle(const Episode& episode, const std::string& tag)
{
    return EpisodeText(episode.Title, tag, "title");
}

std::string EpisodeDescription(const Episode& episode, const std::string& tag)
{
    return EpisodeText(episode.Description, tag, "description");
}

} // namespace quillmere
