// The pool of copies: made at creation under a container, handed out while inactive, grown on
// demand only when allowed.
#include <gtest/gtest.h>

#include "effects/ObjectPooler.h"
#include "platform/GameObject.h"
#include "support/TestWorld.h"

namespace sl::test {

namespace {
// Builds a world with one template and one pooler, and finishes with the pooler switched on, so a
// test can look at the copies without stepping a frame.
struct Pool {
    TestWorld tw;
    GameObject* templ = nullptr;
    ObjectPooler* pooler = nullptr;

    Pool(bool willGrow, bool createContainer) {
        templ = &tw->createObject("Glow");
        // A position other than the origin lets the test tell a copied transform from a default
        // one.
        templ->transform().setLocalPosition({1, 2, 3});
        templ->setActive(false);
        GameObject& owner = tw->createObject("Interface");
        // The owner stays inactive until the three fields are filled in. The copies are made when
        // it is switched on, so setting a field after that would be too late for the first five.
        owner.setActive(false);
        pooler = &owner.addComponent<ObjectPooler>();
        pooler->pooledObject = templ;
        pooler->willGrow = willGrow;
        pooler->createContainer = createContainer;
        owner.setActive(true);
    }
};
}  // namespace

TEST(ObjectPooler, MakesItsCopiesUnderAContainerNamedAfterTheTemplate) {
    Pool p(true, true);
    ASSERT_TRUE(p.pooler->container);
    EXPECT_EQ(p.pooler->container->name(), "GlowPool");
    EXPECT_EQ(p.pooler->container->parent(), &p.pooler->gameObject());
    ASSERT_EQ(p.pooler->pooledObjects.size(), 5u);
    for (const Ref<GameObject>& o : p.pooler->pooledObjects) {
        EXPECT_EQ(o->parent(), p.pooler->container.get());
        EXPECT_EQ(o->transform().localPosition(), Vec3(1, 2, 3));
        EXPECT_FALSE(o->activeInHierarchy());
    }
    // Without a container the copies hang directly under the pooler's own object.
    Pool bare(true, false);
    EXPECT_FALSE(bare.pooler->container);
    EXPECT_EQ(bare.pooler->pooledObjects[0]->parent(), &bare.pooler->gameObject());
}

TEST(ObjectPooler, HandsOutTheFirstInactiveCopyAndGrowsOnlyWhenAllowed) {
    struct Case {
        bool willGrow;
        bool sixth;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        Pool p(c.willGrow, true);
        GameObject* first = p.pooler->GetPooledObject();
        EXPECT_EQ(first, p.pooler->pooledObjects[0].get());
        // Not taken until the caller activates it.
        EXPECT_EQ(p.pooler->GetPooledObject(), first);
        // Each pass activates the copy it is given, so the next call has to move on to another;
        // five passes use up all five.
        for (int i = 0; i < 5; ++i)
            p.pooler->GetPooledObject()->setActive(true);
        // With no inactive copy left, a pool that may grow adds a sixth and hands it out still
        // inactive, while a fixed pool returns null and stays at five.
        GameObject* extra = p.pooler->GetPooledObject();
        EXPECT_EQ(extra != nullptr, c.sixth) << c.willGrow;
        EXPECT_EQ(p.pooler->pooledObjects.size(), c.sixth ? 6u : 5u);
        if (extra) {
            EXPECT_FALSE(extra->activeInHierarchy());
        }
        // A copy switched off is back in the pool.
        p.pooler->pooledObjects[2]->setActive(false);
        // In the grown pool the sixth copy is inactive too, as nobody activated it. Getting index
        // 2 rather than 5 shows that the search runs from the front.
        EXPECT_EQ(p.pooler->GetPooledObject(), p.pooler->pooledObjects[2].get());
    }
}

}  // namespace sl::test
