/*
 * Turns the argument list into a CommandLineOptions in one pass from left to right, stopping at
 * the first argument it cannot accept with a message that names it. A value may be joined to its
 * option with '=' or stand as the next argument. Each match overwrites its field, so the last of a
 * repeated option wins.
 */
#include "Engine/Runtime/CommandLine.h"

#include <cmath>

#include "Engine/Core/Invariant.h"

namespace Engine {
namespace {

// Writes w and h only once both sizes have passed, so a failure leaves the caller's values alone.
// 1280X720 gives 1280 and 720; 0x720 fails the lower bound.
bool ParseScreen(const std::string& text, int& w, int& h) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto pw = Invariant::ParseInt(text.substr(0, x));
    auto ph = Invariant::ParseInt(text.substr(x + 1));
    if (!pw || !ph || *pw < 1 || *ph < 1 || *pw > 16384 || *ph > 16384) return false;
    w = static_cast<int>(*pw);
    h = static_cast<int>(*ph);
    return true;
}

}  // namespace

Result<CommandLineOptions> CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLineOptions o;
    auto fail = [](std::string message) { return Fail(std::move(message)); };
    for (std::size_t i = 0; i < args.size(); i++) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        // Only double-dash options are split, so -h=1 stays whole and ends as an unknown option.
        // The first '=' divides, so --log=a=b keeps a=b as its value.
        if (arg.rfind("--", 0) == 0) {
            auto eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInlineValue = true;
            }
        }
        // Moves i past the argument it takes, or the loop would read that value as an option. It
        // does not look at the text: --log --headless makes --headless the log path.
        auto takeValue = [&]() -> bool {
            if (hasInlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        auto flag = [&]() -> bool { return !hasInlineValue; };

        if (arg == "--help" || arg == "-h") {
            if (!flag()) return fail(arg + " takes no value");
            // Parsing goes on after this, so a bad option later in the list still fails the whole
            // call.
            o.help = true;
        } else if (arg == "--headless") {
            if (!flag()) return fail("--headless takes no value");
            o.headless = true;
        } else if (arg == "--content-dir" || arg == "--data-dir" || arg == "--script" || arg == "--log" ||
                   arg == "--browser-log" || arg == "--webview-log") {
            // The empty test is for --log= and the like, where takeValue succeeds with nothing
            // after the '='.
            if (!takeValue() || value.empty()) return fail(arg + " needs a path");
            if (arg == "--content-dir") o.contentDir = value;
            else if (arg == "--data-dir") o.dataDir = value;
            else if (arg == "--script") o.script = value;
            else if (arg == "--log") o.log = value;
            else if (arg == "--browser-log") o.browserLog = value;
            else o.webviewLog = value;
        } else if (arg == "--screen") {
            if (!takeValue()) return fail("--screen needs WxH");
            if (!ParseScreen(value, o.screenWidth, o.screenHeight))
                return fail("--screen needs WxH with sizes from 1 to 16384, not '" + value + "'");
        } else if (arg == "--fixed-step") {
            if (!takeValue()) return fail("--fixed-step needs milliseconds");
            auto ms = Invariant::ParseDouble(value);
            // Both comparisons are false for NaN, so only the isfinite test would stop one.
            if (!ms || !std::isfinite(*ms) || *ms <= 0 || *ms > 60000)
                return fail("--fixed-step needs milliseconds above 0 (at most 60000), not '" + value + "'");
            o.fixedStepMs = *ms;
        } else if (arg == "--seconds") {
            if (!takeValue()) return fail("--seconds needs a number");
            auto s = Invariant::ParseDouble(value);
            if (!s || !std::isfinite(*s) || *s < 0) return fail("--seconds needs a number of 0 or more, not '" + value + "'");
            o.seconds = *s;
        } else {
            // Quotes args[i] because arg has already lost any '=value' part; i still points at
            // this option, as no value was taken.
            return fail("unknown option '" + args[i] + "'");
        }
    }
    return o;
}

std::string CommandLine::Usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --content-dir DIR     read-only content folder (default: the installed content/)\n"
           "  --data-dir DIR        persistent data folder\n"
           "  --headless            no window, software rendering on demand, silent audio device\n"
           "  --screen WxH          screen size (default 1920x1080 headless; a window 1280x720, or the\n"
           "                        store front's portrait shape fitted to the display)\n"
           "  --fixed-step MS       virtual clock: every frame advances exactly MS (deterministic runs)\n"
           "  --seconds S           quit (as an application quit) after S seconds of (virtual) time\n"
           "  --script FILE         scripted input and captures, one JSON object a line\n"
           "  --log FILE            a copy of every console line\n"
           "  --browser-log FILE    append each URL the browser is asked to open to FILE instead\n"
           "  --webview-log FILE    append each URL the web view is asked to show to FILE instead\n"
           "  --help                this text\n";
}

}  // namespace Engine
