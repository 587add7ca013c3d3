/*
 * Checks how the measurement adapter edits a data source: its names, its generic type and its
 * units. One table of names is run through both the measurement adapter and the bundle adapter,
 * and a shorter check covers the data set adapter, so the rules for a name stay the same wherever
 * it is typed. A scripted asker answers the questions a refused name raises and records them.
 * Generic type and generic name writes push their own steps on the main undo stack, which the
 * tests then undo and redo. The fixture's sources and bundle are shared by the adapters within a
 * test.
 */
#include "tests/CrossPlatform/propertyadapters/DataSourceAdapterFixture.h"

#include "CrossPlatform/propertyadapters/DataSourceNaming.h"
#include "CrossPlatform/propertyadapters/PropertyDataBundleAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "tests/support/PrintQString.h"

#include <QSignalSpy>

#include <memory>

namespace {

// One typed name with the answer expected for it. The message id is 0 where no question is asked.
// Blanks at the ends do not make a name new: "Pressure " collides with the existing "Pressure". A
// symbol may contain a dot, as "x.y" does, but may not begin with a digit, as "2x" does.
struct NameCase
{
    const char* mProperty;
    const char* mText;
    // Empty: accepted; "-": refused without a question.
    const char* mQuestion;
    int mMessageText;
};

// The same rule wherever a name is typed: the measurement's rows, a bundle input's rows.
const NameCase NameCases[] = {
    { "LongName", "A[1]", "NameHasBrackets", DataSourceNaming::BracketsText },
    { "LongName", "", "-", 0 },
    { "LongName", "   ", "-", 0 },
    { "LongName", "Pressure ", "NameInUse", DataSourceNaming::LongNameInUseText },
    { "LongName", "Velocity", "", 0 },
    { "ShortName", "Pressure", "NameInUse", DataSourceNaming::ShortNameInUseText },
    { "ShortName", "v", "", 0 },
    { "SymbolName", "2x", "SymbolNotIdentifier", DataSourceNaming::SymbolText },
    { "SymbolName", "v_1", "", 0 },
    { "SymbolName", "x.y", "", 0 },
    { "SymbolName", "Pressure", "NameInUse", DataSourceNaming::SymbolInUseText },
};

QString ExpectedMessage(int text)
{
    // Only the brackets message has a place to fill in; the other texts are compared as they
    // stand.
    const QString message = ZResourceManager::GetString(text);
    return text == DataSourceNaming::BracketsText ? message.arg(QStringLiteral("[]")) : message;
}

} // namespace

using MeasurementNaming = DataSourceAdapterTest;

