#pragma once
// A skeletal animation ("spine"): skeleton data drawn by the skeletal graphic inside the UI tree,
// the first `anims` entry played on track 0 by the shared media play model, the `skins` combined
// into one. `width` and `height` give the drawn size; without them the skeleton's own size.
// Without `anims` the element shows the setup pose and never plays.
#include <memory>
#include <string>

#include "Render/Components/GameObjects/ZoMediaObject.h"

namespace Engine::Skeletal {
class AnimationState;
class SkeletonData;
class SkeletonGraphic;
}  // namespace Engine::Skeletal

namespace Render {

class ZoSpine : public ZoMediaObject {
public:
    ZoSpine(ZoScene* scene, const Element& config);

    void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations) override;
    // Merges the record, rebuilds elementConfig and applies new skins.
    void PatchConfig(const Element& newConfig) override;
    bool CheckCanPlay() const override;
    // The skins of elementConfig combined on the skeleton; nothing without loaded data.
    void SetSkins();

    Engine::Ref<Engine::Object> spineGameObj;
    Engine::Ref<Engine::Skeletal::SkeletonGraphic> skelG;
    std::string _animationKey;
    std::string _skinKey;  // the names of the combined skin last set, joined
    float savedTrackTime01 = 0;

protected:
    void OnDestroyed() override;
    void StartMedia() override;
    void HoldMedia() override;
    void ContinueMedia() override;
    void StopMedia() override;

private:
    // `lifecycle`: the element's lifecycle at the render that asked for the data.
    void OnSkeletonData(std::shared_ptr<Engine::Skeletal::SkeletonData> data, const std::string& lifecycle);
    void ApplyLayout(Engine::Skeletal::SkeletonGraphic& graphic);
    Engine::Skeletal::AnimationState* State() const;

    // The address the graphic's data was loaded from.
    std::string _loadedUrl;
    // The data whose animation state DefaultOnComplete listens to (the graphic makes a new state
    // for new data).
    std::weak_ptr<const Engine::Skeletal::SkeletonData> _listenedData;
};

}  // namespace Render
