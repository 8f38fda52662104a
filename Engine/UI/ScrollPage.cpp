/*
 * Lays out the content's active children as a row of equal strips and shifts the content so that
 * one of them fills the viewport. Start lays out and jumps to the starting page; a finished drag,
 * the wheel and direct calls go through GoToPage, which either jumps or sets up a glide for Update
 * to advance. LateUpdate compares the page count and width with the last layout and repeats it
 * when they differ. At rest on page 2 with width 300, the content's x is -600.
 */
#include "Engine/UI/ScrollPage.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/UI/Layout.h"

namespace Engine::UI {

namespace {
bool Set(float& field, float value) {
    if (std::fabs(field - value) < 1e-4f) return false;
    field = value;
    return true;
}
bool Set(Vector2& field, Vector2 value) {
    // Both calls must run: joining them as x || y would skip writing y whenever x had changed.
    bool x = Set(field.x, value.x);
    return Set(field.y, value.y) || x;
}
// Fills a parent's height from its left edge, `width` wide at `x`.
void PlaceStrip(Object& o, float x, float width) {
    Layout::Rect(o);
    auto& t = o.Transform();
    bool changed = Set(t.anchorMin, {0, 0});
    changed |= Set(t.anchorMax, {0, 1});
    changed |= Set(t.sizeDelta, {width, 0});
    // The anchors sit on the parent's left edge, so the pivot goes pivot.x widths right of x: page
    // 1 at width 300 with pivot 0.5 lands at 450.
    changed |= Set(t.anchoredPosition, {x + width * t.pivot.x, 0});
    if (changed) t.hasChanged = true;
}
// Eases in and out: 0.25 maps to 0.15625, while 0, 0.5 and 1 stay as they are.
float SmoothStep(float t) { return t * t * (3 - 2 * t); }
}  // namespace

ScrollPage::ScrollPage() {
    horizontal = true;
    vertical = false;
}

// Copies the settings but not the page, glide or layout state. laidOutPages_ therefore starts at
// -1, which no page count equals, so the copy's layout counts as out of date.
ScrollPage::ScrollPage(const ScrollPage& o)
    : ComponentOf<ScrollPage, ScrollView>(o), startingPage(o.startingPage), snapDuration(o.snapDuration),
      swipeThreshold(o.swipeThreshold) {}

int ScrollPage::PageCount() const {
    Object* c = content.Get();
    if (!c) return 0;
    int n = 0;
    for (auto& child : c->Children())
        if (child && !child->IsDestroying() && child->ActiveSelf()) ++n;
    return n;
}

float ScrollPage::PageWidth() const {
    Object* v = ViewportObject();
    return v ? Layout::Rect(*v).width : 0;
}

void ScrollPage::SetContentX(float x) {
    Object* c = content.Get();
    if (!c) return;
    Layout::Rect(*c);
    auto& t = c->Transform();
    if (Set(t.anchoredPosition.x, x)) {
        t.hasChanged = true;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollPage::UpdateLayout() {
    Object* c = content.Get();
    if (!c) return;
    float w = PageWidth();
    int n = 0;
    auto children = c->Children();
    for (auto& child : children) {
        if (!child || child->IsDestroying() || !child->ActiveSelf()) continue;
        PlaceStrip(*child, w * static_cast<float>(n), w);
        ++n;
    }
    // The content's left edge sits on the viewport's left edge at page 0.
    Layout::Rect(*c);
    auto& t = c->Transform();
    bool changed = Set(t.pivot, {0, 0.5f});
    changed |= Set(t.anchorMin, {0, 0});
    changed |= Set(t.anchorMax, {0, 1});
    changed |= Set(t.sizeDelta, {w * static_cast<float>(n), 0});
    // Only y is set here; x is left to SetContentX below, which also raises onValueChanged.
    changed |= Set(t.anchoredPosition.y, 0);
    if (changed) t.hasChanged = true;
    laidOutPages_ = n;
    laidOutWidth_ = w;
    // Pages may have gone since the last layout: page 4 of a remaining 3 becomes 2, and with no
    // pages the result is 0.
    int page = std::clamp(page_, 0, std::max(0, n - 1));
    // A running glide aims at a position of the old layout, so it is dropped.
    moving_ = false;
    if (page != page_) {
        page_ = page;
        onPageChanged.Invoke(page_);
    }
    SetContentX(-w * static_cast<float>(page_));
}

void ScrollPage::GoToPage(int page, bool animate) {
    int n = PageCount();
    page = std::clamp(page, 0, std::max(0, n - 1));
    Object* c = content.Get();
    float target = -PageWidth() * static_cast<float>(page);
    bool changed = page != page_;
    page_ = page;
    if (c && animate && snapDuration > 0) {
        Layout::Rect(*c);
        fromX_ = c->Transform().anchoredPosition.x;
        toX_ = target;
        elapsed_ = 0;
        moving_ = std::fabs(fromX_ - toX_) > 1e-3f;
        if (!moving_) SetContentX(target);
    } else {
        moving_ = false;
        SetContentX(target);
    }
    // Raised when a glide begins, not when it arrives. page_ is already updated, so a handler that
    // calls Page() gets the new page.
    if (changed) onPageChanged.Invoke(page_);
}

void ScrollPage::OnBeginDrag(PointerEventData& e) {
    ScrollView::OnBeginDrag(e);
    if (!IsDragging()) return;
    // Otherwise Update would go on pulling the content away from the pointer.
    moving_ = false;
    dragStartPage_ = page_;
}

void ScrollPage::OnEndDrag(PointerEventData& e) {
    // Read before the base call, which clears the dragging state.
    bool wasDragging = IsDragging();
    ScrollView::OnEndDrag(e);
    Object* c = content.Get();
    float w = PageWidth();
    if (!wasDragging || !c || w <= 0) return;
    Layout::Rect(*c);
    float offset = -c->Transform().anchoredPosition.x / w;
    float moved = offset - static_cast<float>(dragStartPage_);
    int target = static_cast<int>(std::lround(offset));
    // At width 300, a drag from page 1 that leaves x at -375 gives offset 1.25, which rounds back
    // to 1; moved is 0.25, above the default threshold of 0.2, so the target becomes 2. GoToPage
    // clamps a target beyond either end.
    if (target == dragStartPage_ && std::fabs(moved) > swipeThreshold) target += moved > 0 ? 1 : -1;
    GoToPage(target);
}

void ScrollPage::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled()) return;
    float d = e.scrollDelta.y != 0 ? e.scrollDelta.y : -e.scrollDelta.x;
    // Wheel down (or right) shows the next page.
    if (d < 0) NextPage();
    else if (d > 0) PreviousPage();
}

void ScrollPage::Start() {
    UpdateLayout();
    GoToPage(startingPage, false);
}

void ScrollPage::Update() {
    if (!moving_) return;
    elapsed_ += Time::UnscaledDeltaTime();
    // GoToPage starts a glide only when snapDuration is above 0, which this division relies on.
    float t = std::min(1.0f, elapsed_ / snapDuration);
    SetContentX(fromX_ + (toX_ - fromX_) * SmoothStep(t));
    if (t >= 1) moving_ = false;
}

void ScrollPage::LateUpdate() {
    if (PageCount() != laidOutPages_ || std::fabs(PageWidth() - laidOutWidth_) > 1e-3f) UpdateLayout();
}

void ScrollPage::WriteDumpFields(Json& out) const {
    ScrollView::WriteDumpFields(out);
    out["page"] = page_;
    out["pageCount"] = PageCount();
}

}  // namespace Engine::UI