TEST_F(MeasurementNaming, ANameGetsTheSameAnswerFromTheMeasurementAndTheBundleInput)
{
    // Taken before an adapter exists, so it is the count that the loop must come back to.
    const int heldByBundle = mSource->GetUseCount();
    for (bool throughBundle : { false, true }) {
        for (const NameCase& c : NameCases) {
            SCOPED_TRACE(
                std::string(c.mProperty) + " '" + c.mText + (throughBundle ? "' bundle" : "' measurement"));
            // The source outlives the pass, and an accepted name such as "Velocity" would stay in
            // it and change what the next case starts from.
            mSource->SetLongName(QStringLiteral("speed"));
            mSource->SetShortName(QString());
            mSource->SetSymbolName(QString());
            std::unique_ptr<QObject> adapter;
            if (throughBundle) {
                auto bundleAdapter = std::make_unique<PropertyDataBundleAdapter>(mBundle.get(), 0);
                bundleAdapter->SetDataBundleInput(mBundle.get(), 0);
                adapter = std::move(bundleAdapter);
            } else {
                adapter = std::make_unique<PropertyDataMeasurementAdapter>(mSource, true);
            }
            const QString before = adapter->property(c.mProperty).toString();
            const QString question = QString::fromLatin1(c.mQuestion);
            // The answer must be ready before the write, because the question is asked during
            // setProperty.
            if (!question.isEmpty() && question != QLatin1String("-"))
                mAsker.Answer(question, ZAskButton::Ok);
            // Requests pile up over all passes, so the checks below use the difference to this
            // number.
            const int asked = mAsker.Requests().size();
            QSignalSpy refresh(adapter.get(), SIGNAL(UpdateProperties(bool)));

            // setProperty reports that the property exists and took the value's type, not that the
            // name was accepted. A refusal shows only when the property is read back.
            ASSERT_TRUE(adapter->setProperty(c.mProperty, QString::fromUtf8(c.mText)));

            const QString after = adapter->property(c.mProperty).toString();
            if (question.isEmpty()) {
                EXPECT_EQ(after, QString::fromUtf8(c.mText)) << "stored as written";
                EXPECT_EQ(mAsker.Requests().size(), asked);
                continue;
            }
            EXPECT_EQ(after, before) << "a refused name stores nothing";
            EXPECT_GE(refresh.count(), 1) << "the row shows the stored name again";
            if (question == QLatin1String("-")) {
                EXPECT_EQ(mAsker.Requests().size(), asked);
                continue;
            }
            ASSERT_EQ(mAsker.Requests().size(), asked + 1);
            const ScriptedAsker::Request& request = mAsker.Requests().last();
            EXPECT_EQ(request.mId, question);
            EXPECT_EQ(request.mText, ExpectedMessage(c.mMessageText));
        }
    }
    // The adapters were destroyed at the end of their pass, so a use count not given back would
    // have added up here.
    EXPECT_EQ(mSource->GetUseCount(), heldByBundle) << "every adapter gave its use count back";
}

TEST_F(MeasurementNaming, ASingleValueNameFollowsTheSameRuleInTheDataSetAdapter)
{
    auto* constant = new ZExperimentalConstant(QUuid::createUuid(), true);
    constant->SetLongName(QStringLiteral("g"));
    mRepository->AddDataSource(constant);
    // The cast hands the constant over as a single-value source, whose long name this adapter
    // shows as DataSetName.
    PropertyDataSetAdapter adapter(static_cast<ZData::ISingleValueDataSource*>(constant));
    PropertyDataBundleAdapter bundleAdapter(mBundle.get(), 0);
    bundleAdapter.SetDataBundleInput(mBundle.get(), 0);

    for (QObject* writer : { static_cast<QObject*>(&adapter), static_cast<QObject*>(&bundleAdapter) }) {
        const char* property = writer == &adapter ? "DataSetName" : "LongName";
        const QString before = writer->property(property).toString();
        mAsker.Answer(QStringLiteral("NameInUse"), ZAskButton::Ok);
        // A leading blank this time: " Pressure" still counts as the name in use.
        writer->setProperty(property, QStringLiteral(" Pressure"));
        EXPECT_EQ(writer->property(property).toString(), before) << property;
        ASSERT_FALSE(mAsker.Requests().isEmpty());
        EXPECT_EQ(mAsker.Requests().last().mText, Text(DataSourceNaming::LongNameInUseText));
        writer->setProperty(property, QString());
        EXPECT_EQ(writer->property(property).toString(), before) << "an empty name is refused by both";
    }
    // One question for each of the two writers. The empty names were refused without asking.
    EXPECT_EQ(mAsker.Requests().size(), 2);
    adapter.setProperty("DataSetName", QStringLiteral("gravity"));
    EXPECT_EQ(constant->GetLongName(), "gravity");
}

using MeasurementAdapter = DataSourceAdapterTest;

