/*
 * Checks how points and rectangles travel from a graphics item, or from a widget embedded through
 * a proxy, over the scene and the view to the screen, and how context menus open at the mapped
 * point. The fixture builds one scaled and scrolled view, and the tests compare the transformer's
 * results with positions worked out by hand. The current transformer is shared state behind
 * Instance(): making a TransformingView or calling Attach replaces it, so the order in which views
 * are made, attached and destroyed decides what a test sees.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A program view: the graphics view carries the transformer and becomes current when made.
class TransformingView : public QGraphicsView, public ZViewSceneTransformer
{
public:
    // QGraphicsView is the first base, so the view part is already built when its pointer goes to
    // the transformer part.
    explicit TransformingView(QGraphicsScene* scene)
        : QGraphicsView(scene)
        , ZViewSceneTransformer(this)
    {
    }
};

// A frame with a line edit at (10, 5), embedded in the scene through a proxy.
struct EmbeddedField
{
    // The edit's initializer reads mFrame, so the frame has to stay declared before it. Nothing
    // here deletes the three: the scene owns the proxy, the proxy the frame, and the frame its
    // edit.
    QFrame* mFrame = new QFrame;
    QLineEdit* mEdit = new QLineEdit(mFrame);
    QGraphicsProxyWidget* mProxy = nullptr;

    // The position counts from the parent: (20, 10) under a parent at (300, 300) puts the frame's
    // corner at scene (320, 310). With a null parent it is a scene point.
    EmbeddedField(QGraphicsScene& scene, QGraphicsItem* parent, const QPointF& position)
    {
        mFrame->resize(200, 100);
        mEdit->setGeometry(10, 5, 120, 24);
        mProxy = scene.addWidget(mFrame);
        mProxy->setParentItem(parent);
        mProxy->setPos(position);
    }
};

// A scene of 1000 by 1000 shown at twice its size in a 400 by 300 view without frame, scrolled by
// (100, 60) device pixels: a scene point (x, y) lies at (2x - 100, 2y - 60) in the view.
class TransformerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mScene.setSceneRect(0, 0, 1000, 1000);
        mView = std::make_unique<TransformingView>(&mScene);
        // Without a frame and scroll bars the viewport fills the view, so Global() can map from
        // the view itself.
        mView->setFrameShape(QFrame::NoFrame);
        mView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mView->resize(400, 300);
        mView->move(30, 40);
        mView->scale(2, 2);
        mView->show();
        // Scrolled last, because scaling moves the scroll bars to keep the centre in place, and a
        // value is clamped to the range that size and scale allow.
        mView->horizontalScrollBar()->setValue(100);
        mView->verticalScrollBar()->setValue(60);

        mBox = mScene.addRect(0, 0, 40, 40);
        mBox->setPos(50, 40);
        mHolder = mScene.addRect(0, 0, 10, 10);
        mHolder->setPos(300, 300);
        mField = std::make_unique<EmbeddedField>(mScene, nullptr, QPointF(200, 100));
        mUnscaledField = std::make_unique<EmbeddedField>(mScene, mHolder, QPointF(20, 10));
        // The flag keeps the anchor in the scene but lays out the contents in device pixels: the
        // corner at scene (320, 310) still lands at (540, 560), and offsets inside the frame are
        // added from there without doubling.
        mUnscaledField->mProxy->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    }

    QPoint Global(int viewX, int viewY) const { return mView->mapToGlobal(QPoint(viewX, viewY)); }
    QRectF GlobalRect(int left, int top, int right, int bottom) const
    {
        return QRectF(QPointF(Global(left, top)), QPointF(Global(right, bottom)));
    }

    // Declared before the view so that it is destroyed after it. The items and embedded widgets
    // belong to the scene and stay valid when a test resets mView.
    QGraphicsScene mScene;
    std::unique_ptr<TransformingView> mView;
    QGraphicsRectItem* mBox = nullptr;
    QGraphicsRectItem* mHolder = nullptr;
    std::unique_ptr<EmbeddedField> mField;
    std::unique_ptr<EmbeddedField> mUnscaledField;
};

} // namespace

TEST_F(TransformerTest, PointsAndRectanglesOfItemsAndEmbeddedWidgetsReachTheScreen)
{
    ASSERT_EQ(ZViewSceneTransformer::Instance(), mView.get());
    ZViewSceneTransformer& transformer = *ZViewSceneTransformer::Instance();
    QWidget loose;
    loose.move(500, 20);
    loose.resize(50, 50);

    // A widget point comes out one frame pixel lower than plain addition gives: the edit at (10,
    // 5) and the point (3, 4) make (13, 9), which is taken as (13, 10). Scaled, that is 2 * 213 -
    // 100 = 326 and 2 * 110 - 60 = 160; unscaled, it is (540 + 13, 560 + 10).
    const struct
    {
        const char* mWhat;
        QPoint mMapped;
        QPoint mExpected;
    } points[] = {
        { "item point (5, 5) at scene (55, 45)", transformer.MapItemPointToGlobal(mBox, QPointF(5, 5)),
            Global(10, 30) },
        { "field point (3, 4): frame (13, 9), one lower, scene (213, 110)",
            transformer.MapWidgetPointToGlobal(mField->mEdit, QPoint(3, 4)), Global(326, 160) },
        { "unscaled field point (3, 4): frame (13, 10) in device pixels from scene (320, 310)",
            transformer.MapWidgetPointToGlobal(mUnscaledField->mEdit, QPoint(3, 4)), Global(553, 570) },
        { "a widget outside any scene maps as Qt maps it",
            transformer.MapWidgetPointToGlobal(&loose, QPoint(7, 8)), loose.mapToGlobal(QPoint(7, 8)) },
        { "item point by the 1 by 1 rectangle",
            transformer.MapItemPoint(mBox, QPointF(5, 5), false).toPoint(), QPoint(10, 30) },
    };
    for (const auto& p : points)
        EXPECT_EQ(p.mMapped, p.mExpected) << p.mWhat;

    // Widget rectangles go by their corner pixels, without the step down: QRect(0, 0, 30, 10) ends
    // at (29, 9), so at (39, 14) in the frame and, scaled, at 2 * 239 - 100 = 378 and 2 * 114 - 60
    // = 168. Item rectangles keep their full size, a width of 10 becoming 20.
    const struct
    {
        const char* mWhat;
        QRectF mMapped;
        QRectF mExpected;
    } rects[] = {
        { "item rectangle to the screen", transformer.MapItemRect(mBox, QRectF(0, 0, 10, 20), true),
            GlobalRect(0, 20, 20, 60) },
        { "item rectangle into the window", transformer.MapItemRect(mBox, QRectF(0, 0, 10, 20), false),
            QRectF(0, 20, 20, 40) },
        { "field rectangle: corners (10, 5) and (39, 14) in the frame",
            transformer.MapWidgetRect(mField->mEdit, QRect(0, 0, 30, 10), true),
            GlobalRect(320, 150, 378, 168) },
        { "unscaled field rectangle keeps its device size",
            transformer.MapWidgetRect(mUnscaledField->mEdit, QRect(0, 0, 30, 10), false),
            QRectF(QPointF(550, 565), QPointF(579, 574)) },
        { "a widget outside any scene", transformer.MapWidgetRect(&loose, QRect(2, 3, 10, 10), true),
            QRectF(QPointF(loose.mapToGlobal(QPoint(2, 3))), QPointF(loose.mapToGlobal(QPoint(11, 12)))) },
    };
    for (const auto& r : rects)
        EXPECT_EQ(r.mMapped, r.mExpected) << r.mWhat;

    // The way back undoes the scroll and then the scale: (0 + 100) / 2 = 50 and (0 + 60) / 2 = 30.
    EXPECT_EQ(transformer.MapViewRectToScene(QRect(0, 0, 200, 100)).boundingRect(), QRectF(50, 30, 100, 50));
}

TEST_F(TransformerTest, AnItemRectangleGrowsAtEachRotatedParent)
{
    auto* outer = mScene.addRect(0, 0, 10, 10);
    outer->setPos(600, 100);
    outer->setRotation(45);
    auto* inner = new QGraphicsRectItem(0, 0, 10, 10, outer);
    inner->setRotation(45);
    // Turned by 90 degrees in all, the square would still be 10 wide (20 in the view); each step takes
    // the bounding rectangle, so it is twice that.
    const QRectF mapped = ZViewSceneTransformer::Instance()->MapItemRect(inner, QRectF(0, 0, 10, 10), false);
    // The first turn widens 10 to about 14.1, the second widens that to 20, and the view doubles
    // it to 40. A single combined step would give 20, far outside the tolerance.
    EXPECT_NEAR(mapped.width(), 40, 1.5);
    EXPECT_NEAR(mapped.height(), 40, 1.5);
}

TEST_F(TransformerTest, ContextMenusRunThroughTheAskerAtTheMappedPoint)
{
    ScriptedAsker asker;
    QMenu menu;
    menu.setObjectName(QStringLiteral("FieldMenu"));
    QAction* copy = menu.addAction(QStringLiteral("Copy"));
    // One answer picks an action and the other picks nothing, yet both calls below return true:
    // the result says that the menu was run, not that something was chosen.
    asker.AnswerMenu(QStringLiteral("FieldMenu"), [copy](QMenu&) { return copy; });
    asker.AnswerMenu(QStringLiteral("FieldMenu"), [](QMenu&) { return nullptr; });

    EXPECT_TRUE(ZViewSceneTransformer::ExecContextMenu(mField->mEdit, &menu, QPoint(3, 4)));
    EXPECT_TRUE(ZViewSceneTransformer::ExecContextMenu(mBox, &menu, QPointF(5, 5)));
    ASSERT_EQ(asker.Requests().size(), 2);
    EXPECT_EQ(asker.Requests()[0].mPosition, Global(326, 160));
    EXPECT_EQ(asker.Requests()[1].mPosition, Global(10, 30));

    // Nothing runs without a widget, a menu, a proxy or a current view; the caller then runs the menu.
    QWidget loose;
    EXPECT_FALSE(ZViewSceneTransformer::ExecContextMenu(&loose, &menu, QPoint()));
    EXPECT_FALSE(ZViewSceneTransformer::ExecContextMenu(static_cast<QWidget*>(nullptr), &menu, QPoint()));
    EXPECT_FALSE(ZViewSceneTransformer::ExecContextMenu(mField->mEdit, nullptr, QPoint()));
    EXPECT_FALSE(
        ZViewSceneTransformer::ExecContextMenu(static_cast<QGraphicsItem*>(nullptr), &menu, QPointF()));
    // The field outlives the view, so the missing current view is what makes the next call return
    // false.
    mView.reset();
    EXPECT_FALSE(ZViewSceneTransformer::ExecContextMenu(mField->mEdit, &menu, QPoint(3, 4)));
    EXPECT_EQ(asker.Requests().size(), 2);
}

TEST_F(TransformerTest, TheLastViewMadeOrAttachedIsCurrentUntilItGoes)
{
    TransformingView second(&mScene);
    EXPECT_EQ(ZViewSceneTransformer::Instance(), &second);
    ZViewSceneTransformer::Attach(mView.get(), mView.get());
    EXPECT_EQ(ZViewSceneTransformer::Instance(), mView.get());
    ZViewSceneTransformer::Detach(&second, &second);
    EXPECT_EQ(ZViewSceneTransformer::Instance(), mView.get()) << "not current: nothing changes";
    {
        LogCapture log;
        // The missing view is logged, but the call still takes effect: second becomes current
        // without a view, although it is one itself, and its mappings then give null results.
        ZViewSceneTransformer::Attach(nullptr, &second);
        EXPECT_TRUE(log.Contains("ZViewSceneTransformer"));
        EXPECT_TRUE(log.Contains(" - View widget not set."));
    }
    EXPECT_EQ(ZViewSceneTransformer::Instance(), &second);
    EXPECT_EQ(second.MapItemPointToGlobal(mBox, QPointF(5, 5)), QPoint());
    EXPECT_TRUE(second.MapItemRect(mBox, QRectF(0, 0, 1, 1), true).isNull());
    EXPECT_TRUE(second.MapViewRectToScene(QRect(0, 0, 5, 5)).isEmpty());
    // Made current again, so that destroying it is what clears Instance(). The other view is still
    // alive but does not step in.
    ZViewSceneTransformer::Attach(mView.get(), mView.get());
    mView.reset();
    EXPECT_EQ(ZViewSceneTransformer::Instance(), nullptr);
}

TEST(ViewSceneTransformer, APlainViewThatGoesLeavesItsTransformerWithoutAView)
{
    ZViewSceneTransformer transformer;
    EXPECT_EQ(ZViewSceneTransformer::Instance(), nullptr) << "made without a view, it registers nothing";
    QGraphicsScene scene;
    auto* item = scene.addRect(0, 0, 5, 5);
    {
        QGraphicsView view(&scene);
        ZViewSceneTransformer::Attach(&view, &transformer);
        // A view centres a scene smaller than itself, so the item's origin does not land on (0, 0)
        // and a real mapping can be told from the null point.
        EXPECT_NE(transformer.MapItemPointToGlobal(item, QPointF()), QPoint());
    }
    // Unlike a view that is its own transformer, a plain view takes only itself away: the
    // transformer stays current and answers with null points.
    EXPECT_EQ(ZViewSceneTransformer::Instance(), &transformer);
    EXPECT_EQ(transformer.MapItemPointToGlobal(item, QPointF()), QPoint());
    ZViewSceneTransformer::Detach(nullptr, &transformer);
}
