#pragma once
// The factory the pools use; it makes view objects exactly as ViewObjectFactory does.
#include "Render/View/ViewObjects/ViewObjectFactory.h"

namespace Render {

template <class T>
struct TypeCacheViewObjectFactory : ViewObjectFactory<T> {};

}  // namespace Render
