#pragma once
// A game log ("gameLog"): the rows of the history table as title and content texts stacked inside a
// masked box, scrolled by dragging. Dragging it suppresses the long-press fast-forward.
//
// Lifetime: the log owns its engine object (made at the first render, destroyed with the log) and
// its texts, which hang under that object and are not in any element collection. Every render
// replaces the texts of the previous one.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Engine::UI {
class RectMask;
struct PointerEventData;
}  // namespace Engine::UI

namespace Render {

class ZoText;

class ZoGameLog : public ZoGameObject {
public:
    ZoGameLog(ZoScene* scene, const Element& config);

    Engine::Ref<Engine::UI::CanvasGroup> _group;
    Engine::Ref<Engine::UI::Image> _uImg_bg;
    Engine::Ref<Engine::UI::RectMask> _mask;
    // Title and content texts, in creation order.
    std::vector<std::shared_ptr<ZoText>> _elements;
    // The gap below each row, in layout units.
    int marginBottom = 50;

    // The history rows by id, ascending for "asc" and descending otherwise; the first `first` of them.
    static std::vector<Engine::Json> GetGameLog(int first, const std::string& order);
    // A new empty text under the log's object.
    std::shared_ptr<ZoText> AddZoText();

    void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations) override;
    // Drag scrolling in place of the press feedback.
    void OnBindingDefaultEventHandler(PointerHandler* pointerHandler, DragDropHandler* dragDropHandler) override;

protected:
    void OnDestroyed() override;

private:
    void BuildContainer();
    void DestroyTexts();
    // The web-layout point of (left, top) inside the log's box, as its texts read it.
    Engine::Vector2 InBox(float left, float top) const;
    void Scroll(const Engine::UI::PointerEventData& e);
};

}  // namespace Render
