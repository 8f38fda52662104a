#pragma once
// Registers the story player's host components for scene files ("RenderScene", "EmptyScene", ...).
namespace Render {

void RegisterHostComponents();

}  // namespace Render
