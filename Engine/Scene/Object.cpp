/*
 * Keeps the object tree consistent: each node sits in exactly one owning list, its parent's
 * children or its scene's roots, while parent and scene links point back as raw pointers.
 * Operations that can change whether an object is active compare its state before and after, and
 * let the scene graph raise callbacks only on a real change. Path lookups, sibling order and
 * component attachment work on the same lists; destruction and copying are passed on to the scene
 * graph.
 */
#include "Engine/Scene/Object.h"

#include <algorithm>

#include "Engine/Core/Console.h"
#include "Engine/Scene/SceneGraph.h"

namespace Engine {

Object* Object::Create(const std::string& name, Object* parent) {
    auto o = std::make_shared<Object>(Token{}, name);
    Object* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        // A child takes its parent's scene, so one created under a detached parent is detached
        // too.
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(o));
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(o));
    }
    return raw;
}

std::shared_ptr<Object> Object::CreateDetached(const std::string& name) {
    return std::make_shared<Object>(Token{}, name);
}

Object::~Object() {
    // Components and children may outlive this object through other shared pointers; their raw
    // back pointers are cleared so they don't dangle.
    for (auto& c : components_) c->object_ = nullptr;
    for (auto& child : children_) child->parent_ = nullptr;
}

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    // Under an inactive parent both values are false, so only the object's own flag changes and no
    // callback is raised.
    if (!SceneGraph::IsLive(*this) || was == now) return;
    if (now) SceneGraph::BecameActive(*this);
    else SceneGraph::BecameInactive(*this);
}

void Object::SetParent(Object* parent) {
    // A null parent equals the current one for roots and detached objects alike; the scene check
    // lets a detached object through, to become a root of the active scene.
    if (destroyed_ || (parent == parent_ && (parent || scene_))) return;
    // Such a move would close a loop in the parent chain, and every walk up to the root would then
    // never end.
    if (parent && parent->IsChildOf(this)) {
        Console::Error("SetParent: '" + name_ + "' can't be moved under itself or its own child");
        return;
    }
    bool wasActive = SceneGraph::IsLive(*this) && ActiveInHierarchy();
    // Detaching takes the object out of its owner's list, which may hold the last reference; this
    // one keeps it alive until it is in the new list.
    auto self = shared_from_this();
    SceneGraph::Detach(*this);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(self);
        SceneGraph::SetScene(*this, parent->scene_);
    } else {
        // A root of its own scene; a detached object goes into the active scene.
        Scene* scene = scene_ ? scene_ : SceneManager::GetActiveScene();
        parent_ = nullptr;
        scene->roots_.push_back(self);
        SceneGraph::SetScene(*this, scene);
    }
    transform_.hasChanged = true;
    bool nowActive = SceneGraph::IsLive(*this) && ActiveInHierarchy();
    // Moving between two active places in live scenes reaches neither branch, so the move itself
    // doesn't disable and enable components.
    if (!wasActive && nowActive) SceneGraph::BecameActive(*this);
    else if (wasActive && !nowActive) SceneGraph::BecameInactive(*this);
}

Object* Object::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

namespace {
const std::vector<std::shared_ptr<Object>>* Siblings(const Object& o) {
    if (o.Parent()) return &o.Parent()->Children();
    if (o.GetScene()) return &o.GetScene()->RootObjects();
    // A detached root has no sibling list; its index reads as 0 and reordering it does nothing.
    return nullptr;
}
}  // namespace

int Object::GetSiblingIndex() const {
    auto* list = Siblings(*this);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); i++)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto* list = const_cast<std::vector<std::shared_ptr<Object>>*>(Siblings(*this));
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    auto self = *it;
    list->erase(it);
    // Clamped against the list without this object: in A, B, C, moving A to index 3 gives min(3,
    // 2) = 2, hence B, C, A. Negative indices go to the front.
    std::size_t i = index < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(index), list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(i), std::move(self));
}

