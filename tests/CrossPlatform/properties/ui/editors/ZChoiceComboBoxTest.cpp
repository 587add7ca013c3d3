/*
 * Puts a plain QComboBox and a ZChoiceComboBox through the same treatment and requires equal sizes
 * from both, with fewer readings of the entry texts by the second. Each box has its own window and
 * its own counting model, so neither can affect the other. The first test plays scripted steps,
 * each one either a change applied to both boxes or a comparison of their sizes, and the order of
 * those steps is what a case is about. The second counts text reads over one measure, a showing
 * and another measure.
 */
#include "CrossPlatform/properties/ui/editors/ZChoiceComboBox.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Counts the readings of entry texts, each measure of the entries reads every one of them.
class CountingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the display role counts; requests for icons, fonts and other roles pass through
        // uncounted.
        if (role == Qt::DisplayRole)
            ++mTextReads;
        return QStandardItemModel::data(index, role);
    }
    // Mutable because data() is const and still has to count.
    mutable int mTextReads = 0;
};

// A box in a window of its own, the way a panel holds it.
struct Boxed
{
    // Takes over a box made with new: adding it to the layout gives it mWindow as parent, so it is
    // deleted with this struct.
    explicit Boxed(QComboBox* made)
        : mBox(made)
    {
        auto* layout = new QVBoxLayout(&mWindow);
        mModel = new CountingModel(mBox);
        // The model is set before the entries are added, otherwise they would go into the box's
        // default model and be lost with the switch.
        mBox->setModel(mModel);
        mBox->addItems({ "Solid", "Dashed", "Dotted" });
        layout->addWidget(mBox);
    }
    QWidget mWindow;
    QComboBox* mBox;
    CountingModel* mModel;
};

// A change made to both boxes, or an asking of both for their sizes in the given order.
enum class Ask { Nothing, PreferredFirst, MinimumFirst, PreferredOnly };
struct Step
{
    // Not explicit, so that a lambda can initialise a Step directly; an Ask still picks the plain
    // constructor below, which overload resolution prefers over the template.
    template <typename Change>
    Step(Change change)
        : mChange(std::move(change))
    {
    }
    explicit Step(Ask ask)
        : mAsk(ask)
    {
    }
    std::function<void(Boxed&)> mChange;
    // Tells the two kinds of step apart: Nothing means mChange is set, while any other value means
    // mChange is empty and must not be called.
    Ask mAsk = Ask::Nothing;
};

const Step Show = [](Boxed& b) { b.mWindow.show(); };
const Step Hide = [](Boxed& b) { b.mWindow.hide(); };
// Delivers events already posted, such as layout requests after a showing, without running an
// event loop.
const Step Settle = [](Boxed&) { QApplication::sendPostedEvents(); };
const Step AddLong = [](Boxed& b) { b.mBox->addItem("A far longer entry than the others"); };
// Clearing first lets the widest entry disappear, so a size kept from before would be too large
// and not just too small.
const Step Refill = [](Boxed& b) {
    b.mBox->clear();
    b.mBox->addItems({ "x", "Somewhat longer" });
};
const Step Rename = [](Boxed& b) { b.mBox->setItemText(0, "Renamed to something long"); };
const Step NewModel = [](Boxed& b) {
    // The box deletes the model it owned; the new one may take its place in memory.
    b.mModel = new CountingModel(b.mBox);
    b.mBox->setModel(b.mModel);
    b.mBox->addItems({ "One", "Two entries long" });
};
const Step Current = [](Boxed& b) { b.mBox->setCurrentIndex(1); };
const Step BoxFont = [](Boxed& b) {
    QFont font = b.mBox->font();
    font.setPointSize(font.pointSize() + 7);
    b.mBox->setFont(font);
};
// Adds to the present size, so a case that uses this step twice ends 6 points up.
const Step WindowFont = [](Boxed& b) {
    QFont font = b.mWindow.font();
    font.setPointSize(font.pointSize() + 3);
    b.mWindow.setFont(font);
};
const Step BoxSheet = [](Boxed& b) { b.mBox->setStyleSheet("QComboBox { padding: 6px; }"); };
// Set on the window, this reaches the box only through style sheet inheritance, unlike BoxSheet.
const Step WindowSheet = [](Boxed& b) { b.mWindow.setStyleSheet("QComboBox { padding: 2px 9px; }"); };
const Step Icons = [](Boxed& b) { b.mBox->setIconSize(QSize(40, 40)); };
const Step Editable = [](Boxed& b) { b.mBox->setEditable(true); };
const Step MinimumLength = [](Boxed& b) { b.mBox->setMinimumContentsLength(30); };
const Step Policy = [](Boxed& b) { b.mBox->setSizeAdjustPolicy(QComboBox::AdjustToContents); };
const Step Measure(Ask::PreferredFirst);
const Step MeasureMinimumFirst(Ask::MinimumFirst);
// Leaves the minimum unasked, so a following change falls between the two kinds of measure.
const Step MeasurePreferredOnly(Ask::PreferredOnly);

