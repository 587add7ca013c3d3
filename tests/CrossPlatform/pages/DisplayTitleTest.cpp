/*
 * Drives an editable title through scene events, with keys, clicks and loss of focus, and checks
 * its text, focus, selection and the steps it leaves on the undo stack. The fixture lays the title
 * as a child over a focusable item that counts presses, which shows both where focus goes and
 * which presses the title lets through. Further tests save and load the title, set its properties
 * by name and read its stored defaults. The undo stack and the settings are not part of the
 * fixture's own members, so what one test leaves there could reach another.
 */
#include "tests/CrossPlatform/pages/PagesFixture.h"

#include "CrossPlatform/pages/VNDisplayTitle.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"

#include <QApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// What lies under the title on a page: it hears the presses the title lets through.
class PressRecorder : public QGraphicsRectItem
{
public:
    PressRecorder()
        : QGraphicsRectItem(0, 0, 400, 200)
    {
        // An item must be focusable before focus can move to it; the tests end an edit by moving
        // focus here.
        setFlag(QGraphicsItem::ItemIsFocusable);
    }
    int mPresses = 0;

protected:
    // Qt's default handling of a double-click calls this method too, so a double-click that is let
    // through adds one to the count.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++mPresses;
        event->accept();
    }
};

class DisplayTitleTest : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        mScene.addItem(&mUnder);
        mTitle = new VNDisplayTitle(QStringLiteral("Graph"), Qt::AlignHCenter, QFont(), &mUnder);
        mTitle->setGeometry(QRectF(0, 0, 400, 30));
        // Focus reaches items only in an active scene.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&mScene, &activate);
    }
    void TearDown() override
    {
        // Takes mUnder back from the scene, which would otherwise own it although it is a member,
        // and with it the title as its child. The title was made with new and is deleted here,
        // before the base class ends.
        mScene.removeItem(&mUnder);
        delete mTitle;
        PagesTest::TearDown();
    }

    // The scene hands key events to its focus item, so without focus in the title a key changes
    // nothing there.
    void Key(int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&mScene, &press);
    }
    // Sends one press per character with the character as the event's text, which is what gets
    // inserted; for lower-case letters the key code does not match Qt's key constants.
    void Type(const QString& text)
    {
        for (const QChar character : text)
            Key(character.unicode(), QString(character));
    }
    void Mouse(QEvent::Type type, const QPointF& point, Qt::MouseButton button = Qt::LeftButton)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(point);
        event.setButton(button);
        // Qt reports the buttons still held: at a release the one let go is in button() but no
        // longer in buttons().
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
        QApplication::sendEvent(&mScene, &event);
    }
    void Click(const QPointF& point)
    {
        Mouse(QEvent::GraphicsSceneMousePress, point);
        Mouse(QEvent::GraphicsSceneMouseRelease, point);
    }
    // Focus into the title with the caret at the end of its text.
    void BeginEdit()
    {
        mTitle->FocusText(Qt::MouseFocusReason);
        // A failed ASSERT in a helper ends only the helper; the calling test goes on.
        ASSERT_TRUE(mTitle->hasFocus());
        // Also drops a selection that focusing may have made, so that typing appends: " 2" gives
        // "Graph 2" and does not replace the title.
        mTitle->MoveCursor(QTextCursor::End);
    }
    static int Steps() { return ZUndoStack::Instance()->ActiveIndex(); }

    QGraphicsScene mScene;
    PressRecorder mUnder;
    VNDisplayTitle* mTitle = nullptr;
};

TEST_F(DisplayTitleTest, EscapeGivesBackTheTextOfTheEditsStartWithoutAStep)
{
    BeginEdit();
    Type(QStringLiteral(" 2"));
    EXPECT_EQ(mTitle->GetText(), "Graph 2");
    Key(Qt::Key_Escape);
    EXPECT_EQ(mTitle->GetText(), "Graph");
    EXPECT_FALSE(mTitle->hasFocus());
    EXPECT_EQ(Steps(), 0);
}

