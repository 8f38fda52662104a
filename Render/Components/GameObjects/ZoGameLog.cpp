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
    std::stable_sort(rows.begin(), rows.end(), [](const Engine::Json& a, const Engine::Json& b) {
        return Database::Rows::Id(a).value_or(0) < Database::Rows::Id(b).value_or(0);
    });
    if (order != "asc") std::reverse(rows.begin(), rows.end());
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
    _rectTransform = _container;
    _group = Engine::Ref<Engine::UI::CanvasGroup>(container->AddComponent<Engine::UI::CanvasGroup>());
    // Nearly transparent, so the whole box takes the pointer.
    auto* background = container->AddComponent<Engine::UI::Image>();
    background->color = {0, 0, 0, 1.0f / 255};
    _uImg_bg = Engine::Ref<Engine::UI::Image>(background);
    _mask = Engine::Ref<Engine::UI::RectMask>(container->AddComponent<Engine::UI::RectMask>());
}

void ZoGameLog::DestroyTexts() {
    for (const auto& text : std::vector<std::shared_ptr<ZoText>>(_elements)) text->Destroy();
    _elements.clear();
}

Engine::Vector2 ZoGameLog::InBox(float left, float top) const {
    // Texts are laid out from the middle of the log's box, which has the log's size.
    const Engine::Vector2 design = DesignSize();
    return {design.x / 2 - elementConfig.width / 2 + left, design.y / 2 - elementConfig.height / 2 + top};
}

void ZoGameLog::Render(const JsonMap& propsTArg, bool forTranslate, bool stopAllAnimations) {
    if (IsDestroyed()) return;
    ZoScene* scene = GetScene();
    const JsonMap propsT = propsTArg ? propsTArg : (scene ? scene->propsT : nullptr);
    if (!_container) BuildContainer();

    const int first = Number::FromString(TypeString::Stringlize(_config.gameLogFirst.value_or(""), propsT.get()));
    const std::string order = TypeString::Stringlize(_config.gameLogOrder.value_or(""), propsT.get());
    const std::vector<Engine::Json> rows = GetGameLog(first, order);

    ElementStyle titleStyle = _config.titleStyle;
    ElementStyle contentStyle = _config.contentStyle;
    titleStyle.width = contentStyle.width = OptStr(Text(elementConfig.width));
    // A re-render shows the rows anew in place of the earlier texts.
    DestroyTexts();
    float sum = 0;
    for (const Engine::Json& row : rows) {
        std::shared_ptr<ZoText> title = AddZoText();
        std::shared_ptr<ZoText> content = AddZoText();
        auto place = [&](const std::shared_ptr<ZoText>& text, const std::string& value, const ElementStyle& style,
                         float top) {
            Element patch;
            patch.text = value;
            patch.style = style;
            const Engine::Vector2 at = InBox(0, top);
            patch.x = OptStr(Text(at.x));
            patch.y = OptStr(Text(at.y));
            text->PatchConfig(patch);
            text->Render(propsT, forTranslate, stopAllAnimations);
            return text->GetTextConfig().height;
        };
        const float h = place(title, Field(row, "title"), titleStyle, sum);
        const float contentHeight = place(content, Field(row, "content"), contentStyle, sum + h);
        sum += h + contentHeight + static_cast<float>(marginBottom);
    }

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

void ZoGameLog::OnBindingDefaultEventHandler(PointerHandler*, DragDropHandler* dragDropHandler) {
    try {
        DefaultOnDrag = MakePointerAction(Guard([this](Engine::UI::PointerEventData& e) { Scroll(e); }));
        if (dragDropHandler) dragDropHandler->OnDragHandler.Add(DefaultOnDrag);
    } catch (const std::exception& e) {
        LogLog::Error(e.what());
    }
}

void ZoGameLog::Scroll(const Engine::UI::PointerEventData& e) {
    App::preventQuickPlay = true;
    LoadingCycle::Singleton()->Display(false);
    if (_elements.empty()) return;
    Engine::RectTransform* firstRect = _elements.front()->GetRectTransform();
    Engine::RectTransform* lastRect = _elements.back()->GetRectTransform();
    if (!firstRect || !lastRect) return;
    const float d = e.delta.y;
    // The top of the box, where the first text starts, in the texts' frame.
    const float a = CalcAnchoredPosition(0, InBox(0, 0).y).y;
    const float b = firstRect->anchoredPosition.y;
    const float c = lastRect->anchoredPosition.y;
    const float lastHeight = lastRect->sizeDelta.y;
    // The stack would leave its bounds.
    if (b + d < a || a < d + c + lastHeight) return;
    for (const auto& text : _elements) {
        if (Engine::RectTransform* rect = text->GetRectTransform()) {
            rect->anchoredPosition.y += d;
            rect->hasChanged = true;
        }
    }
}

void ZoGameLog::OnDestroyed() {
    ZoGameObject::OnDestroyed();
    DestroyTexts();
    if (Engine::Object* container = _container.Get()) Engine::Destroy(container);
    _container = nullptr;
    _rectTransform = nullptr;
}

}  // namespace Render
