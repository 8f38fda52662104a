#pragma once
// Typewriter text: reveals the end text one code point at a time. When the text held at the start is
// the beginning of the end text, the reveal goes on from there; otherwise it starts from nothing.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Tween/Tween.h"

namespace Engine {

class TextTween : public Tween {
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(const std::string&)>;

    TextTween(Getter get, Setter set, std::string end, float duration);

    const std::string& EndText() const { return end_; }

protected:
    double BodyDuration() const override { return duration_; }
    void CaptureStart() override;
    void ApplyBody(double q0, double q1, bool inclusive, bool forward) override;
    void JumpBody(bool atEnd) override;
    void RewindBody(bool resetStarted) override;
    void ReleaseBody() override;

private:
    void Show(double t, bool force);

    Getter get_;
    Setter set_;
    std::string end_;
    double duration_;
    std::vector<std::size_t> offsets_;  // byte offset after each code point of end_
    std::size_t from_ = 0;              // code points shown at the start
    std::size_t shown_ = static_cast<std::size_t>(-1);
};

}  // namespace Engine
