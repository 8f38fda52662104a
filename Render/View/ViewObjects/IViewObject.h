#pragma once
// A pooled holder of engine UI pieces: prepared once, shown, hidden and reset for reuse.
#include <any>
#include <string>

namespace Engine {
class Object;
}

namespace Render {

class IViewObject {
public:
    virtual ~IViewObject() = default;

    virtual bool Visible() const = 0;
    virtual void Prepare() = 0;
    virtual Engine::Object* GetContainer() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void EnableClick(bool enable) = 0;
    // Kind-specific settings (an untyped settings object).
    virtual void SetConfig(const std::any& config) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void ResetView() = 0;
};

}  // namespace Render
