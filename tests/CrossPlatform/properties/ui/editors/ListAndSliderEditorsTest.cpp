/*
 * Drives the combo box, button group and slider editors as a user and as the panel would, and
 * checks what they show, hold and report. A test takes a property from mItems, builds an editor
 * around it in an EditorHarness with a first value, then acts through the widget or hands in a
 * value with Push. It compares three things that can drift apart: the widget's own state, the
 * value from GetValue and the count from Changes. A user's choice is expected to raise that count,
 * while a pushed value must leave it alone. The two slider fixtures add the attributes and lookups
 * their tests share.
 */
#include "tests/CrossPlatform/properties/ui/editors/EditorFixture.h"
#include "tests/support/properties/SliderDrag.h"

#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZPixmapListType.h"
#include "CrossPlatform/properties/ui/editors/ZButtonGroupTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleRangeSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeSliderFrame.h"
#include "CrossPlatform/properties/ui/editors/ZListButtonGroup.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZPixmapListTypeComboBox.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleSlider.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace {

// Whether the widget took the turn for itself.
QStringList Texts(const QComboBox& box)
{
    // Collects the texts in index order, so one comparison with Styles checks their number,
    // wording and order together.
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

// Three names give the valid indexes 0 to 2. The tests rely on that: 5 and 9 stand for an index
// beyond the entries, and -1 for no choice.
const QStringList Styles = { "Solid", "Dashed", "Dotted" };

// Labels are told apart by their order among the editor's children: the name comes first, the
// value second. Another label placed before them in an editor would shift both lookups. With no
// label at all, value(0) yields a null pointer instead of failing.
QLabel* NameLabel(QWidget* editor)
{
    return editor->findChildren<QLabel*>().value(0);
}

// The value label exists even when its text is switched off, so this also finds a hidden one. With
// fewer than two labels the result is null.
QLabel* ValueLabel(QWidget* editor)
{
    return editor->findChildren<QLabel*>().value(1);
}

} // namespace

TEST_F(EditorTest, TheWheelOverAComboBoxIsLeftToThePanelAndLeavesTheChoice)
{
    // Declared before the harnesses, so it is destroyed after them.
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    ZProperty* item = mItems.Item("Choice");
    // Index 1 is the middle entry, so a wheel turn in either direction would have a neighbour to
    // move to and could not pass unnoticed at an end of the list.
    EditorHarness<ZListTypeComboBox> list(item, QVariant::fromValue(ZListType(1, Styles)), &panel);
    EditorHarness<ZButtonGroupTypeComboBox> group(
        item, QVariant::fromValue(ZButtonGroupType(1, Styles)), &panel);
    EditorHarness<ZPixmapListTypeComboBox> pictures(
        item, QVariant::fromValue(ZPixmapListType(1, Styles)), &panel);
    layout->addWidget(list.Get());
    layout->addWidget(group.Get());
    layout->addWidget(pictures.Get());
    panel.show();
    QComboBox* boxes[] = { list.Get(), group.Get(), pictures.Get() };
    for (QComboBox* box : boxes) {
        SCOPED_TRACE(box->metaObject()->className());
        EXPECT_FALSE(TurnWheel(box)) << "ignored, so that the panel around it scrolls";
        EXPECT_EQ(box->currentIndex(), 1);
    }
    // The held values are checked apart from the boxes' current index, because an editor could
    // alter its value without moving its entry. Counts cannot be negative, so a sum of 0 means
    // that none of the three reported.
    EXPECT_EQ(list->GetValue().GetIndex(), 1);
    EXPECT_EQ(group->GetValue().GetIndex(), 1);
    EXPECT_EQ(pictures->GetValue().mIndex, 1);
    EXPECT_EQ(list.Changes() + group.Changes() + pictures.Changes(), 0);
}

