#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "flowchart/runtime/writer/writer.h"
#include "text/engine/progressive_i18n_text.h"

namespace quillmere
{

class ProgressiveI18NText;

// The say dialog's typewriter: the line goes unchanged into a progressive label, whose own markup applies,
// and is revealed glyph by glyph at `writingSpeed` glyphs a second. A tap shows the rest at once.
class StoryWriter : public verdel::Writer
{
public:
    void Awake() override;
    engine::Routine Write(std::string content, bool clear, bool waitForInput, bool stopAudio, bool waitForVO,
                          std::shared_ptr<engine::AudioClip> audioClip, Action onComplete) override;
    void SetTextComponent(ProgressiveI18NText* label) { dialogueText_ = label; }
    ProgressiveI18NText* TextComponent() const { return dialogueText_.Get(); }

    // Raised once a line, after its text has been laid out.
    engine::Event<ProgressiveI18NText&> TextComponentRebuilt;

    static void Describe(engine::Type<StoryWriter>& type);

private:
    engine::Handle<ProgressiveI18NText> dialogueText_;
};

} // namespace quillmere
