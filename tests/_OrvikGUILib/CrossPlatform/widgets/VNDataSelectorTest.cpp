/*
 * Tests the product's data selector on real measurements, bundles and an undo stack: what its
 * menus offer for runs, quick calcs, measurements and parameters, how renames, units and run
 * colours become undo steps, and how settings are saved and described. The menu tests lay the
 * selector out, hover over it, check the active part and only then open the menu. The edit tests
 * emit the selector's own signals in place of typing, then look at the measurement and at the
 * stack's active index or clean state.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/ProductSelectorFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDomDocument>
#include <QGraphicsSceneContextMenuEvent>
#include <QLabel>
#include <QUndoCommand>
#include <QWidgetAction>

TEST_F(ProductSelectorTest, ARunSelectorOffersNoDataAtTheTopCheckedWithoutADataSet)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSet* run = AddRunDataSet(*position, 1);
    struct Case
    {
        const char* mName;
        QUuid mShown;
        bool mChecked;
    };
    // mChecked also says whether the input has no data set, which is asserted before the menu is
    // opened.
    const Case cases[] = { { "a run shown", run->GetID(), false }, { "no run shown", QUuid(), true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        VNDataSelector* selector = RunSelectorOver(position, c.mShown);
        // RunSelectorOver has already hovered; the menu is built for the active part, so a wrong
        // part would make the entries below meaningless.
        ASSERT_EQ(selector->GetActivePart(), 4);
        ASSERT_EQ(mBundle->GetInputDataInfo(0) == nullptr, c.mChecked);
        Open(selector);
        const QList<QAction*> actions = selector->GetMainMenu()->actions();
        // The entries at 0, 1 and 2 are read by index below, so a shorter menu has to stop the
        // test.
        ASSERT_GE(actions.size(), 3);
        EXPECT_EQ(actions[0]->objectName(), "NoDataAction");
        EXPECT_EQ(actions[0]->text(), SelectorTextOf(10081));
        EXPECT_EQ(actions[0]->isChecked(), c.mChecked);
        // With a run shown the entry is a plain command; it can carry a check mark only while no
        // run is shown.
        EXPECT_EQ(actions[0]->isCheckable(), c.mChecked);
        // The sensor's run may be renamed in place.
        EXPECT_EQ(actions[1]->objectName(), "EditAction");
        EXPECT_TRUE(actions[2]->isSeparator());
        EXPECT_EQ(actions.last()->text(), "Run 1");

        // No Data asks for no run by choice, which the bundle tells from a token that names none.
        QList<QUuid> requested;
        // Only listens to the request. The token arrives as the selector built it, and its data
        // set id tells which run was asked for.
        QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestRunChange,
            [&requested](IDataSelector*, ZDataToken& token) { requested << token.GetDataSetID(); });
        actions[0]->trigger();
        EXPECT_EQ(requested, QList<QUuid> { ZDataBundle::NoDataSetId });
        // The selector goes before the bundle it shows, and mBundle is cleared so that no pointer
        // to a deleted bundle remains for the next round.
        delete selector;
        mRepository->DeleteBundle(mBundle);
        mBundle = nullptr;
    }

    // Without a measurement behind the input there are no extras, not even the base's.
    VNDataSelector* bare = MakeProductSelector(0);
    bare->SetNameEditMode(false);
    bare->SetRunEditMode(true);
    // Enabling the submenu would add an entry if anything were offered, so an empty menu proves
    // that the empty input rules it out.
    bare->SetAddMeasurementSubmenuEnabled(true);
    ZData::IDataBundle* empty = mRepository->CreateBundle1D(nullptr);
    bare->SetData(0, empty);
    Open(bare);
    EXPECT_TRUE(bare->GetMainMenu()->actions().isEmpty());
    delete bare;
    mRepository->DeleteBundle(empty);
}

TEST_F(ProductSelectorTest, AGraphAxisSelectorOffersSevenQuickCalcsAndChoosingNoneRemovesTheAdapter)
{
    ZSensorMeasurement* position = AddPosition();
    VNDataSelector* selector = MakeProductSelector();
    selector->SetQuickCalcMode(2);
    // Without this permission the menu has neither an edit entry nor the separator that would
    // follow it; both are checked below.
    selector->SetEditPermission(false);
    selector->SetData(0, BundleOf(position));
    FitToText(selector, 40);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    ASSERT_EQ(selector->GetActivePart(), 2);
    // Applied before the menu is opened, because the check mark on type 3 is set from the input's
    // adapter at that moment.
    ASSERT_TRUE(mBundle->ApplyAdapterToken(0, ZAdapterToken::MakeQuickCalc(3)));
    Open(selector);

    QMenu* quickCalcs = selector->GetQuickCalcMenu();
    ASSERT_NE(quickCalcs, nullptr);
    // The submenu is itself an entry of the main menu, so it is compared through its menuAction.
    EXPECT_EQ(selector->GetMainMenu()->actions().first(), quickCalcs->menuAction()) << "alone at the top";
    EXPECT_FALSE(selector->GetMainMenu()->actions().at(1)->isSeparator()) << "no separator without edit";
    EXPECT_EQ(quickCalcs->title(), SelectorTextOf(11998));
    EXPECT_TRUE(quickCalcs->isEnabled());
    const QList<QAction*> types = quickCalcs->actions();
    ASSERT_EQ(types.size(), 7);
    for (int type = 0; type < 7; ++type) {
        // The entries stand in the order of their types, so the position 0 to 6 equals the QCType
        // stored in each.
        EXPECT_EQ(types[type]->property("QCType").toInt(), type);
        EXPECT_EQ(types[type]->isChecked(), type == 3) << type;
    }
    EXPECT_EQ(selector->GetMainMenu()->findChild<QAction*>(QStringLiteral("EditAction")), nullptr);

    QList<ZAdapterToken> tokens;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestAdapterChange,
        [&tokens](IDataSelector*, const ZAdapterToken& token) { tokens << token; });
    // Type 0 is the choice of none and asks with kind 2, rank 0 and parameter 0. Type 5 asks for a
    // real quick calc: kind 4, rank 75, and the type itself as the parameter.
    types[0]->trigger();
    types[5]->trigger();
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens[0].GetKind(), 2);
    EXPECT_EQ(tokens[0].GetCategory(), 1006);
    EXPECT_EQ(tokens[0].GetRank(), 0);
    EXPECT_EQ(tokens[0].GetParameter1().toDouble(), 0.0);
    EXPECT_EQ(tokens[1].GetKind(), 4);
    EXPECT_EQ(tokens[1].GetCategory(), 1006);
    EXPECT_EQ(tokens[1].GetRank(), 75);
    EXPECT_EQ(tokens[1].GetParameter1().toInt(), 5);

    // An action without a type emits nothing.
    QAction stray;
    // A missing property reads as 0 through toInt(), the same number as the type of the first
    // entry. The handler therefore has to notice that the property is absent, or this action would
    // remove the adapter.
    selector->OnQuickCalcTriggered(&stray);
    EXPECT_EQ(tokens.size(), 2);
}

TEST_F(ProductSelectorTest, RenamesAreUndoableAndAShortNameInUseIsRefused)
{
    ZSensorMeasurement* position = AddPosition();
    // Exists only to occupy the long name "Pressure", which the rename below collides with.
    AddPosition(SelectorMetres, QStringLiteral("Pressure"));
    VNDataSelector* selector = MakeProductSelector();
    selector->SetData(0, BundleOf(position));
    ScriptedAsker asker;
    // Registered before the rename, so that the answer is ready when the message comes up.
    asker.Answer(QStringLiteral("MeasurementNameInUse"), ZAskButton::Ok);

    // The repository's check of a short name looks at the names that formulas use, the long ones.
    QString taken = QStringLiteral("Pressure");
    emit selector->DataMeasurementNameChanged(selector, taken, ZData::NamingConventionID::ShortName);
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("MeasurementNameInUse")).size(), 1);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("MeasurementNameInUse")).first().mText, SelectorTextOf(11038));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("MeasurementNameInUse")).first().mTitle, SelectorTextOf(11035));
    EXPECT_EQ(position->GetShortName(), "Pos");
    // A refused rename leaves no step behind, so undo cannot bring up an entry that changed
    // nothing.
    EXPECT_EQ(Stack().ActiveIndex(), 0);

    QString same = QStringLiteral("Pos");
    emit selector->DataMeasurementNameChanged(selector, same, ZData::NamingConventionID::ShortName);
    EXPECT_EQ(Stack().ActiveIndex(), 0) << "its own name is no change";

    QString fresh = QStringLiteral("Track");
    emit selector->DataMeasurementNameChanged(selector, fresh, ZData::NamingConventionID::LongName);
    EXPECT_EQ(position->GetLongName(), "Track");
    EXPECT_EQ(Stack().ActiveIndex(), 1);
    Stack().Undo();
    EXPECT_EQ(position->GetLongName(), "Position");
}

TEST_F(ProductSelectorTest, RenamingARunThatIsNoSensorsIsOneUndoStepThatMarksTheExperiment)
{
    // A plain measurement and not a sensor's; its data set starts with the name "3/1", which undo
    // has to bring back.
    auto* entered = new TestDataMeasurement(1001);
    entered->SetLongName(QStringLiteral("Entered"));
    mRepository->AddDataSource(entered);
    ZDataSet* table = entered->Add(1, 3);
    VNDataSelector* selector = RunSelectorOver(entered, table->GetID());
    // Marks the present state as saved after the setup, so that from here on only the rename can
    // make the stack unclean. Undoing it returns to this mark and the stack is clean again.
    Stack().SetClean();
    ASSERT_TRUE(Stack().IsClean());
    QString name = QStringLiteral("Cooling");
    emit selector->DataSetNameChanged(selector, name);
    EXPECT_EQ(table->GetName(), "Cooling");
    EXPECT_EQ(Stack().ActiveIndex(), 1);
    EXPECT_FALSE(Stack().IsClean());
    Stack().Undo();
    EXPECT_EQ(table->GetName(), "3/1");
    EXPECT_TRUE(Stack().IsClean());
}

TEST_F(ProductSelectorTest, TypedUnitsBecomeCatalogUnitsOrCustomOnesAndNothingHidesThem)
{
    ZSensorMeasurement* typed = AddPosition(SelectorMetres, QStringLiteral("Signal"), true);
    // Maps a unit's name to a pair, the base unit first and the generic type second.
    const QMap<QString, QPair<int, int>>& units = ZHWResourceInfo::Instance().GetUnitNameMap();
    ASSERT_TRUE(units.contains(QStringLiteral("kPa")));
    VNDataSelector* selector = MakeProductSelector();
    selector->SetData(0, BundleOf(typed));

    QString kPa = QStringLiteral("kPa");
    emit selector->DataMeasurementUnitNameChanged(selector, kPa);
    EXPECT_EQ(typed->GetBaseUnit(), units.value(kPa).first);
    // A known name sets the base unit and the generic type together, and both belong to a single
    // undo step.
    EXPECT_EQ(typed->GetGenericType(), units.value(kPa).second);
    EXPECT_EQ(Stack().ActiveIndex(), 1);

    QString blips = QStringLiteral("blips");
    emit selector->DataMeasurementUnitNameChanged(selector, blips);
    // A name that is not in the catalog takes the code 0x8000 and keeps the typed text as the
    // unit's name. Undoing it returns to kPa, the unit of the step before, not to metres.
    EXPECT_EQ(typed->GetBaseUnit(), 0x8000);
    EXPECT_EQ(typed->GetUnitName(), "blips");
    EXPECT_EQ(Stack().ActiveIndex(), 2);
    Stack().Undo();
    EXPECT_EQ(typed->GetBaseUnit(), units.value(kPa).first);

    // A pasted text is one plain line of bounded length.
    QString pasted = QStringLiteral("a\nb") + QString(200, QLatin1Char('x'));
    emit selector->DataMeasurementUnitNameChanged(selector, pasted);
    EXPECT_EQ(typed->GetUnitName().size(), 64);
    EXPECT_FALSE(typed->GetUnitName().contains('\n'));

    ASSERT_TRUE(selector->AreUnitsVisible());
    QString none;
    const int before = Stack().ActiveIndex();
    // Empty units are a setting of the selector and not a change to the measurement: the units are
    // hidden and the stack's index stays where it was.
    emit selector->DataMeasurementUnitNameChanged(selector, none);
    EXPECT_FALSE(selector->AreUnitsVisible());
    EXPECT_EQ(Stack().ActiveIndex(), before);
}

TEST_F(ProductSelectorTest, TheMeasurementMenuGroupsSourcesUnderTheirSensor)
{
    ZSensorMeasurement* position = AddPosition();
    VNDataSelector* selector = MakeProductSelector();
    selector->SetData(0, BundleOf(position));
    FitToText(selector, 40);
    // The pointer has to be over the name, so that the menu opened next is the one for
    // measurements.
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    Open(selector);
    const QList<QAction*> actions = selector->GetMainMenu()->actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.first()->objectName(), "EditAction") << "the edit entry leads";
    QStringList headers;
    for (QAction* action : actions) {
        // Headings are widget actions and ordinary entries are not, so the cast sorts out the
        // headings.
        if (auto* widget = qobject_cast<QWidgetAction*>(action)) {
            QWidget* shown = widget->defaultWidget();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->objectName(), "MenuDataCategory");
            // The heading's widget may be the label itself or may contain labels; in the second
            // case the last one holds the text.
            auto* label = qobject_cast<QLabel*>(shown);
            const QList<QLabel*> labels = shown->findChildren<QLabel*>();
            if (!label && !labels.isEmpty())
                label = labels.last();
            ASSERT_NE(label, nullptr);
            headers << label->text();
        }
    }
    EXPECT_FALSE(headers.isEmpty());
    EXPECT_TRUE(Entries(selector->GetMainMenu()).contains("Position (m) [x]"))
        << Entries(selector->GetMainMenu()).join('|').toStdString();
}

TEST_F(ProductSelectorTest, TheSettingsComeBackAndRunColourIsUndoable)
{
    ZSensorMeasurement* position = AddPosition();
    VNDataSelector* selector = MakeProductSelector();
    selector->SetData(0, BundleOf(position));
    selector->SetShowMeasurementSymbol(true);
    selector->SetShowUnits(false);
    selector->SetCustomName(QStringLiteral("Track"));
    selector->SetShowName(ZData::NamingConventionID::ShortName);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Selector"));
    // Each setting was changed above, so the attributes written here show the changes. Switches
    // are saved as "1" or "0", and the short name as its number, 1.
    selector->SaveState(element);
    EXPECT_EQ(element.attribute("NamingConvention"), "1");
    EXPECT_EQ(element.attribute("ShowMeasurementSymbol"), "1");
    EXPECT_EQ(element.attribute("ShowUnits"), "0");
    EXPECT_EQ(element.attribute("CustomName"), "Track");

    // A second selector over the same input, with none of the changes above, so whatever it shows
    // after RestoreState came from the element.
    VNDataSelector* restored = MakeProductSelector();
    restored->SetData(0, mBundle);
    restored->RestoreState(element);
    EXPECT_TRUE(restored->GetShowMeasurementSymbol());
    EXPECT_FALSE(restored->AreUnitsVisible());
    EXPECT_EQ(restored->GetCustomName(), "Track");
    EXPECT_EQ(restored->GetShowName(), 1);

    ZDataSet* run = AddRunDataSet(*position, 1);
    // Makes a bundle of its own and stores it in mBundle, so mBundle no longer names the input of
    // the two selectors above.
    VNDataSelector* runs = RunSelectorOver(position, run->GetID());
    const QColor before = runs->property("RunColor").value<QColor>();
    ASSERT_TRUE(before.isValid()) << "a sensor's run has a colour";
    // Goes through the Qt property, as a property editor would; the new colour lands in the run's
    // symbol and leaves a step on the undo stack.
    ASSERT_TRUE(runs->setProperty("RunColor", QColor(Qt::magenta)));
    EXPECT_EQ(QColor::fromRgba(run->GetSymbol().GetColor()), QColor(Qt::magenta));
    EXPECT_FALSE(Stack().IsClean());
    Stack().Undo();
    EXPECT_EQ(QColor::fromRgba(run->GetSymbol().GetColor()), before);
    EXPECT_FALSE(QDomDocument().createElement("x").hasAttribute("ShowRunName"));
    QDomElement saved = document.createElement(QStringLiteral("Runs"));
    runs->Save(saved);
    // RunSelectorOver switched the run name on, so it is saved as "1".
    EXPECT_EQ(saved.attribute("ShowRunName"), "1");
    EXPECT_FALSE(saved.hasAttribute("NamingConvention")) << "a run selector keeps no measurement settings";
}

TEST_F(ProductSelectorTest, TheContextMenuIsTheWorkspacesAndThePropertiesDescribeThemselves)
{
    ZSensorMeasurement* position = AddPosition();
    VNDataSelector* selector = MakeProductSelector();
    selector->SetData(0, BundleOf(position));
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    mScene->sendEvent(selector, &event);
    // An event that is not accepted is free to go on to what lies beneath the selector.
    EXPECT_FALSE(event.isAccepted()) << "without a workspace the item below gets it";
    {
        // Exists only within this block. While it does, the selector passes the request on and the
        // workspace records which objects the menu is for.
        TrackingWorkspace workspace;
        QGraphicsSceneContextMenuEvent again(QEvent::GraphicsSceneContextMenu);
        mScene->sendEvent(selector, &again);
        EXPECT_TRUE(again.isAccepted());
        ASSERT_EQ(workspace.mContextMenus.size(), 1);
        EXPECT_EQ(workspace.mContextMenus.first(), QList<QObject*> { selector });
    }

    struct Case
    {
        const char* mProperty;
        int mDisplayName;
        bool mVisible;
    };
    // A measurement selector shows its measurement settings, not its run settings.
    const Case cases[] = {
        { "ShowMeasurementSymbol", 10705, true },
        { "ShowUnits", 10708, true },
        { "ShowRunName", 10711, false },
        { "RunColor", 10603, false },
    };
    for (const Case& c : cases) {
        QDomDocument meta;
        // The description is XML made for one property at a time; setContent fails if it is not
        // well formed, which ends the test before the elements are read.
        ASSERT_TRUE(meta.setContent(selector->GetMetaData(QString::fromLatin1(c.mProperty))));
        const QDomElement root = meta.documentElement();
        EXPECT_EQ(root.firstChildElement("displayName").text(), SelectorTextOf(c.mDisplayName))
            << c.mProperty;
        // Visibility follows from what the selector can edit: this one offers the measurement, so
        // the two run properties are described but marked as not visible.
        EXPECT_EQ(root.firstChildElement("visible").text(), c.mVisible ? "true" : "false") << c.mProperty;
    }
}

// Select Parameter over the experiment's data: the parameters' groups, then each group of the data
// (a sensor's measurements, the time, a block program's answer) with its heading once.
TEST_F(ProductSelectorTest, TheParameterMenuListsEachGroupOfTheExperimentOnce)
{
    AddPosition();
    // Creates the measurement for a block program's answer; an id that is not null proves that it
    // was made, without which the heading looked for below would be absent.
    ASSERT_FALSE(mRepository->CreateSenseAndControlMeasurement(QStringLiteral("answer"), 1, 1, 1, QUuid())
                     .GetEUID()
                     .isNull());
    VNDataSelector* selector = MakeProductSelector(0);
    selector->SetParameterEditMode(true);
    mBundle = mRepository->CreateBundle1D(nullptr);
    // The bundle has no input yet, the state in which a parameter is still to be chosen.
    selector->SetData(0, mBundle);
    FitToText(selector, 40);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    ASSERT_EQ(selector->GetActivePart(), 8);
    Open(selector);
    QStringList shown;
    // Gathers headings and entries in menu order and leaves out separators. A heading without a
    // label adds an empty text, which the check for repeats skips.
    for (QAction* action : selector->GetMainMenu()->actions()) {
        if (auto* heading = qobject_cast<QWidgetAction*>(action)) {
            const QList<QLabel*> labels = heading->defaultWidget()->findChildren<QLabel*>();
            auto* label = qobject_cast<QLabel*>(heading->defaultWidget());
            shown << (label ? label->text() : labels.isEmpty() ? QString() : labels.last()->text());
        } else if (!action->isSeparator()) {
            shown << action->text();
        }
    }
    const QString answers = SelectorTextOf(13457);
    // Must be exactly one before indexOf is used: a missing heading gives -1, and the next line
    // would then look at the first text of the menu.
    ASSERT_EQ(shown.count(answers), 1) << shown.join('|').toStdString();
    // The entry has to follow its heading directly, which shows that it is listed in that group.
    EXPECT_EQ(shown.value(shown.indexOf(answers) + 1), QStringLiteral("answer"));
    // Covers headings and entries alike, so a group that is listed twice fails with the repeated
    // text and the whole menu in the message.
    for (const QString& text : shown) {
        if (!text.isEmpty())
            EXPECT_EQ(shown.count(text), 1) << text.toStdString() << " in " << shown.join('|').toStdString();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Position (m)"))) << shown.join('|').toStdString();
}
