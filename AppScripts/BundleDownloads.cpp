// Game-bundle downloads, the installed tests and the installed-game list of CommonUtilities.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>

#include "AppScripts/CommonUtilities.h"
#include "Engine/Core/Ascii.h"
#include "Engine/Core/Async.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/AssetBundle.h"
#include "Engine/IO/Checksum.h"
#include "Engine/IO/Files.h"
#include "Engine/IO/Preferences.h"
#include "Engine/Net/HttpRequest.h"

namespace AppScripts {

// Fetches game bundles into the AssetBundles folder, tells which are installed and keeps the ids
// of installed games in the preferences. StartDownloadAsset returns a function whose task
// downloads into a ".part" file; the request's completion runs SettleDownload, which checks that
// file and renames it or removes it, while the task waits frame by frame for the shared outcome.
// The task then takes its request off DownloadRequests and notes a failure's reason in failures,
// where TakeDownloadFailure collects it. The bundle's file name is the key that ties
// DownloadRequests, failures and Running together. Whether a game is installed is judged by its
// file and by Running, not by the id list.
std::vector<DownloadRequest> CommonUtilities::DownloadRequests;

namespace {

// A reason stays until TakeDownloadFailure hands it over, a later success of the same key erases
// it or a reset clears the map.
std::map<std::string, std::string> failures;  // key -> the reason its last download failed
const Engine::ResetEntry kResetFailures{"BundleDownloads", Engine::ResetRank::kProgramState, [] { failures.clear(); }};

namespace fs = std::filesystem;
// Names the stored list, so a changed text would lose sight of the ids already saved.
constexpr const char* kInstalledKey = "InstalledGameStoreIDs";

// Shared by the request's completion, which fills it in, and the waiting task, which reads it.
struct DownloadOutcome {
    // Set last, so error and reason are final once it is true.
    bool settled = false;
    std::string error;   // for the console; "" on success
    std::string reason;  // for the user
};

// An empty text does not pass. The characters go through unsigned char because the cctype tests
// are undefined for negative values.
bool AllOf(const std::string& s, int (*test)(int)) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [test](unsigned char c) { return test(c) != 0; });
}

// The short reason a failed request gives the user.
std::string ReasonFor(const Engine::Net::HttpRequest& r) {
    using Engine::Net::HttpFailure;
    // None and Connect leave the switch and get the general text below it.
    switch (r.Failure()) {
        case HttpFailure::NotAllowed: return "The download address is not a secure one.";
        case HttpFailure::Offline: return "There is no network connection.";
        case HttpFailure::TimedOut: return "The content server did not answer.";
        case HttpFailure::Stalled: return "The download stalled.";
        case HttpFailure::CutOff: return "The download was cut off.";
        case HttpFailure::TooLarge: return "The download is too large.";
        case HttpFailure::Status: return fmt::format("The server refused the download (HTTP {0}).", r.ResponseCode());
        case HttpFailure::DiskFull: return "There is not enough disk space.";
        case HttpFailure::FileWrite: return "The download could not be saved.";
        case HttpFailure::None:
        case HttpFailure::Connect: break;
    }
    return "The content server cannot be reached.";
}

// A crc or hash that differs is only a warning: what the platform computes them over is its own
// business, and a whole, readable bundle is what counts. A value of a form we cannot check is
// reported and left unchecked.
void WarnChecksums(const std::string& file, const std::string& key, const OfficialApp& check) {
    const std::string crc(Engine::Ascii::Trim(check.crc)), hash(Engine::Ascii::Trim(check.hash));
    if (!crc.empty()) {
        std::optional<unsigned long long> expected;
        // Plain digits are read as decimal and hex needs its prefix: "0x1F" gives 31, while "1F"
        // alone is reported as uncheckable. Ten digits is the length of the largest 32-bit value,
        // 4294967295, and the bound also keeps stoull from throwing on overflow.
        if (AllOf(crc, isdigit) && crc.size() <= 10) expected = std::stoull(crc);
        else if (crc.size() > 2 && crc.size() <= 10 && (crc.rfind("0x", 0) == 0 || crc.rfind("0X", 0) == 0) && AllOf(crc.substr(2), isxdigit))
            expected = std::stoull(crc.substr(2), nullptr, 16);
        if (!expected) Engine::Console::Warning("Bundle crc \"" + crc + "\" is not a CRC-32 value; not checked");
        else if (Engine::Checksum::FileCrc32(file) != std::optional<std::uint32_t>(static_cast<std::uint32_t>(*expected)))
            Engine::Console::Warning(key + ": the file does not match its crc " + crc + "; kept as a whole, readable bundle");
    }
    if (!hash.empty()) {
        // 64 hex digits make 32 bytes. The digests are compared as text, so the expected one is
        // lowered first and may be given in upper case.
        if (hash.size() != 64 || !AllOf(hash, isxdigit))
            Engine::Console::Warning("Bundle hash \"" + hash + "\" is not a SHA-256 value; not checked");
        else if (Engine::Checksum::FileSha256Hex(file) != Engine::Ascii::Lower(hash))
            Engine::Console::Warning(key + ": the file does not match its hash " + hash + "; kept as a whole, readable bundle");
    }
}

