/*
 * Drives the sense-and-control data page against the repository and checks its rows, unit and name
 * editors, visibility menu, undo steps and deletions. The fixture creates measurements and runs
 * through the repository, builds the page with MakeSacPage() and flattens the tree into one string
 * with Rows(), so a whole layout is compared at once. Clicks, current-row changes and editor
 * events go straight to the page's slots or its delegate, and questions are answered by a
 * ScriptedAsker set up beforehand. Undo effects are read from the shared main undo stack, by
 * comparing its count before and after an action.
 */
#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/DeleteRunNumberCommand.h"
#include "CrossPlatform/datapanel/ExperimentDataSenseAndControl.h"
#include "CrossPlatform/datapanel/ExperimentDataSenseAndControlDelegate.h"
#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSenseAndControlMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QUndoStack>

namespace {

// Unit id handed to the unit selector's slot; the undo text expected for choosing it from volts
// reads "V" to "mV".
constexpr int SacMillivolts = 1025;

// The sense-and-control page over the real repository and controller; measurements are made as the
// block-coding programs make them.
class SenseAndControlPageTest : public SensorsPageFixture
{
protected:
    // The editor was created with the page's viewport as parent, so it goes before the page, and
    // the page goes before the base fixture takes down what the page was built over. An editor
    // that has already died leaves a null QPointer, and deleting null does nothing.
    void TearDown() override
    {
        delete mEditor;
        mSac.reset();
        SensorsPageFixture::TearDown();
    }
    // Returns void because ASSERT_NE needs it, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop on failure. Called while a page exists, it constructs the new page before the
    // assignment destroys the old one; row pointers taken from the old page are then dead.
    void MakeSacPage()
    {
        mSac = std::make_unique<ExperimentDataSenseAndControl>(nullptr);
        mSac->resize(300, 600);
        mDelegate = qobject_cast<ExperimentDataSenseAndControlDelegate*>(mSac->itemDelegateForColumn(0));
        ASSERT_NE(mDelegate, nullptr);
    }
    // Creation yields a token, so the object itself is looked up by its EUID. The cast gives null
    // when the source is missing or of another type, which is why callers assert the result before
    // using it.
    ZSenseAndControlMeasurement* NewMeasurement(const QString& name)
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        const QUuid euid = repository->CreateSenseAndControlMeasurement(name, 1, 2, 2, QUuid()).GetEUID();
        return dynamic_cast<ZSenseAndControlMeasurement*>(repository->GetDataSource(euid));
    }
    // A run of the data group made through the repository as the controller makes one.
    static void CollectRun(int dataGroup, int number)
    {
        // Begins and finishes at once, with no data delivered in between: the row tests need the
        // run to exist, not its samples. The number also makes the name, so 2 gives "Run 2", the
        // text Rows() is compared with. Group 1 is used for ordinary runs and 1536 for calibration
        // runs.
        ZData::IRepositoryRunControl* control = ZDataRepository::RunControl();
        control->BeginCollection(dataGroup, number, QStringLiteral("Run %1").arg(number), 5);
        control->FinishCollection();
    }
    QString Rows() const
    {
        QStringList rows;
        for (int i = 0; i < mSac->topLevelItemCount(); ++i)
            Row(mSac->topLevelItem(i), rows);
        return rows.join(QStringLiteral(" | "));
    }
    void Row(QTreeWidgetItem* row, QStringList& rows) const
    {
        // A hidden row ends the walk before its children, so a hidden measurement with two runs
        // gives just "-1013". A change inside a hidden subtree therefore doesn't show in Rows().
        if (row->isHidden()) {
            rows << QStringLiteral("-%1").arg(row->type());
            return;
        }
        // Rows without text, such as the spacers, print the bare type. A measurement row whose
        // unit selector is open has empty text too, so it would print as 1013 without its name.
        rows << (row->text(0).isEmpty() ? QString::number(row->type())
                                        : QStringLiteral("%1 \"%2\"").arg(row->type()).arg(row->text(0)));
        for (int i = 0; i < row->childCount(); ++i)
            Row(row->child(i), rows);
    }
    QToolButton* HeadingButton() const
    {
        // Null when column 3 of the heading holds no widget, as on a page without measurements;
        // the cast accepts that null.
        return qobject_cast<QToolButton*>(mSac->itemWidget(mSac->GetHeadingItem(), 3));
    }
    static QUndoStack* Stack()
    {
        // Found by object name below the undo singleton, so the name must match exactly or the
        // result is null. The tests use it to read counts and texts; undoing goes through
        // ZUndoStack itself.
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    QModelIndex IndexOf(QTreeWidgetItem* row) const
    {
        // A row has a usable rectangle in the viewport only once the tree is shown and the row
        // scrolled into view; otherwise indexAt() could give an invalid index. Runs must also sit
        // under an expanded parent to be found this way.
        mSac->show();
        mSac->scrollToItem(row);
        return mSac->indexAt(mSac->visualItemRect(row).center());
    }
    // The delegate sees the event on the row, then is asked for an editor.
    QWidget* EditorAfter(QEvent::Type click, QTreeWidgetItem* row)
    {
        // The event is built by hand and passed directly to the delegate, before createEditor(),
        // because the kind of click decides whether an editor is given. Null means the delegate
        // refused one.
        QMouseEvent event(click, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QStyleOptionViewItem option;
        const QModelIndex index = IndexOf(row);
        mDelegate->editorEvent(&event, mSac->model(), option, index);
        // One editor lives at a time: each call deletes the previous one, so a pointer kept from
        // an earlier call must not be used afterwards.
        delete mEditor;
        mEditor = mDelegate->createEditor(mSac->viewport(), option, index);
        return mEditor;
    }
    static DefaultUnitDataSelector* OpenSelector(QTreeWidgetItem* row)
    {
        auto* item = dynamic_cast<DataTreeWidgetItem*>(row);
        // An open selector listens to its row, so it is found among the row's listeners. A row of
        // another class is treated as having none, and null then means that no selector is open.
        for (INotification* listener : item ? item->GetListeners() : QList<INotification*>()) {
            if (auto* selector = dynamic_cast<DefaultUnitDataSelector*>(listener))
                return selector;
        }
        return nullptr;
    }

    std::unique_ptr<ExperimentDataSenseAndControl> mSac;
    // Not owned: it is looked up from the page and is good only until that page is destroyed.
    // MakeSacPage() sets it again.
    ExperimentDataSenseAndControlDelegate* mDelegate = nullptr;
    // A QPointer, since the viewport may destroy the editor first; it then reads null instead of
    // dangling.
    QPointer<QWidget> mEditor;
};

} // namespace

TEST_F(SenseAndControlPageTest, TheFixedRowsComeFirstAndEachMeasurementAddsAVisibilityButton)
{
    ASSERT_NO_FATAL_FAILURE(MakeSacPage());
    EXPECT_EQ(mSac->objectName(), QStringLiteral("userEnteredTree"));
    // The row of type 1020 is present but hidden even with no measurement, and the heading has no
    // button until there is something to list.
    EXPECT_EQ(Rows(), QStringLiteral("-1020 | 1010 | 1012 \"%1\" | 1011").arg(Text(13457)));
    EXPECT_EQ(HeadingButton(), nullptr);

    ZSenseAndControlMeasurement* motor = NewMeasurement(QStringLiteral("Motor"));
    ASSERT_NE(motor, nullptr);
    CollectRun(1, 1);
    CollectRun(1, 2);
    EXPECT_EQ(Rows(),
        QStringLiteral("-1020 | 1010 | 1012 \"%1\" | 1013 \"Motor\" | 1014 \"Run 1\" | 1014 \"Run 2\" | 1011")
            .arg(Text(13457)));
    QPointer<QToolButton> first = HeadingButton();
    ASSERT_NE(first, nullptr);
    // data1 is the unsigned first 32 bits of the EUID, so a value above 2147483647 turns negative
    // as int. Expected values need the same cast.
    EXPECT_EQ(first->property("UserId").toInt(), int(motor->GetEUID().data1));

    // A calibration run gets no row.
    CollectRun(1536, 3);
    EXPECT_EQ(mSac->GetMeasurementItem(motor)->childCount(), 2);

    ZSenseAndControlMeasurement* light = NewMeasurement(QStringLiteral("<i>Light</i>"));
    ASSERT_NE(light, nullptr);
    QToolButton* second = HeadingButton();
    ASSERT_NE(second, nullptr);
    // The heading gets a new button for the added measurement. Holding the first in a QPointer
    // keeps the comparison meaningful if it has been deleted: the pointer is then null, even if
    // the new button reuses the address.
    EXPECT_NE(second, first.data());
    EXPECT_EQ(second->property("UserId").toInt(), int(light->GetEUID().data1));

    // A page built over the same experiment finds both, hidden ones hidden and unticked.
    light->SetVisible(false);
    // Destroying the page first leaves the repository as the one source of what the next page
    // lists, including the visibility set just above.
    mSac.reset();
    ASSERT_NO_FATAL_FAILURE(MakeSacPage());
    EXPECT_EQ(Rows(),
        QStringLiteral(
            "-1020 | 1010 | 1012 \"%1\" | 1013 \"Motor\" | 1014 \"Run 1\" | 1014 \"Run 2\" | -1013 | 1011")
            .arg(Text(13457)));
    ScriptedAsker asker;
    // The scripted menu answer picks no entry, so pressing the button builds the popup without
    // changing anything. The answer must be registered before the press; the entries are then
    // inspected and triggered through GetPopupMenu().
    asker.AnswerMenu(QStringLiteral("SenseAndControlVisibility"), [](QMenu&) { return nullptr; });
    emit HeadingButton()->pressed();
    ZMenu* popup = mSac->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetKeepOpen());
    ASSERT_EQ(popup->actions().size(), 2);
    EXPECT_EQ(popup->actions().at(1)->text(), QStringLiteral("<i>Light</i>"));
    EXPECT_TRUE(popup->actions().at(0)->isChecked());
    EXPECT_FALSE(popup->actions().at(1)->isChecked());
    const int steps = Stack()->count();
    popup->actions().at(1)->trigger();
    EXPECT_EQ(Stack()->count(), steps + 1);
    EXPECT_FALSE(mSac->GetMeasurementItem(light)->isHidden());
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(mSac->GetMeasurementItem(light)->isHidden());
}