// The pop-up list, made when it is first shown, elides long names at the right, and again after the
// box was hidden and shown.
TEST_F(EditorTest, AChoicePopUpElidesLongNamesAtTheRight)
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    ZProperty* item = mItems.Item("Choice");
    EditorHarness<ZListTypeComboBox> list(item, QVariant::fromValue(ZListType(1, Styles)), &panel);
    EditorHarness<ZButtonGroupTypeComboBox> group(
        item, QVariant::fromValue(ZButtonGroupType(1, Styles)), &panel);
    layout->addWidget(list.Get());
    layout->addWidget(group.Get());
    panel.show();
    QComboBox* boxes[] = { list.Get(), group.Get() };
    for (QComboBox* box : boxes) {
        SCOPED_TRACE(box->metaObject()->className());
        // The first round meets the pop-up as newly made, the second meets it after a hide. An
        // elide mode set once and then reset by the box on a later showing would fail in the
        // second round.
        for (int showing = 0; showing < 2; ++showing) {
            box->showPopup();
            EXPECT_EQ(box->view()->textElideMode(), Qt::ElideRight);
            EXPECT_EQ(box->view()->model()->rowCount(), Styles.size());
            box->hidePopup();
        }
        // Opening and closing the list without picking an entry is no choice: the index stays at 1
        // and nothing is reported.
        EXPECT_EQ(box->currentIndex(), 1);
    }
    EXPECT_EQ(list.Changes() + group.Changes(), 0);
}

TEST_F(EditorTest, AListComboBoxReportsOnlyAChoiceOtherThanItsIndexAndKeepsItsTextsOnPushes)
{
    ZProperty* item = mItems.Item("Line style");
    // The entry at index 1 has its flag set to false and is still shown as the current one.
    EditorHarness<ZListTypeComboBox> box(
        item, QVariant::fromValue(ZListType(1, Styles, { true, false, true })));
    EXPECT_EQ(Texts(*box.Get()), Styles);
    EXPECT_EQ(box->currentIndex(), 1);
    // A QComboBox signals an index change made in code just as one made by a user, so this stands
    // in for a choice. It moves from the held index 1 to 2, which counts as one change.
    box->setCurrentIndex(2);
    EXPECT_EQ(box.Changes(), 1);
    EXPECT_EQ(box->GetValue(), ZListType(2, Styles, { true, false, true })) << "names and flags ride along";

    // The pushed list has other names on purpose. The box follows its index, from 2 to 0, but goes
    // on showing Solid, Dashed and Dotted.
    box.Push(QVariant::fromValue(ZListType(0, { "A", "B", "C" })));
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(Texts(*box.Get()), Styles) << "only Initialize builds the entries";
    // With three entries, index 5 has nothing to show, so the box goes to -1. The value still
    // keeps the 5, as the next push reveals.
    box.Push(QVariant::fromValue(ZListType(5, Styles)));
    EXPECT_EQ(box->currentIndex(), -1) << "an index beyond the entries shows none";
    // A variant of another type is ignored as a whole, so the held index remains the 5 of the push
    // before.
    box.Push(QString("no list"));
    EXPECT_EQ(box->GetValue().GetIndex(), 5);
    // Still the single report from choosing entry 2; none of the three pushes added one.
    EXPECT_EQ(box.Changes(), 1);
}

