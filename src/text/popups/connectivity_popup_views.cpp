/*
 * Draws the offline warning and the fatal connection popup, and answers the ConnectivityPopups
 * port. Create makes only the canvas and connects the port; the first ShowWarning or ShowFatal
 * calls Build, which makes both sheets together. Activation and building may come in either order,
 * so `activated_` carries the state across to sheets that do not exist yet. Until then the two
 * fader handles are empty, and the methods that use them check for that.
 */
#include "text/popups/connectivity_popup_views.h"

#include "core/connectivity/internet_connection.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "text/widgets/button.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

namespace quillmere
{
using namespace widgets;

ConnectivityPopupViews& ConnectivityPopupViews::Create(int sortOrder)
{
    auto& canvas = MakeCanvas("ConnectivityPopups", sortOrder);
    auto& views = canvas.Owner().AddComponent<ConnectivityPopupViews>();
    // Connected once the component exists, so callers can reach it through the port from here on;
    // OnDestroy takes it off again.
    engine::Port<ConnectivityPopups>::Connect(&views);
    return views;
}

void ConnectivityPopupViews::Build()
{
    // Both Show methods come through here each time, so a second call must not add another pair of
    // sheets to the canvas.
    if (built_)
        return;
    built_ = true;
    const Theme& theme = CurrentTheme();
    auto& canvas = RectOf(Owner());
    auto& views = *this;
    auto& warning = Sheet(
        canvas, "InternetConnectionPopup", SheetPlacement::Centre,
        Row(Icon("offline", 96, theme.colours.danger)),
        Label("__NoInternetTitle",
              {.size = theme.type.heading,
               .colour = theme.colours.text,
               .alignment = engine::Alignment::UpperCentre,
               .readingEdge = false},
              "No connection"),
        Label("__NoInternetBody",
              {.size = theme.type.body,
               .colour = theme.colours.textMuted,
               .alignment = engine::Alignment::UpperCentre,
               .readingEdge = false,
               .lineHeight = 1.3f},
              "You are offline. Stories you have opened before can still be read."),
        PrimaryButton("__Ok", "OK").Named("Dismiss").OnTap(views, &ConnectivityPopupViews::DismissWarning));
    // The button of this sheet only raises RetryTapped. Nothing here closes the sheet on a tap;
    // that is left to HideFatal.
    auto& fatal = Sheet(canvas, "FatalInternetConnectionPopup", SheetPlacement::Centre,
                        Row(Icon("cloud-off", 96, theme.colours.danger)),
                        Label("__FatalConnectionTitle",
                              {.size = theme.type.heading,
                               .colour = theme.colours.text,
                               .alignment = engine::Alignment::UpperCentre,
                               .readingEdge = false},
                              "Can't connect"),
                        Label("__FatalConnectionBody",
                              {.size = theme.type.body,
                               .colour = theme.colours.textMuted,
                               .alignment = engine::Alignment::UpperCentre,
                               .readingEdge = false,
                               .lineHeight = 1.3f},
                              "Quillmere needs the internet to start. Check your connection and try again."),
                        PrimaryButtonWithIcon("retry", "__Retry", "Try again")
                            .Named("Retry")
                            .OnTap(views, &ConnectivityPopupViews::Retry));
    views.warning_ = SheetFader(warning);
    views.fatal_ = SheetFader(fatal);
    // If Activate ran before the first popup was asked for, the sheets start active; otherwise
    // they stay inactive until it runs.
    views.warning_->Owner().SetActive(activated_);
    views.fatal_->Owner().SetActive(activated_);
}

void ConnectivityPopupViews::OnDestroy()
{
    engine::Port<ConnectivityPopups>::Disconnect(this);
}

void ConnectivityPopupViews::Activate()
{
    // Remembered even when there are no sheets yet, for Build to apply later.
    activated_ = true;
    if (warning_)
        warning_->Owner().SetActive(true);
    if (fatal_)
        fatal_->Owner().SetActive(true);
}

void ConnectivityPopupViews::ShowWarning()
{
    Build();
    if (warning_)
        warning_->Show(false);
}

void ConnectivityPopupViews::HideWarning()
{
    // Hiding does not build: with no sheets made there is nothing to take away.
    if (warning_)
        warning_->Hide(false);
}

void ConnectivityPopupViews::ShowFatal()
{
    Build();
    if (fatal_)
        fatal_->Show(false);
}

void ConnectivityPopupViews::HideFatal()
{
    if (fatal_)
        fatal_->Hide(false);
}

void ConnectivityPopupViews::DismissWarning()
{
    // Through the monitor, which forgets that a popup was shown and then hides this view.
    InternetConnection::HideWarning();
    // Covers the case where the call above left the sheet showing; one that is already hidden is
    // not hidden twice.
    if (warning_ && warning_->IsShown())
        warning_->Hide();
}

bool ConnectivityPopupViews::WarningShown() const
{
    // Also false before the first popup is built, as the handle is still empty.
    return warning_ && warning_->IsShown();
}

bool ConnectivityPopupViews::FatalShown() const
{
    return fatal_ && fatal_->IsShown();
}

} // namespace quillmere
