/*
 * Builds a small animated scene and describes it afresh for each frame as a function of time. The
 * constructor makes the meshes, materials, spools and beads once; CreateTextures then uploads two
 * generated images and has to run before the first BuildFrame, which puts their ids into the
 * frame. BuildFrame passes the meshes through the frame builder, then adds confetti, a ring sprite
 * and the UI bar. Apart from the spools' yarn offset, which is recomputed from the time, no
 * animation state is carried over, so the same time and framebuffer size give the same picture.
 */
#include "DemoScene.h"

#include "engine/render/CameraMath.h"
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <random>

using namespace sk::engine;

namespace {

// One yarn colour with the darker tone used for its shaded side. Spools use both, while beads and
// confetti use only main.
struct PaletteColor { glm::vec4 main; glm::vec4 shadow; };

// Demo yarn colours (main, shadow).
const PaletteColor kPalette[] = {
    {{0.29f, 0.62f, 0.96f, 1}, {0.13f, 0.33f, 0.70f, 1}},   // blue
    {{1.00f, 0.83f, 0.25f, 1}, {0.86f, 0.52f, 0.10f, 1}},   // yellow
    {{0.69f, 0.45f, 0.93f, 1}, {0.41f, 0.22f, 0.66f, 1}},   // purple
    {{0.97f, 0.33f, 0.35f, 1}, {0.70f, 0.13f, 0.20f, 1}},   // red
    {{1.00f, 0.56f, 0.76f, 1}, {0.83f, 0.29f, 0.52f, 1}},   // pink
    {{0.42f, 0.83f, 0.38f, 1}, {0.17f, 0.55f, 0.22f, 1}},   // green
    {{0.22f, 0.30f, 0.62f, 1}, {0.10f, 0.13f, 0.36f, 1}},   // navy
    {{0.45f, 0.92f, 0.80f, 1}, {0.18f, 0.63f, 0.58f, 1}},   // mint
    {{0.97f, 0.96f, 0.93f, 1}, {0.72f, 0.70f, 0.74f, 1}},   // white
    {{0.38f, 0.31f, 0.85f, 1}, {0.20f, 0.14f, 0.55f, 1}},   // indigo
};

Mesh SpoolBodyMesh()
{
    // Flange, core, flange; repeated points give crisp rims.
    const std::vector<glm::vec2> profile = {
        {0.0f, -0.66f}, {0.60f, -0.66f}, {0.60f, -0.66f}, {0.62f, -0.62f}, {0.62f, -0.58f}, {0.60f, -0.54f},
        {0.60f, -0.54f}, {0.26f, -0.54f}, {0.26f, -0.54f}, {0.26f, 0.54f}, {0.26f, 0.54f}, {0.60f, 0.54f},
        {0.60f, 0.54f}, {0.62f, 0.58f}, {0.62f, 0.62f}, {0.60f, 0.66f}, {0.60f, 0.66f}, {0.0f, 0.66f},
    };
    return MeshBuilder::Lathe(profile, 40);
}

// Makes the yarn as a separate mesh so that it can have its own material on each spool while the
// body is shared.
Mesh SpoolYarnMesh()
{
    // Wound yarn between the flanges, slightly bulged; v runs from one flange to the other.
    std::vector<glm::vec2> profile;
    // Starts on the flange's inner face at radius 0.27, just outside the core's 0.26, so the two
    // surfaces do not coincide.
    profile.push_back({0.27f, -0.54f});
    // Seventeen points form a parabola: the radius is 0.5 at both ends (y = ±0.53) and 0.535 in
    // the middle, which stays below the flange radius of 0.62.
    for (int i = 0; i <= 16; ++i) {
        const float y = -0.53f + 1.06f * static_cast<float>(i) / 16.0f;
        const float bulge = 0.5f + 0.035f * (1.0f - (y / 0.53f) * (y / 0.53f));
        profile.push_back({bulge, y});
    }
    profile.push_back({0.27f, 0.54f});
    return MeshBuilder::Lathe(profile, 40);
}

// Draws a ring with a dot in its centre. The colour is plain white and the shape is only in alpha,
// so whoever draws it picks the tint.
std::vector<uint8_t> RingPixels(int size)
{
    std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Maps the pixel's centre to the range -1 to 1. The added half keeps the image
            // symmetric: with size 128, columns 0 and 127 land at about -0.996 and 0.996.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Full at distance 0.8 and fading to nothing at 0.68 and 0.92; a distance of 0.74
            // gives about one half.
            const float ring = std::clamp(1.0f - std::abs(d - 0.8f) / 0.12f, 0.0f, 1.0f);
            // Solid up to distance 0.36 and gone at 0.42. That ends well inside the ring's inner
            // edge, so the max below simply joins two separate shapes.
            const float dot = std::clamp((0.42f - d) / 0.06f, 0.0f, 1.0f);
            const float a = std::max(ring, dot * 0.9f);
            uint8_t* p = &px[static_cast<size_t>(y * size + x) * 4];
            p[0] = 255;
            p[1] = 255;
            p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f);
        }
    return px;
}

