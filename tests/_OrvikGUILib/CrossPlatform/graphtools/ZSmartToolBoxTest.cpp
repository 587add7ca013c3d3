#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBaseObjectOwner.h"

#include <QGraphicsScene>
#include <QList>
#include <gtest/gtest.h>

namespace {

class ListingOwner : public ZSmartToolBaseObjectOwner
{
public:
    void ObjectDestroyed(QObject* object) override { mGone.append(object); }

    QList<QObject*> mGone;
};

// A box goes with its parent and tells its owner, so that no tool keeps pointing at it.
TEST(ZSmartToolBox, TellsItsOwnerWhenItGoesWithItsParent)
{
    ListingOwner owner;
    QGraphicsScene scene;
    auto* parent = new QGraphicsWidget;
    scene.addItem(parent);
    auto* box = new ZSmartToolBox(parent, true, &owner);
    auto* ownerless = new ZSmartToolBox(parent, false, nullptr);
    (void)ownerless;

    delete parent;
    EXPECT_EQ(owner.mGone, QList<QObject*>({ box }));
}

} // namespace