// The unit selector opens as soon as the measurement row becomes current; a unit chosen in it is one
// undo step that the row's label follows.
TEST_F(SenseAndControlPageTest, TheCurrentMeasurementRowOpensItsUnitSelector)
{
    ZSensorMeasurement* volts = VoltsOf(Plug(1, QStringLiteral("S1")));
    ASSERT_NE(volts, nullptr);
    ZSenseAndControlMeasurement* motor = NewMeasurement(QStringLiteral("Motor"));
    ASSERT_NE(motor, nullptr);
    // The new measurement borrows the sensor's type and volts as its unit, which gives the
    // selector a unit to change from. Showing units is switched on as well, because the label
    // checks look for the unit name.
    motor->ApplyGenericTypeAndUnit(volts->GetGenericType(), volts->GetDefaultUnit(), true, false, 0);
    motor->SetShowUnits(true);
    ASSERT_NO_FATAL_FAILURE(MakeSacPage());
    QTreeWidgetItem* row = mSac->GetMeasurementItem(motor);
    ASSERT_NE(row, nullptr);
    const QString label = row->text(0);
    EXPECT_TRUE(label.startsWith(QStringLiteral("Motor")));
    EXPECT_TRUE(label.contains(motor->GetUnitName()));

    mSac->show();
    mSac->setCurrentItem(row, 0);
    DefaultUnitDataSelector* selector = OpenSelector(row);
    ASSERT_NE(selector, nullptr);
    // While the selector covers the row its text is blanked, so the label can be checked again
    // only after the editor has closed.
    EXPECT_TRUE(row->text(0).isEmpty());
    EXPECT_FALSE(dynamic_cast<DataTreeWidgetItem*>(row)->IsTextShown());

    const int steps = Stack()->count();
    // Invoked by name through the meta-object, so the slot's name and its int parameter must
    // match; a mismatch returns false and stops the test.
    ASSERT_TRUE(QMetaObject::invokeMethod(selector, "SlotDataUnitChanged", Q_ARG(int, SacMillivolts)));
    ASSERT_EQ(Stack()->count(), steps + 1);
    // The count before the push is also the index of the new step: with 3 steps on the stack, the
    // new one is at index 3.
    EXPECT_EQ(Stack()->text(steps), Text(11828).arg(QStringLiteral("V"), QStringLiteral("mV")));
    EXPECT_EQ(motor->GetDefaultUnit(), SacMillivolts);

    // Closing the editor gives the row its text back, with the new unit.
    mSac->setCurrentItem(mSac->GetHeadingItem(), 0);
    // Deferred deletions wait for an event loop, which the test doesn't run, so they are delivered
    // by hand before the row's text is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dynamic_cast<DataTreeWidgetItem*>(row)->IsTextShown());
    EXPECT_TRUE(row->text(0).contains(motor->GetUnitName())) << row->text(0).toStdString();
    EXPECT_NE(row->text(0), label);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(row->text(0), label);

    // Units off rewrites the label without the unit.
    mSac->SetShowMeasurementUnits(false);
    EXPECT_EQ(row->text(0), QStringLiteral("Motor"));
}

