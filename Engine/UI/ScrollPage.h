#pragma once
// A horizontal scroll view that shows one page at a time. The pages are the active children of the
// content: the pager lays them out side by side, each the viewport's size, and sizes the content to
// hold them (it sets the content's and pages' anchors; put no layout group on the content). A drag
// moves the pages with the pointer; when it ends, the view glides to the nearest page, or to the
// next one in the drag's direction once the drag passed `swipeThreshold` of a page. The wheel
// turns pages. The pages are laid out again at start, on UpdateLayout and whenever their number or
// the viewport's width changes.
#include "Engine/UI/ScrollView.h"

namespace Engine::UI {

class ScrollPage : public ComponentOf<ScrollPage, ScrollView> {
public:
    ScrollPage();
    ScrollPage(const ScrollPage& o);

    int startingPage = 0;
    // Seconds (unscaled) to glide to a page.
    float snapDuration = 0.25f;
    // Fraction of a page width a drag must pass to turn the page.
    float swipeThreshold = 0.2f;
    // The page now shown, or being glided to.
    UIEvent<int> onPageChanged;

    int Page() const { return page_; }
    int PageCount() const;
    // Clamped to the pages; without animation the content jumps there.
    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(page_ + 1); }
    void PreviousPage() { GoToPage(page_ - 1); }
    bool IsMoving() const { return moving_; }
    // Lays the pages out again, keeping the current page in view.
    void UpdateLayout();

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void WriteDumpFields(Json& out) const override;

private:
    float PageWidth() const;
    void SetContentX(float x);

    int page_ = 0;
    int dragStartPage_ = 0;
    bool moving_ = false;
    float fromX_ = 0, toX_ = 0, elapsed_ = 0;
    int laidOutPages_ = -1;
    float laidOutWidth_ = -1;
};

}  // namespace Engine::UI
