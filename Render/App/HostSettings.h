#pragma once
// The settings of the host scenes: "settings.json" of the content folder.
#include <string>

#include "Engine/Core/Json.h"

namespace Render::HostSettings {

// The whole document, read again from the current content folder; an empty object when the file
// is missing or unreadable (with an error line for an unreadable one).
Engine::Json Load();
// A text member of a section, or `fallback` when it is missing or not text.
std::string Text(const Engine::Json& settings, const std::string& section, const std::string& key,
                 const std::string& fallback);
// App.env from the settings, and the logger's env provider pointed at it.
void ApplyAppSettings(const Engine::Json& settings);

}  // namespace Render::HostSettings
