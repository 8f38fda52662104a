/*
 * Runs the Node test server as a child process on a fixture written to a temporary folder, and
 * reads back the requests it logs there. The constructor waits for the server's announcement line
 * and takes the base URL from it; that URL being non-empty is what marks the double as started.
 * Each query parses the log file afresh, so it sees the requests written up to that moment.
 */
#include "tests/support/PlatformDouble.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "Engine/Core/Ascii.h"

namespace TestSupport {
namespace {

std::filesystem::path PlatformDir() { return SourceDir() / "tests" / "platform"; }

}  // namespace

bool PlatformDouble::Available() {
    return NetTest::HasProgram("node") && std::filesystem::exists(PlatformDir() / "node_modules" / "graphql-http");
}

PlatformDouble::PlatformDouble(const Engine::Json& fixture, const std::filesystem::path& staticDir) {
    WriteFile(dir_.Path() / "fixture.json", fixture.dump(2));
    // Port 0 leaves the choice of port to the system, so the real one is known only from the line
    // the server prints.
    std::vector<std::string> argv = {"node", (PlatformDir() / "server.js").string(), "--port", "0",
                                     "--fixture", (dir_.Path() / "fixture.json").string(),
                                     "--log", (dir_.Path() / "requests.jsonl").string()};
    if (!staticDir.empty()) {
        argv.push_back("--static");
        argv.push_back(staticDir.string());
    }
    server_ = std::make_unique<NetTest::ChildProcess>(argv);
    if (!server_->Started()) return;
    // Waits up to 15 s; on a timeout or an early exit the line is empty and base_ stays empty, so
    // Started() is false.
    const std::string line = server_->WaitForLine("listening on ", 15000);
    if (!line.empty()) base_ = line.substr(std::string("listening on ").size());
}

std::vector<Engine::Json> PlatformDouble::Requests() const {
    std::vector<Engine::Json> out;
    const auto file = dir_.Path() / "requests.jsonl";
    // No log file counts as no requests.
    if (!std::filesystem::exists(file)) return out;
    std::istringstream lines(ReadFile(file));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) out.push_back(Engine::Json::parse(line));
    return out;
}

std::vector<Engine::Json> PlatformDouble::RequestsFor(const std::string& field) const {
    std::vector<Engine::Json> out;
    for (auto& r : Requests()) {
        const auto& body = r["body"];
        // Requests without a textual GraphQL query are passed over, so the lookups below cannot
        // throw on them.
        if (!body.is_object() || !body.contains("query") || !body["query"].is_string()) continue;
        const std::string query = body["query"].get<std::string>();
        auto at = query.find(field);
        if (at == std::string::npos) continue;
        const auto next = at + field.size();
        // The name must end where the match ends: "getUser" accepts "getUser(id: 1)" but not
        // "getUserList".
        if (next < query.size() && (std::isalnum(static_cast<unsigned char>(query[next])) || query[next] == '_')) continue;
        out.push_back(r);
    }
    return out;
}

std::string PlatformDouble::Header(const Engine::Json& request, const std::string& name) {
    // Headers are logged as name and value pairs; the first match wins.
    for (const auto& pair : request["headers"])
        if (Engine::Ascii::EqualsIgnoringCase(pair[0].get<std::string>(), name)) return pair[1].get<std::string>();
    return {};
}

}  // namespace TestSupport
