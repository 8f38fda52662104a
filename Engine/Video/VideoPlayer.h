#pragma once
// A component that plays a video clip into its own texture (show it with a raw image), with the
// clip's first audio track through the audio device's mixer. Time follows the engine clock
// (unscaled), so a headless run ends a clip after its length of virtual time. A player never
// starts on its own.
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioVoice.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Scene/Component.h"
#include "Engine/Video/VideoClip.h"

namespace Engine {

class VideoDecoder;

class VideoPlayer : public ComponentOf<VideoPlayer> {
public:
    using Handler = std::function<void(VideoPlayer&)>;

    VideoPlayer();
    // A copy has the clip and the audio volume, its own texture, no handlers, and does not play.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    std::shared_ptr<VideoClip> Clip() const { return clip_; }
    // Stops; the texture takes the clip's size, black.
    void SetClip(std::shared_ptr<VideoClip> clip);
    // This player's texture: every player has its own.
    const std::shared_ptr<Texture>& TargetTexture() const { return texture_; }

    // Starts from the beginning, or goes on after Pause. After the end, plays again from the start.
    void Play();
    void Pause();
    // Back to the beginning, not playing.
    void Stop();

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    // Seconds into the clip.
    double Time() const { return time_; }

    // Volume 0..1 of an audio track; only track 0 (the first audio track) is played.
    void SetDirectAudioVolume(int track, float volume);
    float GetDirectAudioVolume(int track) const;

    // Raised when the clip reaches its end; the player has stopped by then. Returns an id for
    // RemoveLoopPointReached.
    int AddLoopPointReached(Handler handler);
    void RemoveLoopPointReached(int id);

    // Advances by the engine clock's time since the last frame.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void WriteDumpFields(Json& out) const override;

private:
    bool Open();
    void Advance();
    void ReachEnd();

    std::shared_ptr<VideoClip> clip_;
    std::shared_ptr<Texture> texture_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::unique_ptr<AudioVoice> voice_;
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool suspended_ = false;  // paused because the component was disabled
    double time_ = 0;
    double lastClock_ = 0;
    int nextHandler_ = 1;
    std::vector<std::pair<int, Handler>> handlers_;
};

}  // namespace Engine