// A run's name editor opens after a double click or the rename entry only; an edit that changes the
// name is one undo step, names are taken as typed, and the same name pushes nothing.
TEST_F(SenseAndControlPageTest, ARunIsRenamedAfterADoubleClick)
{
    ZSenseAndControlMeasurement* motor = NewMeasurement(QStringLiteral("Motor"));
    ASSERT_NE(motor, nullptr);
    CollectRun(1, 1);
    ASSERT_NO_FATAL_FAILURE(MakeSacPage());
    QTreeWidgetItem* runRow = mSac->GetMeasurementItem(motor)->child(0);
    ASSERT_NE(runRow, nullptr);
    ZData::IDataInfo* run = mSac->GetItemDataInfo(runRow);
    ASSERT_NE(run, nullptr);

    EXPECT_EQ(EditorAfter(QEvent::MouseButtonPress, runRow), nullptr);
    auto* editor = qobject_cast<RunItemLineEdit*>(EditorAfter(QEvent::MouseButtonDblClick, runRow));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Run 1"));
    EXPECT_EQ(editor->validator(), nullptr);

    const QString longName(10000, QLatin1Char('r'));
    struct Case
    {
        QString typed;
        bool pushed;
    };
    // The cases run in order on one editor, each starting from the name the last one left. "Run 1"
    // has to come first: it pushes nothing only while the run still has that name.
    const Case cases[] = {
        { QStringLiteral("Run 1"), false },
        { QStringLiteral("Dry run"), true },
        { QStringLiteral("<a href=x>y</a>"), true },
        { longName, true },
    };
    for (const Case& c : cases) {
        const QString before = run->GetName();
        const int steps = Stack()->count();
        // setText() doesn't emit editingFinished, so the signal that commits the edit is sent by
        // hand.
        editor->setText(c.typed);
        emit editor->editingFinished();
        EXPECT_EQ(Stack()->count(), steps + int(c.pushed)) << c.typed.left(20).toStdString();
        if (!c.pushed) {
            EXPECT_EQ(run->GetName(), before);
            continue;
        }
        EXPECT_EQ(Stack()->text(steps), Text(10085));
        EXPECT_EQ(run->GetName(), c.typed);
    }

    // With the rename flag set, a plain press, refused at the start of this test, opens the
    // editor. That call also deletes the editor used above.
    mDelegate->mRenameRequested = true;
    EXPECT_NE(qobject_cast<RunItemLineEdit*>(EditorAfter(QEvent::MouseButtonPress, runRow)), nullptr);
    mDelegate->mRenameRequested = false;
}

