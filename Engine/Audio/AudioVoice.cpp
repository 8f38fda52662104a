/*
 * Mixes one clip into the output, from samples in memory or from a stream read ahead. For a
 * stream, Play rewinds it and fills buffer_ through Refill; then the mixer's Pump repeats Refill
 * on the main thread while MixLocked takes frames out on the device's thread. Methods ending in
 * Locked expect the audio lock to be held already, as the mutex isn't recursive. Refill reads the
 * stream outside the lock so that mixing doesn't wait for it, and sets streamEnded_ to tell the
 * mixing side that running dry is the end and not a late refill.
 */
#include "Engine/Audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Engine/Audio/AudioMixer.h"

namespace Engine {
namespace {

using Lock = std::lock_guard<std::mutex>;

// A read position this close to the end counts as there: the stepping adds up rounding errors.
constexpr double kEndSlack = 1e-6;

// Adds output frame k from frames a and b (interpolated at f); mono plays on both sides.
template <bool Mono>
inline void Add(float* out, int k, const float* a, const float* b, float f, float gain) {
    float l = (a[0] + (b[0] - a[0]) * f) * gain;
    out[2 * k] += l;
    out[2 * k + 1] += Mono ? l : (a[1] + (b[1] - a[1]) * f) * gain;
}

inline void AddFrame(float* out, const float* a, const float* b, int channels, float f, float gain) {
    if (channels == 1) Add<true>(out, 0, a, b, f, gain);
    else Add<false>(out, 0, a, b, f, gain);
}

// Blends the two clip frames around pos, which must not be negative, and moves pos and gain past
// what it wrote. It stops short of n when the right neighbour would lie outside avail: the last
// frame is left to the caller, who knows what follows it.
template <bool Mono>
int RunOf(const float* data, std::int64_t avail, int channels, double& pos, double step, float* out, int n,
          float& gain, float gainStep) {
    int k = 0;
    // Frames that keep both neighbours in range with room to spare: no check per frame.
    const double room = (double(avail - 1) - pos) / step - 1;
    // With avail 100, pos 0, step 1 and n 512, room is 98: the fast loop does frames 0 to 97, the
    // checked loop adds frame 98, and 99 is returned because frame 99 has no right neighbour.
    const int safe = room > 0 ? static_cast<int>(std::min<double>(n, room)) : 0;
    // Position and gain from the frame number, so that frames don't wait on each other.
    const double pos0 = pos;
    const float gain0 = gain;
    if (step == 1.0) {
        // Same rate: the fraction stays as it is.
        const auto i0 = static_cast<std::int64_t>(pos0);
        const float f = static_cast<float>(pos0 - double(i0));
        const float* a = data + i0 * channels;
        for (; k < safe; ++k) {
            const float* ak = a + std::int64_t(k) * channels;
            Add<Mono>(out, k, ak, ak + channels, f, gain0 + float(k) * gainStep);
        }
    } else {
        for (; k < safe; ++k) {
            const double p = pos0 + double(k) * step;
            const auto i = static_cast<std::int64_t>(p);
            const float* a = data + i * channels;
            Add<Mono>(out, k, a, a + channels, static_cast<float>(p - double(i)), gain0 + float(k) * gainStep);
        }
    }
    pos = pos0 + double(safe) * step;
    gain = gain0 + float(safe) * gainStep;
    for (; k < n; ++k) {
        const auto i = static_cast<std::int64_t>(pos);
        if (i + 1 >= avail) break;
        const float* a = data + i * channels;
        Add<Mono>(out, k, a, a + channels, static_cast<float>(pos - double(i)), gain);
        gain += gainStep;
        pos += step;
    }
    return k;
}

// Adds output frames while both neighbours of the read position lie below `avail`. Returns the count.
inline int Run(const float* data, std::int64_t avail, int channels, double& pos, double step, float* out, int n,
               float& gain, float gainStep) {
    return channels == 1 ? RunOf<true>(data, avail, channels, pos, step, out, n, gain, gainStep)
                         : RunOf<false>(data, avail, channels, pos, step, out, n, gain, gainStep);
}

}  // namespace

AudioVoice::~AudioVoice() {
    // With the lock held no Mix is running, and after Remove none will reach this voice.
    Lock lock(AudioMixer::Mutex());
    mixer_->Remove(this);
}

// Runs on the device's thread too, through EndLocked, so it leaves stream_ and streamRead_ alone;
// Play puts those back to the start.
void AudioVoice::ResetLocked() {
    delayFrames_ = 0;
    position_ = 0;
    buffer_.clear();
    bufferStart_ = 0;
    streamEnded_ = false;
    consumed_ = 0;
}

void AudioVoice::EndLocked() {
    state_ = State::Stopped;
    ResetLocked();
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    {
        Lock lock(AudioMixer::Mutex());
        EndLocked();
        clip_ = std::move(clip);
    }
    stream_.reset();
    streamRead_ = 0;
}

std::shared_ptr<AudioClip> AudioVoice::Clip() const {
    Lock lock(AudioMixer::Mutex());
    return clip_;
}

void AudioVoice::Play(double delaySeconds) {
    std::shared_ptr<AudioClip> clip;
    {
        Lock lock(AudioMixer::Mutex());
        if (!clip_) return;
        ResetLocked();
        state_ = State::Playing;
        // Half a second at 48000 Hz gives 24000 output frames. Zero, negative and NaN delays keep
        // the 0 set by the reset.
        if (delaySeconds > 0) delayFrames_ = std::llround(delaySeconds * mixer_->SampleRate());
        gainPrimed_ = false;
        clip = clip_;
    }
    if (!clip->IsStreamed()) return;
    streamRead_ = 0;
    // The voice already counts as playing, but the mixing side finds an empty buffer that hasn't
    // ended and waits. A stream that can't be opened or rewound stops the voice again.
    if (!stream_) stream_ = clip->OpenStream();
    if (!stream_ || !stream_->Seek(0)) {
        Lock lock(AudioMixer::Mutex());
        EndLocked();
        return;
    }
    Refill();
}

void AudioVoice::Pause() {
    Lock lock(AudioMixer::Mutex());
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioVoice::Resume() {
    Lock lock(AudioMixer::Mutex());
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioVoice::Stop() {
    Lock lock(AudioMixer::Mutex());
    EndLocked();
}

void AudioVoice::SetVolume(float volume) {
    Lock lock(AudioMixer::Mutex());
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioVoice::Volume() const {
    Lock lock(AudioMixer::Mutex());
    return volume_;
}

void AudioVoice::SetLoop(bool loop) {
    Lock lock(AudioMixer::Mutex());
    loop_ = loop;
}

bool AudioVoice::Loop() const {
    Lock lock(AudioMixer::Mutex());
    return loop_;
}

bool AudioVoice::IsPlaying() const {
    Lock lock(AudioMixer::Mutex());
    return state_ == State::Playing;
}

bool AudioVoice::IsPaused() const {
    Lock lock(AudioMixer::Mutex());
    return state_ == State::Paused;
}

double AudioVoice::Time() const {
    Lock lock(AudioMixer::Mutex());
    if (!clip_) return 0;
    double frames = position_;
    if (clip_->IsStreamed()) {
        frames += double(consumed_);
        // consumed_ runs on across loops, so whole passes are taken off: 250000 frames into a clip
        // of 100000 count as 50000.
        if (clip_->Samples() > 0) frames = std::fmod(frames, double(clip_->Samples()));
    }
    return frames / clip_->Frequency();
}

void AudioVoice::MixLocked(float* out, int frames) {
    if (state_ != State::Playing || !clip_) return;
    int offset = 0;
    if (delayFrames_ > 0) {
        // With a delay of 700 and buffers of 512, the first call uses up 512 and returns; the next
        // skips 188 frames and mixes 324. A paused voice has returned above, so its delay stands
        // still.
        std::int64_t skip = std::min<std::int64_t>(delayFrames_, frames);
        delayFrames_ -= skip;
        offset = static_cast<int>(skip);
        if (offset >= frames) return;
    }
    if (!gainPrimed_) {
        gain_ = volume_;
        gainPrimed_ = true;
    }
    const int n = frames - offset;
    float gain = gain_;
    // n is at least 1, as a delay that fills the buffer has returned. Going from gain 1 to volume
    // 0 over 480 frames takes 1/480 off per frame.
    const float gainStep = (volume_ - gain_) / static_cast<float>(n);
    if (clip_->IsStreamed()) MixStreamLocked(out + 2 * offset, n, gain, gainStep);
    else MixPcmLocked(out + 2 * offset, n, gain, gainStep);
    // Set outright, which drops the ramp's rounding error and also covers a mix that stopped
    // early.
    gain_ = volume_;
}

int AudioVoice::MixPcmLocked(float* out, int n, float& gain, float gainStep) {
    const std::vector<float>& pcm = clip_->PcmLocked();
    const int ch = clip_->Channels();
    const auto frames = static_cast<std::int64_t>(pcm.size() / std::size_t(ch));
    // Clip frames per output frame: a 24000 Hz clip in a 48000 Hz mixer steps by 0.5.
    const double step = double(clip_->Frequency()) / mixer_->SampleRate();
    int k = 0;
    while (k < n) {
        // Without this an empty looping clip would never leave the loop, since k would not grow.
        if (frames == 0) {
            EndLocked();
            break;
        }
        k += Run(pcm.data(), frames, ch, position_, step, out + 2 * k, n - k, gain, gainStep);
        if (k >= n) break;
        auto i = static_cast<std::int64_t>(position_);
        if (i >= frames) {
            if (!loop_) {
                EndLocked();
                break;
            }
            // Keeps the fraction so that the seam stays in step: position 100.25 in 100 frames
            // becomes 0.25. floor also covers a step over several passes: 5.5 in a clip of 2
            // frames becomes 1.5.
            position_ -= double(frames) * std::floor(position_ / double(frames));
            continue;
        }
        // The last frame leads into the first when looping, else it holds.
        const float* a = pcm.data() + i * ch;
        AddFrame(out + 2 * k, a, loop_ ? pcm.data() : a, ch, static_cast<float>(position_ - double(i)), gain);
        gain += gainStep;
        position_ += step;
        ++k;
    }
    // Every frame played: the voice has ended now, not at the next buffer.
    if (state_ == State::Playing && !loop_ && position_ + kEndSlack >= double(frames)) EndLocked();
    return k;
}

int AudioVoice::MixStreamLocked(float* out, int n, float& gain, float gainStep) {
    const int ch = clip_->Channels();
    const double step = double(clip_->Frequency()) / mixer_->SampleRate();
    int k = 0;
    while (k < n) {
        const float* data = buffer_.data() + bufferStart_ * std::size_t(ch);
        // Frames not played yet; 0 just after Play. Looping needs no case here, because Refill
        // appends the next pass right behind the last one.
        const auto avail = static_cast<std::int64_t>(buffer_.size() / std::size_t(ch) - bufferStart_);
        k += Run(data, avail, ch, position_, step, out + 2 * k, n - k, gain, gainStep);
        if (k >= n) break;
        auto i = static_cast<std::int64_t>(position_);
        // Past the buffer, or at its last frame with more to come: wait for the main thread.
        if (i >= avail || !streamEnded_) {
            if (i >= avail && streamEnded_) {
                EndLocked();
                return k;
            }
            break;
        }
        // Only the last frame of an ended stream gets here; it is held, as nothing follows it.
        const float* a = data + i * ch;
        AddFrame(out + 2 * k, a, a, ch, 0, gain);
        gain += gainStep;
        position_ += step;
        ++k;
    }
    if (state_ != State::Playing) return k;
    const auto avail = static_cast<std::int64_t>(buffer_.size() / std::size_t(ch) - bufferStart_);
    if (streamEnded_ && position_ + kEndSlack >= double(avail)) {
        EndLocked();
        return k;
    }
    // Whole played frames leave and the fraction stays. The position can lie past the buffer: at
    // 101.5 of 100 frames, 100 go and 1.5 is left to skip in what Refill adds. Only the start
    // index moves here; Refill erases the frames later.
    const auto drop = std::min(static_cast<std::int64_t>(position_), avail);
    bufferStart_ += std::size_t(drop);
    position_ -= double(drop);
    consumed_ += drop;
    return k;
}

void AudioVoice::Refill() {
    std::shared_ptr<AudioClip> clip;
    {
        Lock lock(AudioMixer::Mutex());
        // A paused voice is still topped up; a stopped one is not.
        if (!clip_ || !clip_->IsStreamed() || state_ == State::Stopped || streamEnded_) return;
        clip = clip_;
        if (bufferStart_ > 0) {
            buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(bufferStart_ * std::size_t(clip->Channels())));
            bufferStart_ = 0;
        }
    }
    const int ch = clip->Channels();
    const std::int64_t target = std::max(1, clip->Frequency() / 2);
    std::vector<float> chunk;
    bool passOver = false;  // the stream gave fewer frames than asked
    for (;;) {
        bool loop = false, full = false;
        {
            Lock lock(AudioMixer::Mutex());
            if (state_ == State::Stopped || clip_ != clip) return;
            // At 44100 Hz the target is 22050 frames: five chunks of 4096 make 20480, so a sixth
            // is read and the buffer holds 24576.
            full = static_cast<std::int64_t>(buffer_.size() / std::size_t(ch) - bufferStart_) >= target;
            loop = loop_;
        }
        const std::int64_t want = std::min<std::int64_t>(4096, clip->Samples() - streamRead_);
        if (stream_ && want > 0 && !passOver) {
            if (full) return;
            chunk.assign(std::size_t(want) * ch, 0.0f);
            int got = std::clamp(stream_->Read(chunk.data(), static_cast<int>(want)), 0, static_cast<int>(want));
            {
                Lock lock(AudioMixer::Mutex());
                // The read ran without the lock, so the voice may have been stopped or given
                // another clip meanwhile; these frames must not go in then.
                if (state_ == State::Stopped || clip_ != clip) return;
                buffer_.insert(buffer_.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(got) * ch);
            }
            streamRead_ += got;
            passOver = got < want;
            continue;
        }
        // The end of one pass through the clip.
        if (loop && stream_ && streamRead_ > 0 && stream_->Seek(0)) {
            // The test for streamRead_ above lets a stream that gives nothing end the voice
            // instead of rewinding forever.
            streamRead_ = 0;
            passOver = false;
            continue;
        }
        Lock lock(AudioMixer::Mutex());
        if (clip_ == clip) streamEnded_ = true;
        return;
    }
}

}  // namespace Engine
