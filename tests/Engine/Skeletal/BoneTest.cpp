#include <gtest/gtest.h>

#include "Engine/Skeletal/Bone.h"

using namespace Engine::Skeletal;

// A child with no local change under parents that turn, stretch or mirror, in each inherit mode.
TEST(Bone, WorldTransformFollowsTheInheritMode) {
    const struct {
        const char* name;
        float parentRotation, parentScaleX, parentScaleY;
        Inherit inherit;
        float a, b, c, d;
    } cases[] = {
        {"normal", 90, 2, 1, Inherit::Normal, 0, -1, 2, 0},
        {"only translation", 90, 2, 1, Inherit::OnlyTranslation, 1, 0, 0, 1},
        // Keeps the stretch along the parent's X axis (now vertical), drops the turn.
        {"no rotation", 90, 2, 1, Inherit::NoRotationOrReflection, 1, 0, 0, 2},
        {"no scale", 90, 2, 1, Inherit::NoScale, 0, -1, 1, 0},
        {"no scale or reflection", 90, 2, 1, Inherit::NoScaleOrReflection, 0, -1, 1, 0},
        // Under a mirrored parent, only the no-scale mode keeps the mirror.
        {"no scale, mirrored", 0, -1, 1, Inherit::NoScale, -1, 0, 0, 1},
        {"no scale or reflection, mirrored", 0, -1, 1, Inherit::NoScaleOrReflection, -1, 0, 0, -1},
        {"no rotation, mirrored", 0, -1, 1, Inherit::NoRotationOrReflection, 1, 0, 0, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        BoneData parentData;
        parentData.rotation = k.parentRotation;
        parentData.scaleX = k.parentScaleX;
        parentData.scaleY = k.parentScaleY;
        parentData.x = 5;
        BoneData childData;
        childData.parent = 0;
        childData.x = 1;
        childData.inherit = k.inherit;
        Bone parent(parentData), child(childData);
        parent.UpdateWorldTransform(nullptr, 1, 1, 100, 0);
        child.UpdateWorldTransform(&parent, 1, 1, 100, 0);
        EXPECT_NEAR(child.a, k.a, 1e-5);
        EXPECT_NEAR(child.b, k.b, 1e-5);
        EXPECT_NEAR(child.c, k.c, 1e-5);
        EXPECT_NEAR(child.d, k.d, 1e-5);
        // The position always goes through the parent's whole transform.
        const auto expected = parent.LocalToWorld(1, 0);
        EXPECT_NEAR(child.worldX, expected.x, 1e-5);
        EXPECT_NEAR(child.worldY, expected.y, 1e-5);
    }
}
