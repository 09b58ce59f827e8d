/*
 * Builds the settings modal as one card under the given view and wires it to its controller, which
 * sits on the view's own object. The controller is made first, because the parts of the card write
 * the handles of the switches and labels they create into its fields. The switches' events are
 * bound last, once those handles are filled. The close button, the links and the player id carry
 * their own tap handlers.
 */
#include "shell/settings/settings_view.h"

#include "core/sharing/pasteling.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page.h"
#include "shell/settings/settings_modal.h"
#include "shell/widgets/language_label.h"
#include "shell/widgets/slide_toggle.h"
#include "text/engine/i18n_text.h"
#include "text/pickers/language_page_view.h"
#include "text/pickers/switch_languages_page.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

#include <string>

namespace quillmere
{
using namespace widgets;

namespace
{
LabelStyle Centred(float size, glm::vec4 colour)
{
    return {
        .size = size, .colour = colour, .alignment = engine::Alignment::UpperCentre, .readingEdge = false};
}

// A settings line: its caption at the reading edge and a switch at the other.
Part SwitchLine(const char* key, const char* fallback, engine::Handle<SlideToggle>& toggle)
{
    // The returned part keeps a reference to `toggle` and the bare `key` and `fallback` pointers,
    // so they must outlive the build; string literals do. The key needs at least two characters,
    // as `substr(2)` throws on a shorter one.
    const Theme& theme = CurrentTheme();
    return Part(
        [&toggle, key, fallback, &theme](engine::RectTransform& parent) -> engine::GameObject&
        {
            // The row is built with just the caption and the spacer; the switch is created inside
            // it afterwards and so comes after the spacer.
            auto& row =
                Row(Label(key, {.size = theme.type.body, .colour = theme.colours.text}, fallback), Spacer())
                    .BuildIn(parent);
            auto& rect = RectOf(row.Owner());
            auto& created = SlideToggle::Create(rect, "__Off", "__On");
            // Named for its line ("FacebookLoginSwitch"), as every switch shows the same captions.
            created.Owner().SetName(std::string(key).substr(2) + "Switch");
            auto& size = created.Owner().AddComponent<engine::LayoutElement>();
            size.SetPreferredWidth(264);
            size.SetPreferredHeight(120);
            // The row's own reading order takes the switch in too: it orders its children when it starts.
            toggle = created;
            return row.Owner();
        });
}

// The app's language: a tile for each language and the switch button. Its tiles are made again each time
// the modal opens, from the language list loaded last.
Part LanguagePicker(Modal& modal)
{
    return Part(
        [&modal](engine::RectTransform& parent) -> engine::GameObject&
        {
            auto& picker = BuildLanguageSwitcher(parent);
            modal.SensitiveComponents.push_back(picker);
            return picker.Owner();
        });
}

// A web page the configuration names for the tag.
Piece<engine::Button> LinkButton(const char* key, const char* fallback, std::string tag)
{
    // The tap handler owns its copy of the tag, and the page is looked up at the tap, not while
    // the view is built.
    return SecondaryButton(key, fallback).OnTap([tag = std::move(tag)] { LinkOpener::Open(tag); });
}

} // namespace

void BuildSettingsModal(engine::RectTransform& view, Modal& modal)
{
    const Theme& theme = CurrentTheme();
    // Off while its handles are still empty; nothing in this function turns it on again.
    auto& controller = view.Owner().AddComponent<SettingsModal>();
    controller.SetEnabled(false);
    modal.SensitiveComponents.push_back(controller);
    // Both entries must exist before the card is built: the first two switch lines take references
    // to elements 0 and 1. Adding an entry between here and the end of the build could move the
    // elements and leave those references dangling. The order counts too, as the lines below pick
    // their preference by index.
    controller.toggleValues = {{.prefName = "music", .defaultValue = true},
                               {.prefName = "voiceover", .defaultValue = true}};
    Card(view, "Settings",
         Row(Label("__Settings", {.size = theme.type.heading, .colour = theme.colours.text}, "Settings"),
             Spacer(),
             IconButton("close").Named("Close").OnTap(
                 []
                 {
                     // Without a modal manager the tap does nothing.
                     if (auto* modals = ModalManager::Instance())
                         modals->Close();
                 })),
         SwitchLine("__Music", "Music", controller.toggleValues[0].toggle),
         SwitchLine("__VoiceOver", "Voice-over", controller.toggleValues[1].toggle),
         SwitchLine("__FacebookLogin", "Facebook login", controller.loginToggle),
         SwitchLine("__PhoneLogin", "WhatsApp login", controller.loginWhatsappToggle), Spacer(Theme::Grid),
         Label("__Language", {.size = theme.type.body, .colour = theme.colours.text}, "Language"),
         LanguagePicker(modal), Spacer(Theme::Grid),
         Row(LinkButton("__PrivacyPolicy", "Privacy policy", "privacy").Named("Privacy"),
             LinkButton("__TermsOfUse", "Terms of use", "terms").Named("Terms")),
         LanguageLabel(Centred(theme.type.caption, theme.colours.textMuted)).Into(controller.versionText),
         LanguageLabel(Centred(theme.type.caption, theme.colours.textMuted))
             .Into(controller.playerIdText)
             .Then(
                 [&controller](I18NText& label)
                 {
                     // The kit's labels let taps through; this one takes them.
                     label.SetRaycastTarget(true);
                     auto& button = label.Owner().AddComponent<engine::Button>();
                     // The tap handler can outlast the controller, so it holds a handle and checks
                     // it at each tap instead of keeping the reference.
                     engine::Handle<SettingsModal> target(controller);
                     // The subscription is kept on the label's own object, since a local one would
                     // end with this callback.
                     label.Owner().AddComponent<TapBindings>().Keep(button.OnClick.Subscribe(
                         [target]
                         {
                             if (auto* alive = target.Get())
                                 alive->OnPlayFabIdClicked();
                         }));
                 }));
    // Has to follow the card: before it, the controller's switch handles are empty.
    controller.BindToggles();
}

} // namespace quillmere
