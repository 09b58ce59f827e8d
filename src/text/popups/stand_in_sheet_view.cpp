#include "text/popups/stand_in_sheet_view.h"

#include "engine/base/port.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "text/widgets/button.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"
#include "text/widgets/toast.h"

namespace quillmere
{
using namespace widgets;

StandInSheetView& StandInSheetView::Create(int sortOrder)
{
    auto& canvas = MakeCanvas("StandInSheets", sortOrder);
    auto& view = canvas.Owner().AddComponent<StandInSheetView>();
    view.toast_ = widgets::Toast::Create(canvas);
    engine::Port<StandInSheets>::Connect(&view);
    return view;
}

void StandInSheetView::OnDestroy()
{
    engine::Port<StandInSheets>::Disconnect(this);
}

void StandInSheetView::Ask(const StandInSheet& sheet, std::function<void(bool accepted)> answer)
{
    waiting_.emplace_back(sheet, std::move(answer));
    if (!asking_)
        ShowNext();
}

void StandInSheetView::Toast(const std::string& line)
{
    if (toast_)
        toast_->Show(line);
}

void StandInSheetView::ShowNext()
{
    if (sheet_)
        engine::GameObject::Destroy(*sheet_);
    if (waiting_.empty())
    {
        asking_ = false;
        return;
    }
    asking_ = true;
    const Theme& theme = CurrentTheme();
    const StandInSheet& sheet = waiting_.front().first;
    LabelStyle ribbon{.size = theme.type.caption,
                      .colour = theme.colours.standIn,
                      .alignment = engine::Alignment::MiddleLeft};
    LabelStyle title{.size = theme.type.heading, .colour = theme.colours.text};
    LabelStyle message{.size = theme.type.body, .colour = theme.colours.textMuted, .lineHeight = 1.3f};
    auto& panel = Sheet(
        RectOf(Owner()), "StandInSheet", SheetPlacement::Bottom,
        Row(Icon("stand-in", 48, theme.colours.standIn),
            Label("__StandInRibbon", ribbon, "Stand-in: no real service is reached")),
        Label(sheet.title, title), Label(sheet.message, message),
        Row(SecondaryButton(sheet.cancelCaption).Named("Cancel").OnTap(*this, &StandInSheetView::Cancel),
            PrimaryButton(sheet.acceptCaption).Named("Accept").OnTap(*this, &StandInSheetView::Accept)));
    sheet_ = engine::Handle<engine::GameObject>(panel.Owner().Parent());
    auto& fader = SheetFader(panel);
    fader.Show();
    if (toast_)
        toast_->Owner().SetAsLastSibling();
}

void StandInSheetView::Answer(bool accepted)
{
    if (!asking_ || waiting_.empty())
        return;
    auto answer = std::move(waiting_.front().second);
    waiting_.pop_front();
    ShowNext();
    if (answer)
        answer(accepted);
}

void StandInSheetView::Update()
{
    if (asking_ && engine::Input::KeyPressed(engine::Key::Escape))
        Cancel();
}

} // namespace quillmere
