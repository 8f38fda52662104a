#pragma once
// A game log ("gameLog"): the rows of the history table as title and content texts stacked inside a
// masked box, scrolled by dragging. Dragging it suppresses the long-press fast-forward.
//
// Only the rows in and near the box are laid out, each as a title and a content text; texts of rows
// that leave that range are kept hidden for the next rows that come into it. Row heights are
// measured once per text (at the log's width, styles and props) and kept across renders while the
// texts stay, so a render and a frame cost the same for ten rows or ten thousand. The rows below
// the measured ones are measured in order as the reader scrolls toward them. A render keeps the
// reader's scroll position.
//
// Lifetime: the log owns its engine object (made at the first render, destroyed with the log) and
// its texts, which hang under that object and are not in any element collection.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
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
    // The title and content texts of the rows laid out, in row order.
    std::vector<std::shared_ptr<ZoText>> _elements;
    // The gap below each row, in layout units.
    int marginBottom = 50;

    // The history rows by id, ascending for "asc" and descending otherwise; the first `first` of them.
    static std::vector<Engine::Json> GetGameLog(int first, const std::string& order);
    // A new empty text under the log's object.
    std::shared_ptr<ZoText> AddZoText();
    // The rows of the last render, the first of them laid out, and how many have been measured.
    std::size_t RowCount() const { return _rows.size(); }
    std::size_t FirstShownRow() const { return _shown.empty() ? 0 : _shown.front().row; }
    std::size_t MeasuredRows() const { return _sizes.size(); }
    // How far the reader has scrolled the rows up, in layout units.
    float ScrollOffset() const { return _scroll; }

    void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations) override;
    // Drag scrolling in place of the press feedback.
    void OnBindingDefaultEventHandler(PointerHandler* pointerHandler, DragDropHandler* dragDropHandler) override;

protected:
    void OnDestroyed() override;

private:
    struct Row {
        std::string title, content;
    };
    // What a text's render gives, independent of where it is placed.
    struct TextSize {
        float height = 0;      // its box height, which stacks the rows
        float rectHeight = 0;  // its layout height
        float dy = 0;          // its anchored y less that of the top it was placed at
    };
    struct RowSize {
        TextSize title, content;
    };
    struct Shown {
        std::size_t row;
        std::shared_ptr<ZoText> title, content;
    };

    void BuildContainer();
    void DestroyTexts();
    // The web-layout point of (left, top) inside the log's box, as its texts read it.
    Engine::Vector2 InBox(float left, float top) const;
    // The anchored y of a text placed at `top` of the stack (before its own adjustment).
    float AnchoredTop(float top) const;
    void Scroll(const Engine::UI::PointerEventData& e);

    // Measures the rows in order until one starts below `bottom` of the stack.
    void MeasureTo(float bottom);
    // The size of a row's title and content, measured with `text` when not yet known.
    const RowSize& Measure(std::size_t row, ZoText& title, ZoText& content);
    // Renders `text` with the value at `top` of the stack, scrolled; its size.
    TextSize Place(ZoText& text, const std::string& value, bool isTitle, float top);
    // Lays out the rows in and near the box at the current scroll, releasing the others.
    void LayOut();
    // A hidden text of that role, or a new one; titles and contents keep apart, as each keeps the
    // style it was patched with.
    std::shared_ptr<ZoText> TakeText(bool title);
    void Release(Shown& shown);
    float Margin() const;

    std::vector<Row> _rows;
    // Per measured row (a prefix of _rows): its size and its top in the stack; _tops has one more
    // entry, the end of the last measured row.
    std::vector<RowSize> _sizes;
    std::vector<float> _tops{0.0f};
    // Measured text sizes by "t" or "c" and the text, valid for _measureKey.
    std::unordered_map<std::string, TextSize> _textSizes;
    std::string _measureKey;
    std::vector<Shown> _shown;
    std::vector<std::shared_ptr<ZoText>> _spareTitles, _spareContents;
    float _scroll = 0;
    // The render's arguments, for the rows laid out while scrolling.
    JsonMap _propsT;
    bool _forTranslate = false, _stopAllAnimations = false;
    ElementStyle _titleStyle, _contentStyle;
};

}  // namespace Render
