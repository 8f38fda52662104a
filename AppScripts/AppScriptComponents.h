#pragma once
// Registers the store front's component types for scene files ("PanelManager", "LoginPanel", ...).
namespace AppScripts {

void RegisterAppScriptComponents();

}  // namespace AppScripts
