#include "puzzle/ChestCounterVisual.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/PuzzleLook.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace sk {

namespace {

// Segment centres (x, y) and whether the segment lies across; digits are 0.22 x 0.4.
struct SegmentPlace {
    float x, y;
    bool across;
};
constexpr std::array<SegmentPlace, 7> kSegments{{
    {0.0f, 0.2f, true}, {0.11f, 0.1f, false}, {0.11f, -0.1f, false}, {0.0f, -0.2f, true},
    {-0.11f, -0.1f, false}, {-0.11f, 0.1f, false}, {0.0f, 0.0f, true},
}};
// Lit segments per digit, bit s = segment s.
constexpr std::array<std::uint8_t, 10> kDigits{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
// The badge faces -z, so the viewer's right is world -x.
constexpr float kViewerRight = -1.0f;
constexpr float kDigitSpacing = 0.16f;

} // namespace

void ChestCounterVisual::Build(const PuzzleLook& look)
{
    if (!_segments.empty()) return;
    for (int d = 0; d < 2; ++d) {
        engine::GameObject& digit = gameObject().Scene().CreateObject(d == 0 ? "Ones" : "Tens", &transform());
        for (const SegmentPlace& place : kSegments) {
            engine::GameObject& segment = gameObject().Scene().CreateObject("Segment", &digit.transform());
            // Mirrored in x so the digit reads correctly from the front.
            segment.transform().SetLocalPosition({place.x * kViewerRight, place.y, 0.0f});
            segment.transform().SetLocalEulerAngles({0.0f, 0.0f, place.across ? 90.0f : 0.0f});
            auto& renderer = segment.AddComponent<engine::MeshRenderer>();
            renderer.SetMesh(look.digitSegment);
            renderer.SetSharedMaterial(look.digitMaterial);
            renderer.castShadows = false;
            _segments.push_back(&segment);
        }
    }
    SetCount(0);
}

void ChestCounterVisual::SetCount(int count)
{
    count = std::clamp(count, 0, 99);
    _count = count;
    if (_segments.size() < 14) return;
    const bool twoDigits = count >= 10;
    const int digits[2] = {count % 10, count / 10};
    for (int d = 0; d < 2; ++d) {
        const bool shown = d == 0 || twoDigits;
        engine::Transform* digit = _segments[static_cast<size_t>(d * 7)]->transform().Parent();
        digit->gameObject().SetActive(shown);
        const float offset = twoDigits ? (d == 0 ? 0.5f : -0.5f) * kDigitSpacing : 0.0f;
        digit->SetLocalPosition({offset * kViewerRight, 0.0f, 0.0f});
        const std::uint8_t bits = kDigits[static_cast<size_t>(digits[d])];
        for (int s = 0; s < 7; ++s)
            _segments[static_cast<size_t>(d * 7 + s)]->SetActive(shown && ((bits >> s) & 1) != 0);
    }
}

bool ChestCounterVisual::SegmentLit(int digit, int segment) const
{
    if (digit < 0 || digit > 1 || segment < 0 || segment > 6 || _segments.size() < 14) return false;
    return _segments[static_cast<size_t>(digit * 7 + segment)]->ActiveInHierarchy();
}

} // namespace sk