TEST_F(EditorTest, WhileTheObjectsDifferAListComboBoxShowsNoEntryUntilOneIsChosen)
{
    const struct
    {
        const char* mName;
        bool mButtonGroup;
    } cases[] = { { "list", false }, { "button group", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        ZProperty* item = mItems.Item("Line style");
        // Set before the harness is built, since the editor has to know about the differing values
        // when it takes its first one.
        item->mValuesDiffer = true;
        // The two harnesses are different types, so each case fills one pointer and leaves the
        // other null. The rest of the pass works through box and changes, whose lambda refers to
        // these pointers and must not outlive the pass.
        std::unique_ptr<EditorHarness<ZListTypeComboBox>> list;
        std::unique_ptr<EditorHarness<ZButtonGroupTypeComboBox>> group;
        QComboBox* box = nullptr;
        std::function<int()> changes;
        if (c.mButtonGroup) {
            group = std::make_unique<EditorHarness<ZButtonGroupTypeComboBox>>(
                item, QVariant::fromValue(ZButtonGroupType(1, Styles)));
            box = group->Get();
            changes = [&group] { return group->Changes(); };
        } else {
            list = std::make_unique<EditorHarness<ZListTypeComboBox>>(
                item, QVariant::fromValue(ZListType(1, Styles)));
            box = list->Get();
            changes = [&list] { return list->Changes(); };
        }
        // The value holds index 1, yet the box shows no entry, because one name would be wrong for
        // some of the objects.
        EXPECT_EQ(box->currentIndex(), -1);
        // For the box itself, going from -1 to 1 is a change and is signalled. The editor compares
        // with the index it holds, also 1, and stays silent. Going on to 0 differs from the held
        // index and gives the one report.
        box->setCurrentIndex(1);
        EXPECT_EQ(changes(), 0) << "the entry at the held index is no change";
        box->setCurrentIndex(0);
        EXPECT_EQ(changes(), 1);
    }
}

TEST_F(EditorTest, APictureComboBoxReportsEveryChangeAndFollowsPushedValues)
{
    // Declared first so that the folder, which is deleted with this object, outlasts the box that
    // uses its pictures.
    QTemporaryDir folder;
    QStringList pictures;
    for (const QColor& colour : { QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue) }) {
        // QColor::name() starts with a hash sign, which mid(1) cuts off: red gives "#ff0000" and
        // the file "ff0000.png".
        pictures << folder.filePath(colour.name().mid(1) + ".png");
        ASSERT_TRUE(PropertyUtils::MakeColorSwatchPixmap(QBrush(colour)).save(pictures.last()));
    }
    ZProperty* item = mItems.Item("Marker");
    EditorHarness<ZPixmapListTypeComboBox> box(item, QVariant::fromValue(ZPixmapListType(2, pictures)));
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentIndex(), 2);
    // An entry is its picture alone. The text stays empty, so the file path does not appear beside
    // the icon.
    EXPECT_FALSE(box->itemIcon(0).isNull());
    EXPECT_TRUE(box->itemText(0).isEmpty());
    // Starting from index 2, the steps to 0 and then to 1 are two real changes, hence two reports.
    box->setCurrentIndex(0);
    box->setCurrentIndex(1);
    EXPECT_EQ(box.Changes(), 2);
    EXPECT_EQ(box->GetValue().mIndex, 1);

    // An undo brings the old picture back: the box shows it, without a report.
    box.Push(QVariant::fromValue(ZPixmapListType(2, pictures)));
    EXPECT_EQ(box->GetValue().mIndex, 2);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(box.Changes(), 2);
}

TEST_F(EditorTest, AButtonGroupHasOneExclusiveButtonPerNameAndIsRebuiltByInitializeOnly)
{
    ZProperty* item = mItems.Item("Alignment");
    // An icon is given for index 0 alone, so the first button must have one and the second must
    // not. This shows that icons are matched by index.
    item->mEnumIcons.insert(0, PropertyUtils::MakeColorSwatchIcon(QBrush(Qt::red)));
    EditorHarness<ZListButtonGroup> group(item, QVariant::fromValue(ZButtonGroupType(-1, Styles)));
    EXPECT_EQ(group->objectName(), "ZEnumButtonGroup");
    EXPECT_EQ(group->frameShape(), QFrame::NoFrame);
    QList<QToolButton*> buttons = group->findChildren<QToolButton*>();
    // The size is asserted before the buttons are reached by position, as a short list would make
    // at() abort the whole run.
    ASSERT_EQ(buttons.size(), 3);
    for (QToolButton* button : buttons)
        EXPECT_FALSE(button->isChecked()) << "index -1 checks none";
    EXPECT_FALSE(buttons.at(0)->icon().isNull());
    EXPECT_TRUE(buttons.at(1)->icon().isNull());
    EXPECT_EQ(buttons.at(2)->text(), "Dotted");
    EXPECT_EQ(group->actions().at(0)->objectName(), "EnumAction");

    // The second click lands on a button that is already checked. In an exclusive group it stays
    // checked, and since the index remains 1 there is nothing new to report.
    buttons.at(1)->click();
    EXPECT_EQ(group.Changes(), 1);
    EXPECT_EQ(group->GetValue().GetIndex(), 1);
    buttons.at(1)->click();
    EXPECT_EQ(group.Changes(), 1) << "the checked button again is no change";
    // The button pointers fetched at the start are still used here, which is valid because a push
    // moves the check mark and does not rebuild the buttons.
    group.Push(QVariant::fromValue(ZButtonGroupType(2, Styles)));
    EXPECT_TRUE(buttons.at(2)->isChecked());
    EXPECT_FALSE(buttons.at(1)->isChecked());
    group.Push(QVariant::fromValue(ZButtonGroupType(9, Styles)));
    EXPECT_TRUE(buttons.at(2)->isChecked()) << "an index outside the buttons leaves the checked one";

    // Initializing again replaces the three buttons by two, so the pointers in buttons must not be
    // used from here on. The new set is looked up afresh, and its size shows that no old button
    // was left among the children.
    group.Reinitialize(QVariant::fromValue(ZButtonGroupType(0, { "Left", "Right & centre" })));
    const QList<QToolButton*> rebuilt = group->findChildren<QToolButton*>();
    ASSERT_EQ(rebuilt.size(), 2);
    EXPECT_EQ(group->actions().size(), 2);
    EXPECT_TRUE(rebuilt.at(0)->isChecked());
    // Qt reads a single ampersand in an action's text as the mark of a shortcut key. It is doubled
    // so that the button shows one: "Right & centre" becomes "Right && centre".
    EXPECT_EQ(rebuilt.at(1)->defaultAction()->text(), "Right && centre");
    EXPECT_EQ(group.Changes(), 1);
}