struct Case
{
    const char* mName;
    std::vector<Step> mSteps;
};

} // namespace

// The same changes, in the same order, to a plain box and to a choice box: every size asked agrees,
// whichever of the measures before and after the showing a change falls between.
TEST(ZChoiceComboBox, AnswersThePlainBoxsSizesThroughEveryChange)
{
    const std::vector<Case> cases = {
        { "measured, shown, then changed",
            { Measure, Show, Settle, Measure, AddLong, Measure, Rename, Measure, BoxFont, Measure, Current,
                Measure } },
        { "entries change before the showing", { Measure, AddLong, Show, Settle, Measure, Refill, Measure } },
        { "entries change between the showing and its measure",
            { Measure, Show, AddLong, Settle, Measure, Refill, Measure } },
        { "minimum asked first", { MeasureMinimumFirst, Show, Settle, Measure, AddLong, Measure } },
        { "minimum asked after a change", { MeasurePreferredOnly, AddLong, Measure, Show, Settle, Measure } },
        { "style sheets",
            { Measure, Show, Settle, AddLong, BoxSheet, Measure, WindowSheet, Refill, Measure } },
        { "style sheet before the showing", { Measure, WindowSheet, Show, Settle, Measure } },
        { "fonts before and after the showing",
            { Measure, WindowFont, Show, Settle, Measure, Rename, WindowFont, Measure } },
        { "icon size and size policy",
            { Measure, Show, Settle, AddLong, Icons, Measure, Refill, Measure, Policy, AddLong, Measure } },
        { "editable, minimum length",
            { Measure, Editable, MinimumLength, Show, Settle, Measure, AddLong, Measure } },
        { "another model",
            { Measure, NewModel, Measure, AddLong, Show, Settle, Measure, NewModel, AddLong, BoxFont,
                Measure } },
        { "shown before any measure", { Show, Settle, Measure, Current, Measure } },
        { "hidden and shown again", { Measure, Show, Settle, Hide, AddLong, Show, Settle, Measure } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Both boxes are new for each case, so nothing remembered from an earlier script can carry
        // over.
        Boxed plain(new QComboBox);
        Boxed choice(new ZChoiceComboBox);
        int measure = 0;
        for (const Step& step : c.mSteps) {
            if (step.mAsk == Ask::Nothing) {
                step.mChange(plain);
                step.mChange(choice);
                continue;
            }
            // Numbers the comparisons within a case, so a failure names the one that differed: the
            // third Measure reports as "measure 3".
            SCOPED_TRACE(::testing::Message() << "measure " << ++measure);
            if (step.mAsk == Ask::MinimumFirst) {
                EXPECT_EQ(plain.mBox->minimumSizeHint(), choice.mBox->minimumSizeHint());
                EXPECT_EQ(plain.mBox->sizeHint(), choice.mBox->sizeHint());
            } else {
                EXPECT_EQ(plain.mBox->sizeHint(), choice.mBox->sizeHint());
                if (step.mAsk == Ask::PreferredFirst) {
                    EXPECT_EQ(plain.mBox->minimumSizeHint(), choice.mBox->minimumSizeHint());
                }
            }
            // Also compares the sizes the boxes really have, not just the ones they ask for.
            EXPECT_EQ(plain.mBox->size(), choice.mBox->size());
        }
    }
}

// Measured, shown and laid out as a panel does it, the box reads its entries once for its sizes, where a
// plain box reads them three times.
TEST(ZChoiceComboBox, MeasuresItsEntriesOnceWhenNothingChangedAcrossTheShowing)
{
    Boxed plain(new QComboBox);
    Boxed choice(new ZChoiceComboBox);
    for (Boxed* b : { &plain, &choice }) {
        // Filling the box may already have read texts, so counting starts here.
        b->mModel->mTextReads = 0;
        b->mBox->sizeHint();
        b->mBox->minimumSizeHint();
        b->mWindow.show();
        QApplication::sendPostedEvents();
        b->mBox->sizeHint();
        b->mBox->minimumSizeHint();
    }
    // Asked before the counts are looked at, so any reading it causes is included in them.
    EXPECT_EQ(plain.mBox->sizeHint(), choice.mBox->sizeHint());
    const int entries = choice.mBox->count();
    // With three entries the plain box reads at least 9 texts, and the choice box must stay at
    // least 6 below it: at most 3 when the plain one reads 9.
    EXPECT_GE(plain.mModel->mTextReads, 3 * entries);
    EXPECT_LE(choice.mModel->mTextReads, plain.mModel->mTextReads - 2 * entries);
}
