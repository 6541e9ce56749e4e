/*
 * Fills a scene with a camera, a directional light and two spools, then adds the UI demo. Each
 * spool is a parent object with two rims as children, so its position and scale carry over to
 * them. The two cylinder meshes are built once and shared, while the colours are set through each
 * renderer's material.
 */
#include "app/DemoScene.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiDemo.h"

#include <memory>

namespace sk {

void DemoScene::Build(engine::Scene& scene, const engine::SpriteAtlas* sprites, engine::GlyphAtlas* glyphs,
                      engine::FontId font) {
    using namespace engine;
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.AddComponent<Camera>().fieldOfView = 40.0f;
    cameraObject.transform().SetPosition({0.0f, 1.0f, 9.0f});
    // Comes after SetPosition, because the direction to the target depends on where the camera
    // stands.
    cameraObject.transform().LookAt({0.0f, -1.6f, 0.0f});

    GameObject& lightObject = scene.CreateObject("Directional Light");
    lightObject.AddComponent<Light>();
    lightObject.transform().SetEulerAngles({-50.0f, 30.0f, 0.0f});

    auto body = std::make_shared<Mesh>(MeshBuilder::Cylinder(0.55f, 1.1f, 48));
    auto core = std::make_shared<Mesh>(MeshBuilder::Cylinder(0.62f, 0.12f, 48));
    const glm::vec4 colors[2] = {kBlueYarn, kPinkYarn};
    for (int i = 0; i < 2; ++i) {
        GameObject& spool = scene.CreateObject(i == 0 ? "Spool Blue" : "Spool Pink");
        spool.transform().SetPosition({i == 0 ? -1.1f : 1.1f, -4.45f, 0.0f});
        spool.transform().SetLocalScale(glm::vec3(0.7f));
        MeshRenderer& yarn = spool.AddComponent<MeshRenderer>();
        yarn.SetMesh(body);
        yarn.GetMaterial().SetColor("_Color", colors[i]);
        for (float y : {-0.6f, 0.6f}) {
            GameObject& rim = scene.CreateObject("Rim", &spool.transform());
            // Local to the spool, whose scale is 0.7, so the rims end up 0.42 above and below its
            // centre in the world.
            rim.transform().SetLocalPosition({0.0f, y, 0.0f});
            MeshRenderer& wood = rim.AddComponent<MeshRenderer>();
            // Four renderers share this mesh, two rims on each of the two spools.
            wood.SetMesh(core);
            wood.GetMaterial().SetColor("_Color", glm::vec4(0.85f, 0.68f, 0.48f, 1.0f));
        }
    }

    BuildUiDemo(scene, sprites, glyphs, font);
}

}  // namespace sk