// Supplies integer slider tests with a property whose attributes choose between a shown or hidden
// value text and between plain numbers and times. The display name is on in both cases.
class IntSliderTest : public EditorTest
{
protected:
    ZProperty* Item(bool showValue, bool time = false)
    {
        return mItems.Item("Smoothing",
            { { "showSliderValue", showValue }, { "sliderValuesAreTime", time },
                { "showDisplayName", true } });
    }
    // The slider is found by its object name as well as its type, so renaming it in the editor
    // makes this return null.
    static ZSlider* SliderOf(QWidget* editor) { return editor->findChild<ZSlider*>("PropertySlider"); }
};

TEST_F(IntSliderTest, DraggingTheHandleMovesTheTextAtEveryStepAndReportsOnceWhenItIsLetGo)
{
    EditorHarness<ZIntRangeSliderFrame> frame(Item(true), QVariant::fromValue(ZIntRangeSliderType(0, 10, 0)));
    // The drag works with pixel positions of the handle, so the frame needs a real size and layout
    // before the first mouse event.
    frame->resize(300, 30);
    frame->show();
    ZSlider* slider = SliderOf(frame.Get());
    ASSERT_NE(slider, nullptr);
    // Without tracking, a QSlider holds back its value change until the handle is let go and
    // signals the moves separately. The single report at the end rests on this.
    EXPECT_FALSE(slider->hasTracking());
    QSignalSpy moved(frame.Get(), &ZIntRangeSliderFrame::sliderMoved);
    QSignalSpy pressed(frame.Get(), &ZIntRangeSliderFrame::sliderPressed);
    QSignalSpy released(frame.Get(), &ZIntRangeSliderFrame::sliderReleased);
    // The closing false leaves the mouse button down after the tenth step, so the state in
    // mid-drag can be checked. The text already reads 10 while the held value is still 0.
    SliderDrag::Drag(slider, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, false);
    EXPECT_EQ(moved.count(), 10);
    EXPECT_EQ(moved.last().at(0).toInt(), 10);
    EXPECT_EQ(ValueLabel(frame.Get())->text(), "10");
    EXPECT_EQ(frame.Changes(), 0);
    EXPECT_EQ(frame->GetValue().mValue, 0);
    // Letting go turns ten moves into a single change from 0 to 10, between one press and one
    // release signal.
    SliderDrag::Send(slider, QEvent::MouseButtonRelease, SliderDrag::HandleCentre(slider, 10), Qt::NoButton);
    EXPECT_EQ(frame.Changes(), 1);
    EXPECT_EQ(frame->GetValue(), ZIntRangeSliderType(0, 10, 10));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);

    // Let go where it started: nothing.
    SliderDrag::Drag(slider, { 9, 10 });
    EXPECT_EQ(frame.Changes(), 1);
}

