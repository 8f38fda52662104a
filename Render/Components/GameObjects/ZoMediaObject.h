#pragma once
// The play model that the sprite-sheet, skeletal and video elements share: play with a start delay,
// pause and resume, stop, repeats with a delay between plays, and autoplay on the first render (or
// the first render after a hand-over). The kinds start, hold, continue and stop their media.
//
// A repeat count N plays N + 1 times, 0 once, a negative count forever.
#include <memory>

#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Engine {
class Sequence;
}

namespace Render {

class ZoMediaObject : public ZoGameObject {
public:
    // "play", "pause", "resume", "stop"; other names do nothing.
    void Invoke(const std::string& funcName, const Engine::Json& args) override;

    void Play();
    void Pause();
    void Resume();
    void Stop();

    // The media is there and the owning scene lives.
    virtual bool CheckCanPlay() const = 0;
    // Play counter and flags cleared.
    void Reset();
    // The pending start or repeat, none when nothing waits.
    const std::shared_ptr<Engine::Sequence>& PendingStart() const { return _seq; }

protected:
    void OnDestroyed() override;

    // The owning scene exists and is not destroyed.
    bool SceneAlive() const;
    // Play settings; the elementConfig values unless a kind reads its own.
    virtual float PlayDelay() const { return elementConfig.delay; }
    virtual int PlayRepeat() const { return elementConfig.repeat; }
    virtual float PlayRepeatDelay() const { return elementConfig.repeatDelay; }
    virtual bool PlayAutoplay() const { return elementConfig.autoplay; }

    // Kind steps.
    virtual void StartMedia() = 0;
    virtual void HoldMedia() = 0;
    virtual void ContinueMedia() = 0;
    virtual void StopMedia() {}
    // Play and Stop: back to the start (sprite sheets go back to frame 0).
    virtual void Rewind(bool show) { (void)show; }

    // The starting step: only while playing, not stopped, and with the media there.
    void _Play();
    // Starts again after the repeat delay.
    void Repeat();
    // One play has completed: repeat or finish.
    void DefaultOnComplete();
    // Play() when the media is there, the element is (re)mounting, autoplay is set and it isn't playing.
    void ApplyAutoplay();
    // The same for media that arrived later, as at a render whose lifecycle was `lifecycle`.
    void ApplyAutoplay(const std::string& lifecycle);

    std::shared_ptr<Engine::Sequence> _seq;

private:
    void KillPending();
    void StartAfter(float seconds);

    // The media itself has started this play (false during a start or repeat delay).
    bool _mediaStarted = false;
};

}  // namespace Render
