/*
 * Shows the rows of the game_log table as a scrolling stack of texts while rendering few of them.
 * Render reads the rows, decides whether known text sizes still hold and calls LayOut, which
 * measures down to just below the box, pools the texts that left the range and places those that
 * entered it. A drag moves the visible texts directly, then calls LayOut again for the rows that
 * came near. Both paths share _tops and _sizes, which grow row by row from the top, so a row can
 * be placed only after every row above it has been measured.
 */
#include "Render/Components/GameObjects/ZoGameLog.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Invariant.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask.h"
#include "Render/App/App.h"
#include "Render/Components/EventHandlers/DragDropHandler.h"
#include "Render/Components/GameObjects/ZoText.h"
#include "Render/Database/Rows.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/TypeString.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Structs/FieldTable.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Number.h"
#include "Render/View/LoadingView/LoadingCycle.h"

namespace Render {

namespace {

std::string Text(float v) { return Engine::Invariant::FormatFloat(v); }

// A missing or null field reads as "".
std::string Field(const Engine::Json& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? std::string() : JSON::ToText(*it);
}

}  // namespace

// The type, config and scene must be set before Init, because Init renders at once and
// BuildContainer names the object from them. Init is called here, not in the base constructor, so
// that its virtual calls reach this class.
ZoGameLog::ZoGameLog(ZoScene* scene, const Element& config) {
    zoType = "gameLog";
    _config = config;
    SetScene(scene);
    Init();
}

std::vector<Engine::Json> ZoGameLog::GetGameLog(int first, const std::string& order) {
    const Engine::Json table = Db::GetDao("sys", "game_log")->Get();
    std::vector<Engine::Json> rows;
    if (table.is_array()) rows.assign(table.begin(), table.end());
    // Rows without a readable id count as 0. The sort is stable, so rows with equal ids keep their
    // table order when ascending and have it reversed otherwise.
    std::stable_sort(rows.begin(), rows.end(), [](const Engine::Json& a, const Engine::Json& b) {
        return Database::Rows::Id(a).value_or(0) < Database::Rows::Id(b).value_or(0);
    });
    if (order != "asc") std::reverse(rows.begin(), rows.end());
    // A negative count gives no rows and one above the table's size gives the whole table.
    rows.resize(static_cast<std::size_t>(std::clamp(first, 0, static_cast<int>(rows.size()))));
    return rows;
}

std::shared_ptr<ZoText> ZoGameLog::AddZoText() {
    auto text = std::make_shared<ZoText>(GetScene(), Element());
    if (Engine::Object* container = text->GetGameObject()) container->SetParent(_container.Get());
    _elements.push_back(text);
    text->parentId = GetId();
    return text;
}

void ZoGameLog::BuildContainer() {
    Engine::Object* container = Engine::Object::Create(GetFormattedId());
    _container = Engine::Ref<Engine::Object>(container);
    // The box is also the object that the base class sizes, moves and turns.
    _rectTransform = _container;
    _group = Engine::Ref<Engine::UI::CanvasGroup>(container->AddComponent<Engine::UI::CanvasGroup>());
    // Nearly transparent, so the whole box takes the pointer.
    auto* background = container->AddComponent<Engine::UI::Image>();
    background->color = {0, 0, 0, 1.0f / 255};
    _uImg_bg = Engine::Ref<Engine::UI::Image>(background);
    _mask = Engine::Ref<Engine::UI::RectMask>(container->AddComponent<Engine::UI::RectMask>());
}

void ZoGameLog::DestroyTexts() {
    std::vector<std::shared_ptr<ZoText>> all;
    for (const Shown& shown : _shown) all.insert(all.end(), {shown.title, shown.content});
    all.insert(all.end(), _spareTitles.begin(), _spareTitles.end());
    all.insert(all.end(), _spareContents.begin(), _spareContents.end());
    for (const auto& text : all) text->Destroy();
    _shown.clear();
    _spareTitles.clear();
    _spareContents.clear();
    _elements.clear();
}

Engine::Vector2 ZoGameLog::InBox(float left, float top) const {
    // Texts are laid out from the middle of the log's box, which has the log's size.
    const Engine::Vector2 design = DesignSize();
    // With a 1920 by 1080 design and an 800 by 600 log, (0, 0) becomes (560, 240).
    return {design.x / 2 - elementConfig.width / 2 + left, design.y / 2 - elementConfig.height / 2 + top};
}

float ZoGameLog::AnchoredTop(float top) const { return CalcAnchoredPosition(0, InBox(0, top).y).y; }

// One extra box height is laid out above and below the box, or a design height when the log has no
// height of its own.
float ZoGameLog::Margin() const { return elementConfig.height > 0 ? elementConfig.height : DesignSize().y; }

void ZoGameLog::Render(const JsonMap& propsTArg, bool forTranslate, bool stopAllAnimations) {
    if (IsDestroyed()) return;
    ZoScene* scene = GetScene();
    // A null argument, as Init passes, falls back to the scene's props.
    const JsonMap propsT = propsTArg ? propsTArg : (scene ? scene->propsT : nullptr);
    if (!_container) BuildContainer();

    const int first = Number::FromString(TypeString::Stringlize(_config.gameLogFirst.value_or(""), propsT.get()));
    const std::string order = TypeString::Stringlize(_config.gameLogOrder.value_or(""), propsT.get());
    std::vector<Row> rows;
    for (const Engine::Json& row : GetGameLog(first, order)) rows.push_back({Field(row, "title"), Field(row, "content")});

    _titleStyle = _config.titleStyle;
    _contentStyle = _config.contentStyle;
    // Both styles take the log's width, which also brings the width into the key below.
    _titleStyle.width = _contentStyle.width = OptStr(Text(elementConfig.width));
    _propsT = propsT;
    _forTranslate = forTranslate;
    _stopAllAnimations = stopAllAnimations;

    // Sizes hold while the width, styles, props and language stay; a language change measures anew.
    const std::string key = ToJson(_titleStyle).dump() + '\n' + ToJson(_contentStyle).dump() + '\n' +
                            (propsT ? propsT->dump() : std::string()) + '\n' + Db::GetLanguage().value_or("");
    if (key != _measureKey || forTranslate) {
        // Texts keep the styles they were patched with: new styles get new texts.
        DestroyTexts();
        _textSizes.clear();
        _measureKey = key;
    } else {
        // The texts go back to the pool hidden, and LayOut takes them out again with the new
        // values.
        for (Shown& shown : std::vector<Shown>(_shown)) Release(shown);
        _shown.clear();
        // Only the sizes of texts still in the log are kept.
        std::unordered_map<std::string, TextSize> kept;
        for (const Row& row : rows) {
            for (std::string k : {"t" + row.title, "c" + row.content}) {
                auto it = _textSizes.find(k);
                if (it != _textSizes.end()) kept.emplace(std::move(k), it->second);
            }
        }
        _textSizes = std::move(kept);
    }
    _rows = std::move(rows);
    // Row sizes are rebuilt from the start, but Measure finds unchanged texts in _textSizes and
    // does not render them for it.
    _sizes.clear();
    // The single 0 is the top of the first row. From here on _tops has one entry more than _sizes,
    // and LayOut relies on it.
    _tops.assign(1, 0.0f);
    if (_rows.empty() || _scroll < 0) _scroll = 0;
    LayOut();

    const ZoElementConfig& c = elementConfig;
    ApplyRaycastAndAlpha(c.alpha);
    SetAngle(c.angle);
    ApplyPivot();
    ApplySize(c.width, c.height);
    ApplyAnchoredPosition(c.x, c.y);
    ApplyActive(c.visible);
    InputEnable();
    PostRender();
}

std::shared_ptr<ZoText> ZoGameLog::TakeText(bool title) {
    std::vector<std::shared_ptr<ZoText>>& spare = title ? _spareTitles : _spareContents;
    if (spare.empty()) return AddZoText();
    std::shared_ptr<ZoText> text = spare.back();
    spare.pop_back();
    return text;
}

// Hides the pair and puts it in the pools. It does not touch _shown, so the caller has to drop the
// entry there, or the same texts would be used twice.
void ZoGameLog::Release(Shown& shown) {
    for (const auto& text : {shown.title, shown.content})
        if (Engine::Object* o = text->GetGameObject()) o->SetActive(false);
    _spareTitles.push_back(shown.title);
    _spareContents.push_back(shown.content);
}

// Patches the text, renders it and reads the result back, so the text is left placed as well as
// measured. The scroll is subtracted from the position and again from dy, which makes the returned
// size valid at any scroll offset.
ZoGameLog::TextSize ZoGameLog::Place(ZoText& text, const std::string& value, bool isTitle, float top) {
    Element patch;
    patch.text = value;
    patch.style = isTitle ? _titleStyle : _contentStyle;
    const Engine::Vector2 at = InBox(0, top - _scroll);
    patch.x = OptStr(Text(at.x));
    patch.y = OptStr(Text(at.y));
    text.PatchConfig(patch);
    text.Render(_propsT, _forTranslate, _stopAllAnimations);
    TextSize size;
    size.height = text.GetTextConfig().height;
    if (const Engine::RectTransform* rect = text.GetRectTransform()) {
        size.rectHeight = rect->sizeDelta.y;
        size.dy = rect->anchoredPosition.y - AnchoredTop(top - _scroll);
    }
    return size;
}

// Appends to _sizes and _tops, so `index` must be the next unmeasured row. With a title 40 high,
// content 100 high and a margin of 50, a row at top 0 puts the next one at 190. The returned
// reference lasts until another row is measured, since the vector may move its entries.
const ZoGameLog::RowSize& ZoGameLog::Measure(std::size_t index, ZoText& title, ZoText& content) {
    const Row& row = _rows[index];
    const float top = _tops.back();
    RowSize size;
    const std::string titleKey = "t" + row.title, contentKey = "c" + row.content;
    auto t = _textSizes.find(titleKey);
    // The assignment is part of the last operand: a known size is just read, and a miss renders
    // the text and stores its size.
    size.title = t != _textSizes.end() ? t->second : _textSizes[titleKey] = Place(title, row.title, true, top);
    // Looked up after the title is stored, because an insertion can rehash the map and invalidate
    // iterators.
    auto c = _textSizes.find(contentKey);
    size.content = c != _textSizes.end() ? c->second
                                         : _textSizes[contentKey] = Place(content, row.content, false, top + size.title.height);
    _sizes.push_back(size);
    _tops.push_back(top + size.title.height + size.content.height + static_cast<float>(marginBottom));
    return _sizes.back();
}

void ZoGameLog::MeasureTo(float bottom) {
    if (_sizes.size() >= _rows.size() || _tops.back() > bottom) return;
    // One pair of texts measures every row of this call and then returns hidden to the pools, so
    // measuring many rows creates at most two texts.
    std::shared_ptr<ZoText> title = TakeText(true), content = TakeText(false);
    while (_sizes.size() < _rows.size() && _tops.back() <= bottom) Measure(_sizes.size(), *title, *content);
    // The row number 0 is a filler; Release reads just the two texts.
    Shown scratch{0, title, content};
    Release(scratch);
}

// Take rows 190 high, a box 100 high and a scroll of 300: the range is 200 to 500, and measuring
// stops once _tops is 0, 190, 380, 570. The first row ending after 200 is row 1, and the search
// for a top at or past 500 ends at 3, so rows 1 and 2 are laid out. Without rows both searches
// give 0.
void ZoGameLog::LayOut() {
    const float margin = Margin();
    const float from = _scroll - margin, to = _scroll + std::max(elementConfig.height, 0.0f) + margin;
    MeasureTo(to);
    // Row i spans _tops[i] to _tops[i + 1]: the rows from `first` to `last` reach into the range.
    const std::size_t first = static_cast<std::size_t>(std::upper_bound(_tops.begin() + 1, _tops.end(), from) - (_tops.begin() + 1));
    const std::size_t last = static_cast<std::size_t>(std::lower_bound(_tops.begin(), _tops.end() - 1, to) - _tops.begin());
    std::vector<Shown> kept;
    for (Shown& shown : _shown) {
        if (shown.row >= first && shown.row < last) kept.push_back(shown);
        else Release(shown);
    }
    std::vector<Shown> shown;
    std::size_t k = 0;
    for (std::size_t i = first; i < last; ++i) {
        // _shown is in row order, so `kept` is too, and one cursor is enough to match it against
        // the range. A kept text is not rendered again, as its position is already right.
        if (k < kept.size() && kept[k].row == i) {
            shown.push_back(kept[k++]);
            continue;
        }
        Shown s{i, TakeText(true), TakeText(false)};
        // The sizes returned here are dropped; the row was measured before it could enter the
        // range.
        Place(*s.title, _rows[i].title, true, _tops[i]);
        Place(*s.content, _rows[i].content, false, _tops[i] + _sizes[i].title.height);
        shown.push_back(std::move(s));
    }
    _shown = std::move(shown);
    _elements.clear();
    for (const Shown& s : _shown) _elements.insert(_elements.end(), {s.title, s.content});
}

void ZoGameLog::OnBindingDefaultEventHandler(PointerHandler*, DragDropHandler* dragDropHandler) {
    try {
        // Kept in DefaultOnDrag so that Destroy can remove the same action from the handler.
        DefaultOnDrag = MakePointerAction(Guard([this](Engine::UI::PointerEventData& e) { Scroll(e); }));
        if (dragDropHandler) dragDropHandler->OnDragHandler.Add(DefaultOnDrag);
    } catch (const std::exception& e) {
        LogLog::Error(e.what());
    }
}

void ZoGameLog::Scroll(const Engine::UI::PointerEventData& e) {
    // Done before the tests below, so it also holds for an empty log and for a drag that is
    // refused.
    App::preventQuickPlay = true;
    LoadingCycle::Singleton()->Display(false);
    if (_rows.empty()) return;
    const float d = e.delta.y;
    // Measures as far as LayOut would need after the move. This must come before the bounds, which
    // depend on whether the last row has been reached.
    MeasureTo(_scroll + std::max(d, 0.0f) + std::max(elementConfig.height, 0.0f) + Margin());
    // The top of the box, the first title and the last content, in the texts' frame.
    const float a = AnchoredTop(0);
    const float b = AnchoredTop(-_scroll) + _sizes.front().title.dy;
    float c, lastHeight = 0;
    if (_sizes.size() == _rows.size()) {
        const RowSize& last = _sizes.back();
        // The last entry of _tops is the end of the stack, so the one before it is the top of the
        // last row.
        c = AnchoredTop(_tops[_tops.size() - 2] + last.title.height - _scroll) + last.content.dy;
        lastHeight = last.content.rectHeight;
    } else {
        // Far below the box: no row after the measured ones is higher than nothing.
        c = AnchoredTop(_tops.back() - _scroll);
    }
    // The stack would leave its bounds.
    if (b + d < a || a < d + c + lastHeight) return;
    // A move past a bound was dropped whole above, not shortened. From here the offset and the
    // visible texts must change by the same amount, or rows placed by LayOut would not line up
    // with those already shown.
    _scroll += d;
    for (const auto& text : _elements) {
        if (Engine::RectTransform* rect = text->GetRectTransform()) {
            rect->anchoredPosition.y += d;
            rect->hasChanged = true;
        }
    }
    LayOut();
}

void ZoGameLog::OnDestroyed() {
    ZoGameObject::OnDestroyed();
    // The texts are destroyed before the object they hang under.
    DestroyTexts();
    if (Engine::Object* container = _container.Get()) Engine::Destroy(container);
    _container = nullptr;
    _rectTransform = nullptr;
}

}  // namespace Render