// Delete on the measurement row, answered Yes, is one undo step; undo brings the rows back in place.
// A measurement removed for good while its unit selector is open takes the selector with it.
TEST_F(SenseAndControlPageTest, DeletingAMeasurementIsOneUndoStep)
{
    // The texts are loaded and checked for presence first, so that the comparisons below are made
    // with real strings and not with lookups that failed on both sides.
    ASSERT_NO_FATAL_FAILURE(LoadShippedTexts());
    for (int id : { 10526, 11827, 13458 })
        ASSERT_TRUE(ZResourceManager::HasString(id)) << id;
    ZSenseAndControlMeasurement* motor = NewMeasurement(QStringLiteral("<b>Motor</b>"));
    ZSenseAndControlMeasurement* light = NewMeasurement(QStringLiteral("Light"));
    ASSERT_TRUE(motor && light);
    CollectRun(1, 1);
    ASSERT_NO_FATAL_FAILURE(MakeSacPage());
    const QString before = Rows();
    QTreeWidgetItem* row = mSac->GetMeasurementItem(motor);

    mSac->SlotCurrentItemChanged(row, nullptr);
    EXPECT_EQ(row->toolTip(3), Text(13458));
    ScriptedAsker asker;
    mSac->SlotItemClicked(row, 3);
    EXPECT_TRUE(asker.Requests().isEmpty()) << "a first click only remembers the row";
    asker.Answer(QStringLiteral("DeleteSenseAndControl"), ZAskButton::No);
    mSac->SlotItemClicked(row, 3);
    EXPECT_EQ(Rows(), before);
    ASSERT_EQ(asker.Requests().size(), 1);
    EXPECT_EQ(asker.Requests().at(0).mTitle, Text(10526));
    EXPECT_EQ(asker.Requests().at(0).mText, Text(11827).arg(QStringLiteral("<b>Motor</b>")));
    asker.Answer(QStringLiteral("DeleteSenseAndControl"), ZAskButton::Yes);
    // The row is still the remembered one after the answer No, so this single click asks again.
    // The count is taken just before it, to charge one step to the whole deletion.
    const int steps = Stack()->count();
    mSac->SlotItemClicked(row, 3);
    EXPECT_EQ(Stack()->count(), steps + 1);
    EXPECT_EQ(Stack()->text(steps), Text(13458));
    EXPECT_TRUE(row->isHidden());
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Rows(), before);

    mSac->show();
    mSac->setCurrentItem(mSac->GetMeasurementItem(light), 0);
    QPointer<DefaultUnitDataSelector> selector = OpenSelector(mSac->GetMeasurementItem(light));
    ASSERT_FALSE(selector.isNull());
    // Passing false removes the measurement for good, not for undo. The QPointer must be null
    // right after the call, with no events processed in between, so the selector can't outlive its
    // measurement even briefly.
    ASSERT_TRUE(ZDataRepository::Instance()->DeleteDataSource(light->GetEUID(), false));
    EXPECT_TRUE(selector.isNull());
    EXPECT_EQ(mSac->GetMeasurementItem(light), nullptr);
    // Two measurements were subscribed; with one removed for good, just the other's subscription
    // may remain.
    EXPECT_EQ(mSac->SubscribedMeasurementCount(), 1);
}

