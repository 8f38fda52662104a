/*
 * Keeps objects in a vector of id and object pairs, so lookups scan linearly and listings follow
 * insertion order. The id is read once when an object is added, and later searches compare against
 * that stored key.
 */
#include "Render/Components/GameObjects/ElementCollection.h"

#include <algorithm>

#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Render {

void ElementCollection::AddElement(const Item& element) {
    if (!element) return;
    std::string id = element->GetId();
    Item existing;
    if (TryGetElement(id, existing)) return;
    _elements.emplace_back(std::move(id), element);
}

// Matches by id and not by pointer: passing a different object with the same id removes the stored
// one.
void ElementCollection::RemoveElement(const Item& element) {
    if (!element) return;
    const std::string id = element->GetId();
    auto it = std::find_if(_elements.begin(), _elements.end(), [&](const auto& e) { return e.first == id; });
    if (it != _elements.end()) _elements.erase(it);
}

IElementCollection::Item ElementCollection::GetElement(const std::string& cid) const {
    Item found;
    TryGetElement(cid, found);
    return found;
}

bool ElementCollection::TryGetElement(const std::string& cid, Item& element) const {
    for (const auto& [id, item] : _elements) {
        if (id == cid) {
            element = item;
            return true;
        }
    }
    // On a miss the caller's element is left as it was.
    return false;
}

IElementCollection::Item ElementCollection::GetElementIncludeGroup(const std::string& cid) const {
    for (const auto& [id, item] : _elements) {
        if (id == cid) return item;
        if (item && item->GetZoType() == "group") {
            if (const IElementCollection* children = item->GetChildElements()) {
                // A group without the id does not end the search. If a group holding "a" was added
                // before a top-level "a", the group's member is returned.
                if (Item found = children->GetElement(cid)) return found;
            }
        }
    }
    return nullptr;
}

std::vector<IElementCollection::Item> ElementCollection::Items() const {
    std::vector<Item> out;
    out.reserve(_elements.size());
    for (const auto& e : _elements) out.push_back(e.second);
    return out;
}

}  // namespace Render
