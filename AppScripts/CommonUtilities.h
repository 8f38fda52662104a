#pragma once
// The store front's shared state and helpers. The statics live for the whole run and survive a
// story (the player replaces the "Mobile" scene, not these): the endpoint sets of the server
// configuration, the signed-in user (none until a sign-in), the language and country settings
// (both "default": nothing in the store front sets them) and the login texts. The component sits
// in the "Mobile" scene and finds the scene's web view when it starts.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppScripts/DownloadRequest.h"
#include "AppScripts/EnvUrls.h"
#include "AppScripts/KorvantaUser.h"
#include "AppScripts/StoreRecords.h"
#include "Engine/Core/Task.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/WebView.h"
#include "Render/View/ELocaleType.h"

namespace Engine {
class Sprite;
}

namespace AppScripts {

using Render::ELocaleType;

class CommonUtilities : public Engine::ComponentOf<CommonUtilities> {
public:
    static EnvUrls ENV;
    // None before the first sign-in of the run: readers treat that as nobody signed in.
    static std::optional<KorvantaUser> korvantaUser;
    // The scene's web view (the object "WebView"), found when the component starts; a close
    // request hides it and keeps it.
    static Engine::Ref<Engine::UI::WebView> WebviewObj;
    static std::string _lang;
    static std::string _country;
    // The login texts by locale (shared with the player's sign-in popup).
    static const std::map<ELocaleType, std::map<std::string, std::string>>& LangConfig();
    static const std::array<const char*, 9> SizeSuffixes;

    // The login text of `key` in the language setting (or the given language): the locale's text,
    // else the default locale's, else the key itself.
    static std::string GetLangConfigValue(const std::string& key);
    static std::string GetLangConfigValue(const std::string& key, const std::string& lang);

    // None counts as "default"; "-" becomes "_"; lower case.
    static void SetLang(const std::optional<std::string>& lang);
    static void SetCountry(const std::optional<std::string>& country);
    static const std::string& GetLang() { return _lang; }
    static const std::string& GetCountry() { return _country; }

    // The first entry whose `language` (`country`) is the setting, else the first entry; the list
    // must not be empty.
    template <class StoreInfo>
    static const StoreInfo& GetFiltedStoryInfo(const std::vector<StoreInfo>& infos) {
        for (const auto& info : infos)
            if (info.language == _lang) return info;
        return infos.at(0);
    }
    template <class StorePrice>
    static const StorePrice& GetFiltedStorePrice(const std::vector<StorePrice>& prices) {
        for (const auto& price : prices)
            if (price.country == _country) return price;
        return prices.at(0);
    }

    static std::string Base64Encode(const std::string& text);
    static bool IsValidEmail(const std::string& email);
    // A picture downloaded as a sprite over the whole texture, pivot at its centre; null when the
    // download or the decoding fails (with an error line), the address breaks the transport rule
    // or the transfer stalls.
    static Engine::Task<std::shared_ptr<Engine::Sprite>> LoadSpriteFromRemoteAsync(std::string url);
    // "1.5 KB": the value in the largest unit of 1024 below 1000 of it, with `decimalPlaces`
    // decimals and group separators. std::out_of_range naming "decimalPlaces" when it is negative.
    static std::string SizeSuffix(std::int64_t value, int decimalPlaces = 1);

    // Game bundles in "AssetBundles" of the data folder: "<id>.ab" (official), "Trial_<id>.ab".
    // A download goes to "<file>.part" and is renamed into place by the request's own completion
    // (which outlives the screen that started it) only after a 2xx reply whose file is whole (as
    // long as its Content-Length) and opens as a game bundle holding kGameJsonAsset; anything else
    // deletes the partial file and leaves a reason for TakeDownloadFailure. A crc or hash that does
    // not match a whole, readable bundle is a warning line, and the bundle stays.
    static constexpr const char* kGameJsonAsset = "Assets/AssetBundleResources/game.json";
    static std::vector<DownloadRequest> DownloadRequests;
    static std::string AssetBundlesFolder();
    static std::string BundleFileName(int storeId, bool isTrial);
    static std::string BundlePath(int storeId, bool isTrial);
    // The routine of one download, for the caller to start on its own component. A key that is
    // still downloading is refused with an error line. `check` holds the edition's crc and hash.
    static std::function<Engine::Task<void>()> StartDownloadAsset(const std::vector<StoreInfo>& StoreInfos,
                                                                  std::string url, bool isTrial,
                                                                  OfficialApp check = {});
    // Drops finished entries, then the first entry of `key`, or none.
    static std::optional<DownloadRequest> GetDownloadRequest(const std::string& key);
    // The short reason the last download of `key` failed, for the screen that shows it to the user;
    // taking it clears it. None after a success or when it was already taken.
    static std::optional<std::string> TakeDownloadFailure(const std::string& key);
    // A "Download Progress : <text>" line for a request a screen watches: at most one a second and
    // one per whole percent, and the last once the request is done.
    static void LogDownloadProgress(const std::shared_ptr<Engine::Net::HttpRequest>& request,
                                    const std::string& text);
    // Removes what downloads killed with an earlier process left in "AssetBundles" (temporary
    // files of dead writers, unrenamed "<file>.part"); runs when the store front starts.
    static void RemoveDownloadLeftovers();
    // The transport rule and the "Http" stall rule of content/settings.json, for every GET of the
    // content network (bundles, pictures, the game document, the country list).
    static void ApplyContentRules(Engine::Net::HttpRequest& request);
    static bool CheckInstalled(int store_id);
    static bool CheckTrialInstalled(int store_id);
    static void AddInstalledStoreID(int store_id);
    static void RemoveInstalledStoreID(int store_id);

    void Start() override;

    // Back to the state of a fresh start (tests).
    static void ResetState();
};

}  // namespace AppScripts
