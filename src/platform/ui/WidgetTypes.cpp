// Registration of the engine's interface widgets: the fields content files set on canvases,
// rectangles, images, texts and the controls, and the methods data may call on them.
#include "platform/PlatformTypes.h"
#include "platform/Registry.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiCall.h"

namespace sl {

// Binds the names used in content files to the widgets' enums, fields and callable methods. The
// strings are a contract with content: renaming one breaks the files that use it, while a C++
// member can be renamed freely as long as its string stays. Several strings differ from the member
// they bind. The enums and the UiCall record come before the components that use them, and each
// base comes before the types built on it.
void registerWidgetTypes(Registry& r) {
    // Content picks a value by its string, so a new enumerator needs an entry here before files
    // can name it.
    r.enumeration<Image::Type>("Image.Type", {{"Simple", Image::Type::Simple},
                                              {"Sliced", Image::Type::Sliced},
                                              {"Filled", Image::Type::Filled}});
    r.enumeration<Image::FillMethod>(
        "Image.FillMethod",
        {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical}});
    // The name tells which way the value grows: with RightToLeft the minimum lies at the right
    // edge.
    r.enumeration<Slider::Direction>("Slider.Direction",
                                     {{"LeftToRight", Slider::Direction::LeftToRight},
                                      {"RightToLeft", Slider::Direction::RightToLeft},
                                      {"BottomToTop", Slider::Direction::BottomToTop},
                                      {"TopToBottom", Slider::Direction::TopToBottom}});
    // A record rather than a component, as it lives inside the controls' binding lists. The method
    // name is looked up only when the control fires, so a misspelt one shows up in the log at that
    // moment and not before.
    r.record<UiCall>("UiCall")
        .field("target", &UiCall::target)
        .field("method", &UiCall::method)
        .field("intArgument", &UiCall::intArgument)
        .field("floatArgument", &UiCall::floatArgument)
        .field("stringArgument", &UiCall::stringArgument)
        .field("objectArgument", &UiCall::objectArgument)
        .field("dynamic", &UiCall::dynamic);
    // On an axis with equal anchors, sizeDelta is the size itself; with anchors at 0 and 1 in a
    // parent 300 wide, a sizeDelta of -20 gives 280. A slider overwrites the anchors of its fill
    // and handle along its sliding axis.
    r.component<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("pivot", &RectTransform::pivot);
    // A canvas with a higher sortingOrder is drawn later, so it lies on top and is hit first.
    r.component<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("matchInLandscape", &Canvas::matchInLandscape)
        .field("sortingOrder", &Canvas::sortingOrder);
    // With raycastTarget off, the pointer reaches whatever lies beneath. A colour with zero alpha
    // only skips drawing, so such a graphic still takes hits.
    r.component<Graphic>("Graphic")
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
    r.component<Image>("Image")
        .base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("imageType", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    // The three resizeText names bind bestFit, minSize and maxSize.
    r.component<Text>("Text")
        .base<Graphic>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("resizeTextForBestFit", &Text::bestFit)
        .field("resizeTextMinSize", &Text::minSize)
        .field("resizeTextMaxSize", &Text::maxSize)
        .field("supportRichText", &Text::richText)
        .field("lineSpacing", &Text::lineSpacing)
        .field("wrap", &Text::wrap)
        .field("maxVisibleCharacters", &Text::maxVisibleCharacters);
    // The auto sizing names bind the same Text members as the resizeText names above. The font
    // material is a member of Text too, but gets its name only here.
    r.component<RichText>("RichText")
        .base<Text>()
        .field("fontMaterial", &RichText::fontMaterial)
        .field("enableAutoSizing", &RichText::bestFit)
        .field("fontSizeMin", &RichText::minSize)
        .field("fontSizeMax", &RichText::maxSize);
    // With no targetGraphic given, onCreate takes the Graphic on the same object.
    r.component<Selectable>("Selectable")
        .field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("highlightedColor", &Selectable::highlightedColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
    // Registering Click lets another control's binding press this button by name.
    r.component<Button>("Button")
        .base<Selectable>()
        .field("onClick", &Button::onClick)
        .method("Click", &Button::click);
    // The name "value" binds initialValue, which is read once in onCreate. Writing that field
    // later does not move the slider; SetValue does, and it notifies on a change.
    r.component<Slider>("Slider")
        .base<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::initialValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::setValue);
    // Turning interactable off refuses new presses, but the widgets are still hit and shield what
    // lies beneath. Turning blocksRaycasts off takes them out of hit tests altogether.
    r.component<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.component<DragArea>("DragArea")
        .base<Selectable>()
        .field("onBeginDrag", &DragArea::onBeginDrag)
        .field("onDrag", &DragArea::onDrag)
        .field("onEndDrag", &DragArea::onEndDrag)
        .field("dragThreshold", &DragArea::dragThreshold);
    r.component<GridLayout>("GridLayout")
        .field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("columns", &GridLayout::columns);
    // As with the slider, "isOn" binds only the starting state, which is on by default; SetIsOn
    // changes it afterwards.
    r.component<Toggle>("Toggle")
        .base<Selectable>()
        .field("isOn", &Toggle::initialIsOn)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("SetIsOn", &Toggle::setIsOn);
}

}  // namespace sl