// Why the file of a 2xx reply is no bundle to install; "" when it is whole (as long as announced)
// and opens as a game bundle.
std::string CheckWhole(const Engine::Net::HttpRequest& r, const std::string& part, std::string& reason) {
    std::error_code ec;
    // On an error the size is meaningless, so ec counts as a mismatch below and the message then
    // shows 0 bytes.
    const auto size = fs::file_size(part, ec);
    if (auto length = r.GetResponseHeader("Content-Length")) {
        std::uint64_t announced = 0;
        auto [end, bad] = std::from_chars(length->data(), length->data() + length->size(), announced);
        // The header must be a number to its last character, or the length goes unchecked, as it
        // does without a header. With 1000 announced and 800 on disk the result is "800 of 1000
        // bytes".
        if (bad == std::errc() && end == length->data() + length->size() && (ec || size != announced)) {
            reason = "The download was cut off.";
            return fmt::format("The download is incomplete: {0} of {1} bytes", ec ? 0 : size, announced);
        }
    }
    // A file of the right length can still be something else, such as a web page, so it must open
    // and contain the game's JSON asset.
    auto bundle = Engine::AssetBundle::LoadFromFile(part);
    if (!bundle || !bundle->Has(CommonUtilities::kGameJsonAsset)) {
        reason = "The downloaded file is not a game bundle.";
        return "The download is not a game bundle";
    }
    return {};
}

// Runs in the request's completion: the partial file becomes the bundle or goes.
void SettleDownload(Engine::Net::HttpRequest& r, const std::string& part, const std::string& path,
                    const std::string& key, const OfficialApp& check, DownloadOutcome& outcome) {
    std::error_code ec;
    if (!r.Succeeded()) {
        outcome.error = r.Error();
        outcome.reason = ReasonFor(r);
    } else if (r.ResponseCode() < 200 || r.ResponseCode() > 299) {
        outcome.error = fmt::format("HTTP {0}", r.ResponseCode());
        outcome.reason = fmt::format("The server refused the download (HTTP {0}).", r.ResponseCode());
    } else {
        // CheckWhole returns the console text and writes the user's text through the reference;
        // both stay empty for a whole bundle.
        outcome.error = CheckWhole(r, part, outcome.reason);
    }
    if (outcome.error.empty()) {
        // Must come before the rename, after which nothing is left under the part name. A mismatch
        // leaves the outcome a success.
        WarnChecksums(part, key, check);
        // Both names are in one folder, and a bundle already stored under the final name is
        // replaced only now, so a failed download leaves the old one usable.
        fs::rename(part, path, ec);
        if (ec) {
            outcome.error = "Cannot write the file " + path + ": " + ec.message();
            outcome.reason = "The download could not be saved.";
        }
    }
    // Covers a failed request, a refused status, a bad file and a failed rename alike. An error of
    // the removal itself is ignored; RemoveDownloadLeftovers can pick the file up later.
    if (!outcome.error.empty()) fs::remove(part, ec);
    // Reached on every branch, since the task in StartDownloadAsset waits until this is true.
    outcome.settled = true;
}

// Time in seconds and whole percent of the last line printed; last marks that the line of the
// finished request has been printed.
struct ProgressLine {
    double at = 0;
    int percent = 0;
    bool last = false;
};
// The last "Download Progress" line of each watched request.
std::map<std::weak_ptr<Engine::Net::HttpRequest>, ProgressLine, std::owner_less<>> progressLines;
const Engine::ResetEntry kResetProgress{"BundleDownloads.progress", Engine::ResetRank::kProgramState,
                                        [] { progressLines.clear(); }};

