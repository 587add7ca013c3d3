/*
 * Exercises ZGraphTool through RecordingGraphTool, whose public members let a test set or read
 * state such as the suspended flag and the opacities. The settings tests write a tool into a
 * QDomElement, or take hand-written XML, and read that into a fresh tool, where values still at
 * their defaults show that a part was absent or rejected. The test of the clearing calls shows the
 * button anew before each of them, because the call before has removed it. Tools placed in the
 * fixture's scene are deleted by their own test, directly or through their parent.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZVisualControlElement.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include "tests/support/LogCapture.h"
#include "tests/support/graphtools/RecordingGraphTool.h"
#include "tests/support/timing/TestClock.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Both ids are random, so two calls give tokens of different identity; a test that compares tokens
// must keep the one it was given.
ZDataToken BoundToken()
{
    ZDataToken token;
    token.SetEUID(QUuid::createUuid());
    token.SetDataSetID(QUuid::createUuid());
    token.SetDataSourceType(1000);
    token.SetUnitType(3);
    return token;
}

// Takes a new, empty document at each call, so that the saved parts are the direct children of its
// one root element.
QDomElement Written(QDomDocument& document, ZGraphTool& tool)
{
    QDomElement root = document.createElement(QStringLiteral("Tool"));
    document.appendChild(root);
    tool.WriteSettings(root);
    return root;
}

// Lists direct children in document order and leaves out nested ones such as the fill colours, so
// comparing the list also checks the order in which the parts are written.
QStringList ChildNames(const QDomElement& element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

class GraphToolTest : public ::testing::Test
{
protected:
    // No event loop runs in these tests, so objects handed to deleteLater would otherwise linger.
    // The destructor body runs before the members are destroyed, so those objects go while the
    // scene and the clock still exist.
    ~GraphToolTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Shows the tool's one floating button, faded in.
    void ShowButton(RecordingGraphTool& tool)
    {
        // The tool must offer its button before ShowButtons is called.
        tool.mOffersButton = true;
        tool.GetFloatingButtons()->ShowButtons();
        mClock.AdvanceMs(100);
        // A failed ASSERT here leaves this helper only; the calling test carries on.
        ASSERT_TRUE(tool.GetFloatingButtons()->HasButtons());
    }

    // Declared before mScene and so destroyed after it: items the scene still owns are deleted
    // while the clock exists.
    TestClock mClock;
    QGraphicsScene mScene;
};

TEST_F(GraphToolTest, WritesTheTokenOnlyWhenItDiffersFromTheDefault)
{
    RecordingGraphTool tool;
    QDomDocument plain;
    EXPECT_EQ(ChildNames(Written(plain, tool)), QStringList({ "SmartToolBaseElement" }));

    // The source type alone does not count.
    ZDataToken typed;
    typed.SetDataSourceType(1000);
    tool.SetDataToken(typed);
    QDomDocument typedOnly;
    EXPECT_EQ(ChildNames(Written(typedOnly, tool)), QStringList({ "SmartToolBaseElement" }));

    // One id is enough to make the token differ from the default; the data set id is left unset
    // here.
    ZDataToken named;
    named.SetEUID(QUuid::createUuid());
    tool.SetDataToken(named);
    QDomDocument withId;
    EXPECT_EQ(ChildNames(Written(withId, tool)), QStringList({ "SmartToolBaseElement", "GraphToolElement" }));

    // The suspended tool keeps its identity in the file.
    const ZDataToken bound = BoundToken();
    tool.SetDataToken(bound);
    // Differs from the default of 80, so the tool read back below shows whether this value was
    // saved.
    tool.mFocusedAlpha = 42;
    tool.mSuspended = true;
    QDomDocument suspended;
    const QDomElement saved = Written(suspended, tool);
    EXPECT_EQ(ChildNames(saved), QStringList({ "GraphToolElement" }));

    RecordingGraphTool read;
    read.ReadSettings(saved);
    EXPECT_TRUE(read.GetDataToken() == bound);
    // Checked apart from the equality, because the source type does not count when a token is
    // compared with the default for saving.
    EXPECT_EQ(read.GetDataToken().GetDataSourceType(), 1000);
    // 80 is the value of a tool that read no base part; 42 would mean that the suspended tool had
    // saved it.
    EXPECT_EQ(read.mFocusedAlpha, 80);

    tool.mSuspended = false;
    QDomDocument whole;
    RecordingGraphTool again;
    again.ReadSettings(Written(whole, tool));
    EXPECT_EQ(again.mFocusedAlpha, 42);
    EXPECT_TRUE(again.GetDataToken() == bound);
}

TEST_F(GraphToolTest, AMalformedSavedPartKeepsTheDefaultsWithOneLogLine)
{
    const QString uuid = QUuid::createUuid().toString();
    const QString goodToken
        = QStringLiteral("<GraphToolElement EUID='%1' TokenDataSetID='%1' TokenDataSourceType='1000' "
                         "TokenUnitType='2'/>")
              .arg(uuid);
    // The values differ from the defaults the loop expects: hidden instead of shown, and a
    // not-focused opacity of 9 instead of 30. A part that was read can thus be told from one that
    // was ignored.
    const QString goodBase
        = QStringLiteral("<SmartToolBaseElement SmartToolBaseShow='FALSE' SmartToolBaseFocused='0' "
                         "SmartToolBaseFocusedOpacity='7' SmartToolBaseNotFocusedOpacity='9'>"
                         "<SmartToolBaseFocusedFillColor R='1' G='2' B='3'/>"
                         "<SmartToolBaseNotFocusedFillColor R='1' G='2' B='3'/>"
                         "</SmartToolBaseElement>");
    // The flags say that the tool keeps its default, which means the saved part was not taken
    // over. A part is taken whole or not at all: with just the focused opacity missing, the sound
    // not-focused opacity of 9 must be dropped too, while the token beside it is still read.
    struct Case
    {
        const char* name;
        QString xml;
        bool tokenKept;
        bool baseKept;
    } cases[] = {
        { "both sound", goodBase + goodToken, false, false },
        { "token without unit type",
            goodBase + QString(goodToken).replace(QStringLiteral("TokenUnitType='2'"), QString()), true,
            false },
        { "token naming no data set",
            goodBase
                + QString(goodToken).replace(
                    QStringLiteral("TokenDataSetID='%1'").arg(uuid), QStringLiteral("TokenDataSetID=''")),
            true, false },
        { "source type no number",
            goodBase + QString(goodToken).replace(QStringLiteral("'1000'"), QStringLiteral("'many'")), true,
            false },
        { "base without opacity",
            QString(goodBase).replace(QStringLiteral("SmartToolBaseFocusedOpacity='7'"), QString())
                + goodToken,
            false, true },
        { "base flag no flag",
            QString(goodBase).replace(QStringLiteral("'FALSE'"), QStringLiteral("'maybe'")), true, true },
        { "base alpha out of range",
            QString(goodBase).replace(QStringLiteral("'9'"), QStringLiteral("'900'")), true, true },
        { "base without colour",
            QString(goodBase).replace(
                QStringLiteral("<SmartToolBaseFocusedFillColor R='1' G='2' B='3'/>"), QString()),
            true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        // The parts stand side by side, and XML allows one root element, hence the wrapper.
        ASSERT_TRUE(document.setContent(QStringLiteral("<Tool>") + c.xml + QStringLiteral("</Tool>")));
        RecordingGraphTool tool;
        LogCapture log;
        tool.ReadSettings(document.documentElement());
        EXPECT_EQ(tool.GetDataToken().GetEUID().isNull(), c.tokenKept);
        EXPECT_EQ(tool.GetDataToken().GetUnitType(), c.tokenKept ? -1 : 2);
        EXPECT_EQ(tool.mShown, c.baseKept);
        EXPECT_EQ(tool.mNotFocusedAlpha, c.baseKept ? 30 : 9);
        // An absent part is no error. The last three cases hold no GraphToolElement, so their
        // token stays at the default without a log line, and the one line expected comes from the
        // base part.
        EXPECT_EQ(log.Count(QStringLiteral("ignored")),
            (c.tokenKept && c.xml.contains(QStringLiteral("GraphToolElement")) ? 1 : 0)
                + (c.baseKept ? 1 : 0));
    }
}

TEST_F(GraphToolTest, IdentityIsBothIdsWhateverTheTypes)
{
    RecordingGraphTool tool;
    const ZDataToken bound = BoundToken();
    tool.SetDataToken(bound);
    ZDataToken retyped = bound;
    retyped.SetDataSourceType(1001);
    retyped.SetUnitType(9);
    EXPECT_TRUE(tool.MatchesIdentity(retyped));
    // One id changes at a time, here and below, so that a comparison which looked at a single id
    // would fail one of the two checks.
    ZDataToken otherRun = bound;
    otherRun.SetDataSetID(QUuid::createUuid());
    EXPECT_FALSE(tool.MatchesIdentity(otherRun));
    ZDataToken otherSource = bound;
    otherSource.SetEUID(QUuid::createUuid());
    EXPECT_FALSE(tool.MatchesIdentity(otherSource));
}

TEST_F(GraphToolTest, TheDefaultsClearTheFloatingButtonsAndRaiseTheirEvents)
{
    auto* tool = new RecordingGraphTool;
    mScene.addItem(tool);
    EXPECT_TRUE(tool->IsOnPlotArea(nullptr));
    RecordingGraphTool other;
    EXPECT_GT(other.GetElementNumber(), tool->GetElementNumber());

    ShowButton(*tool);
    tool->SuspendTool(BoundToken());
    EXPECT_FALSE(tool->GetFloatingButtons()->HasButtons());

    ShowButton(*tool);
    tool->DetachFromGraph();
    EXPECT_FALSE(tool->GetFloatingButtons()->HasButtons());

    // Separate listeners for the two events show that neither is raised in place of the other. The
    // lists also catch an event raised twice.
    struct Listener : ZEventHandlerHost
    {
        void Heard(ZGraphTool* tool) { mHeard << tool; }
        QList<ZGraphTool*> mHeard;
    } removal, activation;
    tool->RemovalRequested.AddHandler(ZOneArgDelegate(&removal, &Listener::Heard));
    tool->Activated.AddHandler(ZOneArgDelegate(&activation, &Listener::Heard));

    // Activation restacks the tool in its layerer first.
    ZGraphVisualLayerer layerer;
    tool->SetLayerer(&layerer);
    ShowButton(*tool);
    tool->Activate(0);
    EXPECT_EQ(activation.mHeard, QList<ZGraphTool*>({ tool }));
    EXPECT_FALSE(tool->GetFloatingButtons()->HasButtons());

    ShowButton(*tool);
    // The tool asks for its removal but does not delete itself: it is still used in the checks
    // that follow.
    tool->SlotDeleteToolPressed();
    EXPECT_EQ(removal.mHeard, QList<ZGraphTool*>({ tool }));
    EXPECT_FALSE(tool->GetFloatingButtons()->HasButtons());
    // The tool refers to the layerer and the listeners, which are locals. Left to the scene, it
    // would be deleted after they are gone.
    delete tool;
}

TEST_F(GraphToolTest, AFloatingButtonPressHandsTheFocusBackOnlyWithAReturnItem)
{
    auto* tool = new RecordingGraphTool;
    mScene.addItem(tool);
    ShowButton(*tool);
    ZToolFloatingButtonItem* button = tool->GetFloatingButtons()->GetButtons().first();
    // A scene event filter needs both items in the same scene, which is why the tool was added to
    // it first.
    button->installSceneEventFilter(tool);
    QSignalSpy clicks(button, &ZToolFloatingButtonItem::SignalVisualControlElementClicked);

    // Sends the press straight to the button, so no view and no mouse position are needed to find
    // it.
    auto press = [&] {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(Qt::LeftButton);
        mScene.sendEvent(button, &event);
    };
    press();
    // Taken without a return item as the baseline; the second press must add exactly one click,
    // neither swallowed nor doubled.
    const int unfiltered = clicks.count();

    auto* focusTarget = new QGraphicsRectItem(0, 0, 5, 5);
    focusTarget->setFlag(QGraphicsItem::ItemIsFocusable);
    mScene.addItem(focusTarget);
    // An item has the focus only in an active scene, and no view is there to activate this one, so
    // hasFocus would stay false without this event.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&mScene, &activate);
    tool->SetFocusReturnItem(focusTarget);
    LogCapture log;
    press();
    EXPECT_EQ(clicks.count(), unfiltered + 1);
    EXPECT_TRUE(focusTarget->hasFocus());
    // The address is padded with zeros to 16 hexadecimal digits: 0x1a2b would be logged as
    // 0x0000000000001a2b.
    EXPECT_EQ(
        log.Count(QStringLiteral("clicked on image: 0x%1").arg(quintptr(button), 16, 16, QLatin1Char('0'))),
        1);
    delete tool;
}

TEST_F(GraphToolTest, RectanglesInsideTheParentIncludeItsEdges)
{
    auto* parent = new QGraphicsWidget;
    mScene.addItem(parent);
    parent->resize(100, 50);
    RecordingGraphTool* tool = new RecordingGraphTool(parent);
    EXPECT_TRUE(tool->IsRectInsideParent(QRectF(0, 0, 100, 50)));
    // Starts inside, but its right edge lies at 1 + 100 = 101, one past the parent's width.
    EXPECT_FALSE(tool->IsRectInsideParent(QRectF(1, 0, 100, 50)));
    EXPECT_FALSE(tool->IsRectInsideParent(QRectF(-1, 10, 5, 5)));
    RecordingGraphTool orphan;
    EXPECT_FALSE(orphan.IsRectInsideParent(QRectF(0, 0, 1, 1)));

    ZVisualControlElement* element = tool->CreateVisualControlElement(QStringLiteral("delete.svg"), tool);
    EXPECT_EQ(element->parentItem(), tool);
    // Deletes the tool and its control element too, as a graphics item owns its children.
    delete parent;
}

} // namespace
