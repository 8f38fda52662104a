#pragma once
// A drop-down list: a caption showing the chosen option, and a list of every option that a click
// opens. The list is a copy of `templateObject` (kept inactive in the scene): its item (the
// template's object that holds `itemText`, directly under the template's scroll content or the
// template itself) is copied once per option as "Item <index>: <text>", in order, each a button that
// chooses its option and closes the list. The open list ("Dropdown List") draws above everything
// under the dropdown's root canvas, over a full-screen "Blocker" whose click closes it unchosen.
// Items are stacked downwards by the item's height unless a layout group places them.
#include <string>
#include <vector>

#include "Engine/Scene/Ref.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class Dropdown : public ComponentOf<Dropdown, Selectable>, public IPointerClickHandler {
public:
    static constexpr int kListSortingOrder = 30000;

    struct OptionData {
        std::string text;
    };

    Dropdown() = default;
    // Copies keep the settings and options; listeners stay with the original.
    Dropdown(const Dropdown& o)
        : ComponentOf<Dropdown, Selectable>(o), templateObject(o.templateObject), captionText(o.captionText),
          itemText(o.itemText), options(o.options), value_(o.value_) {}

    Ref<Object> templateObject;
    Ref<Label> captionText;
    Ref<Label> itemText;
    // Change through the functions below so the caption follows.
    std::vector<OptionData> options;
    // The chosen index, after a choice in the list or SetValue.
    UIEvent<int> onValueChanged;

    int Value() const { return value_; }
    // Clamped to the options (0 without any); raises onValueChanged when it changes and `notify` is set.
    void SetValue(int value, bool notify = true);
    // The chosen option's text; empty without options.
    std::string SelectedText() const;
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    // Shows the chosen option's text in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.Alive(); }
    Object* List() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;
    void WriteDumpFields(Json& out) const override;

private:
    Object* BuildList(Object& root);
    void FillItems(Object& list, const CloneMap& map);
    void AddBlocker(Object& root);

    int value_ = 0;
    Ref<Object> list_;
    Ref<Object> blocker_;
};

}  // namespace Engine::UI
