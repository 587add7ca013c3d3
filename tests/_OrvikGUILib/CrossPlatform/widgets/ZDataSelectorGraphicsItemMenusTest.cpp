/*
 * Checks the menus a selector opens for its measurement, units and runs, where they are placed,
 * and what it accepts as a drop. PopulateMenu fills the main menu for the active part, so a hover
 * comes first; the add-measurement submenu is then filled by AddExtraMenuOptions, called through
 * AboutToShowMenu. Choosing an entry or dropping a token changes nothing in the selector by
 * itself: it emits a request signal, which the tests collect in lists. The placement rules are
 * plain functions and are tested without a selector.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/DataSelectorFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorMenuPlacement.h"

#include <QIcon>
#include <QImage>

TEST_F(DataSelectorTest, TheMeasurementMenuListsTheSourcesWithTheCurrentOneChecked)
{
    ZSensorMeasurement* position = AddPosition();
    AddPosition(SelectorMetres, QStringLiteral("Pressure & flow"));
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    ASSERT_EQ(selector->GetActivePart(), 2);
    selector->PopulateMenu();
    // Entries gives the texts of a menu's actions, with " [x]" after a checked one.
    const QStringList entries = Entries(selector->GetMainMenu());
    EXPECT_TRUE(entries.contains("Position (m) [x]")) << entries.join('|').toStdString();
    EXPECT_TRUE(entries.contains("Pressure && flow (m)")) << "a single & would be a shortcut";
    // Each entry carries the id of its source as data, so an entry without data would be a title.
    for (const QAction* action : selector->GetMainMenu()->actions())
        EXPECT_FALSE(action->data().toString().isEmpty())
            << "no group titles: " << action->text().toStdString();

    // Built afresh on each opening.
    selector->PopulateMenu();
    EXPECT_EQ(Entries(selector->GetMainMenu()), entries);
}

TEST_F(DataSelectorTest, ChoosingAMeasurementInThePressedMenuRequestsIt)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* pressure = AddPosition(SelectorMetres, QStringLiteral("Pressure"));
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    QList<QUuid> requested;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange,
        [&requested](IDataSelector*, ZDataToken& token) { requested << token.GetEUID(); });
    ScriptedAsker asker;
    // Answers the menu by its name when the press opens it. The lambda both triggers the action,
    // which makes the request, and returns it as the one chosen.
    asker.AnswerMenu(QStringLiteral("ZDataSelectorMenu"), [](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->text().startsWith(QStringLiteral("Pressure"))) {
                action->trigger();
                return action;
            }
        }
        return nullptr;
    });
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    // The point is given in scene coordinates and lies over the measurement name, so the press
    // opens the measurement menu.
    press.setScenePos(selector->mapToScene(QPointF(6, 6)));
    mScene->sendEvent(selector, &press);
    EXPECT_EQ(requested, QList<QUuid> { pressure->GetEUID() });
    // Once the menu has closed no part stays active.
    EXPECT_EQ(selector->GetActivePart(), 0);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("ZDataSelectorMenu")).size(), 1);

    // A locked selector opens nothing.
    selector->SetLocked(true);
    // The same press is sent again; the number of menus asked for staying at 1 shows that the lock
    // stopped it.
    mScene->sendEvent(selector, &press);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("ZDataSelectorMenu")).size(), 1);
}

TEST_F(DataSelectorTest, TheAddMeasurementMenuOffersCompatibleSourcesAndTogglesThem)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    selector->SetAddMeasurementSubmenuEnabled(true);
    // Fills the submenu whenever the menu is about to be shown. The lambda below emits that signal
    // itself after PopulateMenu, because no menu is opened here.
    QObject::connect(selector, &ZDataSelectorGraphicsItem::AboutToShowMenu, selector,
        &ZDataSelectorGraphicsItem::AddExtraMenuOptions);
    auto open = [selector] {
        selector->PopulateMenu();
        emit selector->AboutToShowMenu(selector, selector->GetMainMenu());
    };
    open();
    EXPECT_TRUE(Entries(selector->GetAddMeasurementMenu()).isEmpty()) << "the input alone is no choice";
    // The submenu keeps its place at the top of the menu even when it has nothing to offer, but is
    // disabled.
    EXPECT_FALSE(selector->GetAddMeasurementHostMenu()->isEnabled());
    EXPECT_EQ(
        selector->GetMainMenu()->actions().first(), selector->GetAddMeasurementHostMenu()->menuAction());

    // Centimetres go with the position's metres and are offered; the source with unit 2560 is not.
    ZSensorMeasurement* distance = AddPosition(1281, QStringLiteral("Distance"));
    AddPosition(2560, QStringLiteral("Angle"));
    // The selector asks who is connected while the menu is being built. The listener answers by
    // adding ids to the set, and those sources appear checked.
    QObject::connect(selector, &ZDataSelectorGraphicsItem::RequestConnectedDataSources,
        [distance](
            ZDataSelectorGraphicsItem* asking) { asking->ConnectedSources().insert(distance->GetEUID()); });
    open();
    const QStringList offered = Entries(selector->GetAddMeasurementMenu());
    // With a second compatible source present the input itself is listed as well, unchecked
    // because its id was not put in the set.
    EXPECT_EQ(offered, (QStringList { "Position (m)", "Distance (cm) [x]" }))
        << offered.join('|').toStdString();
    EXPECT_TRUE(selector->GetAddMeasurementHostMenu()->isEnabled());

    QStringList requests;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestRemoveMeasurement,
        [&requests](
            IDataSelector*, ZDataToken& token) { requests << "remove " + token.GetEUID().toString(); });
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestAddMeasurement,
        [&requests](IDataSelector*, ZDataToken& token) { requests << "add " + token.GetEUID().toString(); });
    // The actions are looked up after the last opening, since the menus are filled afresh each
    // time. Distance is the last of the two entries.
    QAction* distanceEntry = selector->GetAddMeasurementMenu()->actions().last();
    QAction* mainEntry = nullptr;
    for (QAction* action : selector->GetMainMenu()->actions())
        if (action->data().toString() == distance->GetEUID().toString())
            mainEntry = action;
    ASSERT_NE(mainEntry, nullptr);
    // Checked by hand so that the removal below has something to clear.
    mainEntry->setChecked(true);
    // Triggering flips the check mark: Distance starts checked, so the first trigger asks for its
    // removal and the second asks to add it.
    distanceEntry->trigger();
    EXPECT_EQ(requests, QStringList { "remove " + distance->GetEUID().toString() });
    EXPECT_FALSE(mainEntry->isChecked()) << "the main menu's entry follows";
    distanceEntry->trigger();
    EXPECT_EQ(requests.last(), "add " + distance->GetEUID().toString());
}

TEST_F(DataSelectorTest, TheUnitMenuOffersTheGroupOrTheOwnersListAndNothingForNoUnits)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    HoverAt(selector, selector->GetUnitRect().center());
    ASSERT_EQ(selector->GetActivePart(), 1);
    selector->PopulateMenu();
    const QStringList units = Entries(selector->GetMainMenu());
    EXPECT_TRUE(units.contains("m [x]")) << units.join('|').toStdString();
    EXPECT_TRUE(units.contains("cm")) << units.join('|').toStdString();
    EXPECT_EQ(units.filter(" [x]").size(), 1);

    QList<int> chosen;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestUnitChange,
        [&chosen](IDataSelector*, ZData::UnitType::Enum unit) { chosen << int(unit); });
    // The entry is found by its text and must be reported by its unit code, 1281 for "cm".
    for (QAction* action : selector->GetMainMenu()->actions())
        if (action->text() == "cm")
            action->trigger();
    EXPECT_EQ(chosen, QList<int> { 1281 });

    // A list set on the selector replaces the units of the group. The check mark still stands at
    // 1280 although "cm" was just chosen, because choosing only sends a request. The & is doubled
    // here too.
    selector->SetUnitChoices({ { 1280, QStringLiteral("metres") }, { 7, QStringLiteral("a&b") } });
    selector->PopulateMenu();
    EXPECT_EQ(Entries(selector->GetMainMenu()), (QStringList { "metres [x]", "a&&b" }));

    ZSensorMeasurement* unitless = AddPosition(0, QStringLiteral("Count"));
    ZDataSelectorGraphicsItem* plain = MakeSelector();
    mBundle = nullptr;
    plain->SetData(0, BundleOf(unitless));
    // Choices are set and units switched on, so just the unit code 0 can be what keeps the unit
    // part away.
    plain->SetUnitChoices({ { 1280, QStringLiteral("metres") } });
    plain->SetShowUnits(true);
    FitToText(plain, 40);
    // Unit code 0 shows no empty brackets, so it has no unit part to open a unit menu from.
    EXPECT_EQ(plain->GetText(), "Count");
    HoverAt(plain, plain->GetUnitRect().center());
    EXPECT_NE(plain->GetActivePart(), 1) << "unit code 0 has no unit part";
}

TEST_F(DataSelectorTest, TheRunMenuListsRunsButCalibrationsWithTheCurrentOneChecked)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSet* first = AddRunDataSet(*position, 1);
    ZDataSymbol square;
    // The colour is alpha, red, green, blue: 0xC8 is 200, so this is opaque green and matches
    // qRgb(0, 200, 0) below.
    square.Set(1, ZDataSymbol::DefaultSize, 0xFF00C800u);
    first->SetSymbol(square);
    // A calibration run between them.
    QUuid calibrationId;
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    // Creates the two storages and returns them through the pointers. This must come before
    // CreateDataSet, which is handed both.
    position->CreateStorages(ZDataSet::IndVarTime, 1, independent, dependent, 0.0, false);
    position->CreateDataSet(calibrationId, ZDataSet::DataGroupCalibrationRun, 1, QUuid::createUuid(),
        QStringLiteral("Calibration"), ZDataSet::IndVarTime, false, independent, dependent, 0.0);
    ASSERT_NE(position->LookupDataSet(calibrationId), nullptr);
    ZDataSet* second = AddRunDataSet(*position, 2);
    QList<ZDataSet*> all;
    // Shows that the calibration run is in the list the source gives out, so its absence from the
    // menu is the menu's own doing.
    position->GetDataSets(all, 5);
    ASSERT_EQ(all.size(), 3) << "the calibration run is among the runs the menu is given";
    ZDataSelectorGraphicsItem* selector = MakeSelector(0);
    selector->SetNameEditMode(false);
    selector->SetUnitEditMode(false);
    selector->SetRunEditMode(true);
    selector->SetData(0, BundleOf(position));
    selector->SetShowRunName(true);
    FitToText(selector);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    ASSERT_EQ(selector->GetActivePart(), 4);
    selector->PopulateMenu();
    // Run 2 was added last and is the checked one. The calibration run between the two leaves no
    // gap.
    EXPECT_EQ(Entries(selector->GetMainMenu()), (QStringList { "Run 1", "Run 2 [x]" }));
    // Each entry wears its run's symbol.
    const QIcon symbol = selector->GetMainMenu()->actions().first()->icon();
    ASSERT_FALSE(symbol.isNull());
    // Drawn at 32 by 32, so (16, 16) lies in the middle of the symbol, away from its edges.
    const QImage drawn = symbol.pixmap(QSize(32, 32)).toImage();
    EXPECT_EQ(drawn.pixel(16, 16), qRgb(0, 200, 0));

    QList<QUuid> runs;
    // The token in this signal names the run through its data set id, not just the measurement.
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestRunChange,
        [&runs](IDataSelector*, ZDataToken& token) { runs << token.GetDataSetID(); });
    selector->GetMainMenu()->actions().last()->trigger();
    EXPECT_EQ(runs, QList<QUuid> { second->GetID() });
}

TEST(DataSelectorMenuPlacement, MenusHangBelowOrBesideTheirAnchorAndStayOnScreen)
{
    using namespace DataSelectorMenuPlacement;
    EXPECT_EQ(PressPoint(QRectF(10, 20, 30, 40), true), QPointF(10, 20)) << "vertical: top-left";
    // The bottom edge is 20 + 40 = 60, so a horizontal selector's menu starts below it.
    EXPECT_EQ(PressPoint(QRectF(10, 20, 30, 40), false), QPointF(10, 60)) << "horizontal: bottom-left";
    EXPECT_EQ(PressAnchor(1, QRectF(50, 0, 10, 10), QRectF(-5, 0, 80, 10)), QRectF(50, 0, 10, 10));
    // Part 1 is anchored to the first rectangle unchanged. Part 2 uses the second, cut at the left
    // edge: it runs from -5 to 75, so 0 to 75 is left.
    EXPECT_EQ(PressAnchor(2, QRectF(50, 0, 10, 10), QRectF(-5, 0, 80, 10)), QRectF(0, 0, 75, 10));

    struct Case
    {
        QRect mAnchor;
        bool mRightToLeft;
        QPoint mExpected;
    };
    const QRect screen(0, 0, 800, 600);
    const QSize menu(100, 150);
    // A menu 150 high goes below its anchor if it fits: 100 + 20 = 120. At 430 it ends at 430 + 20
    // + 150 = 600, which just fits; at 431 it would end at 601, so it goes above, at 431 - 150 =
    // 281. From right to left the right edges meet: 40 + 60 - 100 = 0.
    const Case cases[] = {
        { QRect(40, 100, 60, 20), false, QPoint(40, 120) },
        { QRect(40, 500, 60, 20), false, QPoint(40, 350) },
        { QRect(40, 430, 60, 20), false, QPoint(40, 450) },
        { QRect(40, 431, 60, 20), false, QPoint(40, 281) },
        { QRect(40, 100, 60, 20), true, QPoint(0, 120) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultPosition(c.mAnchor, screen, menu, c.mRightToLeft), c.mExpected) << c.mAnchor.y();
}

TEST_F(DataSelectorTest, DropsRequestKnownMeasurementsAndRefuseEverythingElse)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    QList<QUuid> requested;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange,
        [&requested](IDataSelector*, ZDataToken& token) { requested << token.GetEUID(); });

    // Packs a token the way a drag carries it. The caller owns the result and must keep it while a
    // drag event uses it.
    auto payload = [](const ZDataToken& token) {
        auto mime = std::make_unique<QMimeData>();
        token.WriteToMimeData(*mime);
        return mime;
    };
    // A copy of a valid token with one field changed, so a refusal can be put down to that field;
    // the next token does the same with its id.
    ZDataToken media = temperature->GetDataToken();
    media.SetDataSourceType(202);
    ZDataToken stranger = temperature->GetDataToken();
    stranger.SetEUID(QUuid::createUuid());
    std::unique_ptr<QMimeData> truncated = payload(temperature->GetDataToken());
    // Keeps the right format name but just the first 7 bytes, so the format is found and reading
    // the token has to fail.
    truncated->setData(ZDataToken::MimeFormat, truncated->data(ZDataToken::MimeFormat).left(7));
    auto garbage = std::make_unique<QMimeData>();
    garbage->setData(ZDataToken::MimeFormat, QByteArray("\xff\x00not a token"));
    auto text = std::make_unique<QMimeData>();
    // The id is that of a known source, but it comes as plain text without the token format, and
    // that is not enough.
    text->setText(temperature->GetEUID().toString());

    struct Refused
    {
        const char* mWhat;
        const QMimeData* mMime;
    };
    std::unique_ptr<QMimeData> mediaPayload = payload(media);
    std::unique_ptr<QMimeData> strangerPayload = payload(stranger);
    // The table borrows raw pointers, so the payloads are held in named variables that outlive the
    // loop.
    const Refused refused[] = { { "media", mediaPayload.get() }, { "unknown source", strangerPayload.get() },
        { "truncated", truncated.get() }, { "garbage", garbage.get() }, { "plain text", text.get() } };
    // The drop is sent even though the enter was refused, so it has to check the data for itself.
    for (const Refused& r : refused) {
        EXPECT_FALSE(Drag(selector, QEvent::GraphicsSceneDragEnter, *r.mMime)) << r.mWhat;
        EXPECT_FALSE(Drag(selector, QEvent::GraphicsSceneDrop, *r.mMime)) << r.mWhat;
    }
    EXPECT_TRUE(requested.isEmpty());

    std::unique_ptr<QMimeData> good = payload(temperature->GetDataToken());
    EXPECT_TRUE(Drag(selector, QEvent::GraphicsSceneDragEnter, *good));
    EXPECT_TRUE(Drag(selector, QEvent::GraphicsSceneDragMove, *good));
    // Dragging over the selector marks the measurement name as the active part, the one the drop
    // would change.
    EXPECT_EQ(selector->GetActivePart(), 2);
    EXPECT_TRUE(Drag(selector, QEvent::GraphicsSceneDrop, *good));
    EXPECT_EQ(requested, QList<QUuid> { temperature->GetEUID() });

    // A generic-type filter takes only sources of that type.
    selector->SetGenericTypeFilter(99);
    EXPECT_FALSE(Drag(selector, QEvent::GraphicsSceneDragEnter, *good));
}
