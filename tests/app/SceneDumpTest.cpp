/*
 * Builds small scenes and compares the JSON that SceneDump writes for the object tree and for the
 * clocks. The comparison covers the exact keys, nesting and component type names.
 */
#include "engine/debug/SceneDump.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sk::engine {
namespace {

struct Marker : Component {};
template <class T> struct Holder : Component {};

TEST(SceneDumpTest, WritesTheObjectTreeCompactly) {
    Scene scene;
    GameObject& root = scene.CreateObject("Root");
    root.AddComponent<Marker>();
    root.transform().SetPosition({0.1f, -0.0f, 2.0f});
    GameObject& hidden = scene.CreateObject("Hidden", &root.transform());
    hidden.SetActive(false);
    hidden.AddComponent<Holder<Marker>>();
    scene.CreateObject("Second");

    nlohmann::json out;
    SceneDump::WriteObjects(scene, out);
    // The hidden child sets no position of its own and is expected to show its parent's. 0.1f
    // widened to double is not 0.1, so the numbers must be shortened before they can match.
    const nlohmann::json want = nlohmann::json::parse(R"([
      {"name":"Root","active":true,"position":[0.1,0.0,2.0],"components":["Marker"],
       "children":[{"name":"Hidden","active":false,"position":[0.1,0.0,2.0],
                    "components":["Holder<sk::engine::(anonymous namespace)::Marker>"]}]},
      {"name":"Second","active":true,"position":[0.0,0.0,0.0],"components":[]}])");
    EXPECT_EQ(out, want) << out.dump();
    // JSON equality treats -0.0 and 0.0 as the same, so the printed text is checked too.
    EXPECT_EQ(out[0]["position"].dump(), "[0.1,0.0,2.0]");
}

TEST(SceneDumpTest, WritesTheClocks) {
    Scene scene;
    scene.SetTimeScale(0.5f);
    // Two steps of 0.25 at half speed give 0.25 scaled and 0.5 unscaled seconds.
    scene.Step(0.25f);
    scene.Step(0.25f);
    nlohmann::json out;
    SceneDump::WriteClock(scene, out);
    EXPECT_EQ(out, nlohmann::json::parse(R"({"frame":2,"time":0.25,"unscaledTime":0.5,"timeScale":0.5})"));
}

}  // namespace
}  // namespace sk::engine