TEST_F(DisplayTitleTest, AFinishedEditIsOneRenameStepAnUnchangedOneNone)
{
    struct Case
    {
        const char* mName;
        QString mTyped;
        bool mByEnter;
        int mSteps;
    };
    const Case cases[] = {
        { "enter", QStringLiteral(" A"), true, 1 },
        { "click elsewhere", QStringLiteral(" B"), false, 1 },
        { "unchanged by enter", QString(), true, 0 },
        { "unchanged by click", QString(), false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Counting from an empty stack makes the expected number the steps of this case alone.
        ZUndoStack::Instance()->Clear();
        mTitle->SetText(QStringLiteral("Graph"));
        BeginEdit();
        Type(c.mTyped);
        if (c.mByEnter)
            Key(Qt::Key_Return);
        else
            mUnder.setFocus(Qt::MouseFocusReason);
        EXPECT_FALSE(mTitle->hasFocus());
        EXPECT_EQ(Steps(), c.mSteps);
        EXPECT_EQ(mTitle->GetText(), "Graph" + c.mTyped);
        if (c.mSteps == 0)
            continue;
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(mTitle->GetText(), "Graph");
        ZUndoStack::Instance()->Redo();
        EXPECT_EQ(mTitle->GetText(), "Graph" + c.mTyped);
    }
}

TEST_F(DisplayTitleTest, APopUpKeepsTheSelectionAnyOtherFocusLossClearsIt)
{
    for (const Qt::FocusReason reason : { Qt::PopupFocusReason, Qt::MouseFocusReason }) {
        SCOPED_TRACE(reason);
        BeginEdit();
        mTitle->selectAll();
        // Both rounds move focus to the same item and differ only in the reason, so the reason
        // alone decides about the selection.
        mScene.setFocusItem(&mUnder, reason);
        EXPECT_EQ(mTitle->GetTextCursor().hasSelection(), reason == Qt::PopupFocusReason);
    }
}

TEST_F(DisplayTitleTest, AReadOnlyTitleLetsPressesThroughAndTakesNoFocus)
{
    mTitle->SetTitleReadOnly(true);
    Mouse(QEvent::GraphicsSceneMousePress, QPointF(200, 10));
    Mouse(QEvent::GraphicsSceneMouseRelease, QPointF(200, 10));
    Mouse(QEvent::GraphicsSceneMouseDoubleClick, QPointF(200, 10));
    Mouse(QEvent::GraphicsSceneMouseRelease, QPointF(200, 10));
    // The press and the double-click both reach the item beneath.
    EXPECT_EQ(mUnder.mPresses, 2);
    mTitle->FocusText(Qt::MouseFocusReason);
    EXPECT_FALSE(mTitle->hasFocus());
    EXPECT_EQ(mTitle->GetText(), "Graph");

    mTitle->SetTitleReadOnly(false);
    Click(QPointF(200, 10));
    // Still 2 from the read-only part: the editable title keeps this press for itself.
    EXPECT_EQ(mUnder.mPresses, 2);
    EXPECT_TRUE(mTitle->hasFocus());
    // The default title is selected whole, so that typing replaces it.
    EXPECT_EQ(mTitle->GetTextCursor().selectedText(), "Graph");
    Type(QStringLiteral("Speed"));
    Key(Qt::Key_Enter);
    EXPECT_EQ(mTitle->GetText(), "Speed");
    EXPECT_EQ(Steps(), 1);
    // A title no longer showing its default keeps the caret where it was clicked.
    Click(QPointF(200, 10));
    EXPECT_FALSE(mTitle->GetTextCursor().hasSelection());
}

TEST_F(DisplayTitleTest, ARichTitleComesBackAsPlainTextInItsFontAndAlignment)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(23);
    mTitle->SetTitleFont(font);
    mTitle->SetTitleReadOnly(true);
    ZListType right = mTitle->GetTitleAligment();
    right.SetIndex(2);
    mTitle->SetTitleAligment(right);
    // The escaped angle brackets must come out as plain characters around the C after loading,
    // while the real tags around the words disappear.
    mTitle->SetHtml(QStringLiteral("<b>Temp</b>erature <i>&lt;C&gt;</i>"));

    QDomDocument document;
    QDomElement item = document.createElement(QStringLiteral("WorkbookItem"));
    mTitle->Save(item);
    QDomElement saved = item.firstChildElement(QStringLiteral("DisplayTitle"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.attribute("ReadOnly"), "TRUE");
    EXPECT_TRUE(saved.attribute("DisplayTitleText").contains("font-weight:600"));
    EXPECT_EQ(saved.firstChildElement("Alignment").attribute("Index"), "2");

    // Built with left alignment and a default font, so that the values checked below have to come
    // from the saved element.
    VNDisplayTitle loaded(QStringLiteral("Graph"), Qt::AlignLeft, QFont(), nullptr);
    loaded.Load(saved);
    EXPECT_EQ(loaded.GetText(), "Temperature <C>");
    EXPECT_FALSE(loaded.ToHtml().contains("font-weight:600"));
    EXPECT_EQ(loaded.GetTextFont().family(), font.family());
    EXPECT_EQ(loaded.GetTextFont().pixelSize(), 23);
    EXPECT_EQ(loaded.GetAlignmentIndex(), 2);
    EXPECT_EQ(loaded.GetDocument()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_TRUE(loaded.GetTitleReadOnly());
    EXPECT_TRUE(loaded.IsReadOnly());
}

TEST_F(DisplayTitleTest, PointSizedFontsBecomePixelSized)
{
    QFont font;
    // A QFont set by point size reports a pixel size of -1, so a positive one proves the
    // conversion.
    font.setPointSize(15);
    QList<QByteArray> refreshed;
    QObject::connect(mTitle, &VNDisplayTitle::UpdateProperty,
        [&refreshed](QObject*, const char* name, bool) { refreshed << QByteArray(name); });
    mTitle->setProperty("TitleFont", font);
    EXPECT_GT(mTitle->GetTextFont().pixelSize(), 0);
    EXPECT_EQ(mTitle->GetText(), "Graph");
    EXPECT_EQ(refreshed, QList<QByteArray> { "TitleFont" });
}

TEST_F(DisplayTitleTest, RightToLeftNamesTheRightEdgeFirstButIndexZeroStaysLeft)
{
    // The direction holds for the whole application and is needed only while the title is built;
    // it is put back at once so that nothing else runs with it.
    qApp->setLayoutDirection(Qt::RightToLeft);
    VNDisplayTitle title(QStringLiteral("Graph"), Qt::AlignRight, QFont(), nullptr);
    qApp->setLayoutDirection(Qt::LeftToRight);
    const ZListType value = title.GetTitleAligment();
    EXPECT_EQ(value.GetNames(),
        (QStringList { ZResourceManager::GetString(10766), ZResourceManager::GetString(10770),
            ZResourceManager::GetString(10768) }));
    EXPECT_EQ(value.GetIndex(), 2);
    ZListType first = value;
    first.SetIndex(0);
    title.setProperty("TitleAligment", QVariant::fromValue(first));
    EXPECT_EQ(title.GetAlignment(), Qt::AlignLeft);
}

TEST_F(DisplayTitleTest, StoredDefaultsSetAlignmentAndFontOnlyWhenStored)
{
    const QFont before = mTitle->GetTextFont();
    // Only the alignment is stored at first, so the font and the read-only switch must keep their
    // values. Those two follow in the second round.
    ZSettings().setValue(QStringLiteral("TitleAligment"), 2);
    VNDisplayTitle::LoadTitleDefaults(mTitle);
    EXPECT_EQ(mTitle->GetAlignmentIndex(), 2);
    EXPECT_EQ(mTitle->GetAlignment(), Qt::AlignRight);
    EXPECT_EQ(mTitle->GetTextFont(), before);
    EXPECT_FALSE(mTitle->GetTitleReadOnly());

    ZSettings().setValue(QStringLiteral("TitleFont"), QStringLiteral("DejaVu Serif"));
    ZSettings().setValue(QStringLiteral("TitleReadOnly"), true);
    VNDisplayTitle::LoadTitleDefaults(mTitle);
    EXPECT_EQ(mTitle->GetTextFont().family(), "DejaVu Serif");
    EXPECT_TRUE(mTitle->GetTitleReadOnly());
    // Removes the keys so that titles in later tests do not find them as stored defaults.
    for (const char* key : { "TitleAligment", "TitleFont", "TitleReadOnly" })
        ZSettings().remove(QLatin1String(key));
}

TEST_F(DisplayTitleTest, MetadataFacesTheReadOnlySwitchToPanelAndMenu)
{
    const QString readOnly = mTitle->GetMetaData(QStringLiteral("TitleReadOnly"));
    EXPECT_TRUE(readOnly.contains(ZResourceManager::GetString(10876)));
    EXPECT_TRUE(readOnly.contains(ZResourceManager::GetString(10978)));
    const QString other = mTitle->GetMetaData(QStringLiteral("Other"));
    // The string 10978 must come for another property name too, while 10876 belongs to
    // TitleReadOnly and must be missing here.
    EXPECT_TRUE(other.contains(ZResourceManager::GetString(10978)));
    EXPECT_FALSE(other.contains(ZResourceManager::GetString(10876)));
}

} // namespace
