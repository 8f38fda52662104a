#pragma once
// A video ("video"): a clip played by its own video player into the player's own texture, shown by a
// raw image, with the clip's sound at the element volume times the video channel volume.
#include <memory>

#include "Render/Components/GameObjects/ZoMediaObject.h"

namespace Engine {
class VideoClip;
class VideoPlayer;
namespace UI {
class RawImage;
}
}  // namespace Engine

namespace Render {

class ZoVideo : public ZoMediaObject {
public:
    ZoVideo(ZoScene* scene, const Element& config);

    void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations) override;
    bool CheckCanPlay() const override;
    // The video channel volume of the system database times the element volume, clamped to 0..1.
    float GetCalcVolume() const;

    Engine::Ref<Engine::UI::RawImage> rawImage;
    Engine::Ref<Engine::VideoPlayer> video;

protected:
    void OnDestroyed() override;
    void StartMedia() override;
    void HoldMedia() override;
    void ContinueMedia() override;
    void StopMedia() override;

private:
    void OnClip(std::shared_ptr<Engine::VideoClip> clip);
};

}  // namespace Render
