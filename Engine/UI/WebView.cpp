/*
 * Hands the loaded address to the user's browser, or to a recorder file, and keeps the overlay
 * active while the view counts as shown. Load and Show both go through Open, and a failure there
 * leaves the view hidden. A click on the cancel button comes back through RequestClose to Hide.
 */
#include "Engine/UI/WebView.h"

#include "Engine/Core/Console.h"
#include "Engine/UI/Browser.h"
#include "Engine/UI/Button.h"

namespace Engine::UI {

namespace {
std::string& LogFile() {
    static std::string path;
    return path;
}
}  // namespace

void WebView::SetLogPath(const std::string& path) { LogFile() = path; }
const std::string& WebView::LogPath() { return LogFile(); }

void WebView::Awake() {
    SetOverlay(false);
    WireCancel();
}

void WebView::WireCancel() {
    Button* b = cancelButton.Get();
    if (b == listenedButton_.Get()) return;
    // The listener id belongs to the old button, so it is used here before AddListener overwrites
    // it.
    if (Button* old = listenedButton_.Get()) old->onClick.RemoveListener(cancelListener_);
    listenedButton_ = b;
    if (!b) return;
    // Looked up again at click time, so a click that finds no view does nothing.
    Ref<WebView> self(this);
    cancelListener_ = b->onClick.AddListener([self] {
        if (WebView* v = self.Get()) v->RequestClose();
    });
}

void WebView::OnDestroy() {
    if (Button* b = listenedButton_.Get()) b->onClick.RemoveListener(cancelListener_);
}

void WebView::Load(const std::string& url) {
    url_ = url;
    if (showing_ && !Open()) Hide();
}

void WebView::Show() {
    WireCancel();
    if (showing_) return;
    if (!Open()) return;
    showing_ = true;
    SetOverlay(true);
}

void WebView::Hide() {
    showing_ = false;
    SetOverlay(false);
}

void WebView::RequestClose() {
    if (onShouldClose && !onShouldClose()) return;
    Hide();
    // Hide alone keeps the page for the next Show; after a close, Show does nothing until Load is
    // called again.
    url_.clear();
}

bool WebView::Open() {
    if (url_.empty()) return false;
    if (!Browser::IsOpenable(url_)) {
        Console::Warning("Refused to open a non-web address in the web view");
        return false;
    }
    const std::string& log = LogFile();
    return log.empty() ? Browser::OpenPrivateURL(url_) : Browser::Record(log, url_);
}

void WebView::SetOverlay(bool shown) {
    if (Object* o = overlay.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void WebView::RemapReferences(const CloneMap& map) {
    overlay = map.Remap(overlay.Get());
    cancelButton = map.Remap(cancelButton.Get());
}

void WebView::WriteDumpFields(Json& out) const {
    out["showing"] = showing_;
    out["loaded"] = HasPage();
}

}  // namespace Engine::UI