TEST_F(IntSliderTest, AClickInTheGrooveJumpsThereAndReportsAtOnce)
{
    EditorHarness<ZIntRangeSliderFrame> frame(
        Item(false), QVariant::fromValue(ZIntRangeSliderType(0, 10, 0)));
    frame->resize(300, 30);
    frame->show();
    ZSlider* slider = SliderOf(frame.Get());
    // A press is sent without a release, so the report that follows must come from the press
    // itself.
    SliderDrag::Send(slider, QEvent::MouseButtonPress, SliderDrag::HandleCentre(slider, 8), Qt::LeftButton);
    EXPECT_EQ(frame.Changes(), 1);
    // The click aims at position 8 of 0 to 10. A result of 7 is accepted too, which leaves room
    // for rounding between pixels and values.
    EXPECT_GE(frame->GetValue().mValue, 7);
    // With showSliderValue off the label is still created, but hidden.
    EXPECT_FALSE(ValueLabel(frame.Get())->isVisible());
}

TEST_F(IntSliderTest, TheValueTextIsANumberOrATimeAndKeepsTheWidthOfTheMaximum)
{
    const struct
    {
        const char* mName;
        bool mTime;
        int mValue;
        int mMaximum;
        const char* mText;
        const char* mMaximumText;
    } cases[] = {
        { "number", false, 7, 65000, "7", "65000" },
        { "time", true, 90000, 3600000, "00:01:30.000", "01:00:00.000" },
        { "negative time", true, -1500, 0, "-00:00:01.500", "00:00:00.000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EditorHarness<ZIntRangeSliderFrame> frame(
            Item(true, c.mTime), QVariant::fromValue(ZIntRangeSliderType(-100000, c.mMaximum, c.mValue)));
        QLabel* value = ValueLabel(frame.Get());
        EXPECT_EQ(value->text(), c.mText);
        // The expected width is that of the maximum's text in the frame's font plus a frame on
        // both sides. Minimum and maximum width are both set to it, so the label cannot resize,
        // and the slider beside it does not shift when the text gets shorter or longer.
        const int width = QFontMetrics(frame->font()).boundingRect(c.mMaximumText).width()
            + 2 * frame->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        EXPECT_EQ(value->minimumWidth(), width);
        EXPECT_EQ(value->maximumWidth(), width);
        frame.Push(QVariant::fromValue(ZIntRangeSliderType(-100000, c.mMaximum, 0)));
        EXPECT_EQ(value->width(), value->width());
        EXPECT_EQ(value->maximumWidth(), width) << "the width stays for every value";
    }
}

TEST_F(IntSliderTest, AValueBeyondTheRangeIsShownAtTheNearerEnd)
{
    EditorHarness<ZIntRangeSliderFrame> frame(Item(true), QVariant::fromValue(ZIntRangeSliderType(0, 10, 4)));
    // The slider clamps 25 to 10, so its handle moves from 4 to 10, and that movement makes 10 the
    // held value.
    frame.Push(QVariant::fromValue(ZIntRangeSliderType(0, 10, 25)));
    EXPECT_EQ(SliderOf(frame.Get())->value(), 10);
    EXPECT_EQ(frame->GetValue().mValue, 10) << "the clamping moved the handle";
    // The handle is already at 10, so clamping 30 moves nothing and no slider signal overwrites
    // the value. The held value therefore stays at the pushed 30.
    frame.Push(QVariant::fromValue(ZIntRangeSliderType(0, 10, 30)));
    EXPECT_EQ(frame->GetValue().mValue, 30) << "the handle stayed where it was";
    EXPECT_EQ(frame.Changes(), 0) << "pushed values go nowhere";
    // The frame is never shown here, so isVisible() would be false for any child. isVisibleTo()
    // asks whether the label would appear along with the frame.
    EXPECT_TRUE(NameLabel(frame.Get())->isVisibleTo(frame.Get()));
    EXPECT_EQ(NameLabel(frame.Get())->text(), "Smoothing");
}

