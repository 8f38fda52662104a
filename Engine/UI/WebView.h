#pragma once
// The in-app web view. A page is loaded by address and shown or hidden. On the desktop the page
// opens in the user's browser (Browser: http and https only, an argument vector, no shell) each
// time the view is shown with a page, or a page is loaded while it is shown, and the view's
// `overlay` waits on screen until the view is hidden. Its `cancelButton` is the user's close
// request: onShouldClose decides (no listener: the view closes, hiding and dropping its page).
// With a recorder file set (--webview-log), each page that would open is appended to that file as
// a line instead. Addresses may carry credentials: they are never written to the console or dump,
// and the browser gets them through a one-time loopback redirect (Browser::OpenPrivateURL).
#include <functional>
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Engine::UI {

class Button;

class WebView : public ComponentOf<WebView> {
public:
    WebView() = default;
    // Copies keep the parts, not the page or the listener.
    WebView(const WebView& o) : ComponentOf<WebView>(o), overlay(o.overlay), cancelButton(o.cancelButton) {}

    Ref<Object> overlay;
    Ref<Button> cancelButton;
    // Asked when the user closes the view; true lets it close.
    std::function<bool()> onShouldClose;

    // Replaces the page; opens it at once while the view is shown.
    void Load(const std::string& url);
    void Show();
    void Hide();
    bool IsShowing() const { return showing_; }
    bool HasPage() const { return !url_.empty(); }
    // The user's close request (the cancel button).
    void RequestClose();

    // The recorder file; empty: open pages in the browser.
    static void SetLogPath(const std::string& path);
    static const std::string& LogPath();

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;
    void WriteDumpFields(Json& out) const override;

private:
    // False when the address was refused or could not be handed on.
    bool Open();
    void SetOverlay(bool shown);
    // Listens to the cancel button (again when it was replaced).
    void WireCancel();

    std::string url_;
    bool showing_ = false;
    int cancelListener_ = 0;
    Ref<Button> listenedButton_;
};

}  // namespace Engine::UI
