#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

#include <initializer_list>
#include <vector>

namespace quillmere::widgets
{

// Whether the current language reads right to left.
bool RightToLeft();

// Keeps a row's children in reading order: reversed while the current language reads right to left.
class ReadingOrder : public engine::Component
{
public:
    void Start() override;
    void OnDestroy() override;
    // Puts the children in the order the current language reads.
    void Apply();

private:
    bool mirrored_ = false;
    engine::Subscription subscription_;
};

// Keeps its rectangle on the reading edge of its parent: placed for left-to-right text, it is mirrored
// across the parent while the current language reads from the right.
class FollowReadingEdge : public engine::Component
{
public:
    void Start() override;
    void OnDestroy() override;
    void Apply();

private:
    bool mirrored_ = false;
    engine::Subscription subscription_;
};

// Builds each part inside `parent`, in order.
void BuildAll(engine::RectTransform& parent, const std::vector<Part>& parts);

// Parts side by side, a grid step apart and centred on the row's height; mirrored for right-to-left text.
template <class... Parts>
Piece<engine::LinearLayoutGroup> Row(const Parts&... parts);
Piece<engine::LinearLayoutGroup> RowOf(std::vector<Part> parts, float spacing = Theme::Grid);
// Parts one above the other, filling the width, a grid step apart.
template <class... Parts>
Piece<engine::LinearLayoutGroup> Column(const Parts&... parts);
Piece<engine::LinearLayoutGroup> ColumnOf(std::vector<Part> parts, float spacing = Theme::Grid);
// Empty room of `units` along the container (a multiple of the grid); with none, all the room left over.
Piece<engine::Component> Spacer(float units = -1);

template <class... Parts>
Piece<engine::LinearLayoutGroup> Row(const Parts&... parts)
{
    return RowOf(std::vector<Part>{Part(parts)...});
}

template <class... Parts>
Piece<engine::LinearLayoutGroup> Column(const Parts&... parts)
{
    return ColumnOf(std::vector<Part>{Part(parts)...});
}

} // namespace quillmere::widgets
