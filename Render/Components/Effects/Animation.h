#pragma once
// The prepared effects of one element: what the scene runtime asks of them.
namespace Render::Components {

class Animation {
public:
    virtual ~Animation() = default;

    virtual void PlayAnim() = 0;
    // Jumps every effect to its end; with `kill` they are also ended for good.
    virtual void CompleteAnim(bool kill) = 0;
    virtual bool HasTypewriter() const = 0;
    virtual bool IsCompleted() const = 0;
};

}  // namespace Render::Components
