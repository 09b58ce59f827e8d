/*
 * Shows, moves, dims and hides character portraits on a stage. Run passes a request to Show, Hide,
 * Replace or MoveToFront, which work on the character's PortraitState; that state keeps a handle
 * to the image, so one picture object serves request after request. Show and Hide start their
 * tweens and give the longest duration, with the completion action, to FinishAfter, which waits in
 * a routine. Awake has to make the portrait layer first, since Show without it only completes the
 * request. Enabled stages enter themselves in a list shared by all stages.
 */
#include "flowchart/runtime/stage/stage.h"

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

#include <algorithm>

namespace verdel
{
namespace
{
// The list keeps the order of enabling, and GetActiveStage takes its front, so the active stage is
// the one that has been enabled longest.
std::vector<Stage*>& EnabledStages()
{
    static std::vector<Stage*> stages;
    return stages;
}

// Gives none for no object and also for an object whose transform is not a rectangle.
engine::RectTransform* RectOf(const engine::GameObject* object)
{
    return object ? dynamic_cast<engine::RectTransform*>(&object->GetTransform()) : nullptr;
}

// A portrait's box, as shares of its stage: the picture keeps its shape inside it.
constexpr float PortraitHeightShare = 0.62f;
// This is half the width: a portrait at 0.5 gets a box from 0.2 to 0.8 across the stage and from 0
// to 0.62 up it.
constexpr float PortraitHalfWidthShare = 0.3f;
} // namespace

void Stage::Awake()
{
    auto* own = RectOf(&Owner());
    // On this path portraitLayer_ is not set, which is what Show tests for.
    if (!own)
    {
        engine::Log::Error("Stage '" + Owner().Name() + "' needs a rectangle of its own.");
        return;
    }
    group_ = Owner().GetComponent<engine::CanvasGroup>();
    if (!group_)
        group_ = &Owner().AddComponent<engine::CanvasGroup>();
    // Raycasts pass through the stage, so portraits do not keep pointer input from what lies
    // behind them.
    group_->SetBlocksRaycasts(false);
    auto& layer = engine::GameObject::CreateWith<engine::RectTransform>("Portraits", &Owner());
    portraitLayer_ = RectOf(&layer);
    portraitLayer_->Stretch();
    // Positions supplied beforehand are kept; the built-in five are made only for a stage that has
    // none.
    if (positions.empty())
        BuildDefaultLayout();
    // The fallback is the position named Middle, then the first in the list. Show uses it when
    // neither the request nor the character's state gives a place.
    if (!defaultPosition)
        defaultPosition = GetPosition("Middle");
    if (!defaultPosition && !positions.empty())
        defaultPosition = positions.front();
}

void Stage::BuildDefaultLayout()
{
    // Each number is a horizontal anchor as a share of the stage's width, 0 being the left edge
    // and 1 the right. So -0.25 and 1.25 put a portrait's centre a quarter of a stage beyond the
    // edges.
    const std::pair<const char*, float> layout[] = {{"OffscreenLeft", -0.25f},
                                                    {"Left", 0.22f},
                                                    {"Middle", 0.5f},
                                                    {"Right", 0.78f},
                                                    {"OffscreenRight", 1.25f}};
    for (auto [name, x] : layout)
    {
        auto& object = engine::GameObject::CreateWith<engine::RectTransform>(name, &Owner());
        auto* rect = RectOf(&object);
        // Both anchors meet in one point on the lower edge, so PlaceOf can read the place from the
        // minimum anchor alone.
        rect->SetAnchors({x, 0}, {x, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetAnchoredPosition({0, 0});
        positions.push_back(&object);
    }
}

void Stage::OnEnable()
{
    // A stage is listed once, even if it is enabled again with no disable in between.
    if (std::find(EnabledStages().begin(), EnabledStages().end(), this) == EnabledStages().end())
        EnabledStages().push_back(this);
}

void Stage::OnDisable()
{
    std::erase(EnabledStages(), this);
}

Stage* Stage::GetActiveStage()
{
    return EnabledStages().empty() ? nullptr : EnabledStages().front();
}

const std::vector<Stage*>& Stage::ActiveStages()
{
    // This is the live list, not a copy: enabling or disabling a stage while a caller loops over
    // it changes it under that loop.
    return EnabledStages();
}

engine::GameObject* Stage::GetPosition(const std::string& name) const
{
    // The first exact match wins, and empty entries are skipped.
    for (engine::GameObject* position : positions)
        if (position && position->Name() == name)
            return position;
    return nullptr;
}

// A place on the stage: the position's horizontal anchor, then its offset in canvas units.
glm::vec3 Stage::PlaceOf(const engine::GameObject* position)
{
    auto* rect = RectOf(position);
    // A missing position, or one without a rectangle, counts as the middle of the lower edge.
    if (!rect)
        return {0.5f, 0, 0};
    return {rect->AnchorMin().x, rect->AnchoredPosition()};
}

// Undoes PlaceAt: the anchors lie equally far to both sides of the place, so their mean gives it
// back, as 0.2 and 0.8 give 0.5. A new move can thus start from wherever the picture is now.
glm::vec3 Stage::PlaceOf(const engine::UiImage& image)
{
    auto* rect = RectOf(&image.Owner());
    return {(rect->AnchorMin().x + rect->AnchorMax().x) / 2, rect->AnchoredPosition()};
}

// A portrait stands on the stage's lower edge, as tall as a share of the stage, its picture fitted in.
void Stage::PlaceAt(engine::UiImage& image, glm::vec3 place)
{
    auto* rect = RectOf(&image.Owner());
    rect->SetAnchors({place.x - PortraitHalfWidthShare, 0},
                     {place.x + PortraitHalfWidthShare, PortraitHeightShare});
    // With no extra size the rectangle is exactly its anchor box, so it scales with the stage.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({place.y, place.z});
}

// Makes the image on first use, and again if the earlier one was destroyed, since the state's
// handle then reads as none.
engine::UiImage& Stage::PortraitImage(Character& character)
{
    PortraitState& state = character.State();
    if (engine::UiImage* image = state.portraitImage.Get())
        return *image;
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>(character.GetObjectName(),
                                                                         &portraitLayer_->Owner());
    auto& image = object.AddComponent<engine::UiImage>();
    image.SetPreserveAspect(true);
    // The new image starts fully clear, so the first Show has something to fade in from.
    image.SetColour({1, 1, 1, 0});
    state.portraitImage = &image;
    return image;
}

glm::vec4 Stage::RestColour(const PortraitState& state) const
{
    // At rest a portrait is fully opaque, dimmed or not; the alpha of dimColor is ignored.
    return state.dimmed ? glm::vec4(glm::vec3(dimColor), 1) : glm::vec4(1);
}

void Stage::ApplyFacing(Character& character, FacingDirection facing)
{
    PortraitState& state = character.State();
    // None in a request means the facing of last time, which stays stored.
    if (facing == FacingDirection::None)
        facing = state.facing;
    state.facing = facing;
    engine::UiImage* image = state.portraitImage.Get();
    if (!image)
        return;
    const FacingDirection drawn = character.PortraitsFace();
    // The picture is mirrored only when both directions are known and differ; None on either side
    // leaves it as drawn.
    const bool flip = facing != FacingDirection::None && drawn != FacingDirection::None && facing != drawn;
    image->Owner().GetTransform().SetLocalScale({flip ? -1.f : 1.f, 1, 1});
}

// Settles the picture, the target and the start, leaves a fading copy behind if the picture
// changes, then updates the state and starts the fade and the move. The options come by value
// because the stage's defaults are written into them.
void Stage::Show(PortraitOptions options)
{
    Character* character = options.character;
    // A request that cannot be carried out still runs its action, or a caller waiting for it would
    // never go on.
    if (!character || !portraitLayer_)
    {
        if (options.onComplete)
            options.onComplete();
        return;
    }
    PortraitState& state = character->State();
    // The request's portrait comes first, then the one shown last, then the character's first.
    std::shared_ptr<engine::Sprite> picture = options.portrait ? options.portrait : state.portrait;
    if (!picture && !character->Portraits().empty())
        picture = character->Portraits().front();
    if (!picture)
    {
        engine::Log::Warning("Stage: '" + character->GetObjectName() + "' has no portrait to show.");
        if (options.onComplete)
            options.onComplete();
        return;
    }
    if (options.useDefaultSettings)
    {
        options.fadeDuration = fadeDuration;
        options.moveDuration = moveDuration;
        options.shiftOffset = shiftOffset;
    }

    engine::UiImage& image = PortraitImage(*character);
    // The request's position wins, then the character's last one, then the stage's default.
    engine::GameObject* to = options.toPosition ? options.toPosition : state.position.Get();
    if (!to)
        to = defaultPosition;
    const glm::vec3 target = PlaceOf(to);
    glm::vec3 start = target;
    // A character already on screen starts from where its image is at this moment, even halfway
    // through a move. If neither branch applies, start equals target and there is no move.
    if (state.onScreen && options.move && state.position)
        start = PlaceOf(image);
    else if (options.fromPosition)
        start = PlaceOf(options.fromPosition);
    // A shift replaces the start chosen above. With OffsetRight and a shiftOffset.x of 50, or of
    // -50, the picture starts 50 units right of its target and slides left; with other offsets it
    // starts on the left.
    if (options.shiftIntoPlace || options.offset != PositionOffset::None)
    {
        const float direction = options.offset == PositionOffset::OffsetRight ? 1.f : -1.f;
        start = target + glm::vec3(0, direction * std::abs(options.shiftOffset.x), options.shiftOffset.y);
    }

    // A different picture crossfades: the old one fades out on a copy while the new one fades in.
    const bool wasShown = state.onScreen && image.Colour().a > 0;
    // The same picture, or a fade time of 0, needs no copy and changes in place.
    if (wasShown && state.portrait && state.portrait != picture && options.fadeDuration > 0)
    {
        auto& ghost =
            engine::GameObject::CreateWith<engine::RectTransform>("FadingPortrait", &portraitLayer_->Owner());
        // The copy takes the scale, colour and place of this moment, so a mirrored or half-faded
        // picture does not jump when the copy takes over. This has to come before the image gets
        // its new sprite and start place.
        ghost.GetTransform().SetLocalScale(image.Owner().GetTransform().LocalScale());
        auto& copy = ghost.AddComponent<engine::UiImage>();
        copy.SetPreserveAspect(true);
        copy.SetSprite(state.portrait);
        copy.SetColour(image.Colour());
        PlaceAt(copy, PlaceOf(image));
        engine::Handle<engine::GameObject> ghostHandle(ghost);
        const glm::vec4 from = copy.Colour();
        engine::Tweens::Value(from, glm::vec4(glm::vec3(from), 0), options.fadeDuration,
                              [image = engine::Handle<engine::UiImage>(copy)](glm::vec4 c)
                              {
                                  if (image)
                                      image->SetColour(c);
                              })
            .SetTarget(engine::Handle<engine::Object>(ghost))
            .OnComplete(
                [ghostHandle]
                {
                    // No state refers to the copy, so the end of its own fade has to remove it.
                    if (ghostHandle)
                        engine::GameObject::Destroy(*ghostHandle);
                });
        // The real image goes clear in its rest colour, which makes it differ from rest below and
        // so lets the fade-in run.
        image.SetColour(glm::vec4(glm::vec3(RestColour(state)), 0));
    }

    engine::Tweens::CancelAll(image.Owner());
    image.SetSprite(picture);
    PlaceAt(image, start);
    state.portrait = picture;
    state.position = to;
    state.display = DisplayType::Show;
    state.onScreen = true;
    // A character shown again is not listed twice; the dimming methods walk this list.
    if (std::find(charactersOnStage_.begin(), charactersOnStage_.end(), character) ==
        charactersOnStage_.end())
        charactersOnStage_.push_back(character);
    ApplyFacing(*character, options.facing);
    image.Owner().SetAsLastSibling();

    engine::Handle<engine::UiImage> live(image);
    const glm::vec4 rest = RestColour(state);
    const glm::vec4 from = image.Colour();
    // Fade and move run side by side, so the longer one counts, not the sum: a fade of 0.5 and a
    // move of 1 finish after 1. If neither runs this stays 0, and the action is called before Show
    // returns.
    float longest = 0;
    if (options.fadeDuration > 0 && from != rest)
    {
        engine::Tweens::Value(from, rest, options.fadeDuration,
                              [live](glm::vec4 c)
                              {
                                  if (live)
                                      live->SetColour(c);
                              })
            .SetTarget(engine::Handle<engine::Object>(image));
        longest = options.fadeDuration;
    }
    else
        image.SetColour(rest);
    if (start != target && options.moveDuration > 0)
    {
        engine::Tweens::Value(start, target, options.moveDuration,
                              [live](glm::vec3 place)
                              {
                                  if (live)
                                      PlaceAt(*live, place);
                              })
            .SetTarget(engine::Handle<engine::Object>(image));
        longest = std::max(longest, options.moveDuration);
    }
    else
        PlaceAt(image, target);
    FinishAfter(longest, std::move(options.onComplete));
}

void Stage::TakeOff(Character& character)
{
    std::erase(charactersOnStage_, &character);
}

// Fades the portrait out but keeps its image and state, so a later Show can reuse both.
void Stage::Hide(PortraitOptions options)
{
    Character* character = options.character;
    engine::UiImage* image = character ? character->State().portraitImage.Get() : nullptr;
    if (!character || !image || !character->State().onScreen)
    {
        if (options.onComplete)
            options.onComplete();
        return;
    }
    if (options.useDefaultSettings)
    {
        options.fadeDuration = fadeDuration;
        options.moveDuration = moveDuration;
    }
    PortraitState& state = character->State();
    state.display = DisplayType::Hide;
    // The character counts as gone from here on, not from the end of the fade. A Show that arrives
    // meanwhile makes no crossfade copy, and dimming leaves the fading picture alone.
    state.onScreen = false;
    TakeOff(*character);
    ApplyFacing(*character, options.facing);
    engine::Tweens::CancelAll(image->Owner());
    engine::Handle<engine::UiImage> live(image);
    float longest = 0;
    const glm::vec4 from = image->Colour();
    // Only the alpha drops, so a dimmed portrait does not brighten on its way out.
    const glm::vec4 gone(glm::vec3(from), 0);
    if (options.fadeDuration > 0)
    {
        engine::Tweens::Value(from, gone, options.fadeDuration,
                              [live](glm::vec4 c)
                              {
                                  if (live)
                                      live->SetColour(c);
                              })
            .SetTarget(engine::Handle<engine::Object>(*image));
        longest = options.fadeDuration;
    }
    else
        image->SetColour(gone);
    if (options.toPosition && options.moveDuration > 0)
    {
        engine::Tweens::Value(PlaceOf(*image), PlaceOf(options.toPosition), options.moveDuration,
                              [live](glm::vec3 place)
                              {
                                  if (live)
                                      PlaceAt(*live, place);
                              })
            .SetTarget(engine::Handle<engine::Object>(*image));
        longest = std::max(longest, options.moveDuration);
        state.position = options.toPosition;
    }
    FinishAfter(longest, std::move(options.onComplete));
}

void Stage::Replace(PortraitOptions options)
{
    // With nobody to replace, or a character replacing itself, this is a plain Show.
    if (options.replacedCharacter && options.replacedCharacter != options.character)
    {
        PortraitOptions out = options;
        out.character = options.replacedCharacter;
        // The requested position is meant for the newcomer; the old character fades where it
        // stands.
        out.toPosition = nullptr;
        // Show runs the action, so Hide must not run it too.
        out.onComplete = nullptr;
        // With no position requested, the newcomer takes over the place of the character it
        // replaces.
        if (!options.toPosition)
            options.toPosition = options.replacedCharacter->State().position.Get();
        Hide(std::move(out));
    }
    Show(std::move(options));
}

void Stage::MoveToFront(PortraitOptions options)
{
    if (options.character)
        if (engine::UiImage* image = options.character->State().portraitImage.Get())
            image->Owner().SetAsLastSibling();
    if (options.onComplete)
        options.onComplete();
}

void Stage::Run(PortraitOptions options)
{
    switch (options.display)
    {
    case DisplayType::Show:
        Show(std::move(options));
        break;
    case DisplayType::Hide:
        Hide(std::move(options));
        break;
    case DisplayType::Replace:
        Replace(std::move(options));
        break;
    case DisplayType::MoveToFront:
        MoveToFront(std::move(options));
        break;
    // None changes nothing on the stage but still completes, so the caller goes on.
    case DisplayType::None:
        if (options.onComplete)
            options.onComplete();
        break;
    }
}

void Stage::SetDimmed(Character& character, bool dimmed)
{
    PortraitState& state = character.State();
    // Asking for the present state again starts no tween, so this can be called for each line
    // spoken.
    if (state.dimmed == dimmed)
        return;
    // The flag is stored even for a character off screen; the next Show picks it up through
    // RestColour.
    state.dimmed = dimmed;
    engine::UiImage* image = state.portraitImage.Get();
    if (!image || !state.onScreen)
        return;
    engine::Handle<engine::UiImage> live(image);
    const glm::vec4 from = image->Colour();
    engine::Tweens::Value(from, RestColour(state), fadeDuration,
                          [live](glm::vec4 c)
                          {
                              if (live)
                                  live->SetColour(c);
                          })
        .SetTarget(engine::Handle<engine::Object>(*image));
}

void Stage::DimNonSpeakingPortraits(Character* speaker)
{
    // The loop walks a copy, so a change to charactersOnStage_ meanwhile cannot upset it. Without
    // a speaker, everyone on stage is dimmed.
    for (Character* character : std::vector<Character*>(charactersOnStage_))
        if (character)
            SetDimmed(*character, character != speaker);
}

void Stage::UndimAllPortraits()
{
    for (Character* character : std::vector<Character*>(charactersOnStage_))
        if (character)
            SetDimmed(*character, false);
}

// Works on the group over the whole stage, so the portraits' own colours and states are untouched.
void Stage::FadeTo(float alpha, float seconds, std::function<void()> onComplete)
{
    if (!group_)
    {
        if (onComplete)
            onComplete();
        return;
    }
    // An earlier fade would go on writing its alpha beside the new one. Its completion action is
    // not lost, because that waits in a routine of its own.
    engine::Tweens::CancelAll(*group_);
    if (seconds <= 0)
    {
        group_->SetAlpha(alpha);
        FinishAfter(0, std::move(onComplete));
        return;
    }
    engine::Handle<engine::CanvasGroup> live(group_);
    engine::Tweens::Value(group_->Alpha(), alpha, seconds,
                          [live](float a)
                          {
                              if (live)
                                  live->SetAlpha(a);
                          })
        .SetTarget(engine::Handle<engine::Object>(*group_));
    FinishAfter(seconds, std::move(onComplete));
}

// Completion depends on time alone, not on the tweens, so a tween cut short does not lose the
// action. With no time to wait, the action runs before this returns.
void Stage::FinishAfter(float seconds, std::function<void()> onComplete)
{
    if (!onComplete)
        return;
    if (seconds <= 0)
    {
        onComplete();
        return;
    }
    StartRoutine(Finish(seconds, std::move(onComplete)));
}

// The parameters are taken by value so that the coroutine owns them across the wait; a reference
// could dangle by the time the action is called.
engine::Routine Stage::Finish(float seconds, std::function<void()> onComplete)
{
    co_await engine::WaitSeconds{seconds};
    onComplete();
}

void Stage::Describe(engine::Type<Stage>& type)
{
    // These five settings are open to reflection; positions and defaultPosition are not among
    // them.
    type.Member("dimPortraits", &Stage::dimPortraits)
        .Member("dimColor", &Stage::dimColor)
        .Member("fadeDuration", &Stage::fadeDuration)
        .Member("moveDuration", &Stage::moveDuration)
        .Member("shiftOffset", &Stage::shiftOffset);
}

void RegisterStagePrefab()
{
    engine::Prefabs::Register("Prefabs/Stage",
                              [](engine::GameObject* parent) -> engine::GameObject&
                              {
                                  // The root is created with a rectangle, without which
                                  // Stage::Awake gives up.
                                  auto& root =
                                      engine::GameObject::CreateWith<engine::RectTransform>("Stage", parent);
                                  // The object is switched off before its components are added and
                                  // is handed back that way; nothing in this function switches it
                                  // on.
                                  root.SetActive(false);
                                  root.AddComponent<engine::Canvas>().SetSortOrder(5);
                                  root.AddComponent<engine::CanvasScaler>();
                                  RectOf(&root)->Stretch();
                                  root.AddComponent<Stage>();
                                  return root;
                              });
}

} // namespace verdel
