// Formula text parsed and evaluated.
// seeds: tests/fuzz/seeds/formula/*
// dict: formula.dict
#include <exception>

#include "Tessaval/Tessaval.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    // One evaluator serves all inputs and is deliberately never deleted.
    static Tessaval::Tessaval* evaluator = [] {
        auto* e = new Tessaval::Tessaval();
        // Without the cache, each input is parsed afresh and trees do not pile up over a long run.
        e->SetCacheExpressions(false);
        return e;
    }();
    try {
        (void)evaluator->Evaluate(Fuzz::Text(data, size));
    } catch (const std::exception&) {
    }
    return 0;
}
