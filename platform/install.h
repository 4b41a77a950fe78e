#pragma once
// One call that wires the platform's systems into an engine's frame loop.

namespace wm {

class Engine;

/// Installs physics (engine.physicsStep), navigation (engine.navigationStep) and the UI (engine.uiEvents,
/// guiBegin/guiEnd).
void InstallEngineModules(Engine& engine);

}  // namespace wm
