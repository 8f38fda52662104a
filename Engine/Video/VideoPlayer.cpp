/*
 * Plays a clip by adding up unscaled clock time and asking the decoder for the frame due at that
 * time, while a mixer voice plays the sound. Play opens a decoder, Update moves time on through
 * Advance, and ReachEnd or Stop drops the decoder, so the next Play starts from the beginning. The
 * voice runs beside the picture and is paused, resumed and stopped with it, but time is not read
 * from it.
 */
#include "Engine/Video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioDecoder.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/Time.h"
#include "Engine/Video/VideoDecoder.h"

namespace Engine {
namespace {

// Clock readings this close count as equal.
constexpr double kSlack = 1e-9;

}  // namespace

VideoPlayer::VideoPlayer() : texture_(std::make_shared<Texture>()) {}

// The copy gets its own texture, so the two players never draw over each other, and it starts
// stopped, without handlers or a voice.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : ComponentOf<VideoPlayer>(other),
      clip_(other.clip_),
      texture_(std::make_shared<Texture>(*other.texture_)),
      volume_(other.volume_) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    Stop();
    // Open makes a voice only when there is none, so keeping this one would play the old clip's
    // sound with the new picture.
    voice_.reset();
    clip_ = std::move(clip);
    if (clip_) {
        texture_->Reinitialize(clip_->Width(), clip_->Height());
        texture_->Fill(Color32{0, 0, 0, 255});
    }
}

bool VideoPlayer::Open() {
    auto bytes = clip_ ? clip_->Bytes() : nullptr;
    if (!bytes) return false;
    auto decoder = VideoDecoder::Open(bytes);
    if (!decoder) {
        decoder_.reset();
        Console::Error("Video " + clip_->Name() + ": " + decoder.Error());
        return false;
    }
    decoder_ = std::move(*decoder);
    if (!voice_ && clip_->HasAudio()) {
        if (auto track = AudioDecoder::StreamTrack(bytes, clip_->Name())) {
            voice_ = AudioDevice::Mixer().CreateVoice();
            voice_->SetClip(*track);
            voice_->SetVolume(volume_);
        } else {
            Console::Warning("Video " + clip_->Name() + " plays without sound: " + track.Error());
        }
    }
    return true;
}

void VideoPlayer::Play() {
    if (playing_ && paused_) {
        paused_ = false;
        // Restarts the clock reading, so the time spent paused is not added to time_.
        lastClock_ = Time::UnscaledTimeSinceStart();
        if (voice_) voice_->Resume();
        return;
    }
    if (playing_ || !Open()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    lastClock_ = Time::UnscaledTimeSinceStart();
    if (voice_) voice_->Play();
    // Puts the first picture up at once instead of waiting for the next Update.
    decoder_->ShowUpTo(0, *texture_);
}

void VideoPlayer::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_) voice_->Pause();
}

void VideoPlayer::Stop() {
    playing_ = paused_ = suspended_ = false;
    time_ = 0;
    decoder_.reset();
    if (voice_) voice_->Stop();
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
    if (track != 0) return;
    // NaN is caught first because clamp would let it through; 1.5 becomes 1 and -0.2 becomes 0.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (voice_) voice_->SetVolume(volume_);
}

float VideoPlayer::GetDirectAudioVolume(int track) const { return track == 0 ? volume_ : 0.0f; }

int VideoPlayer::AddLoopPointReached(Handler handler) {
    int id = nextHandler_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void VideoPlayer::RemoveLoopPointReached(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void VideoPlayer::Update() { Advance(); }

void VideoPlayer::Advance() {
    const double now = Time::UnscaledTimeSinceStart();
    const double dt = std::max(0.0, now - lastClock_);
    // Moved on even when nothing plays, so idle time is not counted later.
    lastClock_ = now;
    if (!IsPlaying()) return;
    if (!clip_->Bytes()) {  // released
        Stop();
        return;
    }
    time_ += dt;
    decoder_->ShowUpTo(time_, *texture_);
    const double length = clip_->Length();
    // A known length decides alone. Otherwise the last frame gets its full time: starting at 1.96
    // and lasting 0.04, it ends the clip at 2.0.
    bool end = length > 0 ? time_ + kSlack >= length : decoder_->Ended() && time_ + kSlack >= decoder_->ShownUntil();
    if (end) ReachEnd();
}

void VideoPlayer::ReachEnd() {
    // A late update may overshoot, so 10.03 in a clip of 10 seconds is set back to 10 before the
    // handlers run.
    if (clip_->Length() > 0) time_ = clip_->Length();
    playing_ = paused_ = false;
    decoder_.reset();
    if (voice_) voice_->Stop();
    // A handler may add or remove handlers, or play again.
    auto handlers = handlers_;
    for (auto& [id, handler] : handlers) handler(*this);
}

void VideoPlayer::OnEnable() {
    lastClock_ = Time::UnscaledTimeSinceStart();
    // Set only when disabling interrupted playback, so a player paused or stopped by its user
    // stays that way. Play then takes its resume branch.
    if (suspended_) {
        suspended_ = false;
        Play();
    }
}

void VideoPlayer::OnDisable() {
    if (!IsPlaying()) return;
    Pause();
    suspended_ = true;
}

void VideoPlayer::OnDestroy() {
    Stop();
    voice_.reset();
}

void VideoPlayer::WriteDumpFields(Json& out) const {
    out["clip"] = clip_ ? Json(clip_->Name()) : Json(nullptr);
    out["playing"] = IsPlaying();
}

}  // namespace Engine