// Measures each pixel's distance to a line along the middle of the bar and fades over the last
// pixel before the radius. The width must be at least the height, or the clamp for cx gets a lower
// limit above its upper one.
std::vector<uint8_t> PillPixels(int w, int h)
{
    // A rounded bar with a soft edge (anti-aliased by coverage).
    std::vector<uint8_t> px(static_cast<size_t>(w * h) * 4);
    const float r = static_cast<float>(h) * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            // The nearest point on the middle line. For 256x64 the radius is 32, so cx stays
            // within 32 to 224: pixels beyond that measure to an end point, which makes the round
            // caps.
            const float cx = std::clamp(fx, r, static_cast<float>(w) - r);
            const float d = std::sqrt((fx - cx) * (fx - cx) + (fy - r) * (fy - r));
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            uint8_t* p = &px[static_cast<size_t>(y * w + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f);
        }
    return px;
}

} // namespace

// Meshes are built once and shared. The stack always has ten spools, while smallShapes sets the
// number of beads, and zero leaves the ring empty.
DemoScene::DemoScene(int smallShapes)
    : _spoolBody(SpoolBodyMesh()), _spoolYarn(SpoolYarnMesh()), _stand(MeshBuilder::Box({1.5f, 0.28f, 1.1f})),
      _platform(MeshBuilder::Cylinder(6.5f, 0.4f, 96)), _beadSphere(MeshBuilder::Sphere(1.0f, 12, 8)),
      _beadBox(MeshBuilder::Box({1.0f, 1.0f, 1.0f})), _bodyMaterial("Lit"), _standMaterial("Lit"),
      _platformMaterial("Lit")
{
    _bodyMaterial.SetColor("_Color", {0.98f, 0.90f, 0.78f, 1});
    _bodyMaterial.SetFloat("_Smoothness", 0.45f);
    _standMaterial.SetColor("_Color", {0.99f, 0.80f, 0.62f, 1});
    _standMaterial.SetFloat("_Smoothness", 0.15f);
    _platformMaterial.SetColor("_Color", {0.66f, 0.74f, 0.92f, 1});
    _platformMaterial.SetFloat("_Smoothness", 0.05f);
    _platformMaterial.SetFloat("_Rim", 0.1f);

    // A stack of spools: rows of 4, 3, 2 and 1, each on its own stand.
    const Material yarnTemplate("Yarn");
    int colour = 0;
    const int rows[] = {4, 3, 2, 1};
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i < rows[row]; ++i) {
            // Centres each row on x = 0: the four spools of row 0 sit at -2.55, -0.85, 0.85 and
            // 2.55. Each further row is 1.35 higher and 0.55 further back.
            Spool s{{(static_cast<float>(i) - static_cast<float>(rows[row] - 1) * 0.5f) * 1.7f,
                     0.55f + static_cast<float>(row) * 1.35f, -static_cast<float>(row) * 0.55f},
                    yarnTemplate, 0.0f};
            const PaletteColor& a = kPalette[colour % 10];
            // Picks the second colour by a stride of 3, which shares no factor with 10, so the ten
            // spools get ten different second colours. Spool 0 pairs blue with entry 4, pink.
            const PaletteColor& b = kPalette[(colour * 3 + 4) % 10];
            s.yarn.SetColor("_ColorA", a.main);
            s.yarn.SetColor("_ColorB", b.main);
            s.yarn.SetColor("_ColorShadow01", a.shadow);
            s.yarn.SetColor("_ColorShadow02", b.shadow);
            // Only two spools animate their yarn: the single one on top and number 5, in the
            // middle of the second row, which runs with the opposite sign. The others keep 0, and
            // BuildFrame leaves their offset alone.
            s.erodeSpeed = (row == 3) ? 0.18f : (colour == 5 ? -0.12f : 0.0f);
            _spools.push_back(s);
            ++colour;
        }
    }

    // One material per palette entry, in the same order, so beads store an index from 0 to 9 and
    // share these ten.
    for (const PaletteColor& c : kPalette) {
        Material m("Lit");
        m.SetColor("_Color", c.main);
        m.SetFloat("_Smoothness", 0.6f);
        _beadMaterials.push_back(m);
    }
    // Beads scattered over a ring around the stack, deterministic.
    std::mt19937 rng(7);
    // Beads take their values from one random sequence, so adding, removing or reordering a draw
    // in the loop moves the beads that follow.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < smallShapes; ++i) {
        const float angle = unit(rng) * 6.2831853f;
        // Gives 3.4 to 6.3, outside the stack but within the platform's 6.5. Both are centred on z
        // = -1.
        const float radius = 3.4f + unit(rng) * 2.9f;
        const float size = 0.045f + unit(rng) * 0.05f;
        const glm::vec3 pos{std::cos(angle) * radius, size, std::sin(angle) * radius - 1.0f};
        glm::mat4 model = glm::translate(glm::mat4(1.0f), pos);
        // The axis has a fixed y of 1 before it is normalized, so its length can never be zero.
        model = glm::rotate(model, unit(rng) * 6.28f, glm::normalize(glm::vec3(unit(rng), 1.0f, unit(rng))));
        model = glm::scale(model, glm::vec3(size));
        const int mesh = i % 3 == 0 ? 1 : 0;
        const Aabb local = mesh == 0 ? _beadSphere.Bounds() : _beadBox.Bounds();
        // Beads never move, so their world bounds are worked out once here and reused by each
        // BuildFrame.
        _beads.push_back({model, local.Transformed(model), mesh, static_cast<int>(rng() % 10)});
    }
}

