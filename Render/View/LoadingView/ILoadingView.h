#pragma once
// A progress indicator that App fills during a long press.
#include <string>

namespace Render {

class ILoadingView {
public:
    virtual ~ILoadingView() = default;
    virtual float GetCurrentPercentage() const = 0;
    virtual void SetFill(float percentage, const std::string& lang) = 0;
    virtual void Display(bool display) = 0;
};

}  // namespace Render
