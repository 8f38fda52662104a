/*
 * Runs a scene's watch jobs when a database path they mention is reported. SetWatch extracts the
 * placeholder paths of each job and files the job under them in watch. WatchHandler formats the
 * reported path in the same way, which the lookup relies on, and RunWatchers starts the jobs
 * found. _watchDepth counts nested runs per path to stop jobs that trigger themselves.
 */
#include <algorithm>

#include "Render/Models/AbstractBaseScene.h"
#include "Render/Models/Db/Db.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Regex.h"

namespace Render {

namespace {

// The path text of a placeholder: a letter, then path characters, right before a "}".
const Regex& Placeholder() {
    // For "${user.list[0].name}" this finds "user.list[0].name". With a space before the closing
    // brace nothing matches.
    static const Regex pattern(R"((?!\${)[a-zA-Z][\w./[\]]*(?=\}))");
    return pattern;
}

void AddMatches(const std::string& text, std::vector<std::string>& keys) {
    std::size_t start = 0;
    while (start <= text.size()) {
        auto m = Placeholder().Search(text, start);
        if (!m) break;
        keys.push_back(text.substr(m->index, m->length));
        // Continues behind the match; the minimum step of 1 would keep the loop finite even for an
        // empty match.
        start = m->index + (m->length > 0 ? m->length : 1);
    }
}

void AddMatches(const OptStr& text, std::vector<std::string>& keys) {
    if (!IsBlank(text)) AddMatches(*text, keys);
}

// A condition operand gives keys when it is a JSON text, number or boolean.
void AddOperand(const Engine::Json& operand, std::vector<std::string>& keys) {
    if (operand.is_string() || operand.is_number() || operand.is_boolean()) AddMatches(JSON::ToText(operand), keys);
}

void ElementKeys(const Element& payload, std::vector<std::string>& keys) {
    if (payload.url && !payload.url->empty()) AddMatches(*payload.url, keys);
    if (payload.text && !payload.text->empty()) AddMatches(*payload.text, keys);
    // Writing the style out as JSON lets every text value in it be scanned without naming the
    // fields.
    const Engine::Json style = Fields::WriteFields(payload.style);
    for (const auto& [name, value] : style.items())
        if (value.is_string()) AddMatches(OptStr(value.get<std::string>()), keys);
    if (!payload.effects) return;
    for (const Effect& effect : *payload.effects) {
        const EffectTweenConfigProps& p = effect.tweenConfig.props;
        // Only these target values are scanned; placeholders in an effect's delay or duration are
        // not watched.
        for (const OptStr* text : {&p.x, &p.y, &p.scaleX, &p.scaleY, &p.zoom, &p.angle, &p.alpha}) AddMatches(*text, keys);
    }
}

}  // namespace

// Job types other than these three give no keys and are therefore never watched. The same key may
// appear more than once.
std::vector<std::string> ZoScene::WatchKeys(const Job& job) {
    std::vector<std::string> keys;
    if (job.type == "element") {
        ElementKeys(job.payload, keys);
    } else if (job.type == "if") {
        if (job.ifs)
            for (const JobIf& branch : *job.ifs) {
                if (!branch.conds) continue;
                for (const JobCondition& cond : *branch.conds) {
                    AddOperand(cond.a.from, keys);
                    AddOperand(cond.b.from, keys);
                }
            }
    } else if (job.type == "plugin") {
        if (job.paramsObj && job.paramsObj->is_object())
            for (const auto& [name, value] : job.paramsObj->items())
                if (value.is_string()) AddMatches(value.get<std::string>(), keys);
    }
    return keys;
}

void ZoScene::SetWatch() {
    const List<Job> jobs = model ? model->Watch() : nullptr;
    if (!jobs || jobs->empty()) return;
    for (const Job& job : std::vector<Job>(*jobs)) {
        for (const std::string& key : WatchKeys(job)) {
            std::vector<Job>& list = watch[Db::FormatPath(key, '.')];
            // A job that names one path twice is filed once, recognized by its _cid. Without a
            // _cid it cannot be recognized and is added each time.
            const bool known = !IsBlank(job._cid) && std::any_of(list.begin(), list.end(), [&](const Job& j) {
                return j._cid == job._cid;
            });
            if (!known) list.push_back(job);
        }
    }
}

void ZoScene::WatchHandler(const std::string& dbPath) {
    if (dbPath.empty()) return;
    const std::string path = Db::FormatPath(dbPath, '.');
    RunWatchers(path);
    // A language change also refreshes what shows the selected language.
    if (path == "sys.env.language.1") RunWatchers("sys.env.selectLanguage.1");
}

void ZoScene::RunWatchers(const std::string& path) {
    auto it = watch.find(path);
    if (it == watch.end() || it->second.empty()) return;
    // Nested calls may add other paths, so the map must keep references to its values valid.
    int& depth = _watchDepth[path];
    if (depth >= kMaxWatchDepth) {
        LogLog::Error(GetId() + " watch of " + path + " stopped: its jobs keep writing what they watch");
        return;
    }
    std::shared_ptr<ZoScene> keep = weak_from_this().lock();
    ++depth;
    try {
        // The jobs run from a new list, and a job that writes this path before the call returns
        // re-enters this method one level deeper.
        RunJobsAsync(MakeList(it->second)).Detach();
    } catch (...) {
        // Restores the count on failure too; otherwise repeated errors would block the path for
        // good.
        --depth;
        throw;
    }
    --depth;
}

}  // namespace Render
