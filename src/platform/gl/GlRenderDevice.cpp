/*
 * Draws one engine frame at a time with OpenGL 3.3 or ES 3.0 and copies it into the window,
 * converting meshes, textures and batched sprites, particles and UI into GL objects. Initialize
 * must succeed first; RenderFrame then uploads the instances, renders the shadow map, draws the
 * scene in layers into an offscreen target, resolves it and hands it to CopyToWindow. Impl holds
 * the GL names these steps share, while frame counters tie PrepareMesh, which caches buffers by
 * mesh id and version, to EvictUnusedMeshes, which frees idle ones. GL calls go to the current
 * context, so that context must be current for rendering, texture changes and destruction of an
 * initialised device.
 */
#include "platform/gl/GlRenderDevice.h"

#include "engine/render/Mesh.h"
#include "engine/render/PropertyId.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace sk::platform {

using engine::DrawItem;
using engine::FrameSubmission;
using engine::InstanceData;
using engine::TextureId;

namespace {

constexpr uint64_t kMeshIdleFrames = 600;   // buffers of meshes not drawn this long are freed
constexpr GLuint kInstanceLocation = 4;     // 4-7 model, 8-11 colours, 12 floats

// Interleaved layout that PrepareMesh fills and describes to GL through offsetof at locations 0 to
// 3; changing a field here means changing the matching attribute pointer there.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// One record per particle, read with an attribute divisor of 1. Position and size share a vec4, as
// do rotation and the shape flag in a vec2, so three attributes carry five values.
struct ParticleGpu {
    glm::vec4 positionSize;
    glm::vec4 color;
    glm::vec2 rotationShape;
};

// Reads the whole file unchanged, since binary mode avoids newline translation. False means the
// file could not be opened; an empty file still succeeds and gives an empty string.
bool ReadText(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Replaces a buffer's storage when it must grow (or orphans it), then writes the data.
void StreamBuffer(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes)
{
    // For GL_ELEMENT_ARRAY_BUFFER this binding is recorded in the bound vertex array, so callers
    // bind their own VAO before streaming indices.
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // Doubling keeps a slowly growing batch from reallocating each frame. With a capacity of
        // 1000, a request for 1200 bytes allocates 2000, while a request for 5000 allocates
        // exactly 5000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Passing null gives the buffer fresh storage of the same size, so the write below need
        // not wait for draws that still read the old contents.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);   // orphan
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// GL takes byte offsets into the bound buffer through a pointer parameter; this only converts the
// type and the result is never dereferenced here.
const void* Offset(size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

// Whether the UI holds a plain opaque untextured quad over the whole framebuffer (a
// loading screen's backdrop), which hides everything drawn before it.
bool UiCoversFrame(const engine::UiBatch& ui, int width, int height)
{
    for (const engine::UiDrawCommand& cmd : ui.commands) {
        // Only commands that surely paint solid colour count: no texture, no effect and no
        // clipping. A negative scissor width marks an unclipped command, the same convention
        // DrawUi uses.
        if (cmd.texture != 0 || cmd.effect != engine::UiEffects::Plain || cmd.scissor.z >= 0) continue;
        const size_t end = std::min<size_t>(static_cast<size_t>(cmd.firstIndex) + cmd.indexCount, ui.indices.size());
        // Indices are examined six at a time from the command's start, so a quad is recognised
        // only when its two triangles are adjacent and aligned to that step. Clamping end to the
        // index count keeps a command with a bad range from reading past the array.
        for (size_t i = cmd.firstIndex; i + 6 <= end; i += 6) {
            glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            bool opaque = true;
            for (size_t k = i; k < i + 6; ++k) {
                // A vertex index out of range ends the whole test with false, which merely sends
                // the frame down the normal path.
                if (ui.indices[k] >= ui.vertices.size()) return false;
                const engine::UiVertex& v = ui.vertices[ui.indices[k]];
                opaque = opaque && v.color.a >= 1.0f;
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            // The bounding box may extend past the frame but must reach each edge. This is only a
            // first filter, because a box this large can still belong to triangles that leave
            // gaps.
            if (!opaque || lo.x > 0.0f || lo.y > 0.0f || hi.x < static_cast<float>(width) ||
                hi.y < static_cast<float>(height))
                continue;
            // Two triangles on the rect's corners fill it when the corners they leave out are
            // opposite (they share the diagonal).
            int missing[2] = {-1, -1};
            // Corners are numbered with bit 0 for right and bit 1 for bottom: 0 top left, 1 top
            // right, 2 bottom left, 3 bottom right. A vertex lying anywhere but on a corner of the
            // box rejects the quad.
            bool corners = true;
            for (int t = 0; t < 2 && corners; ++t) {
                // Bit mask of the corners this triangle touches. Top left, top right and bottom
                // right give 1 + 2 + 8 = 11, leaving corner 2 missing; a triangle that repeats a
                // corner leaves two missing and is marked 4.
                int used = 0;
                for (size_t k = i + 3 * t; k < i + 3 * t + 3; ++k) {
                    const glm::vec2 p = ui.vertices[ui.indices[k]].position;
                    const bool left = p.x == lo.x, right = p.x == hi.x, top = p.y == lo.y, bottom = p.y == hi.y;
                    corners = (left || right) && (top || bottom);
                    if (!corners) break;
                    used |= 1 << ((right ? 1 : 0) | (bottom ? 2 : 0));
                }
                for (int c = 0; c < 4 && corners; ++c)
                    if (!(used & (1 << c))) missing[t] = missing[t] < 0 ? c : 4;   // 4: two left out
            }
            // Diagonally opposite corner numbers differ in both bits, so their XOR is 3. Missing
            // corners 2 and 1 give 3 and pass, while 0 and 1 give 1 and fail because those
            // triangles overlap and leave part of the box open.
            if (corners && missing[0] >= 0 && missing[0] < 4 && missing[1] >= 0 && missing[1] < 4 &&
                (missing[0] ^ missing[1]) == 3)
                return true;
        }
    }
    return false;
}

} // namespace

// GPU copy of one engine mesh, owned through a unique_ptr in the mesh cache. Its destructor
// deletes GL names, so erasing a cache entry needs the context; names still 0 are ignored by GL.
struct GlRenderDevice::GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Mesh version last uploaded; PrepareMesh uploads again when the engine's version differs.
    uint32_t version = 0;
    size_t vertexCount = 0, indexCount = 0;
    // Frame index of the last PrepareMesh call for this mesh, compared by EvictUnusedMeshes.
    uint64_t lastUsed = 0;
    // Interleaving scratch space, kept between uploads so that a mesh that changes often does not
    // allocate each time.
    std::vector<MeshVertex> staging;
    ~GpuMesh()
    {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// Size is kept so UpdateTexture can check its rectangle, and the mipmap flag so it knows to
// rebuild the smaller levels.
struct GlRenderDevice::GpuTexture {
    GLuint handle = 0;
    int width = 0, height = 0;
    bool mipmaps = false;
    ~GpuTexture() { glDeleteTextures(1, &handle); }
};

struct GlRenderDevice::Impl {
    // Keyed by the hash of the shader's name, the same value a DrawItem carries in its shader
    // field.
    std::unordered_map<engine::ShaderId, GlLazyProgram> meshPrograms;
    GlLazyProgram shadow, background, sprite, particle, ui;
    engine::ShaderId yarnShader = engine::PropertyId::Hash("Yarn");

    // Texture bound wherever an id is 0 or unknown. It is also the first GL object Initialize
    // makes, so a value of 0 tells the destructor there is nothing to release.
    GLuint white = 0;
    // Vertex array with no attributes, for the background triangle; a core profile refuses to draw
    // with no vertex array bound.
    GLuint emptyVao = 0;
    GLuint instanceBuffer = 0;
    // This and the other capacities are the allocated sizes in bytes of their buffers, maintained
    // by StreamBuffer. They must change together with the buffer's storage.
    size_t instanceCapacity = 0;

    GLuint spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
    size_t spriteVboCapacity = 0, spriteIboCapacity = 0;
    std::vector<SpriteVertex> spriteVertices;
    std::vector<uint32_t> spriteIndices;

    GLuint particleVao = 0, particleCorners = 0, particleBuffer = 0;
    size_t particleCapacity = 0;
    std::vector<ParticleGpu> particles;

    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    size_t uiVboCapacity = 0, uiIboCapacity = 0;

    // Scene target (multisampled when available) and its single-sampled resolve copy.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    GLuint resolveFbo = 0, resolveColor = 0;
    // Size of the storage actually allocated, as opposed to the wanted _width and _height, which
    // SetFramebufferSize may change between frames. ReadPixels uses these, so it matches the last
    // rendered frame.
    int targetWidth = 0, targetHeight = 0;

    GLuint shadowFbo = 0, shadowMap = 0;
    int shadowSize = 0;
};

GlRenderDevice::GlRenderDevice() : _impl(std::make_unique<Impl>()) {}

GlRenderDevice::~GlRenderDevice()
{
    if (_impl->white == 0) return;   // never initialised: no GL objects, maybe no context
    _meshes.clear();
    _textures.clear();
    Impl& g = *_impl;
    // Programs are released here explicitly, while the context is expected to be current, rather
    // than left to Impl's own destruction.
    g.meshPrograms.clear();
    g.shadow.Destroy();
    g.background.Destroy();
    g.sprite.Destroy();
    g.particle.Destroy();
    g.ui.Destroy();
    const GLuint textures[] = {g.white, g.sceneColor, g.resolveColor, g.shadowMap};
    glDeleteTextures(4, textures);
    glDeleteRenderbuffers(1, &g.sceneDepth);
    // Framebuffers are made on first use, so some of these may still be 0 if no frame or no shadow
    // was drawn; GL ignores zero names when deleting.
    const GLuint fbos[] = {g.sceneFbo, g.resolveFbo, g.shadowFbo};
    glDeleteFramebuffers(3, fbos);
    const GLuint vaos[] = {g.emptyVao, g.spriteVao, g.particleVao, g.uiVao};
    glDeleteVertexArrays(4, vaos);
    const GLuint buffers[] = {g.instanceBuffer, g.spriteVbo, g.spriteIbo, g.particleCorners,
                              g.particleBuffer, g.uiVbo, g.uiIbo};
    glDeleteBuffers(7, buffers);
}

// Returns false with a message in error on the first missing shader file or on a GL error. The
// files are read before any GL object is created, so a missing one leaves the white texture at 0
// and the destructor skips its GL calls.
bool GlRenderDevice::Initialize(const GlDeviceSettings& settings, std::string& error)
{
    Impl& g = *_impl;
    _gles = settings.gles;
    // An empty directory stays empty, so the file names are then relative to the working
    // directory; otherwise exactly one trailing slash is ensured when none is there.
    const std::string dir = settings.shaderDir.empty() || settings.shaderDir.back() == '/' ? settings.shaderDir
                                                                                            : settings.shaderDir + "/";
    std::string lighting;
    if (!ReadText(dir + "lighting.glsl", lighting)) {
        error = "missing shader file " + dir + "lighting.glsl";
        return false;
    }
    // Sources are read now (a missing file fails here); each program compiles when first drawn.
    const auto source = [&](GlLazyProgram& program, const char* vert, const char* frag, const char* defines,
                            bool lit) {
        std::string vs, fs;
        if (!ReadText(dir + vert, vs) || !ReadText(dir + frag, fs)) {
            error = std::string("missing shader file ") + dir + vert + " or " + frag;
            return false;
        }
        // The name identifies the variant, for example "mesh.vert + yarn.frag (SINGLE_COLOR)",
        // since two entries share the same files and differ only in their defines.
        const std::string name = std::string(vert) + " + " + frag + (defines[0] ? std::string(" (") + defines + ")" : "");
        // Lit programs get the shared lighting source in front of their fragment source, so its
        // functions are declared before use. The defines are passed on separately.
        program = GlLazyProgram(name, std::move(vs), lit ? lighting + "\n" + fs : std::move(fs), _gles, defines);
        return true;
    };
    struct MeshShader { const char* name; const char* frag; const char* defines; };
    // All five share mesh.vert and so one attribute layout. An entry named "Lit" must remain,
    // because DrawItems falls back to it for shader ids not listed here.
    const MeshShader meshShaders[] = {
        {"Lit", "lit.frag", ""}, {"Yarn", "yarn.frag", ""}, {"YarnSingle", "yarn.frag", "SINGLE_COLOR"},
        {"Rainbow", "rainbow.frag", ""}, {"Unlit", "unlit.frag", ""},
    };
    for (const MeshShader& s : meshShaders) {
        if (!source(g.meshPrograms[engine::PropertyId::Hash(s.name)], "mesh.vert", s.frag, s.defines, true)) return false;
    }
    if (!source(g.shadow, "shadow.vert", "shadow.frag", "", false) ||
        !source(g.background, "background.vert", "background.frag", "", false) ||
        !source(g.sprite, "sprite.vert", "sprite.frag", "", false) ||
        !source(g.particle, "particle.vert", "particle.frag", "", false) ||
        !source(g.ui, "ui.vert", "ui.frag", "", false))
        return false;

    // Plain white texture for "no texture".
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.white);
    glBindTexture(GL_TEXTURE_2D, g.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    // The default minifying filter expects mipmaps, and this texture has a single level; without a
    // plain filter it would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &g.emptyVao);
    glGenBuffers(1, &g.instanceBuffer);

    // World sprites: position, uv, colour.
    glGenVertexArrays(1, &g.spriteVao);
    glGenBuffers(1, &g.spriteVbo);
    glGenBuffers(1, &g.spriteIbo);
    // The vertex array is bound before the index buffer because it records that binding. Each
    // attribute pointer likewise records the array buffer bound at that moment, and StreamBuffer
    // later replaces storage under the same buffer name, so this setup is done once.
    glBindVertexArray(g.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.spriteVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.spriteIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, color)));

    // Particles: a unit quad strip plus per-particle attributes.
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    glGenVertexArrays(1, &g.particleVao);
    glGenBuffers(1, &g.particleCorners);
    glGenBuffers(1, &g.particleBuffer);
    glBindVertexArray(g.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), Offset(0));
    glBindBuffer(GL_ARRAY_BUFFER, g.particleBuffer);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleGpu), Offset(offsetof(ParticleGpu, positionSize)));
    // A divisor of 1 advances the attribute once per particle rather than per corner, so four
    // corner vertices are reused for the whole batch.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleGpu), Offset(offsetof(ParticleGpu, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleGpu), Offset(offsetof(ParticleGpu, rotationShape)));
    glVertexAttribDivisor(3, 1);