// Whether a download of `key` is listed and still running (a failed one has not reached 1 either,
// but it writes nothing any more).
bool Running(const std::string& key) {
    // A finished request can stay listed until its task wakes up or GetDownloadRequest drops it,
    // so being listed is not enough.
    for (const auto& entry : CommonUtilities::DownloadRequests)
        if (entry.Key == key && !entry.Request->IsDone()) return true;
    return false;
}

}  // namespace

std::string CommonUtilities::AssetBundlesFolder() { return Engine::Files::Combine(Engine::Files::DataPath(), "AssetBundles"); }

// Store id 12 gives "12.ab", or "Trial_12.ab" for the trial. The result is also the key of the
// download, so a game and its trial can download side by side.
std::string CommonUtilities::BundleFileName(int storeId, bool isTrial) {
    return fmt::format("{0}{1}.ab", isTrial ? "Trial_" : "", storeId);
}

std::string CommonUtilities::BundlePath(int storeId, bool isTrial) {
    return Engine::Files::Combine(AssetBundlesFolder(), BundleFileName(storeId, isTrial));
}

// Nothing starts until the returned function is called. Its coroutine reads infos, url and the
// other captures from the function object, even after waiting, so the caller must keep that object
// alive until the task ends.
std::function<Engine::Task<void>()> CommonUtilities::StartDownloadAsset(const std::vector<StoreInfo>& StoreInfos,
                                                                        std::string url, bool isTrial,
                                                                        OfficialApp check) {
    return [infos = StoreInfos, url = std::move(url), isTrial, check = std::move(check)]() -> Engine::Task<void> {
        const int storeId = GetFiltedStoryInfo(infos).store_id;
        const std::string prefix = isTrial ? "Trial_" : "";
        const std::string key = BundleFileName(storeId, isTrial);
        // Two downloads of one key would write the same part file. The refusal goes to the console
        // and leaves no entry in failures.
        for (const auto& entry : DownloadRequests)
            if (entry.Key == key && !entry.Request->IsDone()) {
                Engine::Console::Error(key + " is already downloading");
                co_return;
            }
        std::error_code ec;
        fs::create_directories(AssetBundlesFolder(), ec);
        // The ending ".ab.part" is what RemoveDownloadLeftovers looks for; change both together.
        const std::string path = BundlePath(storeId, isTrial), part = path + ".part";
        auto request = Engine::Net::HttpRequest::Download(url, part);
        ApplyContentRules(*request);
        // Shared ownership, because the completion may run after the waiting coroutine is gone.
        auto outcome = std::make_shared<DownloadOutcome>();
        // The id is recorded here rather than after the wait, so a finished game is listed even if
        // nobody waits any more. Trials never enter the list. The request comes in as a parameter;
        // capturing its shared pointer would make it own itself.
        request->OnComplete([part, path, key, check, outcome, storeId, isTrial](Engine::Net::HttpRequest& r) {
            SettleDownload(r, part, path, key, check, *outcome);
            if (outcome->error.empty() && !isTrial) AddInstalledStoreID(storeId);
        });
        Engine::Console::Log(fmt::format("Start downloading {0}{1}.ab", prefix, storeId));
        // Listed before Send, so Running already sees the download when it starts.
        DownloadRequests.emplace_back(key, request);
        request->Send();
        while (!outcome->settled) co_await Engine::NextFrame();

        const std::string length = request->GetResponseHeader("Content-Length").value_or("");
        // Matches the request, not the key: a newer download of the same key may be listed by now.
        // GetDownloadRequest may have dropped the entry already, and then nothing is erased.
        std::erase_if(DownloadRequests, [&](const DownloadRequest& e) { return e.Request == request; });
        if (outcome->error.empty()) {
            failures.erase(key);
            Engine::Console::Log(fmt::format("DownloadComplete  {0}{1}.ab |{2}", prefix, storeId, length));
        } else {
            failures[key] = outcome->reason;
            Engine::Console::Error(outcome->error + ", URL:" + url + "|" + length);
        }
    };
}

