// The engine's composition, in one place: the component types scenes may
// name, the modules of a run and how scripts find objects on screen. main
// calls registerEngine before anything else (tests through their support
// library); a build for another platform composes its own list here.
#pragma once

namespace ls {

// Idempotent: a second call changes nothing.
void registerEngine();
// The engine's component types alone (generated from their files).
void registerEngineComponents();

} // namespace ls
