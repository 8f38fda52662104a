// Template text evaluated against parameters: the first line is the template, the rest a JSON
// object of parameters (a fixed one when it does not parse).
// seeds: tests/fuzz/seeds/template_text/*
// dict: formula.dict
#include <exception>

#include "Engine/Core/Json.h"
#include "Render/Models/TypeString.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    std::string input = Fuzz::Text(data, size);
    std::size_t nl = input.find('\n');
    std::string text = input.substr(0, nl);
    Engine::Json params = Engine::Json::parse(nl == std::string::npos ? "" : input.substr(nl + 1), nullptr, false);
    if (!params.is_object())
        params = Engine::Json{{"name", "Ann"}, {"n", 3}, {"list", {"a", "b,c"}}, {"o", {{"k", 1.5}}}};
    try {
        (void)Render::TypeString::Stringlize(text, &params, false, false);
        (void)Render::TypeString::Stringlize(text, &params, true, true);
    } catch (const std::exception&) {
    }
    return 0;
}
