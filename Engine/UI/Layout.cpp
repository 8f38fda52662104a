/*
 * Computes rectangles and world maps afresh for each query instead of caching them. A query climbs
 * through ParentFrame to a root canvas or a parentless object, runs Place on each ancestor on the
 * way back down, and last on the object itself. Place also writes: it reconciles anchoredPosition
 * with localPosition and stores the settled pair in one process-wide table, which its next call
 * compares against. Asking for a rectangle can therefore change transforms, on the object and on
 * its ancestors.
 */
#include "Engine/UI/Layout.h"

#include <cmath>
#include <unordered_map>

#include "Engine/Core/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"

namespace Engine::UI {

namespace {

// The two positions as Place last left them. The weak owner exposes a stale entry: once it has
// expired, a new object at the same address does not inherit the old positions.
struct Record {
    std::weak_ptr<const Object> owner;
    Vector2 anchored, local;
};

std::unordered_map<const Object*, Record>& Records() {
    static std::unordered_map<const Object*, Record> records;
    return records;
}

bool IsRootCanvasObject(const Object& o) {
    // The first enabled canvas decides; disabled ones are passed over.
    for (Canvas* c : o.GetComponents<Canvas>())
        if (c->Enabled()) return c->IsRootCanvas();
    return false;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float WrapDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which has to become 0.
    if (d >= 360.0) d -= 360.0;
    return static_cast<float>(d);
}

// A 1920x1080 screen with factor 2 gives sizeDelta 960x540 at scale 2, which covers the screen
// again. With zero anchors both positions are the screen's centre, (960, 540).
void DriveRootCanvas(Object& o) {
    Vector2 screen = ScreenSize();
    float s = 1;
    if (auto* scaler = o.GetComponent<CanvasScaler>()) s = scaler->ScaleFor(screen);
    auto& t = o.Transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {0, 0};
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = screen / s;
    t.anchoredPosition = screen / 2;
    t.localPosition = Vector3(screen / 2, t.localPosition.z);
    t.localRotation = 0;
    t.localScale = {s, s, 1};
}

}  // namespace

Canvas* Layout::RootCanvasOf(const Object& object) {
    Canvas* found = nullptr;
    // The climb goes on after a match, so the outermost enabled canvas wins.
    for (const Object* o = &object; o; o = o->Parent()) {
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->Enabled()) found = c;
    }
    return found;
}

void Layout::Place(Object& object, const LayoutRect& parentRect, LayoutRect& rect, Affine2& toParent) {
    auto& t = object.Transform();
    auto& records = Records();
    if (IsRootCanvasObject(object)) {
        DriveRootCanvas(object);
    } else {
        LayoutFields f{t.anchorMin, t.anchorMax, t.pivot, t.anchoredPosition, t.sizeDelta, t.localRotation, t.localScale};
        Vector2 ref = RectLayout::AnchorReference(parentRect, f);
        // Without a live record both positions are compared with a default Vector2.
        Vector2 lastA, lastL;
        auto it = records.find(&object);
        if (it != records.end() && !it->second.owner.expired()) {
            lastA = it->second.anchored;
            lastL = it->second.local;
        }
        bool localChanged = !(t.localPosition.XY() == lastL);
        bool anchoredChanged = !(t.anchoredPosition == lastA);
        // With ref (100, 50) and localPosition moved to (130, 70), anchoredPosition becomes (30,
        // 20). When neither position changed, the other branch still runs, so localPosition
        // follows a reference moved by new anchors or a resized parent.
        if (localChanged && !anchoredChanged)
            t.anchoredPosition = t.localPosition.XY() - ref;
        else
            t.localPosition = Vector3(ref + t.anchoredPosition, t.localPosition.z);
    }
    // Read again, since either branch above may have rewritten the fields.
    LayoutFields f{t.anchorMin, t.anchorMax, t.pivot, t.anchoredPosition, t.sizeDelta, t.localRotation, t.localScale};
    auto& r = records[&object];
    if (r.owner.expired()) r.owner = object.weak_from_this();
    r.anchored = t.anchoredPosition;
    r.local = t.localPosition.XY();
    rect = RectLayout::LocalRect(parentRect, f);
    toParent = RectLayout::LocalToParent(parentRect, f);
}

void Layout::ParentFrame(Object& object, LayoutRect& parentRect, Affine2& parentToWorld) {
    Object* parent = object.Parent();
    // A root canvas ends the climb even when it has a parent, whose transform then has no effect
    // on it.
    if (IsRootCanvasObject(object)) {
        Vector2 s = ScreenSize();
        parentRect = {0, 0, s.x, s.y};
        parentToWorld = {};
        return;
    }
    if (!parent) {
        parentRect = {};
        parentToWorld = {};
        return;
    }
    LayoutRect grand;
    Affine2 grandToWorld;
    ParentFrame(*parent, grand, grandToWorld);
    Affine2 toGrand;
    Place(*parent, grand, parentRect, toGrand);
    // The right-hand map applies first: parent space to grandparent space, then to world.
    parentToWorld = grandToWorld * toGrand;
}

LayoutRect Layout::Rect(Object& object) {
    LayoutRect pr, rect;
    Affine2 pw, toParent;
    ParentFrame(object, pr, pw);
    Place(object, pr, rect, toParent);
    return rect;
}

Affine2 Layout::LocalToWorld(Object& object) {
    LayoutRect pr, rect;
    Affine2 pw, toParent;
    ParentFrame(object, pr, pw);
    Place(object, pr, rect, toParent);
    return pw * toParent;
}

LayoutRect Layout::WorldBounds(Object& object) {
    LayoutRect pr, rect;
    Affine2 pw, toParent;
    ParentFrame(object, pr, pw);
    Place(object, pr, rect, toParent);
    return RectLayout::Bounds(rect, pw * toParent);
}

std::optional<LayoutRect> Layout::ScreenRect(Object& object) {
    if (!RootCanvasOf(object)) return std::nullopt;
    LayoutRect b = WorldBounds(object);
    // Flips the y axis: on a screen 1080 high, bounds from y 100 with height 50 get a top of 930.
    b.y = static_cast<float>(Screen::Height()) - (b.y + b.height);
    return b;
}

float Layout::WorldRotation(const Object& object) {
    double sum = 0;
    for (const Object* o = &object; o; o = o->Parent()) sum += o->Transform().localRotation;
    return WrapDegrees(sum);
}

void Layout::SetWorldRotation(Object& object, float degrees) {
    // With the parent at 350 and 10 wanted, the difference of -340 wraps to a local rotation of
    // 20.
    double parent = object.Parent() ? WorldRotation(*object.Parent()) : 0.0;
    object.Transform().localRotation = WrapDegrees(degrees - parent);
}

Vector2 Layout::WorldPosition(Object& object) { return LocalToWorld(object).Apply(Vector2{0, 0}); }

std::optional<Vector2> Layout::ScreenToLocal(Object& object, Vector2 screen) {
    Affine2 m = LocalToWorld(object);
    if (!m.Invertible()) return std::nullopt;
    return m.Inverse().Apply(screen);
}

void Layout::Prune() {
    // Place only adds or updates entries, so those of destroyed objects stay until this runs.
    std::erase_if(Records(), [](const auto& e) { return e.second.owner.expired(); });
}

}  // namespace Engine::UI
