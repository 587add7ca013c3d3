/*
 * Checks how a scope pane differs from the graph pane it derives from: its starting look and axes,
 * default colours, keys, property visibility, saved content and the answer on shared axes. Several
 * tests build a plain VNPlotArea beside the scope pane, so that a difference is measured against
 * the base behaviour and not just assumed. The fixture recreates the data repository and the undo
 * stack for each test, and its settings must be written before a pane is built, since the pane is
 * expected to show them right after construction.
 */
#include "CrossPlatform/graph/VNPlotAreaScope.h"
#include "CrossPlatform/graph/VNScopeRenderSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QDomDocument>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The pane's key handler, reachable from the test.
class KeyedScopePane : public VNPlotAreaScope
{
public:
    using VNPlotAreaScope::VNPlotAreaScope;
    // Calls the handler directly, so the pane needs neither a scene nor the focus. A new event
    // counts as accepted, hence the ignore() first: a true result then means that the handler
    // itself took the key.
    bool Press(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        event.ignore();
        keyPressEvent(&event);
        return event.isAccepted();
    }
};

class VNPlotAreaScopeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSettings().clear();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        // Removes a stack that earlier code in the process may have left, so that Initialize
        // starts from a new one.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, the undo stack before the repository.
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
        ZSettings().clear();
    }
    // Without the axis flag the pane has neither left axes nor render sets. The caller owns the
    // pane, which has to go before mOwner does.
    std::unique_ptr<KeyedScopePane> MakePane(bool withAxis = true)
    {
        return std::make_unique<KeyedScopePane>(nullptr, &mOwner, nullptr, withAxis);
    }
    // Calls GetMetaData by name through Qt's meta-object system. The connection must be direct,
    // because a queued call cannot hand back a return value. Without a visible element in the XML
    // the result is an empty string, which does not pass for "false".
    static QString Visible(VNPlotArea& pane, const char* name)
    {
        QDomDocument document;
        QString xml;
        QMetaObject::invokeMethod(&pane, "GetMetaData", Qt::DirectConnection, Q_RETURN_ARG(QString, xml),
            Q_ARG(QString, QString::fromLatin1(name)));
        document.setContent(xml);
        return document.documentElement().firstChildElement(QStringLiteral("visible")).text();
    }

    RecordingPlotAreaOwner mOwner;
};

TEST_F(VNPlotAreaScopeTest, ANewPaneDrawsThinAntialiasedTracesOverAShortTimeAxis)
{
    auto pane = MakePane();
    EXPECT_FALSE(pane->mShowDataPoints);
    EXPECT_FALSE(pane->mShowDataSymbol);
    EXPECT_TRUE(pane->mUseSolidLine);
    EXPECT_EQ(pane->mLineThicknessSetting, 2);
    EXPECT_TRUE(pane->mAntialiasedDrawing);
    EXPECT_FALSE(pane->mPlotAreaFlag);
    EXPECT_EQ(pane->mAutoScalingBehaviorWhenDataPointChanges, 0);
    EXPECT_EQ(pane->mAutoScalingBehaviorWhenNewDataSetAdded, 0);
    EXPECT_EQ(pane->GetBehaviorWhenNewDataSetAdded(), 1);

    ZLinearAxis* time = pane->GetIndependentAxis();
    ASSERT_NE(time, nullptr);
    EXPECT_DOUBLE_EQ(time->GetMinimum(), 0.0);
    // With the five fixed divisions checked below, each division of the time axis spans 0.01 / 5 =
    // 0.002.
    EXPECT_DOUBLE_EQ(time->GetMaximum(), 0.01);
    EXPECT_FALSE(time->IsAutoDivisionCount());
    EXPECT_DOUBLE_EQ(time->GetFixedDivisionCount(), 5.0);
    EXPECT_FLOAT_EQ(time->GetMajorTickLength(), 10.0f);
    // The range from 0 to 0.01 is only a starting view: the time axis is bounded at neither end.
    EXPECT_FALSE(pane->HasLowerLimit(ZPlotArea::IndependentAxisOnly));
    EXPECT_FALSE(pane->HasUpperLimit(ZPlotArea::IndependentAxisOnly));

    ASSERT_EQ(pane->GetLeftAxes().size(), 1);
    EXPECT_DOUBLE_EQ(pane->GetLeftAxes().first()->GetFixedDivisionCount(), 10.0);
    ASSERT_EQ(pane->GetRenderSets().size(), 1);
    EXPECT_NE(dynamic_cast<VNScopeRenderSet*>(pane->GetRenderSet(0)), nullptr);
    // The factory method must give the scope's kind too, not just the constructor. This set is
    // never added to the pane, so the unique_ptr deletes it at the end of the statement.
    EXPECT_NE(
        dynamic_cast<VNScopeRenderSet*>(std::unique_ptr<ZRenderSet>(pane->CreateRenderSet()).get()), nullptr);

    auto bare = MakePane(false);
    EXPECT_TRUE(bare->GetLeftAxes().isEmpty());
    EXPECT_TRUE(bare->GetRenderSets().isEmpty());
}

