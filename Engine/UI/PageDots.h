#pragma once
// The page-dot index of a pager: the toggles of its direct children, in order, one per page. After
// every frame the dot of the pager's page is on and the others off; a dot the user turns on sends
// the pager to its page. The dots themselves are made by whoever fills the index.
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/ScrollPage.h"

namespace Engine::UI {

class Toggle;

class PageDots : public ComponentOf<PageDots> {
public:
    PageDots() = default;
    PageDots(const PageDots& o) : ComponentOf<PageDots>(o), pager(o.pager) {}

    Ref<ScrollPage> pager;

    std::vector<Toggle*> Dots() const;
    // Shows the pager's page now.
    void Refresh();

    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;
    void WriteDumpFields(Json& out) const override;

private:
    int shown_ = -1;  // the page whose dot this index turned on last
};

}  // namespace Engine::UI
