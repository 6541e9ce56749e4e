/*
 * Builds the camera rig, its key light, the rendering camera and the components that drive them.
 * Two virtual cameras hold a pose and a lens each, and the brain carries the live one over to the
 * real camera. The start camera begins with the active priority and the game camera with the
 * inactive one; the camera controller receives both cameras and both values. Parts needed
 * elsewhere are published in build.objects, and the quality controller waits for the resolve step.
 */
#include "scene/CameraSceneSetup.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Dropdown.h"
#include "game_flow/GameContext.h"
#include "input_camera/CameraBrain.h"
#include "input_camera/CameraController.h"
#include "input_camera/GraphicQualityController.h"
#include "input_camera/PerformanceController.h"
#include "input_camera/VirtualCamera.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"

namespace sk {

namespace {

// The camera becomes a child of the rig, so config.position is local to the rig and the camera
// travels with it. The address of lookAt is kept, so the target must live as long as the camera.
VirtualCamera& AddVirtualCamera(engine::Scene& scene, const char* name, engine::GameObject& rig,
                                const VirtualCameraConfig& config, engine::Transform& lookAt, int priority) {
    engine::GameObject& object = scene.CreateObject(name, &rig.transform());
    object.transform().SetLocalPosition(config.position);
    auto& camera = object.AddComponent<VirtualCamera>();
    camera.lens = {config.fieldOfView, config.nearClipPlane, config.farClipPlane};
    camera.lookAt = &lookAt;
    camera.priority = priority;
    return camera;
}

} // namespace

void AddCameraObjects(GameSceneBuild& build) {
    engine::Scene& scene = build.scene;
    const SceneConfig& config = build.context.data.scene;

    engine::GameObject& rig = scene.CreateObject("CameraRig");
    // The target hangs on the rig beside the cameras, so moving the rig shifts eye and aim
    // together and the viewing angle stays the same.
    engine::GameObject& target = scene.CreateObject("CameraLookAt", &rig.transform());
    target.transform().SetLocalPosition(config.cameraLookAt);
    VirtualCamera& startCamera = AddVirtualCamera(scene, "StartCamera", rig, config.startCamera, target.transform(),
                                                  config.activeCameraPriority);
    VirtualCamera& gameCamera = AddVirtualCamera(scene, "GameCamera", rig, config.gameCamera, target.transform(),
                                                 config.deActiveCameraPriority);
    // Noise is set on the game camera alone; the start camera keeps the component's default.
    gameCamera.noise.amplitude = config.gameCameraNoiseAmplitude;
    gameCamera.noise.frequency = config.gameCameraNoiseFrequency;

    // The key light rides on the rig, so tall levels are lit alike on every floor.
    engine::GameObject& light = scene.CreateObject("Light", &rig.transform());
    // LookAt takes a point, not a direction, so the direction is added to the light's own
    // position: from (0, 5, 0) with direction (0, -1, 0) it looks at (0, 4, 0).
    light.transform().LookAt(light.transform().Position() + config.keyLightDirection);
    auto& keyLight = light.AddComponent<engine::Light>();
    keyLight.shadowStrength = config.keyLightShadowStrength;

    // The real camera: the brain gives it the live virtual camera's pose and lens each frame.
    engine::GameObject& mainCamera = scene.CreateObject("MainCamera");
    auto& camera = mainCamera.AddComponent<engine::Camera>();
    // Starts with the start camera's lens, so the values already fit before the brain first writes
    // to this camera.
    camera.fieldOfView = config.startCamera.fieldOfView;
    camera.nearClipPlane = config.startCamera.nearClipPlane;
    camera.farClipPlane = config.startCamera.farClipPlane;
    auto& brain = mainCamera.AddComponent<CameraBrain>();
    brain.cameras = {&startCamera, &gameCamera};
    brain.defaultBlendDuration = config.defaultBlendTime;
    brain.output = &camera;

    auto& controller = scene.CreateObject("CameraController").AddComponent<CameraController>();
    controller.startCamera = &startCamera;
    controller.gameCamera = &gameCamera;
    controller.brain = &brain;
    // The brain and the controller get the same blend time and must be changed together.
    controller.defaultBlendTime = config.defaultBlendTime;
    controller.activeCameraPriority = config.activeCameraPriority;
    controller.deActiveCameraPriority = config.deActiveCameraPriority;
    build.objects.cameraController = &controller;
    build.objects.cameraRig = &rig.transform();

    auto& performance =
        scene.CreateObject("PerformanceController").AddComponent<PerformanceController>(build.context.data.quality);
    performance.light = &keyLight;
    // mainCamera is the virtual game camera here; the camera that really renders goes into
    // renderCamera.
    performance.mainCamera = &gameCamera;
    performance.renderCamera = &camera;
    build.objects.performanceController = &performance;
    // The level's announcer sits beside the settings screen's drop-down (made by a later
    // stage), or on an object of its own when there is none.
    build.OnResolve([&build, &performance] {
        // This runs after AddCameraObjects has returned. build and the performance component are
        // captured by reference, so both must still exist by then.
        engine::GameObject& owner = build.objects.qualityDropdown ? build.objects.qualityDropdown->gameObject()
                                                                  : build.scene.CreateObject("GraphicQuality");
        auto& quality = owner.AddComponent<GraphicQualityController>(build.context.prefs);
        // Null when the build has no drop-down, in which case the controller sits on its own
        // object.
        quality.dropdown = build.objects.qualityDropdown;
        performance.qualityController = &quality;
        build.objects.graphicQualityController = &quality;
    });
}

} // namespace sk
