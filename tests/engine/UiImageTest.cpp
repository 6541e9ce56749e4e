#include "engine/ui/Image.h"

#include "engine/render/RenderDevice.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiFrame.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

// Canvas at 1080 x 1920 (scale 1); the image sits at the centre, 300 x 200.
class UiImageTest : public ::testing::Test {
protected:
    UiImageTest() {
        sprite.texture = 3;
        sprite.textureSize = {100, 100};
        sprite.rect = {0, 0, 100, 50};
        image = ui.Box("image", nullptr, {0, 0}, {300, 200}).gameObject().GetComponent<Image>();
        image->sprite = &sprite;
    }
    UiBatch& Build() {
        UiFrame().Build(ui.scene, batch, nullptr);
        return batch;
    }
    // Area covered by the batch's triangles, framebuffer pixels.
    double Area() const {
        double area = 0;
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            const glm::vec2 a = batch.vertices[batch.indices[i]].position, b = batch.vertices[batch.indices[i + 1]].position,
                            c = batch.vertices[batch.indices[i + 2]].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        }
        return area;
    }

    UiFixture ui;
    Sprite sprite;
    Image* image = nullptr;
    UiBatch batch;
};

TEST_F(UiImageTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    sprite.border = {10, 20, 30, 5};  // left, top, right, bottom pixels
    image->type = ImageType::Sliced;
    Build();
    ASSERT_EQ(batch.vertices.size(), 36u);
    std::set<float> xs, ys, us, vs;
    for (const auto& v : batch.vertices) {
        xs.insert(v.position.x);
        ys.insert(v.position.y);
        us.insert(v.uv.x);
        vs.insert(v.uv.y);
    }
    EXPECT_EQ(xs, (std::set<float>{390, 400, 660, 690}));
    EXPECT_EQ(ys, (std::set<float>{860, 880, 1055, 1060}));  // top border 20, bottom 5
    EXPECT_EQ(us, (std::set<float>{0.0f, 0.1f, 0.7f, 1.0f}));
    EXPECT_EQ(vs, (std::set<float>{0.0f, 0.2f, 0.45f, 0.5f}));

    image->fillCenter = false;
    Build();
    EXPECT_EQ(batch.vertices.size(), 32u);

    // A rect smaller than both borders shrinks them evenly.
    image->Rect().SetSizeDelta({20, 200});
    image->fillCenter = true;
    Build();
    xs.clear();
    for (const auto& v : batch.vertices) xs.insert(v.position.x);
    EXPECT_EQ(xs, (std::set<float>{530, 535, 550}));
}

TEST_F(UiImageTest, LinearFillsCutTheRectAndItsTexture) {
    image->type = ImageType::Filled;
    image->fillAmount = 0.25f;
    Build();
    ASSERT_EQ(batch.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(batch.vertices[2].position.x, 465.0f);  // top-right: 390 + 75
    EXPECT_FLOAT_EQ(batch.vertices[2].uv.x, 0.25f);

    image->fillMethod = FillMethod::Vertical;
    image->fillOrigin = 1;  // from the top
    Build();
    EXPECT_FLOAT_EQ(batch.vertices[0].position.y, 910.0f);  // bottom-left: 860 + 50
    EXPECT_FLOAT_EQ(batch.vertices[0].uv.y, 0.125f);

    image->fillAmount = 0.0f;
    Build();
    EXPECT_TRUE(batch.vertices.empty());
}

struct RadialCase {
    float amount;
    int origin;
};

class UiImageRadial : public UiImageTest, public ::testing::WithParamInterface<RadialCase> {};

// The fill edge turns evenly with fillAmount; at multiples of an eighth it meets a
// corner or an edge's middle, where the covered area is exactly that share.
TEST_P(UiImageRadial, CoversTheFilledShareOfTheRect) {
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillAmount = GetParam().amount;
    image->fillOrigin = GetParam().origin;
    image->Rect().SetSizeDelta({200, 200});  // square: equal angles cover equal areas
    Build();
    EXPECT_NEAR(Area(), 40000.0 * GetParam().amount, 1.0);
    for (const auto& v : batch.vertices) {
        EXPECT_NEAR(v.uv.x, (v.position.x - 440.0f) / 200.0f, 1e-4f);
        EXPECT_NEAR(v.uv.y, (v.position.y - 860.0f) / 200.0f * 0.5f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UiImageRadial,
                         ::testing::Values(RadialCase{0.125f, 0}, RadialCase{0.25f, 1}, RadialCase{0.5f, 2},
                                           RadialCase{0.625f, 3}, RadialCase{0.875f, 0}, RadialCase{1.0f, 2}));

TEST_F(UiImageTest, RadialFillStartsAtItsOriginAndTurnsClockwise) {
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillAmount = 0.25f;
    image->fillOrigin = 2;  // top
    image->Rect().SetSizeDelta({200, 200});
    Build();
    // Clockwise from the top covers the upper-right quarter (framebuffer y down).
    for (const auto& v : batch.vertices) {
        EXPECT_GE(v.position.x, 540.0f - 1e-3f);
        EXPECT_LE(v.position.y, 960.0f + 1e-3f);
    }
    // Between eighths the edge points along the swept angle: 0.6 of a turn
    // counter-clockwise from the left (down, then right) ends 36 degrees above the right.
    image->fillOrigin = 3;
    image->fillClockwise = false;
    image->fillAmount = 0.6f;
    Build();
    const glm::vec2 end = batch.vertices.back().position - glm::vec2(540, 960);
    EXPECT_NEAR(std::atan2(-end.y, end.x), glm::radians(36.0f), 1e-4f);
    EXPECT_FLOAT_EQ(end.x, 100.0f);
}

TEST_F(UiImageTest, PreserveAspectFitsTheSpriteAboutThePivot) {
    image->preserveAspect = true;  // 2:1 sprite in a 300 x 200 rect: 300 x 150
    Build();
    glm::vec2 lo = batch.vertices[0].position, hi = lo;
    for (const auto& v : batch.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_EQ(lo, glm::vec2(390, 885));
    EXPECT_EQ(hi, glm::vec2(690, 1035));
    image->SetNativeSize();
    EXPECT_EQ(image->Rect().Rect().size, glm::vec2(100, 50));
}

} // namespace
