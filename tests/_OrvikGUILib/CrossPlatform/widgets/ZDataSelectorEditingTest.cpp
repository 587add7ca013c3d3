/*
 * Plays keyboard edits and drags onto a data selector, then compares the signals it sends, the
 * names its source ends up with and the text it shows. The part under the pointer decides what a
 * plain edit works on, so the tests move the pointer before they start one. Keys then go to the
 * selector's own editor until Enter commits the edit or Escape drops it. Edit signals land in one
 * list in the order they come, so its exact content also shows that nothing else was sent. The
 * drop test collects the ids of requested sources instead.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/WidgetSelectorFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/format/LabelTexts.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QTextCursor>

namespace {
// Notes the edit signals of a selector in the order they come.
QStringList* RecordEdits(ZDataSelector* selector, QStringList* log)
{
    // The lambdas keep the bare log pointer, so the list has to live as long as the selector can
    // emit.
    QObject::connect(selector, &ZDataSelector::DataMeasurementNameChanged,
        [log](ZDataSelector*, QString& name, ZData::NamingConventionID::Enum) { *log << "name " + name; });
    QObject::connect(selector, &ZDataSelector::DataMeasurementUnitNameChanged,
        [log](ZDataSelector*, QString& units) { *log << "units " + units; });
    QObject::connect(selector, &ZDataSelector::DataSetNameChanged,
        [log](ZDataSelector*, QString& name) { *log << "data set " + name; });
    return log;
}
} // namespace

class WidgetSelectorEditingTest : public WidgetSelectorTest
{
protected:
    // A shown selector over the source with its name hot, as a press would leave it.
    ZDataSelector* ShownSelector(ZData::IDataSource* source)
    {
        ShowWindow();
        ZDataSelector* selector = BoundSelector(source);
        selector->show();
        RecordEdits(selector, &mEdits);
        // The move comes after show and binding because the name's place depends on the laid-out
        // text.
        MoveTo(selector, NameAt(selector));
        return selector;
    }
    static void StartEditing(ZDataSelector* selector)
    {
        // The slot is found by its name at run time. If it is renamed, the code still compiles,
        // and the tests fail at their first check of IsEditing or of the selection.
        QMetaObject::invokeMethod(selector, "EditTriggered");
    }
    static QString Selected(ZDataSelector* selector)
    {
        return selector->GetEditor()->textCursor().selectedText();
    }
    static void Type(ZDataSelector* selector, const QString& text)
    {
        // Sends one key event per character, so the text passes the editor's key handling. It
        // replaces whatever is selected at that moment.
        QTest::keyClicks(selector->GetEditor(), text);
    }
    static void Press(ZDataSelector* selector, Qt::Key key) { QTest::keyClick(selector->GetEditor(), key); }

    QStringList mEdits;
};

TEST_F(WidgetSelectorEditingTest, ATypedNameAndEnterRenameTheSource)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZDataSelector* selector = ShownSelector(temperature);
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    EXPECT_TRUE(selector->GetEditor()->isVisible());
    EXPECT_EQ(Selected(selector), "Temperature") << "only the name";
    // The 11 selected characters of the name are replaced, while the units behind it stay as they
    // are.
    Type(selector, QStringLiteral("Temp"));
    Press(selector, Qt::Key_Return);
    EXPECT_FALSE(selector->IsEditing());
    EXPECT_FALSE(selector->GetEditor()->isVisible());
    EXPECT_EQ(mEdits, QStringList { "name Temp" });
    EXPECT_EQ(temperature->GetLongName(), "Temp");
    EXPECT_EQ(selector->text(), "Temp (°C)");
    // Committing also clears the hot part, so a second edit needs the pointer moved onto a part
    // again.
    EXPECT_EQ(selector->GetHotPart(), ZDataSelector::NoPart);
}

TEST_F(WidgetSelectorEditingTest, ANameAndUnitsEditTakesTwoEnters)
{
    WatchedMeasurement* level = Register(1007, QStringLiteral("Level"));
    level->SetGenericTypeAndCustomUnit(5, QStringLiteral("cm"), false, 0);
    ZDataSelector* selector = ShownSelector(level);
    ASSERT_EQ(selector->text(), "Level (cm)");
    // This flow is called directly and covers both parts, starting with the name whatever the
    // pointer is over.
    selector->EditMeasurementAndUnits();
    ASSERT_TRUE(selector->IsEditing());
    EXPECT_EQ(Selected(selector), "Level");
    Type(selector, QStringLiteral("Depth"));
    Press(selector, Qt::Key_Return);
    ASSERT_TRUE(selector->IsEditing()) << "the first Enter moves on to the units";
    EXPECT_EQ(Selected(selector), "cm");
    // The new name is held back until the units are confirmed too, so both signals come together
    // after the second Enter.
    EXPECT_TRUE(mEdits.isEmpty());
    // Shorter units than before: the name still ends at their separator.
    Type(selector, QStringLiteral("m"));
    Press(selector, Qt::Key_Return);
    EXPECT_FALSE(selector->IsEditing());
    EXPECT_EQ(mEdits, (QStringList { "name Depth", "units m" }));
    EXPECT_EQ(level->GetLongName(), "Depth");
    EXPECT_EQ(level->GetUnitName(), "m");
    EXPECT_EQ(selector->text(), "Depth (m)");
}

TEST_F(WidgetSelectorEditingTest, EscapePutsTheTextBackAndEmitsNothing)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZDataSelector* selector = ShownSelector(temperature);
    StartEditing(selector);
    Type(selector, QStringLiteral("Oops"));
    Press(selector, Qt::Key_Escape);
    EXPECT_FALSE(selector->IsEditing());
    EXPECT_EQ(selector->text(), "Temperature (°C)");

    // Also in the name-and-units flow, which first showed the units it was asked to edit.
    selector->SetShowUnits(false);
    // The units are hidden at this point, so the flow has to show them for the edit and hide them
    // again on Escape.
    selector->EditMeasurementAndUnits();
    ASSERT_TRUE(selector->IsEditing());
    Type(selector, QStringLiteral("Oops"));
    // Tab moves on to the units just as the first Enter does, so the K goes into the units and
    // Escape has to drop both typed parts.
    Press(selector, Qt::Key_Tab);
    Type(selector, QStringLiteral("K"));
    Press(selector, Qt::Key_Escape);
    EXPECT_FALSE(selector->IsEditing());
    EXPECT_EQ(selector->text(), "Temperature");
    EXPECT_FALSE(selector->GetShowUnits());
    EXPECT_TRUE(mEdits.isEmpty());
    EXPECT_EQ(temperature->GetLongName(), "Temperature");
}

TEST_F(WidgetSelectorEditingTest, TheEditorRefusesTheCharactersOfItsRole)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZDataSet* run = AddRunDataSet(*temperature, 1);
    // A run is renamed through its run parameters.
    ASSERT_NE(AddRunRow(1, QStringLiteral("Run 1")), nullptr);
    ZDataSelector* selector = ShownSelector(temperature);
    StartEditing(selector);
    // End clears the selection and puts the cursor behind the name, so the typed characters are
    // added to the name instead of replacing it.
    Press(selector, Qt::Key_End);
    Type(selector, QStringLiteral("[x](,)"));
    EXPECT_EQ(selector->GetEditor()->toPlainText(), "Temperaturex(,) (°C)");
    // The two square brackets are dropped and the four characters x(,) are kept, so the cursor
    // stands at 11 + 4 = 15.
    EXPECT_EQ(selector->GetEditor()->textCursor().position(), 15) << "the cursor stays before the units";
    // Deleting here would otherwise take the space before the units and join them to the name.
    Press(selector, Qt::Key_Delete);
    EXPECT_EQ(selector->GetEditor()->toPlainText(), "Temperaturex(,) (°C)")
        << "Delete stops at the name's end";
    Press(selector, Qt::Key_Escape);

    ZDataSelector* runs = NewSelector();
    runs->SetDataSetSelectable(true);
    runs->SetDataBundle(0, NewBundle(temperature));
    runs->show();
    RecordEdits(runs, &mEdits);
    MoveTo(runs, runs->rect().center());
    StartEditing(runs);
    ASSERT_TRUE(runs->IsEditing());
    EXPECT_EQ(Selected(runs), "Run 1");
    // A run's name refuses more than a measurement's: brackets, parentheses and the comma all go,
    // which leaves "Heat a b".
    Type(runs, QStringLiteral("[Heat (a, b)]"));
    Press(runs, Qt::Key_Return);
    // Both selectors write to the same list. It holds one entry because the escaped edit above
    // sent nothing.
    EXPECT_EQ(mEdits, QStringList { "data set Heat a b" });
    EXPECT_EQ(run->GetName(), "Heat a b");
    EXPECT_EQ(runs->text(), "Heat a b");
}

TEST_F(WidgetSelectorEditingTest, EmptyNamesAndUnitsFallBack)
{
    WatchedMeasurement* level = Register(1007, QStringLiteral("Level"));
    level->SetGenericTypeAndCustomUnit(5, QStringLiteral("cm"), false, 0);
    ZDataSelector* selector = ShownSelector(level);
    StartEditing(selector);
    // The whole name is selected when editing starts, so one Delete empties it.
    Press(selector, Qt::Key_Delete);
    Press(selector, Qt::Key_Return);
    // The signal is still sent with an empty name; it is the source that keeps its old one.
    EXPECT_EQ(mEdits, QStringList { "name " });
    EXPECT_EQ(level->GetLongName(), "Level") << "an empty name renames nothing";
    EXPECT_EQ(selector->text(), "Level (cm)");

    mEdits.clear();
    // The commit cleared the hot part, so the pointer has to be put on the units for the next edit
    // to select them.
    MoveTo(selector, UnitsAt(selector));
    ASSERT_EQ(selector->GetHotPart(), ZDataSelector::UnitPart);
    StartEditing(selector);
    EXPECT_EQ(Selected(selector), "cm");
    Press(selector, Qt::Key_Delete);
    Press(selector, Qt::Key_Return);
    EXPECT_EQ(mEdits, QStringList { "units " });
    // Empty units are taken as a wish to hide them, so the brackets vanish from the text as well.
    EXPECT_FALSE(selector->GetShowUnits());
    EXPECT_EQ(selector->text(), "Level");
}

// A pasted or typed name or unit is cut to the longest a label takes; a run keeps its name when the
// edit leaves it empty.
TEST_F(WidgetSelectorEditingTest, LongNamesAndUnitsAreCutAndARunKeepsItsName)
{
    WatchedMeasurement* level = Register(1007, QStringLiteral("Level"));
    level->SetGenericTypeAndCustomUnit(5, QStringLiteral("cm"), false, 0);
    ZDataSelector* selector = ShownSelector(level);
    const QString longName(MaxTypedNameLength + 40, QLatin1Char('n'));
    StartEditing(selector);
    // Inserting the text directly skips the key events, as a paste would, so the limit has to hold
    // without help from the key handling.
    selector->GetEditor()->insertPlainText(longName);
    Press(selector, Qt::Key_Return);
    EXPECT_EQ(level->GetLongName(), longName.left(MaxTypedNameLength));

    MoveTo(selector, UnitsAt(selector));
    ASSERT_EQ(selector->GetHotPart(), ZDataSelector::UnitPart);
    StartEditing(selector);
    // One character above the limit is the shortest text that must be cut, and here it arrives key
    // by key.
    Type(selector, QString(MaxTypedNameLength + 1, QLatin1Char('u')));
    Press(selector, Qt::Key_Return);
    EXPECT_EQ(level->GetUnitName(), QString(MaxTypedNameLength, QLatin1Char('u')));

    ZDataSet* run = AddRunDataSet(*level, 1);
    ASSERT_NE(AddRunRow(1, QStringLiteral("Run 1")), nullptr);
    ZDataSelector* runs = NewSelector();
    runs->SetDataSetSelectable(true);
    runs->SetDataBundle(0, NewBundle(level));
    runs->show();
    // The earlier edits of the other selector are in this list, so it is emptied before the run
    // edits are judged.
    mEdits.clear();
    RecordEdits(runs, &mEdits);
    MoveTo(runs, runs->rect().center());
    StartEditing(runs);
    ASSERT_EQ(Selected(runs), "Run 1");
    Press(runs, Qt::Key_Delete);
    // Capturing starts right before Enter, so the refusal found below comes from this commit and
    // not from an earlier step.
    LogCapture log;
    Press(runs, Qt::Key_Return);
    // Unlike an empty measurement name, an empty run name is stopped before any signal is sent.
    EXPECT_TRUE(mEdits.isEmpty());
    EXPECT_EQ(run->GetName(), "Run 1");
    EXPECT_EQ(runs->text(), "Run 1");
    EXPECT_TRUE(log.Contains(QStringLiteral("an empty name is refused")));

    MoveTo(runs, runs->rect().center());
    StartEditing(runs);
    ASSERT_EQ(Selected(runs), "Run 1");
    Type(runs, longName);
    Press(runs, Qt::Key_Return);
    EXPECT_EQ(run->GetName(), longName.left(MaxTypedNameLength));
}

TEST_F(WidgetSelectorEditingTest, UnderTheGenericTypeNameARenameChangesNothing)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZDataSelector* selector = ShownSelector(temperature);
    selector->SetShowName(ZData::NamingConventionID::GenericTypeName);
    // The label now shows a different name, so the pointer is placed again from the new layout.
    MoveTo(selector, NameAt(selector));
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    Type(selector, QStringLiteral("Heat"));
    Press(selector, Qt::Key_Return);
    // The typed name is still signalled, yet the long, short and symbol names all stay, since the
    // name shown is none of these three.
    EXPECT_EQ(mEdits, QStringList { "name Heat" });
    EXPECT_EQ(temperature->GetLongName(), "Temperature");
    EXPECT_EQ(temperature->GetShortName(), "Temp");
    EXPECT_EQ(temperature->GetSymbolName(), "T");
}

TEST_F(WidgetSelectorTest, DropsOfMeasurementTokensAreRequestedAndOthersRefused)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZSensorMeasurement* pressure = AddPressure();
    ZDataSelector* selector = BoundSelector(temperature);
    QList<QUuid> requested;
    // Ids are collected over all the rows, so one id at the end shows that no refused row asked
    // for a change.
    QObject::connect(selector, &ZDataSelector::UserRequestMeasurementChange,
        [&requested](IDataSelector*, ZDataToken& token) { requested << token.GetEUID(); });
    // The caller owns the returned data; the loop below takes it over, one row at a time.
    auto payload = [](const ZDataToken& token) {
        auto* mime = new QMimeData;
        token.WriteToMimeData(*mime);
        return mime;
    };
    // A copy of a token that is accepted further down, with just its source type changed, so the
    // refusal can come from nothing else.
    ZDataToken video = pressure->GetDataToken();
    video.SetDataSourceType(200);
    // A fresh random id belongs to no registered source, while the rest of the token stays valid.
    ZDataToken unknown = pressure->GetDataToken();
    unknown.SetEUID(QUuid::createUuid());
    QMimeData* oversized = payload(pressure->GetDataToken());
    // The data still begins with a valid token, but the filler alone is as long as the limit, so
    // the total exceeds it by the token's own length.
    oversized->setData(ZDataToken::MimeFormat,
        oversized->data(ZDataToken::MimeFormat) + QByteArray(ZDataToken::MaxMimeBytes, 'x'));
    QMimeData* garbage = new QMimeData;
    // The length is given because the bytes begin with zero, and without it the array would end up
    // empty.
    garbage->setData(ZDataToken::MimeFormat, QByteArray("\x00\x00\x03\xe8\xff\xff", 6));
    QMimeData* text = new QMimeData;
    // The right id in the wrong format: text alone must not count as a token.
    text->setText(pressure->GetEUID().toString());
    struct Row
    {
        const char* mCase;
        QMimeData* mMime;
        bool mAccepted;
    };
    const Row rows[] = {
        { "video", payload(video), false },
        { "unknown source", payload(unknown), false },
        { "oversized", oversized, false },
        { "garbage", garbage, false },
        { "plain text", text, false },
        { "measurement", payload(pressure->GetDataToken()), true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mCase);
        // The drag events below keep a plain pointer to the data and do not own it, so it is
        // declared first and outlives them.
        std::unique_ptr<QMimeData> mime(row.mMime);
        const QPoint at = selector->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(selector, &enter);
        EXPECT_EQ(enter.isAccepted(), row.mAccepted);
        QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(selector, &move);
        EXPECT_EQ(move.isAccepted(), row.mAccepted);
        // An accepted drag lights the measurement part as a sign of where the drop goes; a refused
        // one lights nothing.
        EXPECT_EQ(
            selector->GetHotPart(), row.mAccepted ? ZDataSelector::MeasurementPart : ZDataSelector::NoPart);
        // A refused drag ends with a leave, as no drop follows it. This also resets the selector
        // for the next row.
        if (!row.mAccepted) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(selector, &leave);
            continue;
        }
        QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(selector, &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
    EXPECT_EQ(requested, QList<QUuid> { pressure->GetEUID() });
}
