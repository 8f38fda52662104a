#pragma once
#include "Render/GenericUtils/BasicPool.h"

namespace Render {

// A pool that gives back the oldest item first.
template <typename T>
class QueuePool : public BasicPool<T, PoolOrder::FirstInFirstOut> {};

}  // namespace Render
