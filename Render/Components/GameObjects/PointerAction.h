#pragma once
// An action taking a pointer event, with identity: handler lists add and remove actions by it.
#include <functional>
#include <memory>
#include <vector>

#include "Engine/UI/PointerEventData.h"

namespace Render {

using PointerAction = std::shared_ptr<const std::function<void(Engine::UI::PointerEventData&)>>;

inline PointerAction MakePointerAction(std::function<void(Engine::UI::PointerEventData&)> fn) {
    return std::make_shared<const std::function<void(Engine::UI::PointerEventData&)>>(std::move(fn));
}

// A list of actions: adding appends, removing takes out the last occurrence; an action added twice
// runs twice. Invoking runs a snapshot, so an action may change the list.
class PointerActionList {
public:
    void Add(const PointerAction& action) {
        if (action) actions_.push_back(action);
    }
    void Remove(const PointerAction& action) {
        for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
            if (*it == action) {
                actions_.erase(std::next(it).base());
                return;
            }
        }
    }
    void Invoke(Engine::UI::PointerEventData& e) const {
        auto copy = actions_;
        for (const auto& a : copy) (*a)(e);
    }
    void Clear() { actions_.clear(); }
    std::size_t Count() const { return actions_.size(); }
    bool Contains(const PointerAction& action) const {
        for (const auto& a : actions_)
            if (a == action) return true;
        return false;
    }

private:
    std::vector<PointerAction> actions_;
};

}  // namespace Render
