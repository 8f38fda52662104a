#pragma once
// The element table of one scene or component; it does not destroy the objects it holds.
#include <utility>

#include "Render/Components/GameObjects/IElementCollection.h"

namespace Render {

class ElementCollection : public IElementCollection {
public:
    void AddElement(const Item& element) override;
    void RemoveElement(const Item& element) override;
    Item GetElement(const std::string& cid) const override;
    bool TryGetElement(const std::string& cid, Item& element) const override;
    Item GetElementIncludeGroup(const std::string& cid) const override;
    std::size_t Count() const override { return _elements.size(); }
    std::vector<Item> Items() const override;
    void Clear() override { _elements.clear(); }

private:
    std::vector<std::pair<std::string, Item>> _elements;
};

}  // namespace Render
