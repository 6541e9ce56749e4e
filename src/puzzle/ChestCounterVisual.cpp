#include "puzzle/ChestCounterVisual.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/PuzzleLook.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace sk {

namespace {

// Where segment s of a digit lies, as shares of the digit's size from its centre, and
// whether it lies across; the eighth place is the flag of a one (look.chestDigits).
struct SegmentPlace {
    float x, y;
    bool across;
};
constexpr std::array<SegmentPlace, 7> kSegments{{
    {0.0f, 0.5f, true}, {0.5f, 0.25f, false}, {0.5f, -0.25f, false}, {0.0f, -0.5f, true},
    {-0.5f, -0.25f, false}, {-0.5f, 0.25f, false}, {0.0f, 0.0f, true},
}};
constexpr int kPerDigit = 8;  // the seven segments and the flag of a one
constexpr float kAcrossTurn = 90.0f;  // an upright segment turned to lie across
// Lit segments per digit, bit s = segment s; bit 7 is the flag.
constexpr std::array<std::uint8_t, 10> kDigits{0x3F, 0x86, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
// The badge faces -z, so the viewer's right is world -x.
constexpr float kViewerRight = -1.0f;

} // namespace

void ChestCounterVisual::Build(const PuzzleLook& look)
{
    if (!_segments.empty()) return;
    _digits = look.chestDigits;
    for (int d = 0; d < 2; ++d) {
        engine::GameObject& digit = gameObject().Scene().CreateObject(d == 0 ? "Ones" : "Tens", &transform());
        for (int s = 0; s < kPerDigit; ++s) {
            const bool flag = s == static_cast<int>(kSegments.size());
            const SegmentPlace share = flag ? SegmentPlace{} : kSegments[static_cast<size_t>(s)];
            const glm::vec2 place = flag ? _digits.flagPosition : glm::vec2(share.x, share.y) * _digits.size;
            engine::GameObject& segment = gameObject().Scene().CreateObject("Segment", &digit.transform());
            // Mirrored in x so the digit reads correctly from the front.
            segment.transform().SetLocalPosition({place.x * kViewerRight, place.y, 0.0f});
            const float angle = flag ? _digits.flagTilt * kViewerRight : (share.across ? kAcrossTurn : 0.0f);
            segment.transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
            if (flag) segment.transform().SetLocalScale({1.0f, _digits.flagLength, 1.0f});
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
    if (_segments.size() < 2 * kPerDigit) return;
    const bool twoDigits = count >= 10;
    const int digits[2] = {count % 10, count / 10};
    for (int d = 0; d < 2; ++d) {
        const bool shown = d == 0 || twoDigits;
        engine::Transform* digit = _segments[static_cast<size_t>(d * kPerDigit)]->transform().Parent();
        digit->gameObject().SetActive(shown);
        float offset = twoDigits ? (d == 0 ? 0.5f : -0.5f) * _digits.spacing : 0.0f;
        if (digits[d] == 1) offset += _digits.oneShift;
        digit->SetLocalPosition({offset * kViewerRight, 0.0f, 0.0f});
        const std::uint8_t bits = kDigits[static_cast<size_t>(digits[d])];
        for (int s = 0; s < kPerDigit; ++s)
            _segments[static_cast<size_t>(d * kPerDigit + s)]->SetActive(shown && ((bits >> s) & 1) != 0);
    }
}

bool ChestCounterVisual::SegmentLit(int digit, int segment) const
{
    if (digit < 0 || digit > 1 || segment < 0 || segment >= kPerDigit || _segments.size() < 2 * kPerDigit) return false;
    return _segments[static_cast<size_t>(digit * kPerDigit + segment)]->ActiveInHierarchy();
}

} // namespace sk
