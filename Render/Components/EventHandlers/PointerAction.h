#pragma once
// An action taking a pointer event, with identity: handler lists add and remove actions by it.
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Console.h"
#include "Engine/UI/PointerEventData.h"

namespace Render {

using PointerAction = std::shared_ptr<const std::function<void(Engine::UI::PointerEventData&)>>;

inline PointerAction MakePointerAction(std::function<void(Engine::UI::PointerEventData&)> fn) {
    return std::make_shared<const std::function<void(Engine::UI::PointerEventData&)>>(std::move(fn));
}

// A multicast list of actions: adding appends, removing takes out the last occurrence; an action
// added twice runs twice. Every change replaces the immutable list, so Invoke runs the list as it
// was when the event began, even when an action changes it. An action that throws is logged and the
// next one runs: nothing escapes into the event system. Main thread only.
class PointerActionList {
public:
    void Add(const PointerAction& action) {
        if (!action) return;
        auto next = std::make_shared<std::vector<PointerAction>>(*actions_);
        next->push_back(action);
        actions_ = std::move(next);
    }
    void Remove(const PointerAction& action) {
        if (!action) return;
        const std::vector<PointerAction>& current = *actions_;
        for (std::size_t i = current.size(); i-- > 0;) {
            if (current[i] != action) continue;
            auto next = std::make_shared<std::vector<PointerAction>>(current);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            actions_ = std::move(next);
            return;
        }
    }
    void Invoke(Engine::UI::PointerEventData& e) const {
        const std::shared_ptr<const std::vector<PointerAction>> snapshot = actions_;
        for (const auto& a : *snapshot) {
            try {
                (*a)(e);
            } catch (const std::exception& ex) {
                Engine::Console::Error(ex.what());
            }
        }
    }
    void Clear() { actions_ = Empty(); }
    std::size_t Count() const { return actions_->size(); }
    bool Contains(const PointerAction& action) const {
        for (const auto& a : *actions_)
            if (a == action) return true;
        return false;
    }

private:
    static std::shared_ptr<const std::vector<PointerAction>> Empty() {
        static const auto empty = std::make_shared<const std::vector<PointerAction>>();
        return empty;
    }

    std::shared_ptr<const std::vector<PointerAction>> actions_ = Empty();
};

}  // namespace Render
