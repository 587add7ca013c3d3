/*
 * Drives the tool button family through its public interface and compares what it reports, draws
 * or hands over, mostly with tables of cases looped under SCOPED_TRACE. The controller tests
 * follow one state, expanded or not, through the section's visibility, the check mark and the
 * arrow image. The plain button tests read the style option that initStyleOption fills, so they
 * need no painting; the alpha test renders to an image and reads pixels. The menu test sends a
 * press and sees which of two receivers got the menu: the recording transformer or the scripted
 * asker.
 */
#include "tests/support/ui/ScriptedAsker.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Records the menus the button hands over instead of running them.
class RecordingTransformer : public ZViewSceneTransformer
{
public:
    // The constructor registers the object for mView, which as a member already exists when this
    // body runs. It must be alive while a button is pressed, so the menu test creates it before
    // the button.
    RecordingTransformer() { Attach(&mView, this); }
    bool ShowWidgetContextMenu(QWidget* widget, QMenu* menu, const QPoint& widgetPoint) override
    {
        mWidget = widget;
        mMenu = menu;
        mPoint = widgetPoint;
        // The answer decides what the button does next: true means the menu was dealt with here,
        // false makes the button run it through the asker. The arguments are recorded in both
        // cases, so a refused hand-over can still be checked.
        return mAnswer;
    }

    QGraphicsView mView;
    bool mAnswer = true;
    QWidget* mWidget = nullptr;
    QMenu* mMenu = nullptr;
    QPoint mPoint;
};

// Restores the application's layout direction that a case changed.
struct DirectionScope
{
    explicit DirectionScope(Qt::LayoutDirection direction) { QApplication::setLayoutDirection(direction); }
    // The direction set here is fixed, not the one found at construction, so nesting a scope
    // inside a right-to-left one would leave the outer scope left-to-right.
    ~DirectionScope() { QApplication::setLayoutDirection(Qt::LeftToRight); }
};

// Only DrawChildren is passed, so the window background is left out and pixels the widget does not
// paint stay transparent. That lets the alpha of a pixel tell how strongly the button itself
// painted there.
QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// QRect::bottom() and right() name the last row and column inside the rectangle, hence the
// inclusive loops. The area must lie within the image; an empty one gives 0.
int MaxAlpha(const QImage& image, const QRect& area)
{
    int result = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            result = std::max(result, qAlpha(image.pixel(x, y)));
    return result;
}

