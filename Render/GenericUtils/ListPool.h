#pragma once
#include "Render/GenericUtils/BasicPool.h"

namespace Render {

// A pool that gives back the most recently added item first.
template <typename T>
class ListPool : public BasicPool<T, PoolOrder::LastInFirstOut> {};

}  // namespace Render
