#pragma once
#include "Render/GenericUtils/EParseCase.h"

namespace Render {

struct ParseCaseExtension {
    // Every bit of `flag` is set in `c`.
    static constexpr bool Include(EParseCase c, EParseCase flag) { return (c & flag) == flag; }
    // No bit of `flag` is set in `c`.
    static constexpr bool Exclude(EParseCase c, EParseCase flag) { return (c & flag) == EParseCase::None; }
};

}  // namespace Render