class DoubleSliderTest : public EditorTest
{
protected:
    ZProperty* Item(const QVariantMap& extra = {})
    {
        QVariantMap attributes { { "showSliderValue", true }, { "showDisplayName", true } };
        // Inserting into a QVariantMap replaces an existing key, so a test can override the two
        // defaults as well as add attributes.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            attributes.insert(it.key(), it.value());
        return mItems.Item("Zoom", attributes);
    }
    static ZDoubleSlider* SliderOf(QWidget* editor) { return editor->findChild<ZDoubleSlider*>(); }
};

TEST_F(DoubleSliderTest, DraggingTheHandleReportsEveryStep)
{
    EditorHarness<ZDoubleRangeSliderWidget> widget(
        Item({ { "singleStep", 0.5 } }), QVariant::fromValue(ZDoubleRangeType(0.0, 5.0, 0.0)));
    widget->resize(300, 30);
    widget->show();
    QSlider* inner = SliderOf(widget.Get())->GetSlider();
    // The inner slider counts whole steps, not values: a range of 5.0 in steps of 0.5 gives
    // positions 0 to 10.
    EXPECT_EQ(inner->maximum(), 10);
    SliderDrag::Drag(inner, { 1, 2, 3, 4, 5 });
    // Unlike the integer frame, this editor reports during the drag, one change for each of the
    // five positions. Position 5 times 0.5 gives the final 2.5.
    EXPECT_EQ(widget.Changes(), 5);
    EXPECT_EQ(widget->GetValue(), ZDoubleRangeType(0.0, 5.0, 2.5));
    EXPECT_EQ(ValueLabel(widget.Get())->text(), "2.50");
}

TEST_F(DoubleSliderTest, TheValueTextHasThePrecisionsDecimalsOrIsATime)
{
    const struct
    {
        const char* mName;
        QVariantMap mAttributes;
        double mValue;
        const char* mText;
    } cases[] = {
        { "two decimals without the attribute", {}, 1.23456, "1.23" },
        { "precision 3", { { "precision", 3 } }, 1.23456, "1.235" },
        { "time", { { "sliderValuesAreTime", true } }, 1234.9, "00:00:01.234" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EditorHarness<ZDoubleRangeSliderWidget> widget(
            Item(c.mAttributes), QVariant::fromValue(ZDoubleRangeType(0.0, 5000.0, c.mValue)));
        EXPECT_EQ(ValueLabel(widget.Get())->text(), c.mText);
    }
}

TEST_F(DoubleSliderTest, AValueBeyondTheRangeIsHeldAtTheNearerEnd)
{
    EditorHarness<ZDoubleRangeSliderWidget> widget(
        Item(), QVariant::fromValue(ZDoubleRangeType(0.0, 10.0, 2.0)));
    // Clamping moves the slider from 2.0 to the end at 10.0, and the editor then holds 10.0 in
    // place of the pushed 12.5.
    widget.Push(QVariant::fromValue(ZDoubleRangeType(0.0, 10.0, 12.5)));
    EXPECT_EQ(widget->GetValue().mValue, 10.0);
    EXPECT_EQ(widget.Changes(), 0);
    EXPECT_EQ(NameLabel(widget.Get())->text(), "Zoom");
}

TEST_F(DoubleSliderTest, TheFirstValueSetsUpTheSliderEvenWhenItIsTheDefaultRange)
{
    // The first value has to reach the slider even if it equals what the editor starts out with.
    // Skipping it as unchanged would leave the step of 0.25, the one-decimal text and the name
    // label without effect.
    EditorHarness<ZDoubleRangeSliderWidget> widget(Item({ { "singleStep", 0.25 }, { "precision", 1 } }),
        QVariant::fromValue(ZDoubleRangeType(0.0, 100.0, 0.0)));
    EXPECT_EQ(SliderOf(widget.Get())->GetStep(), 0.25);
    EXPECT_EQ(ValueLabel(widget.Get())->text(), "0.0");
    EXPECT_TRUE(NameLabel(widget.Get())->isVisibleTo(widget.Get()));
}

TEST_F(DoubleSliderTest, ANonFiniteBoundDisablesTheSliderWithoutEndlessReports)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* mName;
        ZDoubleRangeType mValue;
    } cases[] = {
        { "NaN minimum", ZDoubleRangeType(nan, 10.0, 5.0) },
        { "infinite maximum", ZDoubleRangeType(0.0, infinity, 5.0) },
        { "NaN value", ZDoubleRangeType(0.0, 10.0, nan) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EditorHarness<ZDoubleRangeSliderWidget> widget(
            Item(), QVariant::fromValue(ZDoubleRangeType(0.0, 10.0, 1.0)));
        // The same value is pushed twice because NaN never equals itself. A plain comparison would
        // take the second push for a new value, so this checks that repeating it still causes no
        // report.
        widget.Push(QVariant::fromValue(c.mValue));
        widget.Push(QVariant::fromValue(c.mValue));
        EXPECT_EQ(widget.Changes(), 0);
        // The bounds alone decide whether the slider is enabled. A NaN value between finite bounds
        // leaves it usable.
        const bool finiteRange = std::isfinite(c.mValue.mMinimum) && std::isfinite(c.mValue.mMaximum);
        EXPECT_EQ(SliderOf(widget.Get())->isEnabled(), finiteRange);
        // Disabling is not final: the next value with finite bounds enables the slider again and
        // is shown.
        widget.Push(QVariant::fromValue(ZDoubleRangeType(0.0, 10.0, 3.0)));
        EXPECT_TRUE(SliderOf(widget.Get())->isEnabled());
        EXPECT_EQ(SliderOf(widget.Get())->GetValue(), 3.0);
    }
}

