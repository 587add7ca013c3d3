/*
 * Runs an annotation tool on the fixture's plot area and checks its geometry, style, layers and
 * saved settings, and how it hides and comes back. The fixture builds the tool afresh for each
 * test and gives it a token with new ids; the tests reach the box, anchor and line through the
 * tool's annotation. Suspending and restoring are tried first with a token of another data set and
 * then with the tool's own, which alone may change what is visible.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"

#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/timing/TestClock.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// An annotation tool that offers one floating button.
class ButtonAnnotationTool : public ZAnnotationToolBase
{
public:
    using ZAnnotationToolBase::ZAnnotationToolBase;
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override
    {
        // A repeated call must not add a second button to a container that is already filled.
        if (!container->HasButtons())
            container->AddButton(QStringLiteral("delete.svg"), this, QPointF(0, 0), true);
    }
};

class AnnotationToolBaseTest : public PlotAreaWithRunTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the tool is built on the plot area it prepares.
        PlotAreaWithRunTest::SetUp();
        mTool = new ButtonAnnotationTool(
            mPlotArea, mPlotArea, QSizeF(60, 20), QPointF(100, 100), QPointF(150, 40), nullptr);
        mToken.SetEUID(QUuid::createUuid());
        mToken.SetDataSetID(QUuid::createUuid());
        mTool->SetDataToken(mToken);
    }
    void TearDown() override
    {
        // The tool goes while the plot area it was built on still stands. Deletions put off with
        // deleteLater wait for an event loop, and none runs here, so they are delivered by hand
        // before the base tears down.
        delete mTool;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PlotAreaWithRunTest::TearDown();
    }
    void ShowButton()
    {
        mTool->GetFloatingButtons()->ShowButtons();
        // The buttons are looked for only after 100 ms of the test clock have passed.
        mClock.AdvanceMs(100);
        ASSERT_TRUE(mTool->GetFloatingButtons()->HasButtons());
    }
    // The order matters: the tests take index 0 as the box and index 1 as the anchor.
    QList<QGraphicsWidget*> Parts() const
    {
        ZAttachableAnnotation* annotation = mTool->GetAnnotation();
        return { annotation->GetBox(), annotation->GetAnchor(), annotation->GetLine() };
    }

    TestClock mClock;
    ButtonAnnotationTool* mTool = nullptr;
    ZDataToken mToken;
};

TEST_F(AnnotationToolBaseTest, CoversTheDataAreaWithAStyledAnnotationOnLayerEight)
{
    EXPECT_EQ(mTool->geometry(), mPlotArea->GetDataArea()->geometry());
    mPlotArea->setGeometry(QRectF(0, 0, 700, 500));
    // The tool is fitted by this call after the plot area's size has changed, and must then match
    // the data area's new geometry.
    mTool->FitToPlotArea();
    EXPECT_EQ(mTool->geometry(), mPlotArea->GetDataArea()->geometry());

    ZAttachableAnnotation* annotation = mTool->GetAnnotation();
    ZSmartToolBox* anchor = annotation->GetAnchor();
    EXPECT_EQ(anchor->size(), QSizeF(6, 6));
    EXPECT_FALSE(anchor->mDrawBorder);
    EXPECT_EQ(anchor->mFocusedAlpha, 150);
    EXPECT_EQ(anchor->mNotFocusedAlpha, 100);
    ZSmartToolBox* box = annotation->GetBox();
    EXPECT_EQ(box->mNotFocusedFillColor, QColor(Qt::white));
    EXPECT_EQ(box->mFocusedAlpha, 254);
    EXPECT_TRUE(box->mDrawBorder);

    QFont font(QStringLiteral("Serif"), 19);
    mTool->SetFont(font);
    EXPECT_EQ(mTool->GetFont().family(), font.family());
    EXPECT_EQ(box->font().pointSize(), 19);

    // The box is the tool's own layered item, so the extra items hold only the anchor, the line
    // and the tool itself, in that order.
    EXPECT_EQ(mTool->GetLayeredItem().mItem, box);
    EXPECT_EQ(mTool->GetLayeredItem().mLayerKey, 8);
    std::vector<ZGraphVisualLayeredItem> extra;
    mTool->OnLayeringUpdate(extra);
    // Asserted rather than expected, since the lines below index the three entries.
    ASSERT_EQ(extra.size(), 3u);
    EXPECT_EQ(extra[0].mItem, anchor);
    EXPECT_EQ(extra[1].mItem, annotation->GetLine());
    EXPECT_EQ(extra[2].mItem, mTool);
    for (const ZGraphVisualLayeredItem& item : extra)
        EXPECT_EQ(item.mLayerKey, 8);

    // Activation restacks it on the annotation layer.
    ZGraphVisualLayerer layerer;
    mTool->SetLayerer(&layerer);
    layerer.AddItem(mTool);
    mTool->Activate(0);
    EXPECT_EQ(layerer.GetLayerElements(8).first(), mTool);
    // Taking the layerer away must also remove the tool from its layer. The layerer is local and
    // ends with this test, while the tool lives until TearDown, so the tool must not keep it.
    mTool->SetLayerer(nullptr);
    EXPECT_TRUE(layerer.GetLayerElements(8).isEmpty());
}

TEST_F(AnnotationToolBaseTest, SuspendsAndRestoresOnlyWithItsOwnDataSet)
{
    // Kept to show later that hiding and showing again moves neither the box nor the anchor.
    const QList<QPointF> places = { Parts()[0]->pos(), Parts()[1]->pos() };
    ShowButton();
    // The copy differs from the tool's token in the data set id alone, so a match on the other id
    // is not enough to hide the parts.
    ZDataToken otherRun = mToken;
    otherRun.SetDataSetID(QUuid::createUuid());
    mTool->SuspendTool(otherRun);
    // The floating buttons go even when another data set is suspended; only the annotation's parts
    // depend on the match.
    EXPECT_FALSE(mTool->GetFloatingButtons()->HasButtons());
    for (QGraphicsWidget* part : Parts())
        EXPECT_TRUE(part->isVisible());

    mTool->SuspendTool(mToken);
    for (QGraphicsWidget* part : Parts())
        EXPECT_FALSE(part->isVisible());
    EXPECT_TRUE(mTool->GetAnnotation()->mSuspended);
    EXPECT_FALSE(mTool->GetAnnotation()->mShown);

    // Suspended, its identity is still saved, its smart-tool part is not.
    mTool->mSuspended = true;
    // The flag set above is the tool's own, apart from the annotation's flag checked before it,
    // and it decides which elements are written.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Tool"));
    document.appendChild(root);
    mTool->WriteSettings(root);
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("SmartToolBaseElement")).isNull());
    EXPECT_FALSE(root.firstChildElement(QStringLiteral("GraphToolElement")).isNull());
    mTool->mSuspended = false;

    // Another data set's return must not bring the parts back.
    mTool->RestoreTool(otherRun);
    EXPECT_FALSE(Parts()[0]->isVisible());
    mTool->RestoreTool(mToken);
    for (QGraphicsWidget* part : Parts())
        EXPECT_TRUE(part->isVisible());
    EXPECT_FALSE(mTool->GetAnnotation()->mSuspended);
    EXPECT_EQ(Parts()[0]->pos(), places[0]);
    EXPECT_EQ(Parts()[1]->pos(), places[1]);
}

} // namespace
