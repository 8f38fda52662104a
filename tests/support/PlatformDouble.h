#pragma once
// The platform test double (tests/platform/server.js) started for one test: its own fixture, an
// optional folder of static content files, and a request log the test can read back. It listens
// on 127.0.0.1 only and stops when the object goes away.
//
// Tests call KORV_REQUIRE_PLATFORM_DOUBLE() first: without node or the double's npm packages the
// test is skipped (failed under CI, where scripts/setup.sh installs both).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace TestSupport {

class PlatformDouble {
public:
    // Whether node and tests/platform/node_modules are there.
    static bool Available();

    // `fixture` is the fixture document ({"operations": {...}}, see server.js).
    explicit PlatformDouble(const Engine::Json& fixture = Engine::Json::object(),
                            const std::filesystem::path& staticDir = {});
    bool Started() const { return !base_.empty(); }
    // "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path = "/graphql") const { return base_ + path; }
    // The requests logged so far, in order: {"method", "path", "query", "headers", "body"}.
    std::vector<Engine::Json> Requests() const;
    // The requests whose body runs the root field `field`.
    std::vector<Engine::Json> RequestsFor(const std::string& field) const;
    // The value of a header of a logged request ("" when absent), names compared ignoring case.
    static std::string Header(const Engine::Json& request, const std::string& name);

private:
    TempDir dir_;
    std::unique_ptr<NetTest::ChildProcess> server_;
    std::string base_;
};

}  // namespace TestSupport

#define KORV_REQUIRE_PLATFORM_DOUBLE()                                                                   \
    do {                                                                                                 \
        if (!::TestSupport::PlatformDouble::Available()) {                                               \
            if (std::getenv("CI")) FAIL() << "node or the double's npm packages are missing (setup.sh)"; \
            GTEST_SKIP() << "node or tests/platform/node_modules missing: run scripts/setup.sh";         \
        }                                                                                                \
    } while (0)