TEST_F(VNPlotAreaScopeTest, GridAndOriginColoursComeFromTheSettingsWithATranslucentGreyDefault)
{
    QColor grey(Qt::lightGray);
    // An alpha of 166 out of 255 is about 65 percent opaque.
    grey.setAlpha(166);
    {
        auto pane = MakePane();
        EXPECT_EQ(pane->GetMajorGridLineColor(), grey);
        EXPECT_EQ(pane->GetMinorGridLineColor(), grey);
        EXPECT_EQ(pane->GetOriginColor(), grey);
        EXPECT_FALSE(pane->GetShowMinorGridLines());
    }
    ZSettings settings;
    // The colour is stored as the decimal text of its ARGB number. Alpha 40, red 10, green 20 and
    // blue 30 give 0x280A141E, written as "671749150", and the alpha has to survive the reading.
    settings.setValue(QStringLiteral("MajorGridLineColor"), QString::number(QColor(10, 20, 30, 40).rgba()));
    // Text that is no number must fall back to the default grey, not to black or an invalid
    // colour.
    settings.setValue(QStringLiteral("OriginColor"), QStringLiteral("not a colour"));
    settings.setValue(QStringLiteral("DrawBorder"), true);
    auto pane = MakePane();
    EXPECT_EQ(pane->GetMajorGridLineColor(), QColor(10, 20, 30, 40));
    EXPECT_EQ(pane->GetOriginColor(), grey);
    EXPECT_TRUE(pane->GetDataArea()->ShowBorder());
}

TEST_F(VNPlotAreaScopeTest, XIsSwallowedAndOtherKeysActAsOnAGraphPane)
{
    auto pane = MakePane();
    ZUndoStack* stack = ZUndoStack::Instance();
    // Later checks are relative to this index, so they don't depend on where a new stack starts.
    const int index = stack->ActiveIndex();
    // The key is accepted but has no effect here: no undo step is added and the symbols stay off.
    EXPECT_TRUE(pane->Press(Qt::Key_X));
    EXPECT_EQ(stack->ActiveIndex(), index);
    EXPECT_FALSE(pane->mShowDataSymbol);

    EXPECT_TRUE(pane->Press(Qt::Key_S));
    EXPECT_TRUE(pane->mShowDataSymbol);
    // S switches the symbols on and leaves exactly one step on the undo stack.
    EXPECT_EQ(stack->ActiveIndex(), index + 1);
}

TEST_F(VNPlotAreaScopeTest, RunLookPropertiesAreHiddenAndOthersAreTheGraphPanes)
{
    auto pane = MakePane();
    for (const char* name : { "ShowRunSymbols", "ShowDataPoints", "ShowConnectingLines" })
        EXPECT_EQ(Visible(*pane, name), "false") << name;
    // Serves as the reference: for these names the scope pane must answer just as the graph pane
    // does.
    VNPlotArea graph(nullptr, &mOwner, nullptr, true);
    for (const char* name : { "LockOrigin", "ShowMajorGridLines", "OriginColor" })
        EXPECT_EQ(Visible(*pane, name), Visible(graph, name)) << name;
}

TEST_F(VNPlotAreaScopeTest, SavingWritesTheFrameworkContentOnlyAndLoadingReadsIt)
{
    QDomDocument document;
    QDomElement graphRoot = document.createElement(QStringLiteral("Graph"));
    VNPlotArea graph(nullptr, &mOwner, nullptr, true);
    graph.Save(graphRoot);
    // Proves that a graph pane does write the legend element under this name; otherwise its
    // absence from the scope's element below would show nothing.
    ASSERT_FALSE(graphRoot.firstChildElement(QStringLiteral("ZPlotArea"))
                     .firstChildElement(QStringLiteral("LineGraphLegendElement"))
                     .isNull());

    auto pane = MakePane();
    pane->SetBehaviorWhenNewDataSetAdded(2);
    QDomElement root = document.createElement(QStringLiteral("Scope"));
    pane->Save(root);
    const QDomElement element = root.firstChildElement(QStringLiteral("ZPlotArea"));
    ASSERT_FALSE(element.isNull());
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("LineGraphLegendElement")).isNull());

    auto loaded = MakePane();
    loaded->Load(root);
    // A new scope pane starts at 1, so the 2 can only have come from the saved element.
    EXPECT_EQ(loaded->GetBehaviorWhenNewDataSetAdded(), 2);
}

TEST_F(VNPlotAreaScopeTest, AnAxisOfTheFirstSideHasCompanyOnlyWithAnother)
{
    auto pane = MakePane();
    // Names an axis by pane, side and position. The same object is asked again after a second left
    // axis is inserted, and the answer changes, so the pane judges by the axes it has at the time
    // of the call.
    const ZAxisUsage first(pane.get(), ZAxisUsage::LeftRole, 0);
    EXPECT_FALSE(pane->IsAxisUsageShared(first));
    VNPlotArea graph(nullptr, &mOwner, nullptr, true);
    // A graph pane reports its only left axis as shared, which is where the scope pane departs
    // from it.
    EXPECT_TRUE(graph.IsAxisUsageShared(ZAxisUsage(&graph, ZAxisUsage::LeftRole, 0)));

    pane->InsertAxis(pane->CreateLinearAxis(false), ZPlotArea::LeftAxis, 1);
    EXPECT_TRUE(pane->IsAxisUsageShared(first));
    pane->InsertAxis(pane->CreateLinearAxis(false), ZPlotArea::RightAxis, 0);
    pane->InsertAxis(pane->CreateLinearAxis(false), ZPlotArea::RightAxis, 1);
    EXPECT_TRUE(pane->IsAxisUsageShared(ZAxisUsage(pane.get(), ZAxisUsage::RightRole, 0)));
    // Position matters as well as number: with two axes on the right, the one at 0 counts as
    // shared and the one at 1 does not.
    EXPECT_FALSE(pane->IsAxisUsageShared(ZAxisUsage(pane.get(), ZAxisUsage::RightRole, 1)));
}

} // namespace
