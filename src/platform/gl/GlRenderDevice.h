#pragma once

#include "engine/render/RenderDevice.h"
#include "platform/gl/GlProgram.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sk::platform {

// Options of the OpenGL device.
struct GlDeviceSettings {
    std::string shaderDir;     // folder of the GLSL sources (data/shaders)
    bool gles = false;         // the current context is OpenGL ES 3.0
    int msaaSamples = 4;       // anti-aliasing samples, lowered to what the driver offers (0 = off)
};

// The render device on an OpenGL 3.3 core or ES 3.0 context (current when it is created).
// Draws each frame into its own multisampled framebuffer (background gradient, shadow map,
// instanced opaque items, transparent items in the given order, sprites, particles, the UI
// with straight alpha), then resolves it into the window's framebuffer. Meshes are uploaded
// once and updated in place when their version changes; buffers of meshes unused for a few
// seconds of frames are freed.
class GlRenderDevice final : public engine::IRenderDevice {
public:
    GlRenderDevice();
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    // Reads the shader sources and creates the GL objects; false with the file error in
    // `error`. Call once with the context current. Each program compiles when first drawn
    // with (a failure is logged and that program draws nothing).
    bool Initialize(const GlDeviceSettings& settings, std::string& error);
    // Compiles every program not compiled yet; false with the first compile or link log.
    bool BuildAllPrograms(std::string& error);
    // Size in pixels of the frames drawn (the game's screen); call on start and on resize.
    void SetFramebufferSize(int width, int height);
    // Where a frame goes in the window: the window's drawable size and the frame's rect in it
    // (x, y from the top-left, in pixels); the rest of the window is cleared to barColor. Unset,
    // the frame fills the window from its bottom-left corner.
    void SetPresentRect(glm::ivec2 windowPixels, glm::ivec4 rect, glm::vec4 barColor);
    int FramebufferWidth() const { return _width; }
    int FramebufferHeight() const { return _height; }
    // Samples per pixel actually used (0 or 1 = no multisampling), and those the next frame
    // targets will use (a frame's msaaSamples, kept until the targets are made again).
    int MsaaSamples() const { return _samples; }
    int WantedMsaaSamples() const { return _wantedSamples; }

    engine::TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool linearFilter, bool mipmaps) override;
    void UpdateTexture(engine::TextureId id, int x, int y, int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(engine::TextureId id) override;
    void RenderFrame(const engine::FrameSubmission& frame) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    int DrawCallsLastFrame() const override { return _drawCalls; }

    // Writes the last frame to a PNG file, as the window shows it (bars included); false when it
    // cannot be read or written.
    bool SaveScreenshotPng(const std::string& path);
    // Meshes with buffers on the GPU, and how many uploads (first or changed) the last frame made.
    size_t GpuMeshCount() const { return _meshes.size(); }
    int MeshUploadsLastFrame() const { return _meshUploads; }

private:
    struct GpuMesh;
    struct GpuTexture;
    struct Impl;

    GpuMesh* PrepareMesh(const engine::Mesh& mesh);
    void EnsureTargets();
    void EnsureShadowMap(int size);
    void UploadInstances(const engine::FrameSubmission& frame);
    void BindInstances(uint32_t firstInstance);
    void DrawShadowPass(const engine::FrameSubmission& frame);
    void SetFrameUniforms(const GlProgram& program, const engine::FrameSubmission& frame);
    void DrawItems(const std::vector<engine::DrawItem>& items, const engine::FrameSubmission& frame);
    void DrawBackground(const engine::FrameSubmission& frame);
    void DrawSprites(const engine::FrameSubmission& frame);
    void DrawParticles(const engine::FrameSubmission& frame);
    void DrawUi(const engine::UiBatch& ui);
    // Copies the resolved frame into the window (bars around it when letterboxed).
    void CopyToWindow();
    void BindTexture(engine::TextureId id, int unit);
    void EvictUnusedMeshes();

    std::unique_ptr<Impl> _impl;
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> _meshes;
    std::unordered_map<engine::TextureId, std::unique_ptr<GpuTexture>> _textures;
    engine::TextureId _nextTexture = 1;
    bool _gles = false;
    int _width = 1;
    int _height = 1;
    glm::ivec2 _windowPixels{0};        // 0: the frame fills the window
    glm::ivec4 _presentRect{0};
    glm::vec4 _barColor{0.0f, 0.0f, 0.0f, 1.0f};
    int _samples = 0;
    int _wantedSamples = 0;   // samples for the next targets made
    int _maxSamples = 0;
    int _drawCalls = 0;
    int _meshUploads = 0;
    uint64_t _frameIndex = 0;
    bool _hasFrame = false;
    bool _frameInWindow = false;   // the last frame was drawn straight into the window
};

} // namespace sk::platform