// The page is found as the owner of its bundles through Qt. A measurement row's bundle, and the unit
// editor's, stand for the measurement as a whole: they read no run and keep their place when a new
// run comes, where a bundle made with the defaults moves to the new run.
TEST_F(SenseAndControlPageTest, AMeasurementRowsBundleStandsForTheWholeMeasurement)
{
    ZSenseAndControlMeasurement* motor = NewMeasurement(QStringLiteral("Motor"));
    ASSERT_NE(motor, nullptr);
    CollectRun(1, 1);
    ASSERT_NO_FATAL_FAILURE(MakeSacPage());
    QObject* page = mSac.get();
    // Both lookups must give the address of the interface part of the page, which can differ from
    // the QObject address; static_cast supplies the adjusted pointer to compare with.
    EXPECT_EQ(
        qobject_cast<ZData::IDataBundleOwner*>(page), static_cast<ZData::IDataBundleOwner*>(mSac.get()));
    EXPECT_EQ(
        page->qt_metacast("ZData::IDataBundleOwner"), static_cast<ZData::IDataBundleOwner*>(mSac.get()));

    QTreeWidgetItem* row = mSac->GetMeasurementItem(motor);
    ASSERT_NE(row, nullptr);
    ZDataSelector* summary = mSac->FindTreeItemEntry(row);
    ASSERT_NE(summary, nullptr);
    mSac->show();
    mSac->setCurrentItem(row, 0);
    DefaultUnitDataSelector* editor = OpenSelector(row);
    ASSERT_NE(editor, nullptr);
    // This bundle is the control for the test: made with default settings, it shows that the
    // second run really reaches bundles. Without it, unchanged summary and editor bundles could
    // just mean that no notification came.
    ZData::IDataBundle* followsRuns = ZDataRepository::Instance()->CreateBundle1D(mSac.get());
    ASSERT_NE(followsRuns, nullptr);
    followsRuns->SetInput(0, motor->GetDataToken());
    ASSERT_NE(followsRuns->GetInputDataInfo(0), nullptr);

    for (ZData::IDataBundle* bundle : { summary->GetDataBundle(), editor->GetDataBundle() }) {
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(bundle->GetInputDataSource(0), motor);
        EXPECT_TRUE(bundle->IsDataDisconnected());
        EXPECT_FALSE(bundle->GetTrackNewDataSets());
        EXPECT_EQ(bundle->GetInputNumberOfValues(0), 0);
    }
    // All three are read before the second run is collected, since the test compares each bundle's
    // data info before and after it.
    const ZData::IDataInfo* summaryRun = summary->GetDataBundle()->GetInputDataInfo(0);
    const ZData::IDataInfo* editorRun = editor->GetDataBundle()->GetInputDataInfo(0);
    const ZData::IDataInfo* firstRun = followsRuns->GetInputDataInfo(0);
    CollectRun(1, 2);
    EXPECT_NE(followsRuns->GetInputDataInfo(0), firstRun);
    EXPECT_EQ(summary->GetDataBundle()->GetInputDataInfo(0), summaryRun);
    EXPECT_EQ(editor->GetDataBundle()->GetInputDataInfo(0), editorRun);
    // The test created this bundle itself, so it hands it back to the repository while its owner,
    // the page, still exists.
    ZDataRepository::Instance()->DeleteBundle(followsRuns);
}

