/*
 * Checks the trial filter: the record that stores a filter's kind, id and trials as bytes, and the
 * dialog in which ticked parameter values pick out trials. A dialog test first creates trials and
 * parameter values in a fresh repository and only then builds the dialog, whose tree has a row per
 * parameter with its distinct values below. Ticks are set on the tree items themselves, and the
 * outcome is read from SelectedTrials, the label and the buttons. Values ticked under one
 * parameter add their trials together, while separate ticked parameters narrow each other.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/controlbar/TrialFilterDialog.h"
#include "CrossPlatform/controlbar/TrialFilterRecord.h"
#include "CrossPlatform/controlbar/TrialSelectionWidget.h"
#include "CrossPlatform/controlbar/TrialSelectionWidgetItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZUserAskerScope.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Trials with trial parameters whose values the test sets; the dialog is built afterwards.
class TrialFilterDialogTest : public StagingFolderTest
{
protected:
    // The base fixture is set up first, then the strings, since Button and many expected texts
    // look them up by number.
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mManager = ZDataRepository::GetDataParameterManager();
        ASSERT_NE(mManager, nullptr);
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    // Numbers the trials from 1 without gaps, which AddParameter relies on when it matches values
    // to trials by position.
    void MakeTrials(int count)
    {
        for (int i = 1; i <= count; ++i)
            ASSERT_FALSE(mRepository->CreateTrial(uint32_t(i), QStringLiteral("Trial %1").arg(i)).isNull());
    }
    // A trial parameter with one value per trial, in trial order; an empty value stays unset.
    QUuid AddParameter(const QString& name, const QStringList& values)
    {
        const QUuid id = QUuid::createUuid();
        // A result of 0 means the parameter was added. The check is an EXPECT because the ASSERT
        // macros return without a value and cannot be used in a function that returns one.
        EXPECT_EQ(mManager->AddTrialParameter(id, name, 1), 0);
        for (int i = 0; i < values.size(); ++i)
            if (!values[i].isEmpty())
                mManager->SetTrialParameterValue(uint32_t(i + 1), id, values[i]);
        mRepository->CreateDataParameterMeasurement(id);
        return id;
    }
    // Searches all levels of the tree for the whole text and takes the first hit, or null when
    // there is none. A value with the same text as a parameter could be found in its place, so the
    // tests keep the two apart.
    static QTreeWidgetItem* Row(TrialFilterDialog& dialog, const QString& text)
    {
        auto* tree = dialog.findChild<TrialSelectionWidget*>();
        const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Looks only among the children of the named parameter, so equal values under two parameters
    // are not mixed up. Gives null when either the parameter or the value is missing.
    static QTreeWidgetItem* Value(TrialFilterDialog& dialog, const QString& parameter, const QString& text)
    {
        QTreeWidgetItem* row = Row(dialog, parameter);
        for (int i = 0; row != nullptr && i < row->childCount(); ++i)
            if (row->child(i)->text(0) == text)
                return row->child(i);
        return nullptr;
    }
    // Reads the first label found in the dialog, so a label placed ahead of the result text would
    // be read instead.
    static QString Label(TrialFilterDialog& dialog)
    {
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        return labels.isEmpty() ? QString() : labels.first()->text();
    }
    // Finds a button by its shown text, looked up by string number, and gives null when no button
    // has it. The shipped strings must therefore be loaded.
    static QPushButton* Button(TrialFilterDialog& dialog, int textId)
    {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == ZResourceManager::GetString(textId))
                return button;
        return nullptr;
    }

    ZDataRepository* mRepository = nullptr;
    ZDataParameterManager* mManager = nullptr;
};

// The trials are deliberately out of order, as the bytes must keep the order of the list and not
// sort it.
TEST(TrialFilterRecordTest, BytesRoundTripAndTheTrialListTexts)
{
    ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
    TrialFilterRecord record;
    record.mKind = TrialFilterRecord::ParameterKind;
    record.mId = QUuid::createUuid();
    record.mTrials = { 3, 1, 12 };
    const TrialFilterRecord back = TrialFilterRecord::FromBytes(record.ToBytes());
    EXPECT_EQ(back.mKind, record.mKind);
    EXPECT_EQ(back.mId, record.mId);
    EXPECT_EQ(back.mTrials, record.mTrials);
    // Empty and cut-off bytes are a value record without trials, never garbage.
    for (const QByteArray& bytes : { QByteArray(), record.ToBytes().left(7) }) {
        const TrialFilterRecord bad = TrialFilterRecord::FromBytes(bytes);
        EXPECT_EQ(bad.mKind, 0u);
        EXPECT_TRUE(bad.mId.isNull());
        EXPECT_TRUE(bad.mTrials.isEmpty());
    }
    // No trial gives an empty text, a single trial the same wording as a trial's default name, and
    // several trials a joined list.
    EXPECT_EQ(TrialFilterRecord::TrialListText({}), QString());
    EXPECT_EQ(TrialFilterRecord::TrialListText({ 7 }), ZResourceManager::GetString(10166).arg(7));
    EXPECT_EQ(TrialFilterRecord::TrialListText({ 1, 3, 10 }), QStringLiteral("Trials #1,#3,#10"));
}

// A parameter without values still gets its row, but the row is disabled and cannot be ticked, and
// its tooltip says why. With no trials at all the result is empty even though no filter is set.
TEST_F(TrialFilterDialogTest, WithoutTrialsNothingCanBeTickedAndNothingMatches)
{
    AddParameter(QStringLiteral("Angle"), {});
    TrialFilterDialog dialog;
    QTreeWidgetItem* row = Row(dialog, QStringLiteral("Angle"));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(row->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(row->toolTip(0), ZResourceManager::GetString(13505));
    EXPECT_TRUE(dialog.SelectedTrials().isEmpty());
    EXPECT_FALSE(Button(dialog, 5012)->isEnabled());
    EXPECT_EQ(Label(dialog), QStringLiteral("?No trials match the filter?"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("?Trial Filter?"));
}

// Trials 1 and 3 share the value 2, trial 2 has 10 and trial 4 has none. Until something is ticked
// all four trials pass, trial 4 included.
TEST_F(TrialFilterDialogTest, ValuesAreSortedAsTextAndTickingNarrowsTheResult)
{
    MakeTrials(4);
    AddParameter(QStringLiteral("Angle"),
        { QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("2"), QString() });
    TrialFilterDialog dialog;
    EXPECT_EQ(dialog.SelectedTrials(), (QVector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(Label(dialog), QStringLiteral("Trials #1,#2,#3,#4"));

    QTreeWidgetItem* row = Row(dialog, QStringLiteral("Angle"));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->childCount(), 2);
    // Text order puts 10 before 2, where a numeric sort would turn them round.
    EXPECT_EQ(row->child(0)->text(0), QStringLiteral("10"));
    EXPECT_EQ(row->child(1)->text(0), QStringLiteral("2"));
    EXPECT_EQ(row->child(1)->toolTip(0), QStringLiteral("Trials #1,#3"));

    // Ticking the parameter ticks its values too. The trials then come in the order of the values,
    // first trial 2 for the value 10, then 1 and 3 for the value 2. Trial 4 drops out because it
    // has no value to tick.
    row->setCheckState(0, Qt::Checked);
    EXPECT_EQ(row->child(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(dialog.SelectedTrials(), (QVector<int> { 2, 1, 3 }));
    // The parameter stays ticked when one of its values is cleared, so it goes on filtering with
    // those left.
    row->child(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(row->checkState(0), Qt::Checked);
    EXPECT_EQ(dialog.SelectedTrials(), (QVector<int> { 1, 3 }));
    EXPECT_EQ(Label(dialog), QStringLiteral("Trials #1,#3"));
    EXPECT_TRUE(Button(dialog, 5012)->isEnabled());
}

// Angle a holds trials 1 and 3, and Mass y holds trial 3. With b and x cleared the two parameters
// have only trial 3 in common.
TEST_F(TrialFilterDialogTest, TickedParametersIntersectAndSelectAllThenDeselectAllGoBackToAllTrials)
{
    MakeTrials(3);
    AddParameter(QStringLiteral("Angle"), { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a") });
    AddParameter(QStringLiteral("Mass"), { QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("y") });
    TrialFilterDialog dialog;
    Row(dialog, QStringLiteral("Angle"))->setCheckState(0, Qt::Checked);
    Value(dialog, QStringLiteral("Angle"), QStringLiteral("b"))->setCheckState(0, Qt::Unchecked);
    Row(dialog, QStringLiteral("Mass"))->setCheckState(0, Qt::Checked);
    Value(dialog, QStringLiteral("Mass"), QStringLiteral("x"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(dialog.SelectedTrials(), (QVector<int> { 3 }));
    // Mass is now ticked with no value ticked, which matches no trial. That differs from an
    // unticked parameter, which does not filter at all.
    Value(dialog, QStringLiteral("Mass"), QStringLiteral("y"))->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(dialog.SelectedTrials().isEmpty());
    EXPECT_FALSE(Button(dialog, 5012)->isEnabled());
    // A value ticked under an unticked parameter counts for nothing.
    Row(dialog, QStringLiteral("Mass"))->setCheckState(0, Qt::Unchecked);
    // Ticking y does not tick Mass again, so only Angle filters and its value a gives trials 1 and
    // 3.
    Value(dialog, QStringLiteral("Mass"), QStringLiteral("y"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(dialog.SelectedTrials(), (QVector<int> { 1, 3 }));

    // Everything is ticked now, and as each trial has a value for both parameters none is lost. A
    // trial without a value would be, as the test with the unset Angle shows.
    Button(dialog, 13495)->click();
    EXPECT_EQ(Value(dialog, QStringLiteral("Mass"), QStringLiteral("x"))->checkState(0), Qt::Checked);
    EXPECT_EQ(dialog.SelectedTrials(), (QVector<int> { 1, 2, 3 }));
    // With every tick cleared there is no filter left, so the answer is again all trials, this
    // time for the opposite reason.
    Button(dialog, 13496)->click();
    EXPECT_EQ(dialog.SelectedTrials(), (QVector<int> { 1, 2, 3 }));
}

// Item texts are drawn as plain text and keep the markup unchanged, whereas Qt may read a tooltip
// as rich text, so the name has to be escaped there.
TEST_F(TrialFilterDialogTest, MarkupInANameOrValueIsShownAsItIs)
{
    MakeTrials(1);
    AddParameter(QStringLiteral("<b>Angle</b>"), { QStringLiteral("<i>5</i>") });
    TrialFilterDialog dialog;
    QTreeWidgetItem* row = Row(dialog, QStringLiteral("<b>Angle</b>"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->toolTip(0), QStringLiteral("?Filter on &lt;b&gt;Angle&lt;/b&gt;?"));
    ASSERT_EQ(row->childCount(), 1);
    EXPECT_EQ(row->child(0)->text(0), QStringLiteral("<i>5</i>"));
}

} // namespace

namespace {

// Shows that the dialog can be run without a user. The script is registered before RunDialog,
// works on the dialog it is handed and returns the dialog's result as the answer.
TEST_F(TrialFilterDialogTest, AScriptRunsTheDialogThroughTheAskerAndItsTicksGiveTheAnswer)
{
    MakeTrials(3);
    AddParameter(QStringLiteral("Angle"), { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a") });
    ScriptedAsker asker;
    // Declared after the asker, so the scope ends before the asker it refers to is destroyed.
    ZUserAskerScope scope(asker);
    asker.AnswerDialog(QStringLiteral("TrialFilterDialog"), [](QDialog& shown) {
        auto* tree = shown.findChild<TrialSelectionWidget*>();
        auto find = [tree](const QString& text) {
            return tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).first();
        };
        find(QStringLiteral("Angle"))->setCheckState(0, Qt::Checked);
        find(QStringLiteral("b"))->setCheckState(0, Qt::Unchecked);
        shown.accept();
        return int(shown.result());
    });
    TrialFilterDialog dialog;
    dialog.setModal(true);
    EXPECT_EQ(IUserAsker::Instance().RunDialog(&dialog), int(QDialog::Accepted));
    // The ticks outlast the run, so the choice can be read after the dialog was accepted: value a
    // gives trials 1 and 3.
    EXPECT_EQ(dialog.SelectedTrials(), (QVector<int> { 1, 3 }));
}

// The remainders 0 to 19 give 20 values of 100 trials each, so the tree must merge equal values
// instead of adding a row per trial.
TEST_F(TrialFilterDialogTest, TwoThousandTrialsGiveOneRowPerValueAndSelectAllKeepsThemAll)
{
    constexpr int Trials = 2000;
    MakeTrials(Trials);
    QStringList values;
    for (int i = 1; i <= Trials; ++i)
        values << QString::number(i % 20);
    AddParameter(QStringLiteral("Angle"), values);
    TrialFilterDialog dialog;
    QTreeWidgetItem* row = Row(dialog, QStringLiteral("Angle"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->childCount(), 20);
    Button(dialog, 13495)->click();
    EXPECT_EQ(dialog.SelectedTrials().size(), Trials);
    Value(dialog, QStringLiteral("Angle"), QStringLiteral("0"))->setCheckState(0, Qt::Unchecked);
    // The value 0 belongs to trials 20, 40 and so on up to 2000. Clearing it takes away 2000 / 20
    // = 100 trials and leaves 1900.
    EXPECT_EQ(dialog.SelectedTrials().size(), Trials - Trials / 20);
}

} // namespace
