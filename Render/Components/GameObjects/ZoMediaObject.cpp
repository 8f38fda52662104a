/*
 * Runs the play state of an element whose media a derived kind supplies. Play clears the state,
 * then starts the media at once or leaves the start waiting in a sequence. A kind reports each
 * finished play through DefaultOnComplete, which either waits in that same sequence slot for the
 * next play or ends the run. Event handlers may stop or destroy the element, so the state is
 * tested again before work continues after them.
 */
#include "Render/Components/GameObjects/ZoMediaObject.h"

#include "Engine/Tween/TweenManager.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

void ZoMediaObject::Invoke(const std::string& funcName, const Engine::Json&) {
    if (funcName == "play")
        Play();
    else if (funcName == "pause")
        Pause();
    else if (funcName == "resume")
        Resume();
    else if (funcName == "stop")
        Stop();
}

void ZoMediaObject::Reset() {
    _playCount = 0;
    _isPlaying = _isPause = _isStop = false;
    _mediaStarted = false;
}

bool ZoMediaObject::SceneAlive() const {
    ZoScene* scene = GetScene();
    return scene && !scene->isDestroyed;
}

void ZoMediaObject::Play() {
    // A start still waiting from an earlier play would cut this one's delay short.
    KillPending();
    Reset();
    Rewind(true);
    if (!CheckCanPlay()) return;
    _isPlaying = true;
    OnStart();
    if (IsDestroyed() || !_isPlaying) return;
    const float delay = PlayDelay();
    if (delay <= 0)
        _Play();
    else
        StartAfter(delay);
}

void ZoMediaObject::_Play() {
    // Tested again because a delay may have passed since Play, and the media or the scene can be
    // gone by now.
    if (!CheckCanPlay() || !_isPlaying || _isStop) return;
    _mediaStarted = true;
    StartMedia();
}

void ZoMediaObject::Pause() {
    if (!CheckCanPlay()) return;
    OnPause();
    if (IsDestroyed() || !_isPlaying) return;
    if (_mediaStarted) HoldMedia();
    // A pending start waits while paused.
    if (_seq) _seq->Pause();
    _isPause = true;
}

void ZoMediaObject::Resume() {
    if (!CheckCanPlay()) return;
    OnResume();
    if (IsDestroyed() || !_isPlaying || !_isPause) return;
    if (_mediaStarted) ContinueMedia();
    if (_seq) _seq->Play();
    _isPause = false;
}

void ZoMediaObject::Stop() {
    KillPending();
    Reset();
    // Set after Reset, which clears it. A completion that still arrives is then ignored.
    _isStop = true;
    Rewind(false);
    if (!CheckCanPlay()) return;
    StopMedia();
    OnStop();
}

void ZoMediaObject::DefaultOnComplete() {
    if (!_isPlaying || _isStop) return;
    _mediaStarted = false;
    ++_playCount;
    OnEachComplete();
    if (IsDestroyed() || !_isPlaying || _isStop) return;
    const int repeat = PlayRepeat();
    // The count already includes the play just finished. With repeat 2, counts 1 and 2 repeat and
    // count 3 ends the run, so the media plays three times.
    if (repeat < 0 || (repeat != 0 && repeat >= _playCount)) {
        Repeat();
        return;
    }
    _playCount = 0;
    _isPlaying = false;
    OnComplete();
}

void ZoMediaObject::Repeat() {
    if (!CheckCanPlay()) return;
    StartAfter(PlayRepeatDelay());
}

void ZoMediaObject::ApplyAutoplay() { ApplyAutoplay(_lifecycle); }

void ZoMediaObject::ApplyAutoplay(const std::string& lifecycle) {
    if (CheckCanPlay() && lifecycle == "beforeMount" && PlayAutoplay() && !_isPlaying) Play();
}

void ZoMediaObject::StartAfter(float seconds) {
    KillPending();
    _seq = Engine::TweenManager::Default().NewSequence();
    _seq->AppendInterval(seconds > 0 ? seconds : 0);
    _seq->OnComplete(Guard([this] {
        // Emptied before the start, so that a later Pause holds the media and not a spent
        // sequence.
        _seq.reset();
        _Play();
    }));
}

void ZoMediaObject::KillPending() {
    if (!_seq) return;
    auto seq = std::move(_seq);
    seq->Kill();
}

void ZoMediaObject::OnDestroyed() {
    ZoGameObject::OnDestroyed();
    KillPending();
}

}  // namespace Render
