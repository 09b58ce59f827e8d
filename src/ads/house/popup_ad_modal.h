#pragma once

#include "ads/house/ads_info.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine
{
class GameObject;
class RawImage;
class RectTransform;
} // namespace engine

namespace quillmere
{

class I18NText;

// The modal "popupad": one popup house ad, opened by the homepage with the Ad as its argument. It shows the
// ad's picture, or a text notice's title and text; a tap acts on the ad's type.
class PopupAdModal : public engine::Component
{
public:
    static constexpr const char* Tag = "popupad";
    // Builds the modal's card inside the framework's full-screen `view` and answers its controller, switched
    // off: the framework enables it while the modal is open.
    static PopupAdModal& Build(engine::RectTransform& view);

    engine::Handle<engine::GameObject> imageView;
    engine::Handle<engine::RawImage> image;
    engine::Handle<engine::GameObject> noticeView;
    engine::Handle<I18NText> titleText;
    engine::Handle<I18NText> bodyText;
    // The ad on show; none when the modal was opened without one.
    std::optional<Ad> ad;

    void OnEnable() override;
    // The ad was tapped: the modal closes, then a "content" ad opens its story's page and a "uri" ad its
    // address.
    void OnClick();
    void OnCloseClicked();
};

} // namespace quillmere
