#pragma once
// The live game objects of a scene or component by element id, in insertion order.
#include <memory>
#include <string>
#include <vector>

namespace Render {

class ZoGameObject;

class IElementCollection {
public:
    using Item = std::shared_ptr<ZoGameObject>;

    virtual ~IElementCollection() = default;

    // Adds under element->GetId() unless that id is present (the first object keeps it).
    virtual void AddElement(const Item& element) = 0;
    // Removes the entry under element->GetId() when present.
    virtual void RemoveElement(const Item& element) = 0;
    virtual Item GetElement(const std::string& cid) const = 0;
    virtual bool TryGetElement(const std::string& cid, Item& element) const = 0;
    // The entry with that id, or the member of that id of a group entry (one level deep); the first
    // answer in insertion order wins.
    virtual Item GetElementIncludeGroup(const std::string& cid) const = 0;
    virtual std::size_t Count() const = 0;
    // A snapshot of the objects in insertion order (safe to iterate while the collection changes).
    virtual std::vector<Item> Items() const = 0;
    virtual void Clear() = 0;
};

}  // namespace Render
