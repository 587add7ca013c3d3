/*
 * Exercises the two axes of a line graph: their ranges, undo steps, selector labels, floating
 * buttons, menus, dialogs and drawing. The fixture GraphAxisTest adds fixed number texts to
 * LineGraphOnPage and finds the axes through the plot area. The tests drive an axis through Qt
 * properties, selector signals, scene events and scripted dialogs, then read the result back from
 * the axis or from a painted picture. Undo steps are measured as a difference of the shared
 * stack's index, so the count has to be taken right before the change. Number texts and the string
 * table are static too, so what one test loads would be seen by the next.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graph/VNExtremumEditorDialog.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "tests/support/Waiting.h"
#include "tests/support/plot/NamedMeasurement.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QBuffer>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>
#include <QStyleOptionGraphicsItem>
#include <QThread>

#include <cfloat>
#include <functional>

namespace {

// The parser's signs and exponent marker, as the program's English text table gives them.
void UseProgramNumberTexts()
{
    // The refresh comes first so that the fixed texts assigned after it have the last word over
    // whatever it sets.
    ZNumberFormatter::RefreshLocaleTexts();
    FormatterSharedTexts::SharedPlusText = QStringLiteral("+");
    FormatterSharedTexts::SharedMinusText = QStringLiteral("-");
    FormatterSharedTexts::SharedExponentMarkerE = QStringLiteral("E");
    FormatterSharedTexts::SharedDecimalSeparator = QStringLiteral(".");
}

// Unit codes passed on when a measurement is registered. The expected unit name is looked up from
// the code and not spelled out in the tests, so the checks do not depend on how the catalog writes
// it.
constexpr int kCelsius = 0x0200;
constexpr int kSeconds = 1;
// A unit of a measurement's own, as a calculation without a catalog unit has.
constexpr int CustomUnit = -32600;

// The accessors look the axis up on each call and store nothing, so they follow a pane that has
// been given other axes or laid out again.
class GraphAxisTest : public LineGraphOnPage
{
protected:
    // An override replaces the base version, so the base has to be called by hand; without it
    // there would be no graph set up to find axes in.
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        UseProgramNumberTexts();
    }
    // An empty list gives null from value(0), and casting null or an axis of another class gives
    // null as well, so a missing axis shows up as a null result. The plot area itself must exist,
    // because it is dereferenced.
    VNLinearAxis* Vertical(int plotArea = 0) const
    {
        return qobject_cast<VNLinearAxis*>(PlotArea(plotArea)->GetLeftAxes().value(0));
    }
    VNLinearAxis* Horizontal(int plotArea = 0) const
    {
        return qobject_cast<VNLinearAxis*>(PlotArea(plotArea)->GetIndependentAxis());
    }
    // The undo stack's count before, to see how many steps a change made.
    static int Steps() { return ZUndoStack::Instance()->ActiveIndex(); }
};

// Input 0 belongs to the horizontal axis and input 1 to the vertical one; the later tests rely on
// the same numbering when they read statistics by input.
TEST_F(GraphAxisTest, ANewGraphsAxesAreProductAxesWhoseSelectorsNameMeasurementAndUnit)
{
    VNLinearAxis* vertical = Vertical();
    VNLinearAxis* horizontal = Horizontal();
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    auto* verticalSelector = qobject_cast<VNDataSelector*>(vertical->GetDataSelector());
    auto* horizontalSelector = qobject_cast<VNDataSelector*>(horizontal->GetDataSelector());
    ASSERT_NE(verticalSelector, nullptr);
    ASSERT_NE(horizontalSelector, nullptr);
    EXPECT_EQ(verticalSelector->parentItem(), vertical);
    EXPECT_EQ(verticalSelector->GetInputIndex(), 1);
    EXPECT_EQ(horizontalSelector->GetInputIndex(), 0);
    EXPECT_EQ(verticalSelector->GetQuickCalcMode(), 3);
    EXPECT_EQ(horizontalSelector->GetQuickCalcMode(), 2);
    EXPECT_EQ(vertical->GetOwningPlotArea(), PlotArea(0));

    const ZDataToken temperature = RegisterNamedMeasurement(QStringLiteral("Temperature"), kCelsius, 1);
    const ZDataToken time = RegisterNamedMeasurement(QStringLiteral("Time"), kSeconds, 1);
    // Chosen from the selectors' menus, as the user does; each choice is one undo step.
    auto choose = [](VNDataSelector* selector, ZDataToken token) {
        // Qt signals are public member functions, so the test can raise this one itself. The
        // checks that follow rely on the change having been made by the time the emit returns.
        emit selector->UserRequestMeasurementChange(selector, token);
    };
    choose(verticalSelector, temperature);
    choose(horizontalSelector, time);
    const QString celsius = ZHWResourceInfo::Instance().GetUnitName(kCelsius);
    // Guards the contains() check below: any text contains an empty string, so an empty unit name
    // would let that check pass without proving anything.
    ASSERT_FALSE(celsius.isEmpty());
    EXPECT_TRUE(vertical->GetSelectorText().contains(QStringLiteral("Temperature")))
        << vertical->GetSelectorText().toStdString();
    EXPECT_TRUE(vertical->GetSelectorText().contains(celsius)) << vertical->GetSelectorText().toStdString();
    EXPECT_TRUE(horizontal->GetSelectorText().contains(QStringLiteral("Time")))
        << horizontal->GetSelectorText().toStdString();

    const ZDataToken pressure = RegisterNamedMeasurement(QStringLiteral("Pressure"), 1280, 1);
    // Taken after the first two choices, so the difference covers the choice of Pressure alone.
    // The undo must then lead back to Temperature, the choice before it, and not to the axis's
    // first state.
    const int before = Steps();
    choose(verticalSelector, pressure);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_TRUE(vertical->GetSelectorText().contains(QStringLiteral("Pressure")));
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(vertical->GetSelectorText().contains(QStringLiteral("Temperature")))
        << vertical->GetSelectorText().toStdString();
}

// Text written to an end's property either changes the range as one undo step, or is refused: the
// range stays, no step is made and one UpdateProperty names the property that was written.
TEST_F(GraphAxisTest, TypedEndsKeepTheRangeInOrderAndOnlyFiniteNumbersReachTheAxis)
{
    VNLinearAxis* axis = Vertical();
    // mMinimum and mMaximumAfter are the ends expected after the write, both starting from 0 to
    // 10. mRefused decides the expected number of undo steps and of signals together.
    struct Case
    {
        const char* mName;
        bool mMaximum;
        QString mText;
        double mMinimum, mMaximumAfter;
        bool mRefused;
    };
    // An end equal to the other one is refused, so a range never shrinks to nothing: maximum 0
    // against minimum 0 leaves 0 to 10. Likewise 1E308 is a finite number but lies above the
    // maximum of 10. Unlike the editor dialog tested next, this path does not shift the range.
    const Case cases[] = {
        { "maximum 5", true, QStringLiteral("5"), 0, 5, false },
        { "minimum -3", false, QStringLiteral("-3"), -3, 10, false },
        { "maximum at the minimum", true, QStringLiteral("0"), 0, 10, true },
        { "minimum at the maximum", false, QStringLiteral("10"), 0, 10, true },
        { "empty maximum", true, QString(), 0, 10, true },
        { "empty minimum", false, QString(), 0, 10, true },
        { "sign only", false, QStringLiteral("-"), 0, 10, true },
        { "letters", true, QStringLiteral("abc"), 0, 10, true },
        { "incomplete", false, QStringLiteral("1E"), 0, 10, true },
        { "infinity", true, QStringLiteral("inf"), 0, 10, true },
        { "not a number", false, QStringLiteral("nan"), 0, 10, true },
        { "huge minimum", false, QStringLiteral("1E308"), 0, 10, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Puts back the starting range, because an accepted case changes it. The two asserts after
        // it stop the test if that fails, as the expected ends would then mean nothing.
        axis->SetRange(0, 10);
        ASSERT_EQ(axis->GetMaximum(), 10);
        ASSERT_EQ(axis->GetMinimum(), 0);
        QStringList updates;
        // Connected after SetRange, so that signals from resetting the range are not counted with
        // those of the typed text.
        const QMetaObject::Connection watch = QObject::connect(
            axis, &VNLinearAxis::UpdateProperty, [&](QObject* object, const char* property, bool) {
                EXPECT_EQ(object, axis);
                updates.append(QString::fromLatin1(property));
            });
        // Read after the reset for the same reason: a step made by SetRange would otherwise be
        // counted as one of the case's own.
        const int before = Steps();
        if (c.mMaximum)
            axis->setProperty("MaximumAxisValue", c.mText);
        else
            axis->setProperty("MinimumAxisValue", c.mText);
        EXPECT_DOUBLE_EQ(axis->GetMinimum(), c.mMinimum);
        EXPECT_DOUBLE_EQ(axis->GetMaximum(), c.mMaximumAfter);
        EXPECT_EQ(Steps(), before + (c.mRefused ? 0 : 1));
        // The lambda holds a reference to the list of this pass, so the connection must end before
        // the list does. It is cut before the first assert that can leave the test, and before the
        // undo, whose signals are not wanted here.
        QObject::disconnect(watch);
        // An accepted text is expected to raise no UpdateProperty at all; the signal marks a
        // refusal.
        ASSERT_EQ(updates.size(), c.mRefused ? 1 : 0);
        if (c.mRefused) {
            EXPECT_EQ(updates.first(), QLatin1String(c.mMaximum ? "MaximumAxisValue" : "MinimumAxisValue"));
        } else {
            // Undone for accepted cases alone: a refused one made no step, so an undo there would
            // take back something older.
            ZUndoStack::Instance()->Undo();
            EXPECT_DOUBLE_EQ(axis->GetMinimum(), 0);
            EXPECT_DOUBLE_EQ(axis->GetMaximum(), 10);
        }
    }
    // The last case was refused, so the range is 0 to 10 again and the property must read as the
    // axis's own text for 10.
    EXPECT_EQ(axis->property("MaximumAxisValue").toString(), VNLinearAxis::NumberText(10));
}

// A double-click near an end opens the editor there; an end past the other one moves the whole range.
TEST_F(GraphAxisTest, TheEndEditorSetsOrShiftsTheRangeAndIgnoresWhatIsNotANumber)
{
    // The dialog path differs from the property: an end typed beyond the other one moves both ends
    // and keeps the span.
    VNLinearAxis* axis = Vertical();
    ScriptedAsker asker;
    // mResult is what the edit call returns: the new end if it was set in place, the old end if
    // the edit was cancelled or refused, and plus or minus DBL_MAX if the whole range moved.
    struct Case
    {
        const char* mName;
        bool mMaximum;
        QString mText;
        bool mAccept;
        double mMinimum, mMaximumAfter, mResult;
    };
    // Maximum -5 lies below the minimum 0, so the span of 10 is kept and the range becomes -15 to
    // -5. Minimum 12 lies above 10 and gives 12 to 22 in the same way. At -1.7e308 a shift cannot
    // keep the span, since subtracting 10 from a number of that size gives the same double. 1e306
    // is still accepted, so a large end alone is no reason to refuse.
    const Case cases[] = {
        { "maximum 5", true, QStringLiteral("5"), true, 0, 5, 5 },
        { "maximum -5", true, QStringLiteral("-5"), true, -15, -5, DBL_MAX },
        { "minimum 12", false, QStringLiteral("12"), true, 12, 22, -DBL_MAX },
        { "minimum 4", false, QStringLiteral("4"), true, 4, 10, 4 },
        { "letters", true, QStringLiteral("abc"), true, 0, 10, 10 },
        { "fraction", true, QStringLiteral("7.5"), true, 0, 7.5, 7.5 },
        { "cancelled", false, QStringLiteral("3"), false, 0, 10, 0 },
        // Ends whose range the file loader would refuse are refused here too: no infinite span.
        { "minimum -1.7e308", false, QStringLiteral("-1.7e308"), true, 0, 10, 0 },
        { "maximum 1.7e308", true, QStringLiteral("1.7e308"), true, 0, 10, 10 },
        { "maximum -1.7e308, shifting", true, QStringLiteral("-1.7e308"), true, 0, 10, 10 },
        { "maximum 1e306", true, QStringLiteral("1e306"), true, 0, 1e306, 1e306 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        axis->SetRange(0, 10);
        ASSERT_EQ(axis->GetMaximum(), 10);
        ASSERT_EQ(axis->GetMinimum(), 0);
        // The answer has to be registered before the edit call, because that call opens the dialog
        // and returns with its outcome. The downcast inside relies on the class name given here.
        asker.AnswerDialog(QStringLiteral("VNExtremumEditorDialog"), [&](QDialog& dialog) {
            auto& editor = static_cast<VNExtremumEditorDialog&>(dialog);
            EXPECT_EQ(editor.textValue(), VNLinearAxis::NumberText(c.mMaximum ? 10 : 0));
            // The field may turn the text down. For the letters it keeps the 10 it opened with, so
            // accepting the dialog sets the maximum to 10 again and the result is 10.
            editor.setTextValue(c.mText);
            return c.mAccept ? QDialog::Accepted : QDialog::Rejected;
        });
        const double result = c.mMaximum ? axis->EditMaximum() : axis->EditMinimum();
        EXPECT_DOUBLE_EQ(result, c.mResult);
        EXPECT_DOUBLE_EQ(axis->GetMinimum(), c.mMinimum);
        EXPECT_DOUBLE_EQ(axis->GetMaximum(), c.mMaximumAfter);
    }
}

// Does not use the fixture, so it has to set the number texts itself before the dialog parses or
// formats a number.
TEST(ExtremumEditorDialogTest, TheFieldOnlyEverHoldsANumberOrOneOnTheWay)
{
    UseProgramNumberTexts();
    // The second argument is the string id that the double-click test below compares with the
    // dialog's window title.
    VNExtremumEditorDialog dialog(2.5, 13091);
    EXPECT_EQ(dialog.textValue(), VNLinearAxis::NumberText(2.5));
    struct Case
    {
        QString mTyped;
        QString mShown;
    };
    // The order of the rows matters, because they share one dialog and a refused text falls back
    // to the last accepted one. 1E is accepted as the start of a number, then 1E3 replaces it, and
    // the three rows after that all show 1E3: one has a stray letter, and the other two lie beyond
    // the range of a double, which ends near 1.8E308.
    const Case cases[] = {
        { QStringLiteral("7"), QStringLiteral("7") },
        { QStringLiteral("abc"), QStringLiteral("7") },
        { QStringLiteral("1E"), QStringLiteral("1E") },
        { QStringLiteral("1E3"), QStringLiteral("1E3") },
        { QStringLiteral("1E3x"), QStringLiteral("1E3") },
        { QStringLiteral("1E400"), QStringLiteral("1E3") },
        { QStringLiteral("-2E308"), QStringLiteral("1E3") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTyped.toStdString());
        dialog.setTextValue(c.mTyped);
        // The shown text and the remembered one must agree after every row; a difference would let
        // a refused text stay visible.
        EXPECT_EQ(dialog.textValue(), c.mShown);
        EXPECT_EQ(dialog.GetLastAcceptedText(), c.mShown);
    }
    EXPECT_GE(dialog.minimumHeight(), 130);
}

// Two property writes make two steps, so a single undo takes back the later one, the scaling lock.
TEST_F(GraphAxisTest, LocksAndScaleFromZeroAreUndoSteps)
{
    VNLinearAxis* axis = Vertical();
    const int before = Steps();
    axis->setProperty("LockTranslation", true);
    axis->setProperty("LockScaling", true);
    EXPECT_TRUE(axis->IsTranslationLocked());
    EXPECT_TRUE(axis->IsScalingLocked());
    EXPECT_EQ(Steps(), before + 2);
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(axis->IsScalingLocked());

    // The axis holds no separate setting here: a write to its property shows up in the graph's
    // option, and one undo clears both.
    ASSERT_FALSE(axis->property("AutoScaleFromZero").toBool());
    axis->setProperty("AutoScaleFromZero", true);
    EXPECT_TRUE(axis->property("AutoScaleFromZero").toBool());
    EXPECT_TRUE(mGraph->AutoScaleFromZeroChecked());
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(mGraph->AutoScaleFromZeroChecked());
    EXPECT_FALSE(axis->property("AutoScaleFromZero").toBool());

    // The button keeps the choice and scales again, as one step.
    const int beforeButton = Steps();
    // The option was undone just above and is off. The button must leave it off while still adding
    // its own step, which tells it apart from writing the property.
    axis->SlotScaleFromZero();
    EXPECT_EQ(Steps(), beforeButton + 1);
    EXPECT_FALSE(mGraph->AutoScaleFromZeroChecked());

    // An axis built without a graph or any other partner has no option to write to. The write and
    // the button must both do nothing, and the property goes on reading false.
    VNLinearAxis loose(nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_FALSE(loose.property("AutoScaleFromZero").toBool());
    loose.setProperty("AutoScaleFromZero", true);
    loose.SlotScaleFromZero();
    EXPECT_FALSE(loose.property("AutoScaleFromZero").toBool());
}

// The record of a property is XML text looked up by the property's name; the helpers below build
// the expected element and search for it in that text.
TEST_F(GraphAxisTest, PresentationRecordsFollowTheTableAndLimitsAreDisabledOnATimeScale)
{
    VNLinearAxis* axis = Vertical();
    auto record = [&](const char* name) { return axis->GetMetaData(QString::fromLatin1(name)); };
    auto has = [&](const char* name, const QString& element) {
        const QString xml = record(name);
        return xml.contains(element);
    };
    // The two-argument form of arg fills both places in one pass, so the key appears in the
    // opening and the closing tag and a percent sign in the value is not replaced again.
    const auto tag = [](const char* key, const QString& value) {
        return QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(key), value);
    };
    // The expected name comes from the string table by id, so the check holds in whichever
    // language is loaded.
    EXPECT_TRUE(has("MajorGridColor", tag("displayName", ZResourceManager::GetString(11486))))
        << record("MajorGridColor").toStdString();
    EXPECT_TRUE(has("LockTranslation", tag("toolBarSeparatorBefore", QStringLiteral("true"))));
    EXPECT_TRUE(has("LockTranslation", tag("UserControlledUndoCommand", QStringLiteral("true"))));
    EXPECT_TRUE(has("Properties", tag("menuSeparatorBefore", QStringLiteral("true"))));
    EXPECT_TRUE(has("Properties", tag("facing", QStringLiteral("4"))));
    // A name the table does not know still yields a record, with a facing of its own but without a
    // display name.
    EXPECT_TRUE(has("Unknown", tag("facing", QStringLiteral("5"))));
    EXPECT_FALSE(record("Unknown").contains(QStringLiteral("displayName")));
    EXPECT_TRUE(has("MinimumAxisValue", QStringLiteral("stringAsDouble")));
    // Taken before the clock time is switched on, to show that the disabled state checked below
    // comes from that switch. The record therefore follows the axis's present state and must be
    // read again after a change.
    EXPECT_FALSE(has("MaximumAxisValue", tag("enabled", QStringLiteral("false"))));

    axis->SetClockTime(true);
    for (const char* name : { "MinimumAxisValue", "MaximumAxisValue" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(has(name, tag("enabled", QStringLiteral("false")))) << record(name).toStdString();
    }
}

TEST_F(GraphAxisTest, FloatingButtonsSitByTheLabelAndTheFollowingAxisHasNoScaleFromZero)
{
    // The second loop below needs two plot areas, each with its own horizontal axis.
    GrowTo(2);
    VNPlotArea* pane = PlotArea(0);
    pane->setGeometry(0, 0, 600, 300);
    pane->LayOut();
    // The pane creates the axis but does not place it; it is inserted on the right side, and the
    // second layout gives it and its label a geometry before that is read.
    ZLinearAxis* right = pane->CreateLinearAxis(false);
    pane->InsertAxis(right, ZPlotArea::RightAxis, 0);
    pane->LayOut();

    struct Case
    {
        const char* mName;
        VNLinearAxis* mAxis;
        bool mRightSide;
    };
    // On the left the buttons start at the axis's own edge, on the right 10 to the left of the
    // label. With a right label at 30, 100 the first button sits at 20, 100 and the second, 44
    // lower, at 20, 144.
    const Case cases[] = {
        { "left", Vertical(0), false },
        { "right", qobject_cast<VNLinearAxis*>(right), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ZFloatingButtonContainer* container = c.mAxis->GetFloatingButtonContainer();
        // The buttons exist from this call until Clear, so their positions have to be read in
        // between.
        container->ShowButtons();
        const QRectF r = c.mAxis->GetDataSelector()->geometry();
        ASSERT_GE(container->GetButtons().size(), 2);
        const double x = c.mRightSide ? r.x() - 10 : 0.0;
        EXPECT_EQ(container->GetButtons().at(0)->pos(), QPointF(x, r.y()));
        EXPECT_EQ(container->GetButtons().at(1)->pos(), QPointF(x, r.y() + 44));
        container->Clear();
    }

    // Only one of the stacked horizontal axes leads; the others follow it.
    int withScaleFromZero = 0;
    for (int index = 0; index < 2; ++index) {
        VNLinearAxis* axis = Horizontal(index);
        axis->GetFloatingButtonContainer()->ShowButtons();
        // An axis synchronized with itself counts as a leader, as does one with no partner. Just
        // an axis that follows another lacks the scale-from-zero button.
        const bool follows = axis->GetSynchronizedAxis() && axis->GetSynchronizedAxis() != axis;
        EXPECT_EQ(axis->GetScaleFromZeroButton() != nullptr, !follows) << index;
        withScaleFromZero += axis->GetScaleFromZeroButton() ? 1 : 0;
        axis->GetFloatingButtonContainer()->Clear();
        // After Clear the axis must no longer hand out the button; a kept pointer would refer to
        // an item that has been taken away.
        EXPECT_EQ(axis->GetScaleFromZeroButton(), nullptr);
    }
    // Without this the loop would also pass if both axes were followers and no button were ever
    // offered.
    EXPECT_GE(withScaleFromZero, 1);
}

} // namespace

namespace {

// A click on one of the axis's buttons keeps them; a click anywhere else takes them away.
TEST_F(GraphAxisTest, FocusOnAnythingButAButtonOrTheAxisHidesTheButtons)
{
    VNLinearAxis* axis = Vertical();
    ZFloatingButtonContainer* container = axis->GetFloatingButtonContainer();
    // The scene takes ownership in addItem, so the test does not delete the item.
    auto* elsewhere = new QGraphicsRectItem(0, 0, 10, 10);
    mScene.addItem(elsewhere);
    // The item is given as a function because the buttons do not exist yet when the table is
    // built; it is called after ShowButtons, when first() has something to return.
    struct Case
    {
        const char* mName;
        std::function<QGraphicsItem*()> mFocus;
        bool mKept;
    };
    const Case cases[] = {
        { "a button", [&]() -> QGraphicsItem* { return container->GetButtons().first(); }, true },
        { "the axis", [&]() -> QGraphicsItem* { return axis; }, true },
        { "another item", [&]() -> QGraphicsItem* { return elsewhere; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        container->ShowButtons();
        ASSERT_TRUE(container->HasButtons());
        // Called directly, so the test needs neither an active scene nor a real change of focus.
        axis->OnFocusItemChanged(c.mFocus(), nullptr, Qt::MouseFocusReason);
        EXPECT_EQ(container->HasButtons(), c.mKept);
        container->Clear();
    }
}

TEST_F(GraphAxisTest, TheSelectorLearnsTheMeasurementsTheAxisShows)
{
    VNLinearAxis* axis = Vertical();
    const ZDataToken temperature = RegisterNamedMeasurement(QStringLiteral("Temperature"), kCelsius, 1);
    ZDataToken chosen = temperature;
    auto* selector = qobject_cast<VNDataSelector*>(axis->GetDataSelector());
    emit selector->UserRequestMeasurementChange(selector, chosen);
    // Emptied first, so that the measurement found afterwards must have been put there by the
    // answer to the request and not left over from the choice.
    selector->ConnectedSources().clear();
    emit selector->RequestConnectedDataSources(selector);
    EXPECT_TRUE(selector->ConnectedSources().contains(temperature.GetEUID()));
    // A null selector must be accepted without effect; there is nothing to check beyond the call
    // returning.
    axis->SlotRequestConnectedTokens(nullptr);
}

} // namespace

namespace {

// The graph drawn after its vertical axis's scale-from-zero button: the range reaches down to zero
// (with the axis's padding below it), and the origin line lies on the row that zero maps to.
TEST_F(GraphAxisTest, AfterScaleFromZeroTheOriginLineLiesOnTheDataAreasBottomRow)
{
    // The renderers' statistics, which give the ranges to fit, are computed on a queue thread.
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    VNPlotArea* pane = PlotArea(0);
    TestDataMeasurement* measurement = AddMeasurement();
    ZDataSet* run = measurement->Add(1);
    // The values run from 5 up to 7.7, the last being 5 + 0.3 * 9, so zero lies well outside them.
    // The bounds checked after the fit come from these numbers.
    for (int index = 0; index < 10; ++index)
        run->AppendValue(
            ZDataValue::MakeSet(index), ZDataValue::MakeSet(5 + 0.3 * index), ZDataSet::EditPolicy::Forced);
    ZTwoDimensionDataRender* renderer = AddRenderer(pane, run);
    // The button fits the run's statistics, which count the aligned rows; the program's timer drives
    // the alignment that the test does here.
    ZData::IDataBundle2D* bundle = renderer->GetBundle();
    ASSERT_NE(bundle, nullptr);
    bundle->CompleteAlignment(100, false);
    // Both inputs' statistics: the fit waits for the horizontal one as well.
    ASSERT_TRUE(WaitHandingOutEvents([&] {
        // The count of 10 is checked beside the complete flags, so that statistics finished over
        // fewer rows do not end the wait early.
        const ZStatisticsRecord times = bundle->GetInputStatistics(0);
        const ZStatisticsRecord values = bundle->GetInputStatistics(1);
        return bundle->IsAlignmentComplete() && times.mComplete && values.mComplete
            && values.mStatistics.value(ZDataStatistics::Count).GetValue() == 10.0;
    })) << bundle->GetNumberOfRows()
        << " rows";
    // The line is later found by comparing pixels with exactly this colour.
    const QColor origin(200, 0, 0);
    pane->SetOriginColor(origin);
    VNLinearAxis* axis = Vertical();
    // The starting range leaves zero out, so the wait below can end only through a new range and
    // not because of the old one.
    axis->SetRange(4, 9);

    mGraph->ApplyAutoScaleFromZeroOption(true);
    axis->SlotScaleFromZero();
    ASSERT_TRUE(WaitHandingOutEvents([&] { return axis->GetMinimum() <= 0.0; }))
        << axis->GetMinimum() << " to " << axis->GetMaximum();
    // Padding may take the minimum below zero, but by less than one, and must leave some room
    // above the highest value, 7.7.
    EXPECT_GT(axis->GetMinimum(), -1.0);
    EXPECT_GT(axis->GetMaximum(), 7.7);

    const QRectF scene = mItem->sceneBoundingRect();
    // Scene coordinates are used as pixel positions in the picture. The extra pixel makes up for
    // the truncation: a right edge at 600.5 gives a width of 601, which includes column 600.
    const QImage picture = ScenePicture(mScene, QSize(int(scene.right()) + 1, int(scene.bottom()) + 1));
    // ValueToPixel answers in the axis's own coordinates, so the point is mapped to the scene
    // before it is compared with the data area or the picture.
    const int row = int(axis->mapToScene(0, axis->ValueToPixel(0)).y());
    const QRectF data = pane->GetDataArea()->sceneBoundingRect();
    // Within the padding above the data area's bottom.
    EXPECT_LT(row, data.bottom());
    EXPECT_GT(row, data.bottom() - 40);
    // The middle of the data area is crossed by the origin line, while the run's curve, starting
    // at 5, stays well above this row.
    const int column = int(data.center().x());
    bool found = false;
    // Looks one row to either side as well, since the drawn line may round to a neighbour: for row
    // 250 it tries 249 to 251.
    for (int y = row - 1; y <= row + 1 && !found; ++y)
        found = picture.pixelColor(column, y).rgb() == origin.rgb();
    EXPECT_TRUE(found) << "row " << row << ": " << picture.pixelColor(column, row).name().toStdString();
}

} // namespace

namespace {

TEST_F(GraphAxisTest, PropertiesAndTheContextMenuGoToTheWorkspace)
{
    VNLinearAxis* axis = Vertical();
    const auto sendContextMenu = [&] {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        // Events start out accepted in Qt, so the flag is cleared first; otherwise the result
        // would say nothing about what the axis did.
        event.setAccepted(false);
        mScene.sendEvent(axis, &event);
        return event.isAccepted();
    };
    // Without a workspace the menu is left to others and nothing is shown.
    EXPECT_FALSE(sendContextMenu());
    axis->SlotPropertiesTriggered();

    // The workspace is not handed to the axis; that it exists is enough for the axis to find it,
    // so the checks without one have to come before this line.
    TrackingWorkspace workspace;
    EXPECT_TRUE(sendContextMenu());
    ASSERT_EQ(workspace.mContextMenus.size(), 1);
    EXPECT_EQ(workspace.mContextMenus.first(), QList<QObject*> { axis });
    // Raised as a signal this time, which also checks that the axis connects it to the slot called
    // directly above.
    emit axis->SignalPropertiesTriggered();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mObjects.value(0), axis);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mFlags.value(0), 1);
    // The rectangle is passed on in scene coordinates, not in the axis's own.
    EXPECT_EQ(workspace.mPropertyDialogs[0].mRectangle, axis->sceneBoundingRect());
}

} // namespace

namespace {

// A double-click near the top of a left axis edits the maximum in a dialog opened right of the point;
// near the right end of the horizontal axis the dialog opens left of it.
TEST_F(GraphAxisTest, ADoubleClickNearAnEndOpensTheEditorBesideThePoint)
{
    PlotArea(0)->setGeometry(0, 0, 600, 400);
    PlotArea(0)->LayOut();
    ScriptedAsker asker;
    struct Case
    {
        const char* mName;
        VNLinearAxis* mAxis;
        bool mLeftOfPoint;
    };
    const Case cases[] = {
        { "left vertical axis", Vertical(), false },
        { "horizontal axis", Horizontal(), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const QRectF r = c.mAxis->rect();
        // The high end is the right edge of a horizontal axis but the top of a vertical one, since
        // y grows downwards. The point lies 10 inside that end.
        const QPointF nearHighEnd = c.mAxis->IsHorizontal() ? QPointF(r.right() - 10, r.center().y())
                                                            : QPointF(r.center().x(), r.top() + 10);
        const QPoint screen(300, 200);
        // Filled in while the dialog is open, as it can no longer be asked once it has closed. If
        // no dialog opens, or one with another title, the id stays 0 and the check fails.
        int titleId = 0;
        QPoint at;
        int width = 0;
        asker.AnswerDialog(QStringLiteral("VNExtremumEditorDialog"), [&](QDialog& dialog) {
            titleId = dialog.windowTitle() == ZResourceManager::GetString(13091) ? 13091 : 0;
            at = dialog.pos();
            width = dialog.width();
            // Rejecting leaves the range alone; this test looks at where the dialog opens and not
            // at what it changes.
            return QDialog::Rejected;
        });
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
        event.setButton(Qt::LeftButton);
        // The event goes straight to the axis, so its item, scene and screen positions all have to
        // be filled in by hand and describe the same click.
        event.setPos(nearHighEnd);
        event.setScenePos(c.mAxis->mapToScene(nearHighEnd));
        event.setScreenPos(screen);
        mScene.sendEvent(c.mAxis, &event);
        EXPECT_EQ(titleId, 13091);
        EXPECT_EQ(c.mAxis->GetLastDoubleClickScreenPoint(), QPointF(screen));
        // With the click at 300, 200 and a dialog 200 wide, the vertical axis opens it at 300, 200
        // and the horizontal one at 100, 200, so that it ends at the point.
        EXPECT_EQ(at, QPoint(c.mLeftOfPoint ? screen.x() - width : screen.x(), screen.y()));
    }
}

} // namespace

namespace {

// Laid out in a pane of any size, each axis keeps its label inside.
TEST_F(GraphAxisTest, EachAxisKeepsItsLabelInsideWhateverItsLength)
{
    VNPlotArea* pane = PlotArea(0);
    // One pane is wider than tall and the other taller than wide, so each axis is tried both long
    // and short.
    for (const QSizeF size : { QSizeF(600, 400), QSizeF(300, 500) }) {
        pane->setGeometry(QRectF(QPointF(0, 0), size));
        pane->LayOut();
        for (VNLinearAxis* axis : { Vertical(), Horizontal() }) {
            SCOPED_TRACE(axis->IsHorizontal() ? "horizontal" : "vertical");
            const QRectF label = axis->GetDataSelector()->sceneBoundingRect();
            // Both rectangles are taken in scene coordinates, and one unit is allowed on each side
            // for rounding.
            const QRectF area = axis->sceneBoundingRect().adjusted(-1, -1, 1, 1);
            EXPECT_TRUE(area.contains(label)) << size.width();
        }
    }
}

} // namespace

namespace {

// The buttons come with a click on the axis, not with the pointer passing over it: on hover they
// would pop up under a graph tool's handle lying over the axis and take the tool's next click.
TEST_F(GraphAxisTest, OnlyAClickWithoutADragShowsTheButtonsHoverDoesNot)
{
    VNLinearAxis* axis = Horizontal();
    ZFloatingButtonContainer* container = axis->GetFloatingButtonContainer();
    const QPointF at = axis->mapToScene(QPointF(axis->rect().width() / 8, axis->rect().height() / 2));
    // The point must meet the axis itself and not a child lying on it, such as its selector;
    // otherwise the events below would go to another item.
    ASSERT_EQ(mScene.itemAt(at, QTransform()), axis);
    const auto send
        = [&](QEvent::Type type, const QPointF& point, Qt::MouseButton button, Qt::MouseButtons buttons) {
              // The results are dropped. Qt computes scene transforms lazily, and asking for them
              // brings them up to date before the scene looks for the item under the pointer.
              for (QGraphicsItem* item : mScene.items())
                  item->sceneTransform();
              QGraphicsSceneMouseEvent event(type);
              // The last and the pressed position stay at the starting point for all events, so a
              // drag differs from a click by this position alone.
              event.setScenePos(point);
              event.setLastScenePos(at);
              event.setButtonDownScenePos(Qt::LeftButton, at);
              event.setButton(button);
              event.setButtons(buttons);
              // Sent to the scene and not to the axis, so that the scene chooses the receiver and
              // keeps it from press to release, as with a real mouse.
              QCoreApplication::sendEvent(&mScene, &event);
          };

    send(QEvent::GraphicsSceneMouseMove, at, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(container->HasButtons()) << "hover alone";

    send(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton, Qt::LeftButton);
    // On release the button is named as the cause but no longer counted among those held down,
    // which is how Qt reports it.
    send(QEvent::GraphicsSceneMouseRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(container->HasButtons()) << "a click";
    EXPECT_NE(axis->GetScaleFromZeroButton(), nullptr);
    // Clears away the click's buttons, or the check after the drag would find them still there.
    container->Clear();

    const QPointF to = at + QPointF(30, 0);
    send(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::GraphicsSceneMouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::GraphicsSceneMouseRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(container->HasButtons()) << "a drag";
}

} // namespace

namespace {

// The measurement's name sits beyond the scale values, never over them, on either axis and in a
// pane of any size.
TEST_F(GraphAxisTest, TheSelectorLiesBesideTheScaleValuesNotOverThem)
{
    VNPlotArea* pane = PlotArea(0);
    // Both axes get a named measurement, so each selector has a title to place.
    const ZDataToken temperature = RegisterNamedMeasurement(QStringLiteral("Temperature"), kCelsius, 1);
    const ZDataToken time = RegisterNamedMeasurement(QStringLiteral("Time"), kSeconds, 1);
    Vertical()->RequestMeasurementChange(temperature);
    Horizontal()->RequestMeasurementChange(time);
    ASSERT_TRUE(Horizontal()->SetRange(0, 10));
    for (const QSizeF size : { QSizeF(600, 400), QSizeF(300, 500), QSizeF(900, 250) }) {
        pane->setGeometry(QRectF(QPointF(0, 0), size));
        pane->LayOut();
        for (VNLinearAxis* axis : { Vertical(), Horizontal() }) {
            SCOPED_TRACE(std::string(axis->IsHorizontal() ? "horizontal " : "vertical ")
                + std::to_string(int(size.width())) + "x" + std::to_string(int(size.height())));
            const QRectF frame = axis->rect();
            QImage image(frame.size().toSize(), QImage::Format_ARGB32);
            // The pixels are never looked at. The axis is painted at this size so that the label
            // rectangles read below belong to the layout just made.
            QPainter painter(&image);
            QStyleOptionGraphicsItem option;
            axis->paint(&painter, &option, nullptr);
            painter.end();
            ZDataSelectorGraphicsItem* selector = axis->GetDataSelector();
            // Mapped from the selector to its parent, the axis, because the label rectangles are
            // in the axis's coordinates.
            const QRectF title = selector->mapRectToParent(selector->rect());
            // An empty rectangle intersects nothing, and a loop over no labels checks nothing, so
            // both are ruled out here before the comparison.
            ASSERT_FALSE(title.isEmpty());
            ASSERT_GE(axis->GetLabelRects().size(), 2);
            for (const QRectF& label : axis->GetLabelRects())
                EXPECT_FALSE(title.intersects(label))
                    << "title " << title.x() << "," << title.y() << " " << title.width() << "x"
                    << title.height() << " over label " << label.x() << "," << label.y() << " "
                    << label.width() << "x" << label.height();
            EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(title));
        }
    }
}

} // namespace

// The undo steps of an axis name its measurement and its unit once each, in both languages; a
// measurement of no unit or of a unit of its own is named once.
TEST_F(GraphAxisTest, AnAxisStepNamesItsMeasurementAndItsUnitOnce)
{
    auto* selector = qobject_cast<VNDataSelector*>(Vertical()->GetDataSelector());
    ASSERT_NE(selector, nullptr);
    // The three rows cover a unit from the catalog, no unit, and a unit code of the measurement's
    // own.
    const struct
    {
        const char* mName;
        int mUnit;
    } cases[] = { { "Temperature", kCelsius }, { "Square", int(UnitCodes::NoUnit) }, { "Area", CustomUnit } };
    for (const char* language : { "enu", "dex" }) {
        QFile table(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/resources/Strings/Velmarin_") + QString::fromLatin1(language)
            + QStringLiteral(".txt"));
        // The table is loaded before the measurement is registered and chosen, so that the text is
        // built with this language's strings. If the file cannot be opened, the load is not tried.
        ASSERT_TRUE(table.open(QIODevice::ReadOnly) && ZResourceManager::LoadStrings(table));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.mName);
            const QString name = QString::fromLatin1(c.mName);
            ZDataToken token = RegisterNamedMeasurement(name, c.mUnit, 1);
            emit selector->UserRequestMeasurementChange(selector, token);
            const QString text = Vertical()->GetScalingText();
            // Exactly one occurrence: zero would mean a step without its measurement, two a name
            // repeated in place of the unit.
            EXPECT_EQ(text.count(name), 1) << text.toStdString();
            // simplified() trims the ends and joins runs of white space, so equality shows that a
            // missing unit leaves no gap behind in the text.
            EXPECT_EQ(text, text.simplified());
            // Just this row has a catalog name to search for; the other two are covered by the
            // checks above.
            if (c.mUnit == kCelsius)
                EXPECT_TRUE(text.contains(ZHWResourceInfo::Instance().GetUnitName(c.mUnit)))
                    << text.toStdString();
        }
    }
    // Loading an empty buffer keeps the last language's table from being carried on into later
    // tests.
    QBuffer none;
    none.open(QIODevice::ReadOnly);
    ZResourceManager::LoadStrings(none);
}