// sendEvent delivers the press before it returns, and no release follows. A caller can therefore
// read isDown() in the pressed state straight away.
void PressLeft(QWidget& widget, const QPoint& at)
{
    QMouseEvent press(
        QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

} // namespace

// In the "no widget" row the section exists but the controller does not know it: a request to
// collapse leaves the controller expanded and the section visible. In the other rows the state
// follows the request, and the collapsed arrow points left when the layout runs right-to-left.
TEST(ZToolButtonControllerTest, ExpandsOnlyWithAWidgetAndOnlyOnAChange)
{
    const struct
    {
        const char* mName;
        bool mWithWidget;
        bool mInitial;
        bool mRequested;
        Qt::LayoutDirection mDirection;
        bool mExpandedAfter;
        const char* mArrowAfter;
    } cases[] = {
        { "collapse", true, true, false, Qt::LeftToRight, false, "RightArrow.ico" },
        { "collapse right-to-left", true, true, false, Qt::RightToLeft, false, "LeftArrow.ico" },
        { "expand", true, false, true, Qt::LeftToRight, true, "DownArrow.ico" },
        { "expand right-to-left", true, false, true, Qt::RightToLeft, true, "DownArrow.ico" },
        { "same state", true, true, true, Qt::LeftToRight, true, "DownArrow.ico" },
        { "no widget", false, true, false, Qt::LeftToRight, true, "DownArrow.ico" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        DirectionScope direction(c.mDirection);
        QWidget parent;
        auto* section = new QWidget(&parent);
        // The controller sits on the stack although it has a parent. Declared after the parent, it
        // is destroyed first and leaves the parent's child list, so the parent does not delete it
        // a second time; the section is on the heap and goes with the parent.
        ZToolButtonController controller(c.mWithWidget ? section : nullptr, c.mInitial, &parent);
        // A child of a hidden window reports isVisible() as false whatever its own state, so the
        // parent is shown before the section's visibility is compared.
        parent.show();
        EXPECT_EQ(section->isVisible(), c.mInitial || !c.mWithWidget);
        int shows = 0;
        section->installEventFilter(&controller);
        QObject::connect(&controller, &QToolButton::toggled, [&shows] { ++shows; });

        controller.SetExpanded(c.mRequested);
        EXPECT_EQ(controller.IsExpanded(), c.mExpandedAfter);
        EXPECT_EQ(controller.GetArrowImage(), QString::fromLatin1(c.mArrowAfter));
        if (c.mWithWidget) {
            EXPECT_EQ(section->isVisible(), c.mExpandedAfter);
            EXPECT_EQ(controller.isChecked(), c.mExpandedAfter);
            // A request equal to the initial state must not emit toggled, and a real change must
            // emit it exactly once; "same state" gives 0 and "collapse" gives 1.
            EXPECT_EQ(shows, c.mRequested == c.mInitial ? 0 : 1);
        }
    }
}

TEST(ZToolButtonControllerTest, ClicksToggleTheSectionOnlyWhileConnected)
{
    const struct
    {
        bool mWithWidget;
        bool mConnected;
        bool mExpandedAfter;
    } cases[] = {
        { true, true, false },
        { true, false, true },
        { false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mWithWidget << c.mConnected);
        QWidget section;
        ZToolButtonController controller(c.mWithWidget ? &section : nullptr);
        // Reconnecting twice must still leave one connection: a second would flip the state back.
        controller.SetToggleConnection(true);
        controller.SetToggleConnection(c.mConnected);
        controller.click();
        // The click unchecks the button in each row, since that is the checkable button's own
        // behaviour. Only the expanded state and the arrow depend on the connection and on having
        // a section, so they can differ from the check mark here.
        EXPECT_FALSE(controller.isChecked());
        EXPECT_EQ(controller.IsExpanded(), c.mExpandedAfter);
        EXPECT_EQ(controller.GetArrowImage(), c.mExpandedAfter ? "DownArrow.ico" : "RightArrow.ico");
    }
}

TEST(ZToolButtonControllerTest, RemoveFromLayoutTakesTheSectionAlongOnRequest)
{
    // With no parent, no layout and no section there is nothing to remove, and the call must cope
    // with that even when asked to delete the section.
    ZToolButtonController orphan(nullptr);
    orphan.RemoveFromLayout(true);
    EXPECT_EQ(orphan.parentWidget(), nullptr);

    for (bool deleteControlled : { false, true }) {
        SCOPED_TRACE(deleteControlled);
        QWidget parent;
        auto* layout = new QVBoxLayout(&parent);
        QPointer<QWidget> section = new QWidget(&parent);
        auto* controller = new ZToolButtonController(section, &parent);
        layout->addWidget(controller);
        layout->addWidget(section);

        controller->RemoveFromLayout(deleteControlled);
        EXPECT_EQ(layout->indexOf(controller), -1);
        // The QPointer turns null when its widget is deleted. No event loop runs between the call
        // and this check, so the section has to be deleted during the call, not later.
        EXPECT_EQ(section.isNull(), deleteControlled);
        // A section that is kept stays in the layout as its only item; a deleted one takes its
        // item with it, which leaves 0.
        EXPECT_EQ(layout->count(), deleteControlled ? 0 : 1);
    }
}

// The cleared mask takes bits out of the features Qt filled in, and the set mask then puts bits
// in. Bit 16 is HasMenu: clearing and setting it together still shows the indicator, even without
// a menu, so setting wins.
TEST(ZToolButtonTest, FeatureMasksDecideTheMenuIndicator)
{
    const struct
    {
        const char* mName;
        quint32 mCleared;
        quint32 mSet;
        bool mWithMenu;
        bool mIndicator;
    } cases[] = {
        { "default with menu", ZToolButton::DefaultFeaturesCleared, 0, true, false },
        { "forced with menu", 16, 16, true, true },
        { "forced without menu", 16, 16, false, true },
        { "nothing cleared", 0, 0, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        ZToolButton button(nullptr, c.mCleared, c.mSet);
        QMenu menu;
        if (c.mWithMenu)
            button.setMenu(&menu);
        QStyleOptionToolButton option;
        button.initStyleOption(&option);
        EXPECT_EQ(option.features.testFlag(QStyleOptionToolButton::HasMenu), c.mIndicator);
    }
    ZToolButton plain;
    EXPECT_EQ(plain.GetFeaturesCleared(), 16u);
    EXPECT_EQ(plain.GetFeaturesSet(), 0u);
}

TEST(ZToolButtonTest, OpenMenuDrawsTheButtonSunken)
{
    for (auto mode : { QToolButton::MenuButtonPopup, QToolButton::InstantPopup }) {
        SCOPED_TRACE(mode);
        ZToolButton button;
        button.setPopupMode(mode);
        button.setAutoRaise(true);
        QMenu menu;
        menu.addAction(QStringLiteral("entry"));
        button.setMenu(&menu);
        QStyleOptionToolButton closed;
        button.initStyleOption(&closed);
        EXPECT_FALSE(closed.state.testFlag(QStyle::State_Sunken));

        menu.popup(QPoint(0, 0));
        // popup() returns without waiting for the menu to close, so the test waits until it is
        // visible before it fills the second option.
        ASSERT_TRUE(QTest::qWaitFor([&menu] { return menu.isVisible(); }));
        QStyleOptionToolButton open;
        button.initStyleOption(&open);
        menu.hide();
        EXPECT_TRUE(open.state.testFlag(QStyle::State_Sunken));
        EXPECT_TRUE(open.state.testFlag(QStyle::State_AutoRaise));
        // The sunken look must come from the open menu alone; the button is not checked, so
        // State_On has to stay off.
        EXPECT_FALSE(open.state.testFlag(QStyle::State_On));
        const bool split = mode == QToolButton::MenuButtonPopup;
        EXPECT_EQ(open.activeSubControls, split ? QStyle::SC_ToolButtonMenu : QStyle::SC_ToolButton);
        EXPECT_EQ(open.subControls.testFlag(QStyle::SC_ToolButtonMenu), split);
    }
}

TEST(ZToolButtonTest, VerticalButtonTransposesItsSize)
{
    ZToolButton horizontal;
    ZToolButton vertical(Qt::Vertical);
    for (ZToolButton* button : { &horizontal, &vertical })
        button->setText(QStringLiteral("A fairly long caption"));
    EXPECT_EQ(vertical.sizeHint(), horizontal.sizeHint().transposed());
    vertical.resize(20, 120);
    QStyleOptionToolButton option;
    vertical.initStyleOption(&option);
    // A vertical widget of 20 by 120 gives the style a rectangle of 120 by 20, so the style lays
    // out an ordinary horizontal button.
    EXPECT_EQ(option.rect.size(), QSize(120, 20));
}

TEST(ZToolButtonTest, AlphaFadesTheButtonButNotTheStateIcon)
{
    QPixmap flag(8, 8);
    flag.fill(Qt::red);
    QPixmap face(16, 16);
    face.fill(Qt::blue);
    // A 16 pixel icon centred in a 40 pixel button starts at (40 - 16) / 2 = 12. The 8 pixel state
    // icon in the corner covers pixel (2, 2) and stays clear of this area.
    const QRect body(12, 12, 16, 16);
    ZToolButtonControllerWithIcon button(nullptr);
    // Auto-raised and not hovered, the style draws little beyond the icon, though some pixels get two
    // layers: half opacity then lands between one half and three quarters.
    button.setAutoRaise(true);
    button.setIcon(QIcon(face));
    button.resize(40, 40);
    button.SetStateIcon(QIcon(flag), QSize(8, 8));

    const QImage opaque = Render(button);
    button.setProperty("Alpha", 0.5);
    EXPECT_DOUBLE_EQ(button.GetAlpha(), 0.5);
    const QImage faded = Render(button);
    EXPECT_EQ(qAlpha(faded.pixel(2, 2)), 255);
    EXPECT_EQ(faded.pixel(2, 2), opaque.pixel(2, 2));
    // The bounds below mean something only if the icon is nearly opaque without fading. One layer
    // at half opacity gives about 127 and two give about 191, which 120 and 195 enclose with some
    // slack.
    ASSERT_GT(MaxAlpha(opaque, body), 200);
    EXPECT_GE(MaxAlpha(faded, body), 120);
    EXPECT_LE(MaxAlpha(faded, body), 195);

    button.ClearStateIcon();
    EXPECT_TRUE(button.GetStateIcon().isNull());
    // Alpha is still 0.5 here. That the corner pixel is no longer opaque shows that its full alpha
    // came from the state icon.
    EXPECT_LT(qAlpha(Render(button).pixel(2, 2)), 255);
}

// A press on the arrow hands the menu to the view's transformer; where that does not run it (outside a
// proxy, or no transformer), the menu runs through the modal seam, never in the button's own loop.
TEST(ZToolButtonTest, PressOnTheMenuPartGoesThroughTheTransformer)
{
    const struct
    {
        const char* mName;
        bool mTransformer;
        bool mAnswer;
        bool mOnArrow;
        bool mHandedOver;
        bool mAsked;
    } cases[] = {
        { "embedded", true, true, true, true, false },
        { "outside a proxy", true, false, true, true, true },
        { "button part", true, true, false, false, false },
        { "no transformer", false, true, true, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        ScriptedAsker asker;
        // An answer is scripted only for rows that should reach the asker. It returns no action,
        // as when a menu is closed without a choice.
        if (c.mAsked)
            asker.AnswerMenu(QStringLiteral("QMenu"), [](QMenu&) -> QAction* { return nullptr; });
        std::unique_ptr<RecordingTransformer> transformer;
        if (c.mTransformer) {
            transformer = std::make_unique<RecordingTransformer>();
            transformer->mAnswer = c.mAnswer;
        }
        ZToolButton button;
        button.setPopupMode(QToolButton::MenuButtonPopup);
        button.resize(60, 30);
        QMenu menu;
        menu.addAction(QStringLiteral("entry"));
        button.setMenu(&menu);
        int qtMenus = 0;
        // Closes the button's own pop-up should it run, so the press returns.
        QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, &qtMenus] {
            ++qtMenus;
            QTimer::singleShot(0, &menu, &QMenu::close);
        });
        // With the button 60 pixels wide, x = 57 falls on the arrow at its right end and x = 5 on
        // the main part.
        PressLeft(button, c.mOnArrow ? QPoint(57, 15) : QPoint(5, 15));
        EXPECT_EQ(qtMenus, 0) << "the button ran its menu in its own loop";
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("QMenu")).size(), c.mAsked ? 1 : 0);
        if (transformer) {
            EXPECT_EQ(transformer->mMenu != nullptr, c.mHandedOver);
            if (c.mHandedOver) {
                EXPECT_EQ(transformer->mWidget, &button);
                EXPECT_EQ(transformer->mPoint, button.rect().bottomLeft());
            }
        }
        // A press on the main part holds the button down because no release was sent; a press on
        // the arrow must not leave it down once the menu has been dealt with.
        EXPECT_EQ(button.isDown(), !c.mOnArrow);
    }
}
