/*
 * Creates the rectangles and containers that the other widgets are built from, and mirrors them
 * for right-to-left languages. RowOf, ColumnOf and Spacer return descriptions; their objects come
 * into being when the piece is built, with BuildAll filling a container in order. ReadingOrder and
 * FollowReadingEdge apply the current direction at Start and again on each language change, and
 * remember in mirrored_ which way they stand, so that a switch between two languages of the same
 * direction changes nothing.
 */
#include "text/widgets/layout.h"

#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "text/engine/ui_strings.h"
#include "text/language/language_manager.h"

namespace quillmere::widgets
{

// The cast is unchecked: the object must have been created with a RectTransform, as NewRect and
// MakeCanvas do.
engine::RectTransform& RectOf(engine::GameObject& object)
{
    return static_cast<engine::RectTransform&>(object.GetTransform());
}

engine::RectTransform& NewRect(const std::string& name, engine::RectTransform& parent)
{
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent.Owner());
    auto& rect = RectOf(object);
    rect.Stretch();
    // A new element belongs to its parent's layer, as its parent's taps do.
    rect.SetLayer(parent.Layer());
    return rect;
}

// Reads as left to right while there is no language manager.
bool RightToLeft()
{
    auto* manager = LanguageManager::Instance();
    return manager && manager->Culture().IsRightToLeft();
}

void ReadingOrder::Start()
{
    if (auto* strings = engine::Port<UiStrings>::Get())
        subscription_ = strings->LanguageChanged().Subscribe([this](UiStrings&) { Apply(); });
    // The subscription reports later changes only, so the present language is applied here, even
    // when there is no UiStrings port.
    Apply();
}

void ReadingOrder::OnDestroy()
{
    // The callback holds a bare `this`, so it must not outlive the component.
    subscription_.Cancel();
}

void ReadingOrder::Apply()
{
    bool rightToLeft = RightToLeft();
    // Reversing is its own inverse, so it must run only when the direction has really changed; a
    // second run would undo the first.
    if (rightToLeft == mirrored_)
        return;
    mirrored_ = rightToLeft;
    // The children are listed first because each move shifts the indexes. Sending them to the
    // front one by one reverses them: A B C stays A B C after A, becomes B A C after B and C B A
    // after C.
    std::vector<engine::GameObject*> children;
    children.reserve(Owner().ChildCount());
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i)
        children.push_back(&Owner().Child(i));
    for (auto* child : children)
        child->SetSiblingIndex(0);
    // A new order of the same children changes no size, so the layout would otherwise keep the old places.
    engine::LayoutRebuilder::MarkLayoutForRebuild(RectOf(Owner()));
}

void FollowReadingEdge::Start()
{
    if (auto* strings = engine::Port<UiStrings>::Get())
        subscription_ = strings->LanguageChanged().Subscribe([this](UiStrings&) { Apply(); });
    Apply();
}

void FollowReadingEdge::OnDestroy()
{
    subscription_.Cancel();
}

void FollowReadingEdge::Apply()
{
    bool rightToLeft = RightToLeft();
    if (rightToLeft == mirrored_)
        return;
    mirrored_ = rightToLeft;
    auto& rect = RectOf(Owner());
    // Both anchors are copied before either changes, and they trade places so that the minimum
    // stays the smaller: 0 to 0.25 becomes 0.75 to 1. With the pivot and the offset mirrored as
    // well, a rectangle 24 units in from the left edge ends up 24 units in from the right.
    const glm::vec2 min = rect.AnchorMin(), max = rect.AnchorMax();
    rect.SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
    rect.SetPivot({1 - rect.Pivot().x, rect.Pivot().y});
    rect.SetAnchoredPosition({-rect.AnchoredPosition().x, rect.AnchoredPosition().y});
}

// Build order becomes child order, which the layout groups and ReadingOrder go by.
void BuildAll(engine::RectTransform& parent, const std::vector<Part>& parts)
{
    for (const auto& part : parts)
        part.BuildIn(parent);
}

Piece<engine::LinearLayoutGroup> RowOf(std::vector<Part> parts, float spacing)
{
    return Piece<engine::LinearLayoutGroup>(
        [parts = std::move(parts), spacing](engine::RectTransform& parent) -> engine::LinearLayoutGroup&
        {
            auto& rect = NewRect("Row", parent);
            auto& row = rect.Owner().AddComponent<engine::HorizontalLayoutGroup>();
            row.SetSpacing(spacing);
            row.SetChildAlignment(engine::Alignment::MiddleCentre);
            row.SetChildControlSize(true, true);
            row.SetChildForceExpand(false, false);
            BuildAll(rect, parts);
            // ReadingOrder is added once the parts exist, since it reverses the children it finds.
            // A column needs none: top to bottom is the same in both directions.
            rect.Owner().AddComponent<ReadingOrder>();
            return row;
        });
}

Piece<engine::LinearLayoutGroup> ColumnOf(std::vector<Part> parts, float spacing)
{
    return Piece<engine::LinearLayoutGroup>(
        [parts = std::move(parts), spacing](engine::RectTransform& parent) -> engine::LinearLayoutGroup&
        {
            auto& rect = NewRect("Column", parent);
            auto& column = rect.Owner().AddComponent<engine::VerticalLayoutGroup>();
            column.SetSpacing(spacing);
            column.SetChildAlignment(engine::Alignment::UpperCentre);
            column.SetChildControlSize(true, true);
            // Children are widened to fill the column but are not stretched in height.
            column.SetChildForceExpand(true, false);
            BuildAll(rect, parts);
            return column;
        });
}

Piece<engine::Component> Spacer(float units)
{
    return Piece<engine::Component>(
        [units](engine::RectTransform& parent) -> engine::Component&
        {
            auto& rect = NewRect("Spacer", parent);
            auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
            // Zero is a fixed size of nothing; only a negative value asks for the room left over.
            if (units >= 0)
            {
                // Both axes are set because the spacer does not know whether a row or a column
                // holds it. The minimum equals the preferred size, so a tight container does not
                // squeeze the gap.
                element.SetMinWidth(units);
                element.SetMinHeight(units);
                element.SetPreferredWidth(units);
                element.SetPreferredHeight(units);
            }
            else
            {
                element.SetFlexibleWidth(1);
                element.SetFlexibleHeight(1);
            }
            return element;
        });
}

} // namespace quillmere::widgets
