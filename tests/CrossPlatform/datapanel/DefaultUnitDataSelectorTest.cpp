/*
 * Drives a unit selector bound to the voltage measurement of the first of two plugged sensors. A
 * choice or rename made through the probe is followed to the measurement, the label text and the
 * shared main undo stack. The tests compare that stack with a count taken just before the action,
 * so steps already on it do not matter. Boxes and menus are answered by a ScriptedAsker, which has
 * to be scripted before the call that opens them. The last tests cover the selector's tie to its
 * tree row, in both orders of destruction, and its context menu.
 */
#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

constexpr int Volts = 1024;
constexpr int Millivolts = 1025;

// Reaches the selector's unit choice and its editing steps.
class SelectorProbe : public DefaultUnitDataSelector
{
public:
    using DefaultUnitDataSelector::BeginEditing;
    using DefaultUnitDataSelector::DefaultUnitDataSelector;
    using DefaultUnitDataSelector::EditingCanceled;
    using DefaultUnitDataSelector::EndEditing;
    using DefaultUnitDataSelector::SlotDataUnitChanged;
    void Rename(const QString& name, int convention)
    {
        // The caller's string is const, so the slot gets a local copy to work on.
        QString typed = name;
        SlotDataMeasurementNameChanged(this, typed, ZData::NamingConventionID::Enum(convention));
    }
    void RightClick()
    {
        // Handing the event straight to the handler needs neither a shown window nor a running
        // event loop.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
            Qt::RightButton, Qt::NoModifier);
        mousePressEvent(&press);
    }
};

class DefaultUnitDataSelectorTest : public SensorsPageFixture
{
protected:
    void SetUp() override
    {
        SensorsPageFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The first measurement feeds the selector; the second is there to supply a name already
        // in use.
        mFirst = VoltsOf(Plug(1, QStringLiteral("S1")));
        mSecond = VoltsOf(Plug(2, QStringLiteral("S2")));
        ASSERT_TRUE(mFirst && mSecond);
        mRow = new DataTreeWidgetItem(&mTree, 1001);
        mRow->setText(0, QStringLiteral("row text"));
        mSelector = std::make_unique<SelectorProbe>(mRow, nullptr);
        ZData::IDataBundle* bundle = ZDataRepository::Instance()->CreateBundle1D(mSelector.get());
        // The input is set before the bundle is handed over, so the selector finds a source in it
        // at once.
        bundle->SetInput(0, mFirst->GetDataToken());
        mSelector->SetDataBundle(0, bundle);
    }
    void TearDown() override
    {
        // The selector goes while the fixture's measurements still exist. If a test has already
        // reset it, this does nothing.
        mSelector.reset();
        SensorsPageFixture::TearDown();
    }
    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // The index of a QUndoStack is where the next step would go, so the step last done sits one
    // below it.
    static QString LastText() { return Stack()->text(Stack()->index() - 1); }

    QTreeWidget mTree;
    ZSensorMeasurement* mFirst = nullptr;
    ZSensorMeasurement* mSecond = nullptr;
    // Owned by mTree, which deletes its rows.
    DataTreeWidgetItem* mRow = nullptr;
    std::unique_ptr<SelectorProbe> mSelector;
};

} // namespace

TEST_F(DefaultUnitDataSelectorTest, AUnitChoiceIsOneUndoStepAndTheLabelFollowsTheSource)
{
    ASSERT_EQ(mFirst->GetDefaultUnit(), Volts);
    EXPECT_TRUE(mSelector->text().endsWith(QStringLiteral("(V)"))) << mSelector->text().toStdString();
    const int before = Stack()->count();
    mSelector->SlotDataUnitChanged(Millivolts);
    ASSERT_EQ(Stack()->count(), before + 1);
    EXPECT_EQ(LastText(), ZResourceManager::GetString(11828).arg(QStringLiteral("V"), QStringLiteral("mV")));
    EXPECT_EQ(mFirst->GetDefaultUnit(), Millivolts);
    EXPECT_TRUE(mSelector->text().endsWith(QStringLiteral("(mV)"))) << mSelector->text().toStdString();
    EXPECT_EQ(mSelector->toolTip(), mSelector->text());

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mFirst->GetDefaultUnit(), Volts);
    EXPECT_TRUE(mSelector->text().endsWith(QStringLiteral("(V)")));
    // The unit it has already is no change.
    mSelector->SlotDataUnitChanged(Volts);
    // The index is checked because the count could not show a push here. With 3 steps before, the
    // change makes 4, and undo lowers the index to 3 but leaves the count at 4. A new push would
    // replace the undone step, giving count 4 again but index 4.
    EXPECT_EQ(Stack()->index(), before);
}

