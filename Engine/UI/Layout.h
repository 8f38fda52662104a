#pragma once
// World and screen geometry of objects from their rect-transform fields.
//
// World space is the screen in pixels with the origin at the bottom left. A root canvas covers the
// screen: its fields are driven to the screen size divided by its scaler's factor. Below it each
// object is laid out in its parent's rectangle (RectLayout). An object outside every canvas lays out
// in an empty rectangle at the origin.
//
// anchoredPosition and localPosition name the same point; whichever of the two was changed since the
// layout last related them wins (anchoredPosition when both changed), and the other follows.
#include <optional>

#include "Engine/Scene/Object.h"
#include "Engine/UI/Affine2.h"
#include "Engine/UI/RectLayout.h"

namespace Engine::UI {

class Canvas;

class Layout {
public:
    // The object's rectangle in its own space (pivot at the origin).
    static LayoutRect Rect(Object& object);
    // Its space to world space.
    static Affine2 LocalToWorld(Object& object);
    // Axis-aligned world bounds of its rectangle.
    static LayoutRect WorldBounds(Object& object);
    // The same in screen pixels with a top-left origin; none outside every canvas.
    static std::optional<LayoutRect> ScreenRect(Object& object);
    // Rotation about z in world space, degrees in [0, 360).
    static float WorldRotation(const Object& object);
    static void SetWorldRotation(Object& object, float degrees);
    // The world position of the pivot.
    static Vector2 WorldPosition(Object& object);
    // A screen point (bottom-left origin) in the object's own space; none when its map collapses.
    static std::optional<Vector2> ScreenToLocal(Object& object, Vector2 screen);

    // The root canvas above or on the object, if any.
    static Canvas* RootCanvasOf(const Object& object);
    // Relates the two positions of the object (and drives it when it is a root canvas) within a
    // parent rectangle; returns its rectangle and its map to the parent's space.
    static void Place(Object& object, const LayoutRect& parentRect, LayoutRect& rect, Affine2& toParent);
    // The rectangle an object lays out in, and its parent's map to world space.
    static void ParentFrame(Object& object, LayoutRect& parentRect, Affine2& parentToWorld);

    // Forget positions recorded for destroyed objects.
    static void Prune();
};

}  // namespace Engine::UI
