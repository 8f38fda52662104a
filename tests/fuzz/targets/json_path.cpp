// JSON paths and filters: the first line is a path, the second a JSON filter object, the rest a
// JSON document (a fixed one when it does not parse).
// seeds: tests/fuzz/seeds/json_path/*
// dict: json.dict
#include <exception>

#include "Engine/Core/Json.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/JsonPath.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string NextLine(std::string& rest) {
    std::size_t nl = rest.find('\n');
    std::string line = rest.substr(0, nl);
    rest = nl == std::string::npos ? "" : rest.substr(nl + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    using Engine::Json;
    std::string rest = Fuzz::Text(data, size);
    std::string path = NextLine(rest);
    Json conditions = Json::parse(NextLine(rest), nullptr, false);
    Json doc = Json::parse(rest, nullptr, false);
    if (doc.is_discarded())
        doc = Json{{"a", {{{"id", 1}, {"b", "x"}}, {{"id", 2}, {"b", nullptr}}}}, {"c", {{"d", {1, 2, 3}}}}};
    try {
        if (auto parsed = Render::JsonPath::Parse(path)) (void)parsed->Select(doc);
        (void)Render::JSON::Get(doc, path);
        Json copy = doc;
        (void)Render::JSON::Set(copy, path, Json(7));
        if (!conditions.is_discarded()) {
            (void)Render::JSON::Filter(doc, conditions);
            (void)Render::JSON::Find(doc, conditions);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