    // UI: UiVertex as it stands.
    glGenVertexArrays(1, &g.uiVao);
    glGenBuffers(1, &g.uiVbo);
    glGenBuffers(1, &g.uiIbo);
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.uiIbo);
    using engine::UiVertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
    // Unbinding keeps later index buffer bindings from being recorded in the UI's vertex array.
    glBindVertexArray(0);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _maxSamples = static_cast<int>(maxSamples);
    // A request above the driver's limit is lowered to it: 8 wanted with a limit of 4 gives 4, and
    // negative requests become 0.
    _samples = std::clamp(settings.msaaSamples, 0, _maxSamples);
    _wantedSamples = _samples;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL keeps an error flag until it is read, so one check here catches a failure in any of the
    // setup calls above.
    const GLenum glError = glGetError();
    if (glError != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(glError) + " while creating the device";
        return false;
    }
    return true;
}

void GlRenderDevice::SetFramebufferSize(int width, int height)
{
    // Sizes are raised to at least 1 because a minimised window can report 0. Only the wish is
    // stored; EnsureTargets reallocates at the next RenderFrame.
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

// The rect is x, y, width and height in window pixels with y measured from the top. After this
// call the window size is at least 1 by 1, which switches CopyToWindow from a plain copy to the
// version with bars.
void GlRenderDevice::SetPresentRect(glm::ivec2 windowPixels, glm::ivec4 rect, glm::vec4 barColor)
{
    _windowPixels = glm::max(windowPixels, glm::ivec2(1));
    _presentRect = rect;
    _barColor = barColor;
}

// Makes or resizes the scene and resolve targets, returning at once while the size is unchanged. A
// new sample count alone does not trigger reallocation, so it waits in _wantedSamples until the
// next resize.
void GlRenderDevice::EnsureTargets()
{
    Impl& g = *_impl;
    if (g.sceneFbo != 0 && g.targetWidth == _width && g.targetHeight == _height) return;
    if (g.sceneFbo == 0) {
        glGenFramebuffers(1, &g.sceneFbo);
        glGenFramebuffers(1, &g.resolveFbo);
        glGenRenderbuffers(1, &g.sceneColor);
        glGenRenderbuffers(1, &g.sceneDepth);
        glGenRenderbuffers(1, &g.resolveColor);
    }
    g.targetWidth = _width;
    g.targetHeight = _height;
    _samples = _wantedSamples;
    // One sample is treated as none, since 0 asks GL for ordinary single-sampled storage.
    const int samples = _samples > 1 ? _samples : 0;
    glBindRenderbuffer(GL_RENDERBUFFER, g.sceneColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, _width, _height);
    glBindRenderbuffer(GL_RENDERBUFFER, g.sceneDepth);
    // Depth uses the same sample count as colour; a framebuffer whose attachments disagree on it
    // is incomplete and cannot be drawn to.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.sceneDepth);

    // The resolve copy has no depth attachment, because it receives only a colour blit or the UI,
    // which draws with the depth test off.
    glBindRenderbuffer(GL_RENDERBUFFER, g.resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.resolveColor);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderDevice::EnsureShadowMap(int size)
{
    Impl& g = *_impl;
    // Requests are brought into 256 to 4096 before the comparison below, so asking for 8192 each
    // frame settles at 4096 and does not reallocate each time.
    size = std::clamp(size, 256, 4096);
    if (g.shadowFbo != 0 && g.shadowSize == size) return;
    if (g.shadowFbo == 0) {
        glGenFramebuffers(1, &g.shadowFbo);
        glGenTextures(1, &g.shadowMap);
    }
    g.shadowSize = size;
    glBindTexture(GL_TEXTURE_2D, g.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // The texture holds plain depth with no comparison mode set, and ES 3.0 allows only nearest
    // filtering for such textures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.shadowMap, 0);
    // No colour is attached, so drawing and reading colour are switched off; desktop GL 3.3 would
    // otherwise report the framebuffer as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Compiles each program ahead of time instead of on its first draw, stopping at the first failure
// with the message from Build. Calling it is optional, as the draw methods build what they need.
bool GlRenderDevice::BuildAllPrograms(std::string& error)
{
    Impl& g = *_impl;
    for (auto& [id, program] : g.meshPrograms)
        if (!program.Build(error)) return false;
    for (GlLazyProgram* program : {&g.shadow, &g.background, &g.sprite, &g.particle, &g.ui})
        if (!program->Build(error)) return false;
    return true;
}

// Returns 0 for an empty size, which BindTexture treats as no texture. A null rgba only reserves
// storage with undefined contents, to be filled later through UpdateTexture.
TextureId GlRenderDevice::CreateTexture(int width, int height, const uint8_t* rgba, bool linearFilter, bool mipmaps)
{
    if (width <= 0 || height <= 0) return 0;
    auto tex = std::make_unique<GpuTexture>();
    tex->width = width;
    tex->height = height;
    tex->mipmaps = mipmaps;
    glGenTextures(1, &tex->handle);
    glBindTexture(GL_TEXTURE_2D, tex->handle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint mag = linearFilter ? GL_LINEAR : GL_NEAREST;
    // Only the minifying filter can use mipmaps, so magnification keeps the plain one. Choosing a
    // mipmap filter without generating the levels would make the texture incomplete.
    const GLint min = mipmaps ? (linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    const TextureId id = _nextTexture++;
    _textures.emplace(id, std::move(tex));
    return id;
}

void GlRenderDevice::UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba)
{
    const auto it = _textures.find(id);
    if (it == _textures.end() || rgba == nullptr) return;
    GpuTexture& t = *it->second;
    // A rectangle that does not fit is dropped whole rather than clipped: on a texture 256 wide, x
    // = 200 with width 60 ends at 260 and nothing is written.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t.width || y + height > t.height) return;
    glBindTexture(GL_TEXTURE_2D, t.handle);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Smaller levels do not follow a change to the base level, so they are rebuilt in full even
    // for a small rectangle.
    if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

// Erasing the entry deletes the GL texture through its destructor, and an unknown id does nothing.
// Draws that still carry the id afterwards get the white texture.
void GlRenderDevice::DestroyTexture(TextureId id)
{
    _textures.erase(id);
}

void GlRenderDevice::BindTexture(TextureId id, int unit)
{
    // The chosen unit stays active after the call, so a later glBindTexture elsewhere lands on it.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    const auto it = id != 0 ? _textures.find(id) : _textures.end();
    glBindTexture(GL_TEXTURE_2D, it != _textures.end() ? it->second->handle : _impl->white);
}

// Returns the mesh's GPU buffers, uploading first when they are new or out of date, or null when
// the item must be skipped. It may or may not leave the mesh's vertex array bound, so callers bind
// it themselves. The shadow pass and the scene pass share the cache, so a mesh uploaded for one is
// not uploaded again for the other in that frame.
GlRenderDevice::GpuMesh* GlRenderDevice::PrepareMesh(const engine::Mesh& mesh)
{
    if (mesh.positions.empty() || mesh.indices.empty()) return nullptr;
    auto [it, created] = _meshes.try_emplace(mesh.Id());
    if (created) it->second = std::make_unique<GpuMesh>();
    GpuMesh& gpu = *it->second;
    // Marked before the early return below, so drawing an unchanged mesh also keeps it from being
    // evicted.
    gpu.lastUsed = _frameIndex;
    if (!created && gpu.version == mesh.Version()) return &gpu;
    if (!mesh.IsValid()) return nullptr;

    if (created) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, color)));
        // Nine per-instance attributes, locations 4 to 12: four matrix columns, four colours and
        // one vec4 of floats. Only the enable flags and divisors are set here; BindInstances
        // supplies the pointers before each draw.
        for (GLuint i = 0; i < 9; ++i) {
            glEnableVertexAttribArray(kInstanceLocation + i);
            glVertexAttribDivisor(kInstanceLocation + i, 1);
        }
    } else {
        // The vertex array brings its index buffer along, so only the vertex buffer needs binding
        // again. The index uploads below depend on this.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    const size_t n = mesh.positions.size();
    gpu.staging.resize(n);
    for (size_t i = 0; i < n; ++i) {
        MeshVertex& v = gpu.staging[i];
        v.position = mesh.positions[i];
        // Optional streams that are empty get neutral values: an upward normal, zero uv and white
        // colour. Shaders can then read every attribute whatever the mesh supplies.
        v.normal = mesh.normals.empty() ? glm::vec3(0, 1, 0) : mesh.normals[i];
        v.uv = mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[i];
        v.color = mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
    }
    const auto vertexBytes = static_cast<GLsizeiptr>(n * sizeof(MeshVertex));
    // The first upload hints at static use; storage reallocated for a later version is marked
    // dynamic, since the mesh has by then proved to change. Vertex and index counts are compared
    // separately, so one buffer can be updated in place while the other is reallocated.
    const auto indexBytes = static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t));
    // Same sizes: update in place; otherwise new storage.
    if (!created && gpu.vertexCount == n) glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, gpu.staging.data());
    else glBufferData(GL_ARRAY_BUFFER, vertexBytes, gpu.staging.data(), created ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    if (!created && gpu.indexCount == mesh.indices.size())
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, mesh.indices.data());
    else glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, mesh.indices.data(), created ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    gpu.vertexCount = n;
    gpu.indexCount = mesh.indices.size();
    // Recorded only after both buffers are written, so the next call with the same version takes
    // the early return.
    gpu.version = mesh.Version();
    ++_meshUploads;
    return &gpu;
}

