#pragma once
// The programs' command line: where things are and how to run.
#include <string>
#include <vector>

#include "Engine/Core/Result.h"

namespace Engine {

struct CommandLineOptions {
    std::string contentDir;  // empty: the installed content folder
    std::string dataDir;     // empty: the default data folder
    bool headless = false;
    int screenWidth = 0;  // 0: the default size
    int screenHeight = 0;
    double fixedStepMs = 0;  // 0: real time
    double seconds = -1;     // negative: no time limit
    std::string script;
    std::string log;
    std::string browserLog;
    std::string webviewLog;
    bool help = false;
};

class CommandLine {
public:
    // Arguments after the program name. Both "--opt value" and "--opt=value". Fails with the
    // reason for an unknown option or a bad value.
    static Result<CommandLineOptions> Parse(const std::vector<std::string>& args);
    static std::string Usage(const std::string& program);
};

}  // namespace Engine
