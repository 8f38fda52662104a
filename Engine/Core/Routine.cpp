/*
 * Runs task-returning bodies as routines held in a process-wide list. Start lists the state and
 * runs the body up to its first suspension, Stop only sets a flag, and Collect later removes ended
 * routines and frees their frames.
 */
#include "Engine/Core/Routine.h"

#include "Engine/Core/Console.h"

namespace Engine {
namespace {

struct RoutinesState {
    std::vector<std::shared_ptr<RoutineState>> running;
};

RoutinesState& R() {
    static RoutinesState* r = new RoutinesState();
    return *r;
}

}  // namespace

bool Routine::IsRunning() const {
    auto s = state_.lock();
    return s && !s->IsStopped() && !s->IsFinished();
}

void Routine::Stop() {
    if (auto s = state_.lock()) Routines::Stop(s);
}

std::shared_ptr<RoutineState> Routines::Start(std::function<Task<void>()> body, std::string name) {
    auto state = std::make_shared<RoutineState>();
    state->name = std::move(name);
    state->body = std::move(body);
    R().running.push_back(state);

    struct Runner {
        static Task<void> Run(RoutineState* s) {
            try {
                co_await s->body();
            } catch (const std::exception& e) {
                Console::Error("Routine " + (s->name.empty() ? std::string() : s->name + " ") + "failed: " + e.what());
            } catch (...) {
                Console::Error("Routine " + (s->name.empty() ? std::string() : s->name + " ") + "failed");
            }
            s->finished_ = true;
        }
    };
    // A task takes the thread's current routine when it is created, so the new state must be set
    // before Run. The previous one is put back because a routine may start another: when A starts
    // B, A is current again afterwards.
    auto saved = detail::CurrentRoutine();
    detail::SetCurrentRoutine(state);
    state->task = Runner::Run(state.get());
    detail::SetCurrentRoutine(saved);
    return state;
}

void Routines::Stop(const std::shared_ptr<RoutineState>& routine) {
    if (routine && !routine->finished_) routine->stopped_ = true;
}

void Routines::Collect() {
    auto& running = R().running;
    std::vector<std::shared_ptr<RoutineState>> done;
    for (auto it = running.begin(); it != running.end();) {
        if ((*it)->stopped_ || (*it)->finished_) {
            done.push_back(std::move(*it));
            it = running.erase(it);
        } else {
            ++it;
        }
    }
    // Outside the list: freeing frames runs destructors that may start or stop routines.
    for (auto& s : done) {
        // Breaks an ownership loop: the state owns the task, and the task's promise holds the
        // state. Without this neither would be freed.
        s->task = Task<void>();
        s->body = nullptr;
    }
}

std::size_t Routines::RunningCount() {
    std::size_t n = 0;
    for (auto& s : R().running)
        if (!s->stopped_ && !s->finished_) n++;
    return n;
}

}  // namespace Engine
