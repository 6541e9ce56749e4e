/*
 * Builds the camera objects from the scene config and wires them together. The rig is the parent
 * of both virtual cameras and of their look-at point, so moving it carries all three along and
 * keeps their framing. The brain and the controller sit on objects of their own and receive
 * pointers to the cameras, while the controller is also published in the build's objects for other
 * builders.
 */
#include "input_camera/CameraSceneSetup.h"

#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameScene.h"
#include "input_camera/CameraBrain.h"
#include "input_camera/CameraController.h"
#include "input_camera/VirtualCamera.h"
#include "levels/AuthoredData.h"

namespace sk {

namespace {

VirtualCamera& AddVirtualCamera(engine::Scene& scene, const char* name, engine::GameObject& rig,
                                const VirtualCameraConfig& config, engine::Transform& lookAt, int priority) {
    engine::GameObject& object = scene.CreateObject(name, &rig.transform());
    object.transform().SetLocalPosition(config.position);
    auto& camera = object.AddComponent<VirtualCamera>();
    // The lens is filled by position, so the order here must stay field of view, near plane, far
    // plane.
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
    engine::GameObject& target = scene.CreateObject("CameraLookAt", &rig.transform());
    target.transform().SetLocalPosition(config.cameraLookAt);
    VirtualCamera& startCamera = AddVirtualCamera(scene, "StartCamera", rig, config.startCamera, target.transform(),
                                                  config.activeCameraPriority);
    // The game camera starts at the low priority and the start camera at the high one, matching
    // the controller's initial activeCameraType, so the first activation lowers the right camera.
    VirtualCamera& gameCamera = AddVirtualCamera(scene, "GameCamera", rig, config.gameCamera, target.transform(),
                                                 config.deActiveCameraPriority);
    gameCamera.noise.amplitude = config.gameCameraNoiseAmplitude;
    gameCamera.noise.frequency = config.gameCameraNoiseFrequency;

    auto& brain = scene.CreateObject("MainCamera").AddComponent<CameraBrain>();
    // The order matters on equal priorities, where the brain takes the start camera.
    brain.cameras = {&startCamera, &gameCamera};
    brain.defaultBlendDuration = config.defaultBlendTime;

    auto& controller = scene.CreateObject("CameraController").AddComponent<CameraController>();
    controller.startCamera = &startCamera;
    controller.gameCamera = &gameCamera;
    controller.brain = &brain;
    controller.defaultBlendTime = config.defaultBlendTime;
    controller.activeCameraPriority = config.activeCameraPriority;
    controller.deActiveCameraPriority = config.deActiveCameraPriority;
    build.objects.cameraController = &controller;
}

} // namespace sk
