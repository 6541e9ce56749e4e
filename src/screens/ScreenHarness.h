#pragma once

namespace sk::engine {
class Harness;
class Scene;
}

namespace sk {

// Registers the screens' harness pieces: the script command `tap-ui NAME` (a press and
// release at the centre of the named, visible UI element) and the dump sections `panels`
// (names of the shown panels that are on screen), `buttons` (name, rect [x, y, w, h] in
// reference units, interactable) and `texts` (name and text of each visible text).
void RegisterScreenHarness(engine::Harness& harness, engine::Scene& scene);

} // namespace sk
