// Game-bundle downloads, the installed tests and the installed-game list of CommonUtilities.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "AppScripts/CommonUtilities.h"
#include "Engine/Core/Ascii.h"
#include "Engine/Core/Async.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/IO/Checksum.h"
#include "Engine/IO/Files.h"
#include "Engine/IO/Preferences.h"
#include "Engine/Net/HttpRequest.h"

namespace AppScripts {

std::vector<DownloadRequest> CommonUtilities::DownloadRequests;

namespace {

std::map<std::string, std::string> failures;  // key -> the reason its last download failed
const Engine::ResetEntry kResetFailures{"BundleDownloads", Engine::ResetRank::kProgramState, [] { failures.clear(); }};

namespace fs = std::filesystem;
constexpr const char* kInstalledKey = "InstalledGameStoreIDs";

struct DownloadOutcome {
    bool settled = false;
    std::string error;  // "" on success
};

bool AllOf(const std::string& s, int (*test)(int)) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [test](unsigned char c) { return test(c) != 0; });
}

// Why the file does not match the edition's crc or hash; "" when it matches or nothing is given.
// A value of a form we cannot check is reported and left unchecked.
std::string CheckBundle(const std::string& file, const OfficialApp& check) {
    const std::string crc(Engine::Ascii::Trim(check.crc)), hash(Engine::Ascii::Trim(check.hash));
    if (!crc.empty()) {
        std::optional<unsigned long long> expected;
        if (AllOf(crc, isdigit) && crc.size() <= 10) expected = std::stoull(crc);
        else if (crc.size() > 2 && crc.size() <= 10 && (crc.rfind("0x", 0) == 0 || crc.rfind("0X", 0) == 0) && AllOf(crc.substr(2), isxdigit))
            expected = std::stoull(crc.substr(2), nullptr, 16);
        if (!expected) Engine::Console::Warning("Bundle crc \"" + crc + "\" is not a CRC-32 value; not checked");
        else if (Engine::Checksum::FileCrc32(file) != std::optional<std::uint32_t>(static_cast<std::uint32_t>(*expected)))
            return "The downloaded bundle does not match its crc " + crc;
    }
    if (!hash.empty()) {
        if (hash.size() != 64 || !AllOf(hash, isxdigit)) {
            Engine::Console::Warning("Bundle hash \"" + hash + "\" is not a SHA-256 value; not checked");
        } else {
            if (Engine::Checksum::FileSha256Hex(file) != Engine::Ascii::Lower(hash)) return "The downloaded bundle does not match its hash " + hash;
        }
    }
    return {};
}

// Runs in the request's completion: the partial file becomes the bundle or goes.
void SettleDownload(Engine::Net::HttpRequest& r, const std::string& part, const std::string& path,
                    const OfficialApp& check, DownloadOutcome& outcome) {
    std::error_code ec;
    if (!r.Succeeded()) outcome.error = r.Error();
    else if (r.ResponseCode() < 200 || r.ResponseCode() > 299) outcome.error = fmt::format("HTTP {0}", r.ResponseCode());
    else outcome.error = CheckBundle(part, check);
    if (outcome.error.empty()) {
        fs::rename(part, path, ec);
        if (ec) outcome.error = "Cannot write the file " + path + ": " + ec.message();
    }
    if (!outcome.error.empty()) fs::remove(part, ec);
    outcome.settled = true;
}

bool Listed(const std::string& key, bool unfinishedOnly) {
    for (const auto& entry : CommonUtilities::DownloadRequests)
        if (entry.Key == key && (!unfinishedOnly || entry.Request->DownloadProgress() != 1)) return true;
    return false;
}

}  // namespace

std::string CommonUtilities::AssetBundlesFolder() { return Engine::Files::Combine(Engine::Files::DataPath(), "AssetBundles"); }

std::string CommonUtilities::BundleFileName(int storeId, bool isTrial) {
    return fmt::format("{0}{1}.ab", isTrial ? "Trial_" : "", storeId);
}

std::string CommonUtilities::BundlePath(int storeId, bool isTrial) {
    return Engine::Files::Combine(AssetBundlesFolder(), BundleFileName(storeId, isTrial));
}

std::function<Engine::Task<void>()> CommonUtilities::StartDownloadAsset(const std::vector<StoreInfo>& StoreInfos,
                                                                        std::string url, bool isTrial,
                                                                        OfficialApp check) {
    return [infos = StoreInfos, url = std::move(url), isTrial, check = std::move(check)]() -> Engine::Task<void> {
        const int storeId = GetFiltedStoryInfo(infos).store_id;
        const std::string prefix = isTrial ? "Trial_" : "";
        const std::string key = BundleFileName(storeId, isTrial);
        for (const auto& entry : DownloadRequests)
            if (entry.Key == key && !entry.Request->IsDone()) {
                Engine::Console::Error(key + " is already downloading");
                co_return;
            }
        std::error_code ec;
        fs::create_directories(AssetBundlesFolder(), ec);
        const std::string path = BundlePath(storeId, isTrial), part = path + ".part";
        auto request = Engine::Net::HttpRequest::Download(url, part);
        auto outcome = std::make_shared<DownloadOutcome>();
        request->OnComplete([part, path, check, outcome, storeId, isTrial](Engine::Net::HttpRequest& r) {
            SettleDownload(r, part, path, check, *outcome);
            if (outcome->error.empty() && !isTrial) AddInstalledStoreID(storeId);
        });
        Engine::Console::Log(fmt::format("Start downloading {0}{1}.ab", prefix, storeId));
        DownloadRequests.emplace_back(key, request);
        request->Send();
        while (!outcome->settled) co_await Engine::NextFrame();

        const std::string length = request->GetResponseHeader("Content-Length").value_or("");
        std::erase_if(DownloadRequests, [&](const DownloadRequest& e) { return e.Request == request; });
        if (outcome->error.empty()) {
            failures.erase(key);
            Engine::Console::Log(fmt::format("DownloadComplete  {0}{1}.ab |{2}", prefix, storeId, length));
        } else {
            failures[key] = outcome->error;
            Engine::Console::Error(outcome->error + ", URL:" + url + "|" + length);
        }
    };
}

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
    std::string reason = std::move(it->second);
    failures.erase(it);
    return reason;
}

bool CommonUtilities::CheckInstalled(int store_id) {
    if (Listed(BundleFileName(store_id, false), true)) return false;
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
    if (Listed(BundleFileName(store_id, true), true)) return false;
    std::error_code ec;
    return fs::exists(BundlePath(store_id, true), ec);
}

void CommonUtilities::AddInstalledStoreID(int store_id) {
    auto ids = Engine::Preferences::GetIntArray(kInstalledKey);
    if (std::find(ids.begin(), ids.end(), store_id) == ids.end()) ids.push_back(store_id);
    Engine::Preferences::SetIntArray(kInstalledKey, ids);
}

void CommonUtilities::RemoveInstalledStoreID(int store_id) {
    auto ids = Engine::Preferences::GetIntArray(kInstalledKey);
    std::erase(ids, store_id);
    Engine::Preferences::SetIntArray(kInstalledKey, ids);
}

}  // namespace AppScripts