// A recording through the real controller gives the measurement its run row while it records.
TEST_F(SenseAndControlPageTest, ARecordingAddsItsRunRowWhileItRecords)
{
    ZSensorMeasurement* volts = VoltsOf(Plug(1, QStringLiteral("S1")));
    ASSERT_NE(volts, nullptr);
    ZSenseAndControlMeasurement* motor = NewMeasurement(QStringLiteral("Motor"));
    ASSERT_NE(motor, nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeSacPage());
    QTreeWidgetItem* row = mSac->GetMeasurementItem(motor);
    ASSERT_NE(row, nullptr);
    mControl->GetActiveSettings()->SetCommonSamplingRate(SamplingRate(10.0, int32_t(SamplingRate::Hertz)));
    // The recording is driven by hand so that the row can be examined before Stop(). The start
    // time and delivered count are set afresh for the new run.
    mStartMs = mClock->NowMs();
    mDelivered = 0;
    ZNumberedObjectID run;
    ASSERT_TRUE(mControl->RecordNewRun(run));
    // Covers two seconds of the test clock, moving the time on before each poll. The division
    // drops a remainder: a poll interval of 300 ms would give 6 steps, or 1800 ms.
    for (int step = 0; step < 2000 / PollMs; ++step) {
        mClock->AdvanceMs(PollMs);
        mHub->PollForData();
    }
    ASSERT_EQ(row->childCount(), 1);
    EXPECT_EQ(row->child(0)->text(0), mControl->GetRunName(run));
    // The run being recorded offers no deletion.
    mSac->SlotCurrentItemChanged(row->child(0), nullptr);
    EXPECT_TRUE(row->child(0)->icon(3).isNull());
    mControl->Stop();
    // Icons are set when a row becomes current, so after stopping the test moves to the parent and
    // back to have the delete icon worked out again.
    mSac->SlotCurrentItemChanged(row, row->child(0));
    mSac->SlotCurrentItemChanged(row->child(0), row);
    EXPECT_FALSE(row->child(0)->icon(3).isNull());
}