// Which names a rename takes: refused ones show their box and push nothing.
TEST_F(DefaultUnitDataSelectorTest, RenamesPushOnlyNamesThatPassTheChecks)
{
    struct Case
    {
        const char* name;
        int convention;
        const char* box; // the asker's id, or empty for none
        bool pushed;
        int warning; // the text of the refusal, or 0
    };
    const QString longText(10000, QLatin1Char('m'));
    const QString taken = mSecond->GetLongName();
    // The rows run in order on one measurement, so each accepted name becomes the current name for
    // the next row. Brackets pass under convention 0 but are refused under 2, and a blank name is
    // dropped without a box.
    const QVector<Case> cases {
        { "Bad[1]", 2, "NameRefused", false, 11985 },
        { "Bad]", 1, "NameRefused", false, 11985 },
        { "Bad[1]", 0, "", true, 0 },
        { "9volts", 3, "NameRefused", false, 12746 },
        { "v_1", 3, "", true, 0 },
        { "   ", 2, "", false, 0 },
        { "<a href=x>y</a>", 2, "", true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh asker for each row makes request 0 the one this row caused.
        ScriptedAsker asker;
        if (*c.box)
            asker.Answer(QLatin1String(c.box), ZAskButton::Ok);
        const int before = Stack()->count();
        mSelector->Rename(QLatin1String(c.name), c.convention);
        EXPECT_EQ(Stack()->count(), before + (c.pushed ? 1 : 0));
        if (c.pushed)
            EXPECT_EQ(LastText(), ZResourceManager::GetString(10084));
        // If no box was shown, value(0) gives a default request, so the comparison fails instead
        // of reading out of range.
        if (c.warning)
            EXPECT_EQ(asker.Requests().value(0).mText,
                ZResourceManager::GetString(c.warning).arg(QStringLiteral("[]")));
    }
    // The last accepted row wins, and its markup is stored as typed.
    EXPECT_EQ(mFirst->GetLongName(), QStringLiteral("<a href=x>y</a>"));

    // A long name is kept whole; another source's name and the current name push nothing.
    mSelector->Rename(longText, 2);
    EXPECT_EQ(mFirst->GetLongName(), longText);
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("MeasurementNameInUse"), ZAskButton::Ok);
    const int before = Stack()->count();
    mSelector->Rename(taken, 2);
    mSelector->Rename(longText, 2);
    EXPECT_EQ(Stack()->count(), before);
    // One box for two renames: the measurement's own current name does not count as in use.
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("MeasurementNameInUse")).size(), 1);

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mFirst->GetLongName(), QStringLiteral("<a href=x>y</a>"));
}

TEST_F(DefaultUnitDataSelectorTest, EnterRenamesInPlaceAndEscapeLeavesTheName)
{
    const QString old = mFirst->GetLongName();
    const int before = Stack()->count();
    mSelector->BeginEditing(false);
    ASSERT_TRUE(mSelector->IsNameEditing());
    EXPECT_EQ(mSelector->GetEditor()->toPlainText(), old);
    mSelector->GetEditor()->setPlainText(QStringLiteral("Potential"));
    // Emitting the editor's signal stands in for the key press; the typed text must be dropped.
    emit mSelector->GetEditor()->EscapePressed();
    EXPECT_FALSE(mSelector->IsNameEditing());
    EXPECT_EQ(Stack()->count(), before);

    mSelector->BeginEditing(false);
    // The outer spaces are trimmed before the name is stored, as the check on the long name shows.
    mSelector->GetEditor()->setPlainText(QStringLiteral("  Potential "));
    emit mSelector->GetEditor()->EnterPressed();
    EXPECT_FALSE(mSelector->IsNameEditing());
    EXPECT_FALSE(mSelector->GetEditor()->isVisible());
    EXPECT_EQ(Stack()->count(), before + 1);
    EXPECT_EQ(mFirst->GetLongName(), QStringLiteral("Potential"));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mFirst->GetLongName(), old);
    EXPECT_TRUE(mSelector->text().startsWith(old));
}

TEST_F(DefaultUnitDataSelectorTest, TheRowTakesTheTextBackUnlessItDiedFirst)
{
    mRow->SetTextShown(false);
    mRow->SyncText(false);
    mRow->AddUnique(mSelector.get());
    // Read now, because the selector is gone when the row's text is compared.
    const QString shown = mSelector->text();
    mSelector.reset();
    EXPECT_EQ(mRow->text(0), shown);
    EXPECT_TRUE(mRow->IsTextShown());
    EXPECT_TRUE(mRow->GetListeners().isEmpty());

    auto* other = new DataTreeWidgetItem(&mTree, 1001);
    auto editor = std::make_unique<SelectorProbe>(other, nullptr);
    other->AddUnique(editor.get());
    // Now the row dies first. The selector must have cleared its pointer to it, or its own
    // destruction below would reach a deleted row.
    delete other;
    EXPECT_EQ(editor->GetAssociatedTreeItem(), nullptr);
    editor.reset();
}

TEST_F(DefaultUnitDataSelectorTest, TheContextMenuOffersTheSwitchForAnIdleSensorOnly)
{
    ScriptedAsker asker;
    QStringList entries;
    asker.AnswerMenu(QStringLiteral("DefaultUnitDataSelectorMenu"), [&](QMenu& menu) {
        for (QAction* action : menu.actions())
            entries << action->text();
        // Picks the second entry; value(1) gives null if the menu has fewer than two.
        return menu.actions().value(1);
    });
    ZData::IDataSource* switched = nullptr;
    QObject::connect(mSelector.get(), &DefaultUnitDataSelector::MeasurementSwitched,
        [&](ZData::IDataSource* source) { switched = source; });
    mSelector->RightClick();
    EXPECT_EQ(
        entries, (QStringList { ZResourceManager::GetString(10717), ZResourceManager::GetString(12744) }));
    // The signal carries the source the selector is bound to, not the other plugged sensor's.
    EXPECT_EQ(switched, mFirst);
}