void DemoScene::CreateTextures(IRenderDevice& device)
{
    const std::vector<uint8_t> ring = RingPixels(128);
    _ringTexture = device.CreateTexture(128, 128, ring.data(), true, true);
    const std::vector<uint8_t> pill = PillPixels(256, 64);
    _pillTexture = device.CreateTexture(256, 64, pill.data(), true, false);
}

// Fills a frame object that the caller may reuse: particles and sprites are cleared before being
// refilled. The frame keeps a pointer to this scene's UI batch, so it must be rendered before the
// next BuildFrame and while the scene is alive.
void DemoScene::BuildFrame(float t, const glm::ivec2& framebuffer, ShadowMode shadows, FrameSubmission& frame)
{
    // A framebuffer with zero height would divide by zero in the aspect ratio below, so both sides
    // are at least 1.
    const glm::vec2 size = glm::max(glm::vec2(framebuffer), glm::vec2(1.0f));
    const glm::vec3 eye{0.0f, 9.5f, 19.0f};
    CameraView camera;
    camera.position = eye;
    camera.view = CameraMath::ViewFromPose(eye, CameraMath::LookRotation(eye, {0.0f, 1.6f, -1.0f}));
    camera.projection = CameraMath::Perspective(36.0f, size.x / size.y, 0.3f, 60.0f);

    frame.background = BackgroundMode::Gradient;
    frame.gradientTop = {0.78f, 0.86f, 1.0f, 1.0f};
    frame.gradientBottom = {0.99f, 0.90f, 0.94f, 1.0f};
    frame.light.direction = glm::normalize(glm::vec3(-0.7f, -1.0f, -0.25f));
    frame.light.color = {1.0f, 0.97f, 0.92f};
    frame.light.intensity = 0.62f;
    frame.light.ambientSky = {0.50f, 0.52f, 0.62f};
    frame.light.ambientGround = {0.36f, 0.32f, 0.38f};
    frame.light.wrap = 0.6f;
    frame.shadows.mode = shadows;
    frame.shadows.strength = 0.45f;

    // Meshes are added between Begin and End, each with bounds already transformed to world space.
    _builder.Begin(frame, camera);
    const glm::mat4 platform = glm::translate(glm::mat4(1.0f), {0.0f, -0.2f, -1.0f});
    _builder.Add(_platform, _platformMaterial, platform, _platform.Bounds().Transformed(platform));

    for (size_t i = 0; i < _spools.size(); ++i) {
        Spool& s = _spools[i];
        if (s.erodeSpeed != 0.0f) {
            // Runs from 0 to 1 and starts over. At t = 1.2 the top spool has 1.2 * 0.18 + 0.35 =
            // 0.566. The speed's sign is left out here and put back on the next line, so both
            // directions share the same ramp.
            const float phase = std::fmod(t * std::abs(s.erodeSpeed) + 0.35f, 1.0f);
            s.yarn.SetFloat("_AlphaOffset", s.erodeSpeed > 0.0f ? phase : -phase);
        }
        // A rocking of at most 0.04 radians, a little over 2 degrees. Adding the index shifts the
        // phase so that the spools do not move in step.
        const float sway = std::sin(t * 1.3f + static_cast<float>(i)) * 0.04f;
        // Spools lie on their side, axis along x, so both colours face the camera.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), s.position + glm::vec3(0.0f, 0.25f, 0.0f));
        m = glm::rotate(m, glm::half_pi<float>() + sway, {0, 0, 1});
        _builder.Add(_spoolBody, _bodyMaterial, m, _spoolBody.Bounds().Transformed(m));
        _builder.Add(_spoolYarn, s.yarn, m, _spoolYarn.Bounds().Transformed(m));
        // Built from the position alone, without the spool's rotation, so the stand stays still
        // while the spool sways.
        const glm::mat4 stand = glm::translate(glm::mat4(1.0f), s.position + glm::vec3(0.0f, -0.5f, 0.0f));
        _builder.Add(_stand, _standMaterial, stand, _stand.Bounds().Transformed(stand));
    }
    for (const Bead& b : _beads)
        _builder.Add(b.mesh == 0 ? _beadSphere : _beadBox, _beadMaterials[static_cast<size_t>(b.material)], b.model,
                     b.bounds);
    _builder.End();

    // Confetti: a looping burst above the stack, simulated in closed form.
    frame.particles.clear();
    // Reseeding on each call gives particle i the same velocity, life, spin and colour in each
    // frame, so nothing has to be stored between frames.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float age = std::fmod(t, 3.0f);
    for (int i = 0; i < 160; ++i) {
        const glm::vec3 v{(unit(rng) - 0.5f) * 5.0f, 3.0f + unit(rng) * 3.5f, (unit(rng) - 0.5f) * 3.0f};
        const float life = 2.2f + unit(rng) * 0.8f;
        const float spin = (unit(rng) - 0.5f) * 12.0f;
        const auto colour = static_cast<size_t>(rng() % 10);
        const float a = age / life;
        // The skip must come after the random draws above. If a dead particle skipped its draws,
        // the ones after it would get different values and jump.
        if (a >= 1.0f) continue;
        ParticleInstance p;
        // Start point plus velocity times age, with a pull of 4.5 * age², which is an acceleration
        // of 9. A particle leaving at 3 upwards peaks after a third of a second, 0.5 above its
        // start.
        p.position = glm::vec3(0.0f, 5.2f, -1.0f) + v * age + glm::vec3(0.0f, -4.5f, 0.0f) * age * age;
        // Shrinks by the square of the relative age, while alpha below fades by its cube: halfway
        // through its life a piece has 75 % of its size and 87.5 % of its opacity.
        p.size = 0.16f * (1.0f - a * a);
        p.color = kPalette[colour].main;
        p.color.a = 1.0f - a * a * a;
        p.rotation = spin * age;
        p.shape = i % 4 == 0 ? ParticleShape::Dot : ParticleShape::Square;
        frame.particles.push_back(p);
    }

    // A pulsing tutorial ring over a front spool.
    frame.sprites.clear();
    WorldSpriteItem ring;
    ring.position = _spools[1].position + glm::vec3(0.0f, 0.3f, 0.9f);
    ring.size = glm::vec2(0.9f + 0.12f * std::sin(t * 4.0f));
    ring.color = {1.0f, 1.0f, 1.0f, 0.85f};
    ring.texture = _ringTexture;
    frame.sprites.push_back(ring);

    BuildUi(framebuffer, t);
    frame.ui = &_ui;
}