// A run deleted undoably, then the page listed without it (made anew, then reset): undo brings its
// row back between its neighbours, following its name. A calibration run coming back gets no row.
TEST_F(SenseAndControlPageTest, ARunUndeletedAfterTheListingGetsItsRowBack)
{
    ZSenseAndControlMeasurement* motor = NewMeasurement(QStringLiteral("Motor"));
    ASSERT_NE(motor, nullptr);
    for (int number : { 1, 2, 3 })
        CollectRun(1, number);
    CollectRun(1536, 4);
    ZDataSet* calibration = nullptr;
    QList<ZDataSet*> dataSets;
    motor->GetDataSets(dataSets, 13);
    for (ZDataSet* dataSet : dataSets) {
        if (dataSet->GetDataGroup() == 1536)
            calibration = dataSet;
    }
    ASSERT_NE(calibration, nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeSacPage());
    QTreeWidgetItem* row = mSac->GetMeasurementItem(motor);
    ASSERT_EQ(row->childCount(), 3);
    // The middle of three runs, so that its return tests the position as well: a row merely
    // appended would come after "Run 3" and change Rows().
    ZData::IDataInfo* run = mSac->GetItemDataInfo(row->child(1));
    ASSERT_NE(run, nullptr);
    const QString listed = Rows();

    ZUndoStack::Instance()->Push(new DeleteRunNumberCommand(2));
    // The id is copied before the deletion because the same id is needed to bring the data set
    // back.
    const QUuid calibrationId = calibration->GetID();
    motor->DeleteDataSet(calibrationId, true);
    // The new page is listed while run 2 and the calibration run are deleted, so it has no hidden
    // row to show again and must make one on undo. The earlier row pointer belonged to the old
    // page, hence the fresh lookups below.
    ASSERT_NO_FATAL_FAILURE(MakeSacPage());
    mSac->ResetPage();
    EXPECT_EQ(mSac->GetDataSetItem(run), nullptr);
    ZUndoStack::Instance()->Undo();
    motor->UndeleteDataSet(calibrationId);
    EXPECT_EQ(Rows(), listed);
    EXPECT_EQ(mSac->GetDataSetItem(calibration), nullptr);
    QTreeWidgetItem* back = mSac->GetDataSetItem(run);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->parent(), mSac->GetMeasurementItem(motor));
    // Renaming the run directly shows that the new row is connected to its data, not just filled
    // once with the right text.
    run->SetName(QStringLiteral("Back"));
    EXPECT_EQ(back->text(0), QStringLiteral("Back"));
}

// A data set of a measurement that follows the runs goes as a run; of any other, as its own data set.
TEST_F(SenseAndControlPageTest, ADataSetIsDeletedAsARunOnlyWhileItsMeasurementFollowsTheRuns)
{
    ZSenseAndControlMeasurement* motor = NewMeasurement(QStringLiteral("Motor"));
    ASSERT_NE(motor, nullptr);
    CollectRun(1, 1);
    ASSERT_NO_FATAL_FAILURE(MakeSacPage());
    QTreeWidgetItem* runRow = mSac->GetMeasurementItem(motor)->child(0);
    ASSERT_NE(runRow, nullptr);
    ZData::IDataInfo* run = mSac->GetItemDataInfo(runRow);
    ASSERT_NO_FATAL_FAILURE(LoadShippedTexts());
    for (int id : { 10038, 10039, 11825, 11826 })
        ASSERT_TRUE(ZResourceManager::HasString(id)) << id;

    ScriptedAsker asker;
    asker.Answer(QStringLiteral("DeleteRun"), ZAskButton::No);
    mSac->SlotCurrentItemChanged(runRow, nullptr);
    EXPECT_EQ(runRow->toolTip(3), Text(11826));
    // The first click remembers the row and the second asks, so two clicks make exactly one
    // request.
    mSac->SlotItemClicked(runRow, 3);
    mSac->SlotItemClicked(runRow, 3);
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("DeleteRun")).size(), 1);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("DeleteRun")).at(0).mTitle, Text(11825));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("DeleteRun")).at(0).mText, Text(10039).arg(run->GetName()));

    // Changed while the row stays as it is: the next click must ask about a data set instead of a
    // run, so the choice is made at the click and not when the row was created. The row is already
    // remembered, so one click is enough.
    motor->SetDataSetCreationFollowsRuns(false);
    asker.Answer(QStringLiteral("DeleteDataSet"), ZAskButton::Yes);
    const int steps = Stack()->count();
    mSac->SlotItemClicked(runRow, 3);
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("DeleteDataSet")).size(), 1);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("DeleteDataSet")).at(0).mTitle, Text(10038));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("DeleteDataSet")).at(0).mText, Text(10039).arg(run->GetName()));
    ASSERT_EQ(Stack()->count(), steps + 1);
    EXPECT_EQ(Stack()->text(steps), Text(10151));
    EXPECT_TRUE(runRow->isHidden());
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(runRow->isHidden());
}
