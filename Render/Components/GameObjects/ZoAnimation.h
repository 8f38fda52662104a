#pragma once
// A sprite-sheet animation ("animation"): the frames of a sheet shown one after another on an image,
// at `interval` milliseconds per frame, played by the shared media play model. Its play settings
// come from the record's `animation` object; a setting it lacks keeps its value.
#include <memory>
#include <string>
#include <vector>

#include "Render/Components/GameObjects/ZoMediaObject.h"

namespace Engine::UI {
class Image;
}

namespace Render {

class ZoAnimation : public ZoMediaObject {
public:
    ZoAnimation(ZoScene* scene, const Element& config);

    void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations) override;
    // Posts one tick for the queue phase of this frame.
    void Update() override;
    bool CheckCanPlay() const override;
    // The frame step of one tick.
    void HandlerUpdete();

    std::string _textureSource;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    int _frameIndex = 0;
    int _frameCount = 0;
    float _deltaTime = 0;  // seconds toward the next frame
    bool animPlaying = false;
    Engine::Ref<Engine::UI::Image> image;
    float delay = 0;        // seconds
    float repeatDelay = 0;  // seconds
    int repeat = -1;
    float interval = 100;  // milliseconds per frame
    bool autoplay = true;
    float frameRate = 10;  // seconds per frame, from interval

protected:
    void OnDestroyed() override;
    float PlayDelay() const override { return delay; }
    int PlayRepeat() const override { return repeat; }
    float PlayRepeatDelay() const override { return repeatDelay; }
    bool PlayAutoplay() const override { return autoplay; }
    void StartMedia() override;
    void HoldMedia() override { animPlaying = false; }
    void ContinueMedia() override { animPlaying = true; }
    void Rewind(bool show) override;

private:
    void OnFrames(std::vector<std::shared_ptr<Engine::Sprite>> frames);
    void ApplySizeAndPosition();
    void ReadAnimationSettings();
    // The frame at `index` (clamped to the frames there are) on the image.
    void ShowFrame(int index);
};

}  // namespace Render