void CommonUtilities::LogDownloadProgress(const std::shared_ptr<Engine::Net::HttpRequest>& request,
                                          const std::string& text) {
    if (!request) return;
    // The map holds weak pointers so that logging keeps no request alive; the entries of vanished
    // requests are swept here.
    std::erase_if(progressLines, [](const auto& entry) { return entry.first.expired(); });
    const double now = Engine::Time::UnscaledTimeSinceStart();
    // Rounded down, so a share of 0.999 counts as 99 percent.
    const int percent = static_cast<int>(std::floor(request->DownloadProgress() * 100.0f));
    auto it = progressLines.find(request);
    if (request->IsDone()) {
        // Callers may go on asking after the end, but the closing line is printed once.
        if (it != progressLines.end() && it->second.last) return;  // said already
        progressLines[request] = {now, percent, true};
    } else if (it == progressLines.end()) {
        progressLines.emplace(request, ProgressLine{now, percent});
    } else {
        // Without a length the share stays 0: once a second is the only bound.
        const bool lengthKnown = request->GetResponseHeader("Content-Length").has_value();
        // After a line at 10.0 s with 40 percent, a call at 10.5 s is quiet, one at 11.2 s prints
        // at 41 percent but not at 40. Quiet calls leave the stored time alone.
        if (now - it->second.at < 1.0 || (lengthKnown && percent <= it->second.percent)) return;
        it->second = {now, percent};
    }
    Engine::Console::Log("Download Progress : " + text);
}

void CommonUtilities::RemoveDownloadLeftovers() {
    const std::string folder = AssetBundlesFolder();
    if (!Engine::Files::DirectoryExists(folder)) return;
    int removed = Engine::Files::RemoveStaleTempsIn(folder);
    std::error_code ec;
    // The error-code forms do not throw; a folder that cannot be read ends the loop.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Cutting the 5 characters of ".part" turns "12.ab.part" into the key "12.ab", so the file
        // of a running download is spared.
        if (name.ends_with(".ab.part") && !Running(name.substr(0, name.size() - 5)) && fs::remove(it->path(), ec)) ++removed;
    }
    if (removed > 0) Engine::Console::Log(fmt::format("Removed {0} unfinished download file(s) from {1}", removed, folder));
}

// Finished requests are dropped first, so an empty result means finished, failed or never started;
// TakeDownloadFailure tells a failure apart once the download's task has noted it. The entry
// returned is a copy that shares the request.
std::optional<DownloadRequest> CommonUtilities::GetDownloadRequest(const std::string& key) {
    std::erase_if(DownloadRequests, [](const DownloadRequest& e) { return e.Request->IsDone(); });
    for (const auto& entry : DownloadRequests) Engine::Console::Log(entry.Key + " is in DownloadRequests");
    for (const auto& entry : DownloadRequests)
        if (entry.Key == key) return entry;
    return std::nullopt;
}

std::optional<std::string> CommonUtilities::TakeDownloadFailure(const std::string& key) {
    const auto it = failures.find(key);
    if (it == failures.end()) return std::nullopt;
    // Moved out before the erase, which invalidates the iterator. A second call for the same
    // failure finds nothing.
    std::string reason = std::move(it->second);
    failures.erase(it);
    return reason;
}

// Not a pure test: finding the full game deletes its trial. While a download of the game runs the
// answer is false, even if an older bundle is still in place.
bool CommonUtilities::CheckInstalled(int store_id) {
    if (Running(BundleFileName(store_id, false))) return false;
    const std::string path = BundlePath(store_id, false);
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    Engine::Console::Log(fmt::format("Found {0}.ab under {1}", store_id, path));
    const std::string trial = BundlePath(store_id, true);
    if (fs::exists(trial, ec)) {
        Engine::Console::Log(fmt::format("{0}.ab trail file exist,delete trial ab", store_id));
        fs::remove(trial, ec);
    }
    return true;
}

bool CommonUtilities::CheckTrialInstalled(int store_id) {
    if (Running(BundleFileName(store_id, true))) return false;
    std::error_code ec;
    return fs::exists(BundlePath(store_id, true), ec);
}

// An id already listed is not added twice.
void CommonUtilities::AddInstalledStoreID(int store_id) {
    auto ids = Engine::Preferences::GetIntArray(kInstalledKey);
    if (std::find(ids.begin(), ids.end(), store_id) == ids.end()) ids.push_back(store_id);
    Engine::Preferences::SetIntArray(kInstalledKey, ids);
}

// Changes the list and leaves the bundle file alone; CartPanel::UnistallStore deletes that itself.
// An id that is not listed does no harm.
void CommonUtilities::RemoveInstalledStoreID(int store_id) {
    auto ids = Engine::Preferences::GetIntArray(kInstalledKey);
    std::erase(ids, store_id);
    Engine::Preferences::SetIntArray(kInstalledKey, ids);
}

}  // namespace AppScripts