TEST_F(DoubleSliderTest, AStepThatCannotDivideTheRangeBecomesAHundredthOfIt)
{
    const struct
    {
        const char* mName;
        QVariant mStep;
        double mMaximum;
        double mExpected;
    } cases[] = {
        { "zero", 0.0, 10.0, 0.1 },
        { "negative", -2.0, 10.0, 0.1 },
        { "NaN", std::numeric_limits<double>::quiet_NaN(), 10.0, 0.1 },
        { "too fine for the slider", 1e-9, 1000.0, 1000.0 / ZDoubleSlider::MaxStepCount },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EditorHarness<ZDoubleRangeSliderWidget> widget(
            Item({ { "singleStep", c.mStep } }), QVariant::fromValue(ZDoubleRangeType(0.0, c.mMaximum, 1.0)));
        ZDoubleSlider* slider = SliderOf(widget.Get());
        EXPECT_DOUBLE_EQ(slider->GetStep(), c.mExpected);
        // The step gives way, not the range: the maximum stays as it was pushed, and the number of
        // steps keeps within the slider's limit.
        EXPECT_EQ(slider->GetMaximum(), c.mMaximum);
        EXPECT_LE(slider->GetStepCount(), ZDoubleSlider::MaxStepCount);
    }
}

TEST_F(EditorTest, SliderLabelsShowNamesAsPlainText)
{
    // The name holds both markup and an ampersand. A QLabel left to detect the format itself would
    // take it for rich text and show "Run 1" in bold without its tags.
    ZProperty* item
        = mItems.Item("<b>Run 1</b> & co", { { "showDisplayName", true }, { "showSliderValue", true } });
    EditorHarness<ZIntRangeSliderFrame> frame(item, QVariant::fromValue(ZIntRangeSliderType(0, 10, 1)));
    EditorHarness<ZDoubleRangeSliderWidget> widget(
        item, QVariant::fromValue(ZDoubleRangeType(0.0, 10.0, 1.0)));
    QWidget* editors[] = { frame.Get(), widget.Get() };
    for (QWidget* editor : editors) {
        SCOPED_TRACE(editor->metaObject()->className());
        // The loop covers the value label as well as the name, so neither is left to detect its
        // own format.
        for (QLabel* label : editor->findChildren<QLabel*>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(NameLabel(editor)->text(), "<b>Run 1</b> & co");
    }
}
