/*
 * Runs block program texts through CollectReferencedHardware and compares the helper's tables with
 * the hardware and data sets held by the fixture. A scan takes identifiers out of the text, enters
 * the objects it finds in a BlocklyXMLHardwareMapper keyed by EUID, lists measurements that cannot
 * be bound, and sorts data sets into text and numeric code outputs. One helper gathers over
 * several scans until Reset, so tests scan twice to look for duplicates or for state carried over.
 * InspectableHelper also opens members such as mMapper to tests that must prepare a state
 * directly.
 */
#include "CrossPlatform/codetool/blocks/BlocklyXMLHardwareMapper.h"
#include "tests/CrossPlatform/codetool/blocks/BlockProgramFixture.h"
#include "tests/support/PrintQString.h"

#include <QDomDocument>

namespace {

using Helper = InspectableHelper;

QList<QUuid> Keys(const QMap<QUuid, Korvel::ISensor*>& table)
{
    // QMap returns its keys in ascending order, so an expected list with more than one EUID has to
    // be sorted before it is compared.
    return table.keys();
}

} // namespace

// Covers two ways of finding nothing: a program whose blocks have no fields, and a null string.
// Both go through the same helper, so neither may leave an entry behind.
TEST_F(BlockProgramFixture, TextWithoutReferencesLeavesEveryTableEmpty)
{
    Helper helper;
    helper.CollectReferencedHardware(Program(QStringLiteral("no_fields.xml"), Names()));
    helper.CollectReferencedHardware(QString());
    EXPECT_FALSE(helper.GetMapper().HasAnyMapping());
    EXPECT_TRUE(helper.GetInvalidMeasurementIds().isEmpty());
    EXPECT_TRUE(helper.GetTextCodeOutputs().isEmpty());
    EXPECT_TRUE(helper.GetNumericCodeOutputs().isEmpty());
    EXPECT_FALSE(helper.HasInvalidMeasurements());
    QStringList names;
    // The return value tells whether there was anything to name; with nothing invalid the caller's
    // list stays as it was.
    EXPECT_FALSE(helper.GetInvalidMeasurementNames(names));
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(BlockProgramFixture, CartProgramEntersEachObjectOnceWithItsOwners)
{
    Helper helper;
    const QString program = Program(QStringLiteral("cart_program.xml"), Names());
    helper.CollectReferencedHardware(program);
    // The repeated scan is the duplicate check: the invalid list is a vector and would show
    // mMissing twice, while a map would hide a second insert under the same key.
    helper.CollectReferencedHardware(program);
    const BlocklyXMLHardwareMapper& mapper = helper.GetMapper();
    EXPECT_EQ(mapper.GetInterfaces().keys(), QList<QUuid>({ mCart->GetEUID() }));
    EXPECT_EQ(mapper.GetAccessories().keys(), QList<QUuid>({ mCart->GetEUID() }));
    EXPECT_EQ(Keys(mapper.GetSensors()), QList<QUuid>({ mLoose->GetEUID() }));
    EXPECT_EQ(mapper.GetMeasurements().keys(), QList<QUuid>({ MeasurementOf(mLoose) }));
    // The program's output stands here under its own EUID, and the cart that owns it is the single
    // entry in the interface table above.
    EXPECT_EQ(mapper.GetOutputs().keys(), QList<QUuid>({ mCartOutput->GetEUID() }));
    EXPECT_EQ(helper.GetInvalidMeasurementIds(), QVector<QUuid>({ mMissing }));
    EXPECT_EQ(helper.GetNumericCodeOutputs().keys(), QList<QUuid>({ mNumbers->GetEUID() }));
}

// Four measurements fail to bind: one unknown to the repository, those of the photogate and the
// timer, and the one called Speed. A fifth, on the bus temperature sensor, binds and must stay out
// of the list.
TEST_F(BlockProgramFixture, MeasurementsThatCannotBeBoundAreListedOnceInOrderOfDiscovery)
{
    Helper helper;
    helper.CollectReferencedHardware(Program(QStringLiteral("measurements.xml"), Names()));
    EXPECT_TRUE(helper.HasInvalidMeasurements());
    // The list is a vector in the order the scan met the identifiers, not in EUID order as the map
    // keys are, so the order of this literal matters.
    EXPECT_EQ(helper.GetInvalidMeasurementIds(),
        QVector<QUuid>({ mMissing, MeasurementOf(mPhotogate), MeasurementOf(mTimer), mSpeed->GetEUID() }));
    // The bindable one brings its sensor and that sensor's interface.
    const BlocklyXMLHardwareMapper& mapper = helper.GetMapper();
    EXPECT_EQ(mapper.GetMeasurements().keys(), QList<QUuid>({ MeasurementOf(mBusTemperature) }));
    EXPECT_EQ(Keys(mapper.GetSensors()), QList<QUuid>({ mBusTemperature->GetEUID() }));
    EXPECT_EQ(mapper.GetInterfaces().keys(), QList<QUuid>({ mBus->GetEUID() }));

    QStringList names;
    EXPECT_TRUE(helper.GetInvalidMeasurementNames(names));
    EXPECT_TRUE(names.contains(QStringLiteral("Speed"))) << names.join(QLatin1Char('|')).toStdString();
    ZDataRepository* repository = ZDataRepository::Instance();
    // An identifier the repository does not know has no display name, so it is listed as invalid
    // but adds nothing to the names.
    EXPECT_EQ(repository->GetMeasurement(mMissing), nullptr);
    QStringList expected;
    // Rebuilds the names from the identifiers in list order, leaving out the unknown one, so both
    // the order and the gap are checked.
    for (const QUuid& euid : helper.GetInvalidMeasurementIds()) {
        if (ZData::IDataMeasurement* measurement = repository->GetMeasurement(euid))
            expected << measurement->GetDisplayLongName();
    }
    EXPECT_EQ(names, expected);

    // A second scan adds nothing already listed.
    helper.CollectReferencedHardware(Program(QStringLiteral("measurements.xml"), Names()));
    EXPECT_EQ(helper.GetInvalidMeasurementIds().size(), 4);
}

// The keys show that one data set of each kind passes, although the same program also refers to
// measurements that are no code output.
TEST_F(BlockProgramFixture, OnlySenseAndControlDataSetsBecomeCodeOutputs)
{
    Helper helper;
    helper.CollectReferencedHardware(Program(QStringLiteral("measurements.xml"), Names()));
    EXPECT_EQ(helper.GetNumericCodeOutputs().keys(), QList<QUuid>({ mNumbers->GetEUID() }));
    // The table holds the data set object itself, not just its identifier.
    EXPECT_EQ(helper.GetNumericCodeOutputs().value(mNumbers->GetEUID()), mNumbers);
    EXPECT_EQ(helper.GetTextCodeOutputs().keys(), QList<QUuid>({ mTexts->GetEUID() }));
}

// An actuator block adds both steppers only when an Actuvo is already known, from a field inside
// the block or from an earlier scan by the same helper. Where the field stands relative to the
// block decides the result.
TEST_F(BlockProgramFixture, ActuatorBlocksAddTheirSensorsOfAnActuvoFoundBefore)
{
    struct Case
    {
        const char* name;
        // Scanned one after the other by the same helper, so a later text can build on what an
        // earlier one found.
        QStringList texts;
        QList<QUuid> sensors;
    };
    QList<QUuid> steppers { mStepperA->GetEUID(), mStepperB->GetEUID() };
    // Sorted because Keys returns map order, and the EUIDs of the two steppers may fall either way
    // round.
    std::sort(steppers.begin(), steppers.end());
    const QString inside = Program(QStringLiteral("actuvo_program.xml"), Names());
    const QString afterNext = Program(QStringLiteral("actuvo_field_after_next.xml"), Names());
    const QString bare = Program(QStringLiteral("actuvo_bare_identifier.xml"), Names());
    const QString field
        = QStringLiteral("<field name=\"InterfaceUID\">%1</field>").arg(mActuvo->GetEUID().toString());
    // In the last case the first field does make the Actuvo known, yet the block without an end
    // tag still brings no steppers. In the fourth, afterNext enters the Actuvo without steppers
    // and the bare text, which alone finds none, then adds both.
    const Case cases[] = {
        { "field inside the block", { inside }, steppers },
        { "field behind the block's next", { afterNext }, {} },
        // A bare identifier is no interface reference, so no Actuvo is known...
        { "no Actuvo found", { bare }, {} },
        // ... until another block names it.
        { "Actuvo found by an earlier scan", { afterNext, bare }, steppers },
        { "block never closed",
            { field + QStringLiteral("<block type=\"set_actuvo_dual_stepper\" id=\"s\">") + field }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new helper for each case; a shared one would carry the Actuvo from one case into the
        // next and make the bare identifier succeed.
        Helper helper;
        for (const QString& text : c.texts)
            helper.CollectReferencedHardware(text);
        // Where steppers are expected the Actuvo must be in the table too. For the cases that
        // expect none this line checks nothing, since the interface may or may not have been
        // found.
        EXPECT_TRUE(helper.GetMapper().GetInterfaces().contains(mActuvo->GetEUID()) || c.sensors.isEmpty());
        EXPECT_EQ(Keys(helper.GetMapper().GetSensors()), c.sensors);
    }
}

// The scan adds missing sensors but does not overwrite: stepper A's key already leads to another
// object and keeps it, while stepper B is entered as usual.
TEST_F(BlockProgramFixture, ActuatorBlocksKeepSensorEntriesThereBefore)
{
    Helper helper;
    OrvikSensor stand;
    helper.mMapper.SetSensor(mStepperA->GetEUID(), &stand);
    helper.CollectReferencedHardware(Program(QStringLiteral("actuvo_program.xml"), Names()));
    EXPECT_EQ(helper.GetMapper().GetSensors().value(mStepperA->GetEUID()), &stand);
    EXPECT_EQ(helper.GetMapper().GetSensors().value(mStepperB->GetEUID()), mStepperB);
    // Locals are destroyed in reverse order, so stand goes before helper. Clearing the mapper
    // first means it holds no pointer to stand by then.
    helper.mMapper.Clear();
}

// The first scan enters the Actuvo without its steppers. After the Actuvo has been deleted, a bare
// actuator block must not reach it through what that scan remembered.
TEST_F(BlockProgramFixture, ActuvoGoneSinceAnEarlierScanIsNotFollowed)
{
    Helper helper;
    helper.CollectReferencedHardware(Program(QStringLiteral("actuvo_field_after_next.xml"), Names()));
    ASSERT_TRUE(helper.GetMapper().GetInterfaces().contains(mActuvo->GetEUID()));
    // The text is made while mActuvo is still valid, since the lines below delete the object and
    // set the pointer to null.
    const QString bare = Program(QStringLiteral("actuvo_bare_identifier.xml"), Names());
    // Taken out of the hub before the delete, so that the hub does not keep a pointer to a dead
    // interface.
    mHub->RemoveInterface(mActuvo, false, false);
    delete mActuvo;
    mActuvo = nullptr;
    helper.CollectReferencedHardware(bare);
    EXPECT_TRUE(helper.GetMapper().GetSensors().isEmpty());
}

// A field counts when the exact, case-sensitive tag is followed at once by a braced identifier. A
// field that fails this is passed over, and a good one later in the same text is still found.
TEST_F(BlockProgramFixture, MalformedFieldsNameNothingAndTheSearchGoesOn)
{
    const QString cart = mCart->GetEUID().toString();
    const QString tag = QStringLiteral("<field name=\"InterfaceUID\">");
    struct Case
    {
        const char* name;
        QString text;
        bool found;
    };
    // QUuid::toString writes the identifier in braces, so chopped(1) takes off just the closing
    // one. tag.left(12) leaves the text <field name= without the attribute's value. The end tag of
    // the field is not needed for a match.
    const Case cases[] = {
        { "space before the brace", tag + QLatin1Char(' ') + cart + QStringLiteral("</field>"), false },
        { "no closing brace", tag + cart.chopped(1) + QStringLiteral("</field>"), false },
        { "tag cut off", tag.left(12), false },
        { "other case", tag.toLower() + cart, false },
        { "braces around other text then the identifier",
            tag + QStringLiteral("{not an identifier}</field>") + tag + cart + QStringLiteral("</field>"),
            true },
        { "no closing field tag", tag + cart, true },
        { "tag without a brace then the identifier", tag + QStringLiteral("</field>") + tag + cart, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Helper helper;
        helper.CollectReferencedHardware(c.text);
        EXPECT_EQ(helper.GetMapper().GetInterfaces().contains(mCart->GetEUID()), c.found);
        // The size is checked as well, so that a malformed field cannot enter an interface under
        // some other identifier.
        EXPECT_EQ(helper.GetMapper().GetInterfaces().size(), c.found ? 1 : 0);
    }
}

// Reset empties the hardware tables, saved hardware, invalid and unresolved identifiers and name
// lists. It keeps the mapper's marks, the imported text and the two tables that lead from invalid
// measurements and unresolved hardware to their blocks.
TEST_F(BlockProgramFixture, ResetKeepsImportedTextBlockTablesAndMarks)
{
    Helper helper;
    helper.CollectReferencedHardware(Program(QStringLiteral("cart_program.xml"), Names()));
    helper.CollectReferencedHardware(Program(QStringLiteral("measurements.xml"), Names()));
    QDomDocument recorded;
    ASSERT_TRUE(recorded.setContent(
        QStringLiteral("<Hardware><Interface EUID=\"%1\" Type=\"3\" SubType=\"0\"/></Hardware>")
            .arg(mMissing.toString())));
    // Saved hardware comes from XML rather than from a scan, so it is loaded separately; the
    // assertion after it makes sure there is something for Reset to remove.
    helper.LoadSavedHardware(recorded.documentElement());
    ASSERT_FALSE(helper.GetSavedInterfaces().isEmpty());
    const QUuid marked = QUuid::createUuid();
    helper.mMapper.SetSubstituted(marked, true);
    helper.mImportedXml = QStringLiteral("<xml/>");
    // These tables are filled by hand because the two scans need not fill them, and a table that
    // was empty beforehand would prove nothing about Reset.
    helper.mInvalidMeasurementBlocks.insert(mMissing, { QStringLiteral("b8") });
    helper.mUnresolvedHardwareBlocks.insert(mMissing, { QStringLiteral("b1") });
    helper.mUnresolvedHardwareIds.append(mMissing);
    helper.mSensorBlocks.insert(mMissing, { QStringLiteral("b3") });
    helper.mMeasurementBlocks.insert(mMissing, { QStringLiteral("b6") });
    helper.mTextOutputBlocks.insert(mMissing, { QStringLiteral("u4") });
    helper.mNumericOutputBlocks.insert(mMissing, { QStringLiteral("u2") });
    for (QStringList* list :
        { &helper.mExistingVariableNames, &helper.mExistingVariableIds, &helper.mExistingProcedureNames,
            &helper.mPendingVariableNames, &helper.mPendingVariableIds, &helper.mTakenVariableNames })
        list->append(QStringLiteral("x"));

    helper.Reset();

    EXPECT_FALSE(helper.GetMapper().HasAnyMapping());
    EXPECT_TRUE(helper.GetMapper().GetMark(marked));
    // A fresh identifier is not marked, which shows that GetMark looks the identifier up and does
    // not simply answer true.
    EXPECT_FALSE(helper.GetMapper().GetMark(QUuid::createUuid()));
    EXPECT_EQ(helper.GetMapper().GetSubstituted().size(), 1);
    EXPECT_FALSE(helper.HasInvalidMeasurements());
    EXPECT_TRUE(helper.GetInvalidMeasurementIds().isEmpty());
    EXPECT_TRUE(helper.mUnresolvedHardwareIds.isEmpty());
    EXPECT_TRUE(helper.GetTextCodeOutputs().isEmpty() && helper.GetNumericCodeOutputs().isEmpty());
    EXPECT_TRUE(helper.mSensorBlocks.isEmpty() && helper.mMeasurementBlocks.isEmpty()
        && helper.mTextOutputBlocks.isEmpty() && helper.mNumericOutputBlocks.isEmpty());
    for (const QStringList* list :
        { &helper.mExistingVariableNames, &helper.mExistingVariableIds, &helper.mExistingProcedureNames,
            &helper.mPendingVariableNames, &helper.mPendingVariableIds, &helper.mTakenVariableNames })
        EXPECT_TRUE(list->isEmpty());
    EXPECT_TRUE(helper.GetSavedInterfaces().isEmpty());
    EXPECT_EQ(helper.GetImportedXml(), QStringLiteral("<xml/>"));
    EXPECT_EQ(helper.mInvalidMeasurementBlocks.value(mMissing), QStringList({ QStringLiteral("b8") }));
    EXPECT_EQ(helper.mUnresolvedHardwareBlocks.value(mMissing), QStringList({ QStringLiteral("b1") }));
}

TEST(BlocklyXMLHardwareMapper, AddsOwnersAndReplacesOnlyWhenAsked)
{
    // The mapper over plain sensor objects: a second sensor object under a taken EUID.
    BlocklyXMLHardwareMapper mapper;
    OrvikSensor first;
    // Null is ignored even when replacement is asked for.
    mapper.AddSensor(nullptr, true);
    mapper.AddMeasurement(nullptr, true);
    mapper.AddOutput(nullptr, true);
    EXPECT_FALSE(mapper.HasAnyMapping());
    mapper.AddSensor(&first, false);
    EXPECT_EQ(mapper.GetSensors().value(first.GetEUID()), &first);
    // A sensor without an interface brings none.
    EXPECT_FALSE(mapper.HasInterfaces());
    OrvikSensor stand;
    // SetSensor replaces the entry without being asked, while AddSensor with false leaves a taken
    // key alone and with true puts its own sensor back.
    mapper.SetSensor(first.GetEUID(), &stand);
    mapper.AddSensor(&first, false);
    EXPECT_EQ(mapper.GetSensors().value(first.GetEUID()), &stand);
    mapper.AddSensor(&first, true);
    EXPECT_EQ(mapper.GetSensors().value(first.GetEUID()), &first);
}

// Adding goes up the chain of owners, from measurement to sensor to interface and from output to
// interface, with the same rule about existing entries at each level.
TEST_F(BlockProgramFixture, AddingAMeasurementBringsItsSensorAndInterface)
{
    BlocklyXMLHardwareMapper mapper;
    Korvel::IMeasurement* measurement = mStepperA->GetMeasurementList(false).value(0);
    ASSERT_NE(measurement, nullptr);
    // The cart is put under the Actuvo's EUID on purpose: if adding the owner replaced entries,
    // the Actuvo itself would be found there afterwards.
    mapper.SetInterface(mActuvo->GetEUID(), mCart);
    mapper.AddMeasurement(measurement, false);
    EXPECT_EQ(mapper.GetMeasurements().value(measurement->GetEUID()), measurement);
    EXPECT_EQ(mapper.GetSensors().value(mStepperA->GetEUID()), mStepperA);
    // The interface entry there before stays.
    EXPECT_EQ(mapper.GetInterfaces().value(mActuvo->GetEUID()), mCart);
    mapper.AddOutput(mCartOutput, false);
    EXPECT_EQ(mapper.GetInterfaces().value(mCart->GetEUID()), mCart);
    // The two keys are the EUIDs of the Actuvo and the cart, and both lead to mCart.
    EXPECT_EQ(mapper.GetInterfaces().size(), 2);
}

TEST_F(BlockProgramFixture, TextsOfSeveralMebibytesAreScannedOnce)
{
    // Many actuator blocks without a following next tag, then many never closed: a search from each
    // block to the end of the text would take hours.
    const QString block = QStringLiteral("<block type=\"set_actuvo_dual_stepper\" id=\"s\"><field "
                                         "name=\"InterfaceUID\">%1</field></block>\n")
                              .arg(mActuvo->GetEUID().toString());
    const QString open = QStringLiteral("<block type=\"set_grow_light\"><field name=\"Measurement Name\">{");
    // A complete block has 127 characters and an unclosed one 61, so the text has 20000 * 127 +
    // 40000 * 61 = 4980000 characters, above the 4194304 asked for below.
    QString text = block.repeated(20000) + open.repeated(40000);
    ASSERT_GT(text.size(), 4 * 1024 * 1024);
    Helper helper;
    helper.CollectReferencedHardware(text);
    // All 20000 blocks name the same Actuvo, so its two steppers are entered once. The opening
    // braces that follow have no identifier behind them and add no invalid measurement.
    EXPECT_EQ(helper.GetMapper().GetSensors().size(), 2);
    EXPECT_TRUE(helper.GetInvalidMeasurementIds().isEmpty());
}