// Rebuilds the batch from nothing. Positions are written for a screen 540 wide and scaled by the
// real width, vertical ones too, so proportions hold: at 1080 the bar is 600x128 at (240, 88).
void DemoScene::BuildUi(const glm::ivec2& framebuffer, float t)
{
    _ui.Clear();
    const float scale = static_cast<float>(framebuffer.x) / 540.0f;
    // Appends a quad as four vertices, six indices and one command. Both offsets are read before
    // anything is pushed: the second quad starts at vertex 4 and index 6, and its triangles are 4,
    // 5, 6 and 4, 6, 7.
    auto rect = [&](glm::vec2 pos, glm::vec2 sz, glm::vec4 color, TextureId tex, uint32_t effect, glm::vec4 params) {
        const auto base = static_cast<uint32_t>(_ui.vertices.size());
        const auto first = static_cast<uint32_t>(_ui.indices.size());
        _ui.vertices.push_back({pos, {0, 0}, color});
        _ui.vertices.push_back({pos + glm::vec2(sz.x, 0), {1, 0}, color});
        _ui.vertices.push_back({pos + sz, {1, 1}, color});
        _ui.vertices.push_back({pos + glm::vec2(0, sz.y), {0, 1}, color});
        _ui.indices.insert(_ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        _ui.commands.push_back({tex, first, 6, glm::ivec4(0, 0, -1, 0), effect, params});
    };
    // Level bar at the top with a shine sweeping over it.
    const glm::vec2 barPos = glm::vec2(120.0f, 44.0f) * scale;
    const glm::vec2 barSize = glm::vec2(300.0f, 64.0f) * scale;
    // Starts one bar width left of the bar and travels three widths before it wraps. At scale 1
    // that is from -180 to 720 at 400 a second, a cycle of 2.25 s, and since the bar covers only
    // 120 to 420 there is a pause between shines.
    const float sweep = std::fmod(t * 400.0f * scale, barSize.x * 3.0f) + barPos.x - barSize.x;
    rect(barPos, barSize, {1.0f, 1.0f, 1.0f, 0.85f}, _pillTexture, UiEffects::Shine,
         {sweep + barPos.y * 0.5f, 60.0f * scale, 0.6f, 0.5f});
    // Added after the bar so that its command follows the bar's. The 10 inset on top and bottom
    // leaves 44 of the bar's 64 in height.
    rect(barPos + glm::vec2(10.0f, 10.0f) * scale, glm::vec2(180.0f, 44.0f) * scale, {0.42f, 0.78f, 0.48f, 1.0f},
         _pillTexture, UiEffects::Plain, {});
}
