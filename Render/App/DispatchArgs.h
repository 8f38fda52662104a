#pragma once
// One scene-flow message for App::Dispatcher. A value record: copied whenever it is passed.
#include "Render/App/DispatchPayload.h"

namespace Render {

// Also reachable as App::DispatchAction.
enum class DispatchAction : int { Init = 0, Next = 1, ExitCgPlayback = 2 };

struct DispatchArgs {
    DispatchAction action = DispatchAction::Init;
    DispatchPayload payload;

    DispatchArgs() = default;
    explicit DispatchArgs(DispatchAction action) : action(action) {}
    DispatchArgs(DispatchAction action, const DispatchPayload& payload) : action(action), payload(payload) {}
};

}  // namespace Render