void Object::SetAsLastSibling() {
    auto* list = Siblings(*this);
    // The full size is one past the last valid position, and the clamp in SetSiblingIndex brings
    // it down to the end.
    if (list) SetSiblingIndex(static_cast<int>(list->size()));
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

namespace {
// Splits off the first "/"-separated segment of `path`.
std::string_view NextSegment(std::string_view& path) {
    // "A/B/C" returns "A" and leaves "B/C"; without a slash the whole text is returned and the
    // path becomes empty, which ends the caller's loop.
    auto slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return seg;
}
}  // namespace

Object* Object::FindChild(std::string_view path) const { return FindBelow(path, false); }

Object* Object::FindBelow(std::string_view path, bool activeOnly) const {
    const Object* cur = this;
    while (!path.empty()) {
        std::string_view seg = NextSegment(path);
        // Empty segments are skipped, so "A//B" finds the same object as "A/B", and an empty path
        // yields the starting object itself.
        if (seg.empty()) continue;
        const Object* next = nullptr;
        for (auto& c : cur->children_)
            if (!c->destroyed_ && (!activeOnly || c->activeSelf_) && c->name_ == seg) {
                next = c.get();
                break;
            }
        // There is no backtracking below a root: if the first of two children named "A" lacks "B",
        // the second isn't tried.
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Object*>(cur);
}

Object* Object::FindInRoots(const std::vector<std::shared_ptr<Object>>& roots, std::string_view path, bool activeOnly) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string_view rest = path;
    std::string_view first = NextSegment(rest);
    for (auto& root : roots) {
        if (root->destroyed_ || (activeOnly && !root->activeSelf_) || root->name_ != first) continue;
        // Roots, unlike deeper levels, are all tried: when one with the right name lacks the rest
        // of the path, the search goes on to the next.
        if (Object* found = root->FindBelow(rest, activeOnly)) return found;
    }
    return nullptr;
}

Object* Object::Find(std::string_view path) {
    for (Scene* s : SceneManager::LoadedScenes())
        if (Object* found = FindInRoots(s->RootObjects(), path, true)) return found;
    return nullptr;
}

std::string Object::Path() const {
    std::string path = name_;
    for (const Object* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

Component* Object::AddComponent(std::shared_ptr<Component> component) {
    if (!component) return nullptr;
    if (component->object_) {
        Console::Error("AddComponent: the component already belongs to '" + component->object_->name_ + "'");
        return nullptr;
    }
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    if (SceneGraph::IsLive(*this) && ActiveInHierarchy()) {
        // Awake may run code that removes this component from its object, so a reference is held
        // until the callbacks are over.
        auto keep = raw->shared_from_this();
        if (!raw->awoken_) {
            // Set before the call, so anything that checks the flag during Awake doesn't run it a
            // second time.
            raw->awoken_ = true;
            SceneGraph::Guard(*raw, "Awake", [&] { raw->Awake(); });
        }
        // Checked again because Awake may have disabled or destroyed the component, or deactivated
        // the object.
        if (raw->enabled_ && !raw->destroyed_ && ActiveInHierarchy()) SceneGraph::EnableComponent(*raw);
    }
    return raw;
}

void Destroy(Object* object) {
    // Only queues the object, so pointers to it stay usable for the rest of the frame; null is
    // ignored.
    if (object) SceneGraph::QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (component) SceneGraph::QueueDestroy(*component);
}

Object* CloneMap::Map(const Object* original) const {
    for (auto& [from, to] : objects_)
        if (from == original) return to;
    return nullptr;
}

Component* CloneMap::Map(const Component* original) const {
    for (auto& [from, to] : components_)
        if (from == original) return to;
    return nullptr;
}

Object* Instantiate(const Object& original, Object* parent) {
    CloneMap map;
    return Instantiate(original, parent, map);
}

Object* Instantiate(const Object& original, Object* parent, CloneMap& map) {
    // The map belongs to the caller and outlives the copy, which lets the component overload look
    // up the counterpart of its original afterwards.
    return SceneGraph::Instantiate(original, parent, map);
}

}  // namespace Engine
