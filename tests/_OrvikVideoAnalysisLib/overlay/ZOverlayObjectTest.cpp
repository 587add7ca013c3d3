/*
 * Checks how overlay objects keep, save and load their kind, hear of dying children and find their
 * overlay, and which kinds of tool may be created on an overlay. The first tests work on
 * PlainObject directly. The factory tests hand CreateToolObject a table filled with
 * CreateTestTool, so the shared counter sCreated tells whether a refused kind got as far as its
 * creator. A test that compares sCreated has to set it to zero first.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ToolObjectFactory.h"
#include "tests/support/LogCapture.h"
#include "tests/support/videoanalysis/TestToolObject.h"
#include "tests/support/videoanalysis/TestVideoOverlay.h"

#include <QDomDocument>
#include <QGraphicsScene>

#include <gtest/gtest.h>

namespace {

// A plain overlay object whose kind the test sets; counts the deaths of its child objects.
class PlainObject : public ZOverlayObject
{
public:
    explicit PlainObject(QGraphicsObject* parent, int kind = OverlayObjectType::None)
        : ZOverlayObject(parent)
    {
        // Set directly, so that kinds outside the named range, such as 14 and -1, can be tested
        // too.
        mObjectType = kind;
    }
    void SetToolTip(const QString&) override { }
    // The child is being destroyed here, so its pointer is good for comparing addresses and
    // nothing else.
    void OnChildObjectDeleted(ZOverlayObject* child) override { mDeadChildren.append(child); }

    QList<ZOverlayObject*> mDeadChildren;
};

class PlainParent : public QGraphicsObject
{
public:
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }
};

QDomElement ElementOf(QDomDocument& document, const QString& text)
{
    document.setContent(text);
    return document.documentElement();
}

} // namespace

TEST(ZOverlayObjectTest, SavesItsKindByNameAndBadKindsAsBadValue)
{
    const struct
    {
        int kind;
        const char* saved;
    } cases[] = { { 0, "None" }, { 1, "Overlay" }, { 3, "CoordinateSystemConverterTool" },
        { 7, "DistanceTool" }, { 9, "RadiusTool" }, { 12, "AutotrackingTool" }, { 13, "Experiment" },
        { 14, "***Bad value***" }, { -1, "***Bad value***" } };
    for (const auto& c : cases) {
        PlainObject object(nullptr, c.kind);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Object"));
        object.Save(element);
        EXPECT_EQ(element.attribute(QStringLiteral("Type")), QLatin1String(c.saved)) << c.kind;
    }
}

TEST(ZOverlayObjectTest, LoadingTakesKnownNamesKeepsTheKindOtherwiseAndAlwaysMarksLoaded)
{
    // The object starts with kind 5, which no case names, so a result of 5 means that the kind was
    // kept. A missing attribute is silent, while an empty one counts as an unknown name, and upper
    // and lower case matter.
    const struct
    {
        const char* element;
        int kind;
        bool logged;
    } cases[] = {
        { "<Object Type=\"RadiusTool\"/>", 9, false },
        { "<Object Type=\"Experiment\"/>", 13, false },
        { "<Object Type=\"DistanceTool\"/>", 7, false },
        { "<Object/>", 5, false },
        { "<Object Type=\"\"/>", 5, true },
        { "<Object Type=\"***Bad value***\"/>", 5, true },
        { "<Object Type=\"radiustool\"/>", 5, true },
    };
    for (const auto& c : cases) {
        PlainObject object(nullptr, 5);
        QDomDocument document;
        QDomElement element = ElementOf(document, QLatin1String(c.element));
        LogCapture log;
        object.Load(element);
        EXPECT_EQ(object.GetObjectType(), c.kind) << c.element;
        EXPECT_TRUE(object.IsLoaded()) << c.element;
        EXPECT_EQ(log.Contains(QStringLiteral("unknown \"Type\"")), c.logged) << c.element;
    }
}

TEST(ZOverlayObjectTest, OnlyAnOverlayObjectParentHearsOfAChildsDeath)
{
    PlainObject parent(nullptr);
    ZOverlayObject* child = new PlainObject(&parent);
    EXPECT_EQ(child->GetVideoOverlay(), nullptr);
    delete child;
    ASSERT_EQ(parent.mDeadChildren.size(), 1);
    EXPECT_EQ(parent.mDeadChildren.first(), child);

    // A plain graphics parent gets no notice; the parent deleting its children notices nothing either.
    PlainParent plain;
    delete new PlainObject(&plain);
    auto* dying = new PlainObject(nullptr);
    new PlainObject(dying);
    // The children go in the QGraphicsItem destructor, when the PlainObject part with
    // mDeadChildren is already gone, so a notice must not reach it. The test passes by getting
    // through the delete.
    delete dying;
}

TEST(ZOverlayObjectTest, AnObjectOnAnOverlayFindsItsOverlay)
{
    TestVideoOverlay overlay;
    // Declared after the overlay and so destroyed before it: the overlay must not delete a child
    // that lives on the stack.
    PlainObject object(&overlay, OverlayObjectType::DistanceTool);
    EXPECT_EQ(object.GetVideoOverlay(), static_cast<IVideoOverlay*>(&overlay));
    EXPECT_EQ(object.GetGraphicsItem(), &object);
    int dummy = 0;
    object.SetUserData(&dummy);
    EXPECT_EQ(object.GetUserData(), &dummy);
}

namespace {
int sCreated = 0;
// Makes the same kind of tool whatever was asked for, so the tests compare the count, null and the
// parent, but not the kind.
ZToolObject* CreateTestTool(QGraphicsObject* overlay)
{
    ++sCreated;
    return new TestToolObject(overlay, OverlayObjectType::CoordinatesTool, 1);
}

ToolObjectCreatorTable EveryKindCreates()
{
    ToolObjectCreatorTable table;
    table.fill(&CreateTestTool);
    return table;
}
} // namespace

TEST(ToolObjectFactoryTest, SingleInstanceKindsAreRefusedWhileTheOverlayHoldsOne)
{
    const ToolObjectCreatorTable creators = EveryKindCreates();
    for (int kind : { 4, 5, 6, 11, 12 }) {
        TestVideoOverlay overlay;
        TestToolObject held(&overlay, kind, 1);
        overlay.mSingleTools.insert(kind, &held);
        sCreated = 0;
        EXPECT_EQ(CreateToolObject(kind, &overlay, creators), nullptr) << kind;
        EXPECT_EQ(sCreated, 0) << kind;
        EXPECT_EQ(overlay.mSingleTools.value(kind), &held) << kind;
        EXPECT_EQ(overlay.childItems().size(), 1) << kind;

        // The held tool is still a child of the overlay, so the creation that now succeeds shows
        // that the entry in mSingleTools decides, not the child items.
        overlay.mSingleTools.clear();
        ZToolObject* made = CreateToolObject(kind, &overlay, creators);
        ASSERT_NE(made, nullptr) << kind;
        EXPECT_EQ(made->parentItem(), &overlay) << kind;
    }
}

TEST(ToolObjectFactoryTest, KindsThatAreNoToolsAreNeverCreated)
{
    const ToolObjectCreatorTable creators = EveryKindCreates();
    TestVideoOverlay overlay;
    sCreated = 0;
    for (int kind : { -1, 0, 1, 2, 13, 14, 1000 }) {
        EXPECT_EQ(CreateToolObject(kind, &overlay, creators), nullptr) << kind;
        // This call does not get the test's table, so sCreated says nothing about it and the null
        // result is the whole check.
        EXPECT_EQ(CreateToolObject(kind, &overlay), nullptr) << kind;
    }
    EXPECT_EQ(sCreated, 0);
    // The multi-instance kinds are made each time they are asked for.
    for (int kind : { 3, 7, 8, 9, 10 })
        EXPECT_NE(CreateToolObject(kind, &overlay, creators), nullptr) << kind;
    EXPECT_EQ(sCreated, 5);
}

TEST(ToolObjectFactoryTest, WithoutAnOverlayNothingIsCreatedAndItIsLogged)
{
    const ToolObjectCreatorTable creators = EveryKindCreates();
    LogCapture log;
    // Kind 7 is created when there is an overlay, as the test above shows, so null here comes from
    // the missing one.
    EXPECT_EQ(CreateToolObject(7, nullptr, creators), nullptr);
    EXPECT_TRUE(log.Contains(QStringLiteral("no overlay")));
}