TEST_F(MeasurementAdapter, TheRowsOfASourceThatCanEditNothingAreShownButNotEditable)
{
    // Both abilities are taken away before the adapter is built, so its metadata starts from a
    // source that can edit neither.
    mSource->mCanUseGenericType = false;
    mSource->mCanChangeBaseUnit = false;
    PropertyDataMeasurementAdapter adapter(mSource, false);
    EXPECT_EQ(Attribute(adapter, "GenericType", "enabled"), "false");
    EXPECT_EQ(Attribute(adapter, "GenericType", "UserControlledUndoCommand"), "true");
    EXPECT_EQ(Attribute(adapter, "GenericName", "facing"), "0");
    EXPECT_EQ(Attribute(adapter, "CustomUnit", "facing"), "0");
    EXPECT_EQ(Attribute(adapter, "MeasurementName", "enabled"), "false");
    // The pattern takes any text without square brackets, even an empty one. An empty name is
    // therefore refused by the setter, not by the pattern.
    EXPECT_EQ(Attribute(adapter, "LongName", "rx"), "[^\\[\\]]*");
    EXPECT_EQ(Attribute(adapter, "ObjectName", "visible"), "false");
    EXPECT_EQ(Attribute(adapter, "DefaultUnit", "displayName"), Text(10554));
    EXPECT_EQ(Attribute(adapter, "LongName", "Category"), Text(PropertyDataMeasurementAdapter::CategoryText));
}

TEST_F(MeasurementAdapter, ACustomGenericTypeShowsTheCustomEntryAndAnEditableName)
{
    mSource->SetGenericType(PropertyDataMeasurementAdapter::CustomGenericType, QStringLiteral("zorgs"), 0);
    mSource->SetCustomGenericTypeString(QStringLiteral("Zorginess"));
    PropertyDataMeasurementAdapter adapter(mSource, false);
    const ZListType type = adapter.GetGenericType();
    // With index -1 the lookup below would yield an empty text and a less telling failure.
    ASSERT_GE(type.GetIndex(), 0);
    EXPECT_EQ(
        type.GetNames().value(type.GetIndex()), Text(PropertyDataMeasurementAdapter::CustomGenericTypeText));
    EXPECT_EQ(Attribute(adapter, "GenericName", "enabled"), "true");
    EXPECT_EQ(adapter.GetGenericName(), "Zorginess");
}

TEST_F(MeasurementAdapter, AGenericTypeChoiceIsOneUndoStepThatKeepsAUnitOfTheSameGroup)
{
    const auto& byName = ZHWResourceInfo::Instance().GetGenericTypeByName();
    int temperature = -1;
    int distance = -1;
    // The catalog maps a name to a pair of type number and unit code. The loop looks for the units
    // of types 5 and 2; -1 remains if a type is missing.
    for (auto it = byName.constBegin(); it != byName.constEnd(); ++it) {
        if (it.value().first == 5)
            temperature = it.value().second;
        if (it.value().first == 2)
            distance = it.value().second;
    }
    ASSERT_GE(temperature, 0) << "the catalog names the temperature type";
    ASSERT_GE(distance, 0);
    const int kelvin = 0x202;
    mSource->SetGenericTypeAndUnit(5, kelvin, true, 0);
    PropertyDataMeasurementAdapter adapter(mSource, false);

    auto choose = [&adapter](int genericType) {
        ZListType type = adapter.GetGenericType();
        const QString name = ZHWResourceInfo::Instance().GetGenericMeasurementName(genericType);
        // The entry is found by its name, because the position in the list need not be the type
        // number. A missing name gives -1, and the ASSERT then leaves just the lambda.
        type.SetIndex(type.GetNames().indexOf(name));
        ASSERT_GE(type.GetIndex(), 0) << name.toStdString();
        adapter.SetGenericType(type);
    };
    // Type 5 is already set, yet choosing it is still one step, and the unit stays 0x202.
    choose(5);
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), Text(PropertyDataMeasurementAdapter::GenericTypeUndoText));
    EXPECT_EQ(mSource->GetBaseUnit(), kelvin) << "kelvin lies in the temperature group";
    choose(2);
    ASSERT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(mSource->GetGenericType(), 2);
    // 0x202 is no distance unit, so the base unit becomes the one the catalog gives for type 2.
    EXPECT_EQ(mSource->GetBaseUnit(), distance);
    // Type and unit come back with one undo, as both belong to the same step.
    MainStack()->undo();
    EXPECT_EQ(mSource->GetGenericType(), 5);
    EXPECT_EQ(mSource->GetBaseUnit(), kelvin);
}