// Puts the instances of the whole frame in one buffer. It has to run before the shadow and scene
// passes, whose items refer to it by first instance and count.
void GlRenderDevice::UploadInstances(const FrameSubmission& frame)
{
    Impl& g = *_impl;
    StreamBuffer(GL_ARRAY_BUFFER, g.instanceBuffer, g.instanceCapacity, frame.instances.data(),
                 frame.instances.size() * sizeof(InstanceData));
}

// Writes into the currently bound vertex array, so the mesh's own must be bound first, and it must
// be repeated for each item because the start offset differs.
void GlRenderDevice::BindInstances(uint32_t firstInstance)
{
    // GL 3.3 / ES 3.0 have no base instance: point the per-instance attributes at the run.
    glBindBuffer(GL_ARRAY_BUFFER, _impl->instanceBuffer);
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // A matrix attribute takes one location per column. For firstInstance 3, column 2 is read from
    // 3 * sizeof(InstanceData) plus the offset of model plus 32 bytes, at location 6.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceLocation + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceLocation + 4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, colors) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(kInstanceLocation + 8, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, floats)));
}

// Renders depth from the light's view into the shadow map. It leaves its own framebuffer, viewport
// and culling state behind, which RenderFrame sets again for the scene.
void GlRenderDevice::DrawShadowPass(const FrameSubmission& frame)
{
    Impl& g = *_impl;
    EnsureShadowMap(frame.shadows.mapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
    glViewport(0, 0, g.shadowSize, g.shadowSize);
    // glClear obeys both the scissor box and the depth write mask, so these are reset first;
    // otherwise part or all of the old depth could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);   // thin and open meshes (quads, tubes) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth slightly away from the light, more on steep surfaces, so a lit surface
    // does not shadow itself through rounding. The depthBias uniform is a separate adjustment
    // passed to the scene shaders.
    glPolygonOffset(1.5f, 2.0f);
    const GlProgram& shadow = g.shadow.Get();
    glUseProgram(shadow.Handle());
    glUniformMatrix4fv(shadow.Location(GlUniform::LightViewProjection), 1, GL_FALSE,
                       glm::value_ptr(frame.shadows.lightViewProjection));
    // Only opaque items are walked, so transparent ones cast no shadow whatever their castShadows
    // flag says.
    for (const DrawItem& item : frame.opaqueItems) {
        if (!item.castShadows || item.mesh == nullptr || item.instanceCount == 0) continue;
        // The sum is taken in size_t so that two large 32-bit values cannot wrap round and pass. A
        // range beyond the uploaded instances skips the item.
        if (static_cast<size_t>(item.firstInstance) + item.instanceCount > frame.instances.size()) continue;
        GpuMesh* mesh = PrepareMesh(*item.mesh);
        if (mesh == nullptr) continue;
        // Set for every item, because a uniform keeps its value between draws and would otherwise
        // carry over from a yarn item to the next. Only the "Yarn" id matches, not "YarnSingle".
        glUniform1i(shadow.Location(GlUniform::Erase), item.shader == g.yarnShader ? 1 : 0);
        glBindVertexArray(mesh->vao);
        BindInstances(item.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh->indexCount), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(item.instanceCount));
        ++_drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// The program must already be in use, since glUniform calls act on the current program. The values
// stay in it for the rest of the frame, so one call per program is enough.
void GlRenderDevice::SetFrameUniforms(const GlProgram& p, const FrameSubmission& frame)
{
    const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
    const engine::DirectionalLight& light = frame.light;
    // A zero vector cannot be normalised without producing NaN, so an unset light shines straight
    // down.
    const glm::vec3 lightDir = glm::length(light.direction) > 0.0f ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
    const glm::vec3 lightColor = light.color * light.intensity;
    glUniformMatrix4fv(p.Location(GlUniform::ViewProjection), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(p.Location(GlUniform::LightViewProjection), 1, GL_FALSE,
                       glm::value_ptr(frame.shadows.lightViewProjection));
    glUniform3fv(p.Location(GlUniform::LightDir), 1, glm::value_ptr(lightDir));
    glUniform3fv(p.Location(GlUniform::LightColor), 1, glm::value_ptr(lightColor));
    glUniform3fv(p.Location(GlUniform::AmbientSky), 1, glm::value_ptr(light.ambientSky));
    glUniform3fv(p.Location(GlUniform::AmbientGround), 1, glm::value_ptr(light.ambientGround));
    glUniform1f(p.Location(GlUniform::Wrap), light.wrap);
    glUniform3fv(p.Location(GlUniform::CameraPos), 1, glm::value_ptr(frame.camera.position));
    // The shader receives 0 for off, 1 for hard and 2 for any other mode.
    const int mode = frame.shadows.mode == engine::ShadowMode::Off ? 0 : frame.shadows.mode == engine::ShadowMode::Hard ? 1 : 2;
    glUniform1i(p.Location(GlUniform::ShadowMode), mode);
    // These are texture unit numbers, not texture names: RenderFrame puts the shadow map on unit 1
    // and DrawItems puts the item's texture on unit 0.
    glUniform1i(p.Location(GlUniform::ShadowMap), 1);
    glUniform1i(p.Location(GlUniform::MainTex), 0);
    glUniform1f(p.Location(GlUniform::ShadowStrength), frame.shadows.strength);
    glUniform1f(p.Location(GlUniform::ShadowBias), frame.shadows.depthBias);
    // Size of one shadow map texel in texture coordinates, for example 1/1024 for a map 1024 wide.
    // It stays 0 until a map exists, which avoids dividing by zero.
    const float texel = _impl->shadowSize > 0 ? 1.0f / static_cast<float>(_impl->shadowSize) : 0.0f;
    glUniform2f(p.Location(GlUniform::ShadowTexel), texel, texel);
}

// Draws the items in the order given, without sorting, so transparent items must arrive already in
// blending order. Depth, blend and cull state come from the caller.
void GlRenderDevice::DrawItems(const std::vector<DrawItem>& items, const FrameSubmission& frame)
{
    Impl& g = *_impl;
    GLuint current = 0;
    for (const DrawItem& item : items) {
        if (item.mesh == nullptr || item.instanceCount == 0) continue;
        if (static_cast<size_t>(item.firstInstance) + item.instanceCount > frame.instances.size()) continue;
        auto programIt = g.meshPrograms.find(item.shader);
        if (programIt == g.meshPrograms.end()) programIt = g.meshPrograms.find(engine::PropertyId::Hash("Lit"));
        GpuMesh* mesh = PrepareMesh(*item.mesh);
        if (mesh == nullptr) continue;
        GlLazyProgram& lazy = programIt->second;
        // Read before Get, which builds the program on first use and would make the answer false.
        const bool fresh = !lazy.IsBuilt();
        const GlProgram& program = lazy.Get();
        // Consecutive items with the same program skip the switch, so items grouped by shader cost
        // fewer state changes.
        if (program.Handle() != current) {
            current = program.Handle();
            glUseProgram(current);
        }
        // Built just now: it missed this frame's uniforms.
        if (fresh && program.IsValid()) SetFrameUniforms(program, frame);
        BindTexture(item.texture, 0);
        glBindVertexArray(mesh->vao);
        BindInstances(item.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh->indexCount), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(item.instanceCount));
        ++_drawCalls;
    }
}

void GlRenderDevice::DrawBackground(const FrameSubmission& frame)
{
    Impl& g = *_impl;
    // With the depth test and writes off, the gradient leaves the cleared depth untouched and
    // later geometry draws over it. RenderFrame turns both back on afterwards.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    const GlProgram& background = g.background.Get();
    glUseProgram(background.Handle());
    glUniform4fv(background.Location(GlUniform::Top), 1, glm::value_ptr(frame.gradientTop));
    glUniform4fv(background.Location(GlUniform::Bottom), 1, glm::value_ptr(frame.gradientBottom));
    glBindVertexArray(g.emptyVao);
    // Three vertices without attributes: the vertex shader has to produce their positions itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
}

// Builds camera-facing quads on the CPU and draws them in submission order, joining neighbours
// that share a texture. It runs with the depth test on and depth writes off, as RenderFrame leaves
// them.
void GlRenderDevice::DrawSprites(const FrameSubmission& frame)
{
    Impl& g = *_impl;
    if (frame.sprites.empty()) return;
    const glm::mat4& view = frame.camera.view;
    // The rows of the view matrix's rotation are the camera's axes in world space, and glm indexes
    // by column first, so row 0 is read as [0][0], [1][0], [2][0].
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    g.spriteVertices.clear();
    g.spriteIndices.clear();
    for (const engine::WorldSpriteItem& s : frame.sprites) {
        const float c = std::cos(s.rotation), sn = std::sin(s.rotation);
        // The two edges of the quad, turned within the camera plane. At rotation 0 they lie along
        // right and up; at a quarter turn r points up and u points left, so positive angles turn
        // anticlockwise on screen.
        const glm::vec3 r = (right * c + up * sn) * s.size.x;
        const glm::vec3 u = (up * c - right * sn) * s.size.y;
        // The pivot is a fraction of the size measured from the bottom left. For size (2, 1) and
        // pivot (0.5, 0.5) the origin lies 1 left of and 0.5 below the position, which centres the
        // quad.
        const glm::vec3 origin = s.position - r * s.pivot.x - u * s.pivot.y;
        const auto base = static_cast<uint32_t>(g.spriteVertices.size());
        // Texture rows run top first: the quad's bottom edge takes v1.
        g.spriteVertices.push_back({origin, {s.uvRect.x, s.uvRect.w}, s.color});
        g.spriteVertices.push_back({origin + r, {s.uvRect.z, s.uvRect.w}, s.color});
        g.spriteVertices.push_back({origin + r + u, {s.uvRect.z, s.uvRect.y}, s.color});
        g.spriteVertices.push_back({origin + u, {s.uvRect.x, s.uvRect.y}, s.color});
        // Two triangles sharing the diagonal from corner 0 to corner 2. The second sprite has base
        // 4 and gives 4, 5, 6, 4, 6, 7.
        g.spriteIndices.insert(g.spriteIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glBindVertexArray(g.spriteVao);
    StreamBuffer(GL_ARRAY_BUFFER, g.spriteVbo, g.spriteVboCapacity, g.spriteVertices.data(),
                 g.spriteVertices.size() * sizeof(SpriteVertex));
    StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, g.spriteIbo, g.spriteIboCapacity, g.spriteIndices.data(),
                 g.spriteIndices.size() * sizeof(uint32_t));
    const GlProgram& sprite = g.sprite.Get();
    glUseProgram(sprite.Handle());
    const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
    glUniformMatrix4fv(sprite.Location(GlUniform::ViewProjection), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(sprite.Location(GlUniform::MainTex), 0);
    size_t runStart = 0;
    // Runs one step past the end so the last group is drawn too. For textures A, A, B it draws 12
    // indices at i = 2, then 6 indices from byte 48 at i = 3. Only neighbours are joined, since
    // reordering would change how they blend.
    for (size_t i = 1; i <= frame.sprites.size(); ++i) {
        if (i < frame.sprites.size() && frame.sprites[i].texture == frame.sprites[runStart].texture) continue;
        BindTexture(frame.sprites[runStart].texture, 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((i - runStart) * 6), GL_UNSIGNED_INT,
                       Offset(runStart * 6 * sizeof(uint32_t)));
        ++_drawCalls;
        runStart = i;
    }
}

// Draws the whole batch with one instanced call, in the order submitted. The corner attribute set
// up in Initialize is expanded along the camera's axes passed as uniforms.
void GlRenderDevice::DrawParticles(const FrameSubmission& frame)
{
    Impl& g = *_impl;
    if (frame.particles.empty()) return;
    g.particles.resize(frame.particles.size());
    for (size_t i = 0; i < frame.particles.size(); ++i) {
        const engine::ParticleInstance& p = frame.particles[i];
        // Field order follows ParticleGpu: position with size in w, colour, then rotation with a
        // flag that is 1 for dots and 0 for other shapes.
        g.particles[i] = {glm::vec4(p.position, p.size), p.color,
                          {p.rotation, p.shape == engine::ParticleShape::Dot ? 1.0f : 0.0f}};
    }
    glBindVertexArray(g.particleVao);
    StreamBuffer(GL_ARRAY_BUFFER, g.particleBuffer, g.particleCapacity, g.particles.data(),
                 g.particles.size() * sizeof(ParticleGpu));
    const GlProgram& particle = g.particle.Get();
    glUseProgram(particle.Handle());
    const glm::mat4& view = frame.camera.view;
    const glm::mat4 viewProjection = frame.camera.projection * view;
    glUniformMatrix4fv(particle.Location(GlUniform::ViewProjection), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(particle.Location(GlUniform::CameraRight), view[0][0], view[1][0], view[2][0]);
    glUniform3f(particle.Location(GlUniform::CameraUp), view[0][1], view[1][1], view[2][1]);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(g.particles.size()));
    ++_drawCalls;
}

// Sets the blend, depth and cull state it needs itself, because it is called both after the scene
// and alone on a first frame. It returns with depth writes off, so RenderFrame restores them
// before the next clear.
void GlRenderDevice::DrawUi(const engine::UiBatch& ui)
{
    Impl& g = *_impl;
    if (ui.commands.empty() || ui.vertices.empty() || ui.indices.empty()) return;
    glBindVertexArray(g.uiVao);
    StreamBuffer(GL_ARRAY_BUFFER, g.uiVbo, g.uiVboCapacity, ui.vertices.data(),
                 ui.vertices.size() * sizeof(engine::UiVertex));
    StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, g.uiIbo, g.uiIboCapacity, ui.indices.data(),
                 ui.indices.size() * sizeof(uint32_t));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses its own factors so coverage adds up properly. Half-transparent UI over an opaque
    // pixel gives 0.5 + 1 * 0.5 = 1, whereas the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GlProgram& program = g.ui.Get();
    glUseProgram(program.Handle());
    glUniform2f(program.Location(GlUniform::FramebufferSize), static_cast<float>(_width), static_cast<float>(_height));
    glUniform1i(program.Location(GlUniform::MainTex), 0);
    for (const engine::UiDrawCommand& cmd : ui.commands) {
        // Skips a command whose range runs past the index buffer, which would make the GPU read
        // outside it.
        if (cmd.indexCount == 0 || static_cast<size_t>(cmd.firstIndex) + cmd.indexCount > ui.indices.size()) continue;
        // Each command sets or clears the clip explicitly, so one command's rectangle does not
        // leak into the next. With a height of 720, a rect at y = 100 and 50 high starts at 720 -
        // 100 - 50 = 570 in GL's rows.
        if (cmd.scissor.z >= 0) {
            glEnable(GL_SCISSOR_TEST);
            // Top-left rectangle to GL's bottom-left origin.
            glScissor(cmd.scissor.x, _height - cmd.scissor.y - cmd.scissor.w, cmd.scissor.z, std::max(cmd.scissor.w, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        BindTexture(cmd.texture, 0);
        glUniform1i(program.Location(GlUniform::Effect), static_cast<GLint>(cmd.effect));
        glUniform4fv(program.Location(GlUniform::EffectParams), 1, glm::value_ptr(cmd.effectParams));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
        ++_drawCalls;
    }
    // Clears and blits also obey the scissor test, so a clip left on would cut the copy to the
    // window.
    glDisable(GL_SCISSOR_TEST);
}

// Renders one frame into the window's back buffer; showing that buffer is left to the caller. The
// layers go from background through opaque, transparent, sprites and particles to UI, and each
// relies on the depth and blend state set just before it.
void GlRenderDevice::RenderFrame(const FrameSubmission& frame)
{
    Impl& g = *_impl;
    ++_frameIndex;
    _drawCalls = 0;
    _meshUploads = 0;
    // A camera's sample count is taken when the targets are next made (start or resize).
    if (frame.msaaSamples >= 0) _wantedSamples = std::min(frame.msaaSamples, _maxSamples);
    // Needed on the short path below as well, which may draw into the resolve framebuffer and
    // whose size ReadPixels later uses.
    EnsureTargets();
    // The first frame under a full-screen opaque UI (the loading screen) draws only that UI,
    // single-sampled, straight into the window when the frame fills it: the scene's shaders,
    // shadow map, resolve and copy wait for the next frame.
    _frameInWindow = false;
    if (!_hasFrame && frame.ui != nullptr && UiCoversFrame(*frame.ui, _width, _height)) {
        // Drawing straight into the window is possible only if the frame maps to it pixel for
        // pixel: either no window size was ever set, or the window and the rect both equal the
        // frame size. Otherwise the UI goes to the resolve target and is copied with bars.
        _frameInWindow = _windowPixels.x == 0 ||
                         (_windowPixels == glm::ivec2(_width, _height) && _presentRect == glm::ivec4(0, 0, _width, _height));
        glBindFramebuffer(GL_FRAMEBUFFER, _frameInWindow ? 0 : g.resolveFbo);
        glViewport(0, 0, _width, _height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawUi(*frame.ui);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        if (_frameInWindow) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // After this the short path is no longer taken, even if the UI still covers the frame.
            _hasFrame = true;
        } else {
            CopyToWindow();
        }
        return;
    }
    UploadInstances(frame);

    const bool shadows = frame.shadows.mode != engine::ShadowMode::Off;
    if (shadows) DrawShadowPass(frame);

    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    // Depth writes must be on for the clear below to reset the depth buffer.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.background == engine::BackgroundMode::Gradient) DrawBackground(frame);

    // Gives the frame's camera, light and shadow values to programs already built. The others are
    // skipped so they are not compiled needlessly; DrawItems sets these values itself when it
    // builds one during the frame. It comes after the shadow pass so that the texel size matches
    // the current map.
    for (auto& [id, program] : g.meshPrograms) {
        if (!program.IsBuilt()) continue;
        glUseProgram(program.Get().Handle());
        SetFrameUniforms(program.Get(), frame);
    }
    // Matches the value 1 given to the ShadowMap uniform. The white texture fills the unit when
    // shadows are off, and BindTexture moves back to unit 0 for the items.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? g.shadowMap : g.white);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawItems(frame.opaqueItems, frame);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still hidden by opaque ones but do not write depth, so they cannot
    // hide each other or the sprites and particles drawn later.
    glDepthMask(GL_FALSE);
    DrawItems(frame.transparentItems, frame);
    // A sprite with one negative size component has reversed winding and would vanish with back
    // faces culled.
    glDisable(GL_CULL_FACE);
    DrawSprites(frame);
    DrawParticles(frame);
    if (frame.ui != nullptr) DrawUi(*frame.ui);

    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // Resolve into a single-sampled copy of the same format (ES 3.0 requires it), then
    // copy that into the window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolveFbo);
    // Resolving multisampled colour requires source and destination rectangles of the same size,
    // so any scaling to the window happens in the second blit.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    CopyToWindow();
}

void GlRenderDevice::CopyToWindow()
{
    Impl& g = *_impl;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // True once SetPresentRect has been called, as it stores at least 1.
    if (_windowPixels.x > 0) {
        // Bars around the frame, then the frame in its rect (GL rows run bottom first).
        glViewport(0, 0, _windowPixels.x, _windowPixels.y);
        glClearColor(_barColor.r, _barColor.g, _barColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const int x0 = _presentRect.x;
        // Converts the rect's top-based y to GL's bottom-based rows. In a window 800 high, a rect
        // at y = 50 and 600 high starts at row 150 and ends at 750, leaving 50 rows above it.
        const int y0 = _windowPixels.y - _presentRect.y - _presentRect.w;
        glBlitFramebuffer(0, 0, _width, _height, x0, y0, x0 + _presentRect.z, y0 + _presentRect.w, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    } else {
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _hasFrame = true;
    EvictUnusedMeshes();
}

void GlRenderDevice::EvictUnusedMeshes()
{
    // The cache is scanned only on every 60th frame, so a mesh can outlive its limit a little. One
    // last drawn in frame 100 is kept at 660, idle for 560 frames, and freed at 720, idle for 620.
    if (_frameIndex % 60 != 0) return;
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        // erase returns the next valid iterator, so the loop advances only when nothing was
        // removed. A freed mesh that is drawn again gets new buffers from PrepareMesh.
        if (_frameIndex - it->second->lastUsed > kMeshIdleFrames) it = _meshes.erase(it);
        else ++it;
    }
}

// Returns the last frame as tightly packed RGBA with the top row first, at render size and without
// window bars. It fails before the first frame, or when GL has an error pending from this or
// earlier calls.
bool GlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    Impl& g = *_impl;
    if (!_hasFrame) return false;
    // A first frame drawn straight into the window never reached the resolve target, so it is read
    // from the window instead.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frameInWindow ? 0 : g.resolveFbo);
    width = g.targetWidth;
    height = g.targetHeight;
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run bottom first; callers get the top row first.
    std::vector<uint8_t> swap(row);
    // Swaps rows in place from both ends towards the middle. With height 5, rows 0 and 4 and rows
    // 1 and 3 trade places, and the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return glGetError() == GL_NO_ERROR;
}

bool GlRenderDevice::SaveScreenshotPng(const std::string& path)
{
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) return false;
    if (_windowPixels.x > 0 && (_windowPixels.x != w || _windowPixels.y != h)) {
        // The window as shown: bar colour around the frame at its rect.
        const int ww = _windowPixels.x, wh = _windowPixels.y;
        std::vector<uint8_t> window(static_cast<size_t>(ww) * static_cast<size_t>(wh) * 4);
        // Channels are clamped before conversion, since values outside 0 to 1 would not fit in a
        // byte, and then rounded: 0.5 becomes 127.5 and is stored as 128.
        const uint8_t bar[4] = {static_cast<uint8_t>(std::lround(std::clamp(_barColor.r, 0.0f, 1.0f) * 255.0f)),
                                static_cast<uint8_t>(std::lround(std::clamp(_barColor.g, 0.0f, 1.0f) * 255.0f)),
                                static_cast<uint8_t>(std::lround(std::clamp(_barColor.b, 0.0f, 1.0f) * 255.0f)), 255};
        for (size_t i = 0; i < window.size(); i += 4) std::memcpy(window.data() + i, bar, 4);
        const int copyW = std::min(w, ww - _presentRect.x), copyH = std::min(h, wh - _presentRect.y);
        for (int y = 0; y < copyH && _presentRect.x >= 0 && _presentRect.y >= 0; ++y) {
            std::memcpy(window.data() + (static_cast<size_t>(y + _presentRect.y) * ww + _presentRect.x) * 4,
                        rgba.data() + static_cast<size_t>(y) * w * 4, static_cast<size_t>(std::max(copyW, 0)) * 4);
        }
        rgba = std::move(window);
        w = ww;
        h = wh;
    }
    // Screenshots are opaque whatever alpha the UI left behind.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // The row stride is w * 4 bytes, with w already replaced by the window's width when bars were
    // added. The writer returns 0 on failure, for instance when the path cannot be opened.
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

} // namespace sk::platform