TEST_F(MeasurementAdapter, UndoingAGenericNameWriteRestoresTheCustomType)
{
    mSource->SetGenericType(PropertyDataMeasurementAdapter::CustomGenericType, QStringLiteral("zorgs"), 0);
    mSource->SetCustomGenericTypeString(QStringLiteral("Zorginess"));
    PropertyDataMeasurementAdapter adapter(mSource, false);
    EXPECT_EQ(Attribute(adapter, "GenericName", "UserControlledUndoCommand"), "true");

    // A name the catalog does not know keeps the custom type and replaces its name. The adapter
    // pushes the step itself.
    adapter.SetGenericName(QStringLiteral("Zorgity"));
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(mSource->GetGenericTypeName(), "Zorgity");
    const QString temperature = ZHWResourceInfo::Instance().GetGenericMeasurementName(5);
    // A name the catalog knows selects that type instead, here type 5, so the custom type is left.
    adapter.SetGenericName(temperature);
    ASSERT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(mSource->GetGenericType(), 5);

    MainStack()->undo();
    // The undo has to restore the type number together with the custom name, since the write
    // changed both.
    EXPECT_EQ(mSource->GetGenericType(), PropertyDataMeasurementAdapter::CustomGenericType);
    EXPECT_EQ(mSource->GetGenericTypeName(), "Zorgity");
    MainStack()->undo();
    EXPECT_EQ(mSource->GetGenericTypeName(), "Zorginess");
    MainStack()->redo();
    EXPECT_EQ(mSource->GetGenericTypeName(), "Zorgity");
}

TEST_F(MeasurementAdapter, TheCustomUnitEntryAndTypedUnitNames)
{
    mSource->SetGenericTypeAndUnit(5, 0x200, true, 0);
    const int heldByBundle = mSource->GetUseCount();
    // With true as the second argument the source's use count rises at the first change, not when
    // the adapter is built, as the count below shows.
    PropertyDataMeasurementAdapter adapter(mSource, true);
    QSignalSpy unitChanged(&adapter, &PropertyDataMeasurementAdapter::SignalDefaultUnitChanged);
    ZListType units = adapter.GetDefaultUnit();
    const int custom = units.GetNames().indexOf(Text(PropertyDataMeasurementAdapter::CustomUnitText));
    ASSERT_EQ(custom, units.GetNames().size() - 1) << units.GetNames().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(custom, 3) << "the three temperature units come first";

    units.SetIndex(custom);
    adapter.SetDefaultUnit(units);
    EXPECT_EQ(mSource->GetDefaultUnit(), PropertyDataMeasurementAdapter::CustomUnitCode);
    EXPECT_EQ(Attribute(adapter, "CustomUnit", "enabled"), "true");
    EXPECT_EQ(unitChanged.count(), 1);
    EXPECT_EQ(mSource->GetUseCount(), heldByBundle + 1) << "the first change marks the source in use";

    const QString kelvin = units.GetNames().at(2);
    adapter.SetCustomUnit(kelvin);
    EXPECT_EQ(mSource->GetDefaultUnit(), 0x202) << "an existing unit's text selects that unit";
    EXPECT_EQ(adapter.GetDefaultUnit().GetIndex(), 2);

    const int before = mSource->GetDefaultUnit();
    // Four past the end of the list. The refused index is not kept: the getter still answers 2,
    // unlike the line thickness row of the curve fit adapter, which stores such an index.
    units.SetIndex(units.GetNames().size() + 4);
    adapter.SetDefaultUnit(units);
    EXPECT_EQ(mSource->GetDefaultUnit(), before) << "an index without a unit code changes nothing";
    EXPECT_EQ(adapter.GetDefaultUnit().GetIndex(), 2);
}
