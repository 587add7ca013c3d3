/*
 * Saves a TestSource into an XML element, parses the text again and loads it into a second source,
 * then compares what came back with what was set. SaveText and Parse are the two halves of that
 * trip; tests of damaged, older or partial documents start from handwritten XML at Parse instead.
 * Relationship tests go through the fixture's FakeServices, whose live and deleted tables must
 * hold a related source while it is deleted and restored. What loading does with names also hangs
 * on a process-wide flag, which DocumentLoadFlag sets and puts back around a load.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/source/DataSourceTestKinds.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SameBits.h"

#include "framework/core/language/ZLocaleSettings.h"

#include <QDataStream>
#include <QDomDocument>
#include <QIODevice>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {
// Writes the fields in the order the token reads them: type, source id, data-set id, unit. The
// null QUuid is the data-set id, and the qint32 casts fix the width of the integers in the stream.
ZDataToken Token(const QUuid& euid, int32_t type, int32_t unit)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(type) << euid << QUuid() << qint32(unit);
    return ZDataToken(bytes);
}

// Each call starts from a new document, so two results can be compared as whole texts without
// anything left from an earlier save.
QString SaveText(TestSource& source)
{
    QDomDocument document;
    QDomElement element = document.createElement("Source");
    // The element must hang in the document before toString, otherwise the returned text would not
    // contain it.
    document.appendChild(element);
    source.SaveSourceSettings(element);
    return document.toString();
}

// The caller supplies the document that the returned element belongs to. Malformed text records a
// failure but does not stop the test, which then goes on with a null element.
QDomElement Parse(QDomDocument& document, const QString& text)
{
    EXPECT_TRUE(document.setContent(text)) << text.toStdString();
    return document.documentElement();
}

// The document-load flag is process-wide; each test leaves it as it found it.
class DocumentLoadFlag
{
public:
    // The old flag is read in the initializer list, before the body overwrites it; the other way
    // round the destructor would restore the new value.
    explicit DocumentLoadFlag(bool flag)
        : mPrevious(ZLocaleSettings::GetDocumentLoadFlag())
    {
        ZLocaleSettings::SetDocumentLoadFlag(flag);
    }
    // Restoring in the destructor also covers a test that leaves its scope early, so the next test
    // does not inherit the flag.
    ~DocumentLoadFlag() { ZLocaleSettings::SetDocumentLoadFlag(mPrevious); }

private:
    bool mPrevious;
};

// The framework builds a new fixture for each test, so no test sees the live or deleted entries of
// another.
class ZDataSourcePersistenceTest : public ::testing::Test
{
protected:
    FakeServices mServices;
};

TEST_F(ZDataSourcePersistenceTest, SavedSettingsReadBackExactly)
{
    // The sum is 0.30000000000000004 rather than 0.3, so a save with fewer than 17 significant
    // digits would come back as a different number.
    const double awkward = 0.1 + 0.2;
    // The smallest positive double; rounding or underflow on the way through text would turn it
    // into 0.
    const double tiny = 4.9406564584124654e-324;
    TestSource source;
    // These characters have a meaning in XML, so the name survives only if it is escaped on saving
    // and unescaped on loading.
    source.SetMeasurementName("m<&>\"");
    source.SetLongName("Long name");
    source.SetShortName("Short");
    source.SetSymbolName("s");
    source.SetShowMeasurementSymbol(true);
    source.SetGenericTypeAndCustomUnit(1000, "gizmos", false, 0);
    source.SetCustomGenericTypeString("Gizmo count");
    source.SetNamingConvention(3);
    source.SetShowUnits(false);
    source.SetVisible(false);
    source.SetDefaultMinimumDisplayValue(-awkward);
    source.SetDefaultMaximumDisplayValue(1e300);
    source.SetDefaultAccuracy(tiny);
    // The accuracy type decides which pair the MinAccuracy and MaxAccuracy attributes stand for,
    // so the kind-2 values below need type 2 to be saved and read back as kind 2.
    source.SetAccuracyType(2);
    source.SetMinAccuracy(awkward, 2);
    source.SetMaxAccuracy(2.0 / 3.0, 2);
    source.SetUsePreferredColor(true);
    source.SetPreferredColor(0x12345678);
    ZNumberFormatter format;
    format.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    format.SetFixedDecimals(5);
    source.SetNumberFormatter(format);
    const QUuid related = QUuid::createUuid();
    source.AddRelationship(2, 1, related);
    // A second relationship under another pair of types: the lookup of (2, 1) after loading must
    // return the first id alone.
    source.AddRelationship(0, 0, QUuid::createUuid());

    const QString saved = SaveText(source);
    QDomDocument document;
    QDomElement element = Parse(document, saved);
    EXPECT_EQ(element.attribute("CustomGenMeasTypeString"), "Gizmo count");
    EXPECT_EQ(element.attribute("Visible"), "FALSE");
    // Colors are written in decimal: 0x12345678 is 305419896.
    EXPECT_EQ(element.attribute("PreferredColor"), "305419896");
    EXPECT_EQ(element.attribute("EUID"), source.ZDataSource::GetEUID().toString());

    // The target starts with another type and a null id, so the equal identifiers below can come
    // only from the load.
    TestSource loaded(1001, QUuid());
    loaded.LoadSourceSettings(element);
    EXPECT_EQ(loaded.ZDataSource::GetEUID(), source.ZDataSource::GetEUID());
    EXPECT_EQ(loaded.GetMeasurementName(), "m<&>\"");
    EXPECT_EQ(loaded.GetLongName(), "Long name");
    EXPECT_EQ(loaded.GetSymbolName(), "s");
    EXPECT_EQ(loaded.ZDataSource::GetGenericType(), 1000);
    EXPECT_EQ(loaded.GetCustomGenericTypeString(), "Gizmo count");
    EXPECT_EQ(loaded.GetUnitName(), "gizmos");
    // A custom unit text has no number of its own; both default and base unit come back as the
    // custom unit 0x8000, which is 32768 in the event texts.
    EXPECT_EQ(loaded.GetDefaultUnit(), 0x8000);
    EXPECT_EQ(loaded.GetBaseUnit(), 0x8000);
    EXPECT_FALSE(loaded.IsVisible());
    EXPECT_FALSE(loaded.GetShowUnits());
    EXPECT_TRUE(loaded.GetShowMeasurementSymbol());
    EXPECT_EQ(loaded.GetNamingConvention(), 3);
    EXPECT_TRUE(SameBits(loaded.GetDefaultMinimumDisplayValue(), -awkward));
    EXPECT_TRUE(SameBits(loaded.GetDefaultMaximumDisplayValue(), 1e300));
    EXPECT_TRUE(SameBits(loaded.GetDefaultAccuracy(), tiny));
    EXPECT_TRUE(SameBits(loaded.GetMinAccuracy(2), awkward));
    EXPECT_TRUE(SameBits(loaded.GetMaxAccuracy(2), 2.0 / 3.0));
    EXPECT_TRUE(loaded.GetUsePreferredColor());
    EXPECT_EQ(loaded.GetPreferredColor(), 0x12345678);
    EXPECT_EQ(loaded.GetNumberFormatter().GetOutputFormatMode(), ZNumberFormatter::FixedDecimalsMode);
    EXPECT_EQ(loaded.GetNumberFormatter().GetFixedDecimals(), 5);
    EXPECT_EQ(loaded.GetRelatedSourceIds(2, 1), QList<QUuid> { related });
    // Everything saved came back: saving again writes the same document.
    EXPECT_EQ(SaveText(loaded).toStdString(), saved.toStdString());
}

// A display range nobody chose (the placeholder of a new calculation) comes back as such, so that its
// graph still leaves it for a run's values; a range set, or one of a file that says nothing, is the
// source's own.
TEST_F(ZDataSourcePersistenceTest, APlaceholderDisplayRangeComesBackAsOne)
{
    struct Case
    {
        const char* mName;
        bool mSet;
        bool mOwn;
    };
    const Case cases[] = { { "placeholder", false, false }, { "set", true, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        TestSource source;
        // InitDefaults leaves the range as a placeholder, so HasOwnDisplayRange is false until a
        // setter is called.
        source.InitDefaults();
        EXPECT_FALSE(source.HasOwnDisplayRange());
        if (c.mSet) {
            source.SetDefaultMinimumDisplayValue(0.0);
            // The maximum set here equals the placeholder's 10, so ownership cannot be found by
            // comparing values; it has to be kept, saved and copied as a fact of its own.
            source.SetDefaultMaximumDisplayValue(10.0);
        }
        EXPECT_EQ(source.HasOwnDisplayRange(), c.mOwn);
        QDomDocument document;
        QDomElement element = Parse(document, SaveText(source));
        TestSource loaded(1001, QUuid());
        loaded.LoadSourceSettings(element);
        EXPECT_EQ(loaded.HasOwnDisplayRange(), c.mOwn);
        EXPECT_EQ(loaded.GetDefaultMaximumDisplayValue(), 10.0);
        TestSource copy;
        // Copying accuracy settings carries the ownership along with the range, in both cases.
        source.CopyAccuracySettingsTo(copy);
        EXPECT_EQ(copy.HasOwnDisplayRange(), c.mOwn);
    }
    QDomDocument older;
    // The element has both limits but no mark about a placeholder, and such a range counts as the
    // source's own.
    QDomElement element
        = Parse(older, R"(<S DefaultMinimumDisplayValue="0" DefaultMaximumDisplayValue="10"/>)");
    TestSource loaded;
    loaded.LoadSourceSettings(element);
    EXPECT_TRUE(loaded.HasOwnDisplayRange());
}

TEST_F(ZDataSourcePersistenceTest, AccuracySourcesTravelAsIdentifiers)
{
    TestSource source;
    const QUuid minimum = QUuid::createUuid();
    const QUuid maximum = QUuid::createUuid();
    // With accuracy type 3 the limits are other data sources, and the MinAccuracy attribute holds
    // an identifier instead of a number.
    source.SetAccuracyType(3);
    source.SetMinAccuracySource(Token(minimum, 1000, 1280));
    source.SetMaxAccuracySource(Token(maximum, 1000, 1280));
    QDomDocument document;
    QDomElement element = Parse(document, SaveText(source));
    EXPECT_EQ(element.attribute("MinAccuracy"), minimum.toString());

    TestSource loaded;
    loaded.LoadSourceSettings(element);
    EXPECT_EQ(loaded.GetAccuracyType(), 3);
    // The type 1000 and unit 1280 given before saving are not expected back: the loaded token is
    // compared with one of type 0 and unit -1.
    EXPECT_EQ(loaded.GetMinAccuracySource(), Token(minimum, 0, -1));
    EXPECT_EQ(loaded.GetMaxAccuracySource(), Token(maximum, 0, -1));
}

// Loading maps the saved type 71 to 34 and leaves 12 and 1000 as they are. A custom text is taken
// over with type 1000 and dropped with type 12.
TEST_F(ZDataSourcePersistenceTest, GenericTypesAreMendedAndCustomTextsKeptOnlyForTheCustomType)
{
    struct Case
    {
        const char* attributes;
        int32_t genericType;
        // An empty expected text also matches a null QString, since Qt compares the two as equal.
        QString customText;
    };
    for (const Case& c : { Case { R"(GenericType="71")", 34, "" },
             Case { R"(GenericType="12" CustomGenMeasTypeString="ignored")", 12, "" },
             Case { R"(GenericType="1000" CustomGenMeasTypeString="Mine")", 1000, "Mine" } }) {
        QDomDocument document;
        QDomElement element = Parse(document, QStringLiteral("<S %1/>").arg(c.attributes));
        TestSource loaded;
        loaded.LoadSourceSettings(element);
        EXPECT_EQ(loaded.ZDataSource::GetGenericType(), c.genericType) << c.attributes;
        EXPECT_EQ(loaded.GetCustomGenericTypeString(), c.customText) << c.attributes;
    }
    TestSource plain;
    plain.ApplyGenericTypeAndUnit(12, 1280, true, false, 0);
    // The setter does not look at the generic type, so a source of type 12 can hold a text; saving
    // is the step that leaves it out.
    plain.SetCustomGenericTypeString("kept in memory only");
    QDomDocument document;
    EXPECT_FALSE(Parse(document, SaveText(plain)).hasAttribute("CustomGenMeasTypeString"));
}

TEST_F(ZDataSourcePersistenceTest, MissingAndMalformedAttributesReadAsDefaultsWithALogLine)
{
    QDomDocument document;
    QDomElement element = Parse(document,
        R"(<S GenericType="seven" EUID="not-an-id" DefaultUnit="1281" DefaultAccuracy="abc"
              AccuracyType="1" MaxAccuracy="1e999" MinAccuracy="0.5" BaseUnit="x"
              DefaultMinimumDisplayValue="-2"/>)");
    TestSource loaded;
    // Hidden is not how a new source starts, so finding it still hidden after the load proves that
    // the missing attribute left it alone. Units are switched on for the opposite proof: a missing
    // attribute turns them off.
    loaded.SetVisible(false);
    loaded.SetShowUnits(true);
    // The capture has to exist before the load, or the lines about the bad attributes would be
    // missed.
    LogCapture log;
    loaded.LoadSourceSettings(element);
    EXPECT_EQ(loaded.ZDataSource::GetGenericType(), 0);
    EXPECT_TRUE(loaded.ZDataSource::GetEUID().isNull());
    EXPECT_EQ(loaded.GetBaseUnit(), 0);
    EXPECT_EQ(loaded.GetDefaultUnit(), 1281);
    EXPECT_EQ(loaded.GetDefaultAccuracy(), 0.0);
    // 1e999 is beyond the largest double, about 1.8e308, so it is treated like unreadable text:
    // the value becomes 0 and a line is logged.
    EXPECT_EQ(loaded.GetMaxAccuracy(1), 0.0);
    // AccuracyType is 1, so the attribute lands in the kind-1 minimum.
    EXPECT_EQ(loaded.GetMinAccuracy(1), 0.5);
    EXPECT_EQ(loaded.GetDefaultMinimumDisplayValue(), -2.0);
    // A missing maximum reads as 0, not as the 10 that InitDefaults would give.
    EXPECT_EQ(loaded.GetDefaultMaximumDisplayValue(), 0.0);
    EXPECT_FALSE(loaded.IsVisible()); // no "Visible": kept
    EXPECT_FALSE(loaded.GetShowUnits()); // no "ShowUnits": off
    EXPECT_EQ(loaded.GetNamingConvention(), 0);
    EXPECT_FALSE(loaded.GetUsePreferredColor());
    EXPECT_EQ(loaded.GetPreferredColor(), -1);
    // These are the attributes that are present but unreadable; the loop makes no demand about log
    // lines for missing ones.
    for (const char* name : { "GenericType", "EUID", "DefaultAccuracy", "MaxAccuracy", "BaseUnit" })
        EXPECT_TRUE(log.Contains(name)) << name << "\n" << log.Lines().join('\n').toStdString();
}

// Type 1001 takes the saved names by itself, while 1002 needs the document-load flag. Type 1000
// needs either a yes with mSavedNamesFlag equal to the flag's counterpart in the table, or the
// virtual attribute; type 100 keeps its built names.
TEST_F(ZDataSourcePersistenceTest, NamesLoadOnlyWhereTheKindUsesSavedNames)
{
    const QString text = R"(<S LongName="Saved" ShortName="Sv" SymbolName="sv" MeasurementName="saved"/>)";
    struct Case
    {
        const char* name;
        int32_t type;
        bool documentLoadFlag;
        bool savedNamesAnswer;
        bool savedNamesFlag;
        const char* extraAttributes;
        bool loadsNames;
    };
    for (const Case& c : { Case { "time", 1002, false, false, false, "", false },
             Case { "time, flag", 1002, true, false, false, "", true },
             Case { "single value", 100, false, false, false, "", false },
             Case { "sensor", 1000, false, false, false, "", false },
             Case { "sensor asked", 1000, false, true, true, "", true },
             Case { "sensor asked, another timer", 1000, false, true, false, "", false },
             Case { "virtual sensor", 1000, false, false, false, R"(MeasurementIsVirtual="TRUE")", true },
             Case { "other", 1001, false, false, false, "", true } }) {
        // Declared inside the loop, so the flag is put back before the next row sets its own.
        DocumentLoadFlag flag(c.documentLoadFlag);
        QDomDocument document;
        QString withExtra = text;
        // Index 3 is just behind "<S ", in front of the first attribute; the added space keeps the
        // inserted attribute apart from LongName.
        withExtra.insert(3, QString::fromLatin1(c.extraAttributes) + ' ');
        QDomElement element = Parse(document, withExtra);
        TestSource source(c.type);
        source.mSavedNamesAnswer = c.savedNamesAnswer;
        source.mSavedNamesFlag = c.savedNamesFlag;
        // Names that differ from the saved ones show whether the load replaced them or left them.
        source.SetLongName("Built");
        source.SetMeasurementName("built");
        source.LoadSourceSettings(element);
        EXPECT_EQ(source.GetLongName(), c.loadsNames ? "Saved" : "Built") << c.name;
        EXPECT_EQ(source.GetMeasurementName(), c.loadsNames ? "saved" : "built") << c.name;
        // UsesSavedNames takes no element, so the row whose answer comes from an attribute is left
        // out here.
        if (QByteArray(c.extraAttributes).isEmpty()) {
            EXPECT_EQ(source.UsesSavedNames(), c.loadsNames) << c.name;
        }
    }
}

TEST_F(ZDataSourcePersistenceTest, LoadingAnnouncesNameChangesThroughTheSetters)
{
    QDomDocument document;
    QDomElement element = Parse(document, R"(<S LongName="Saved" ShowUnits="TRUE"/>)");
    TestSource source;
    EventLog log;
    // Listening starts before the load, and the log is checked for single lines, not for their
    // order or for the full list.
    log.Listen(source);
    DocumentLoadFlag flag(true);
    source.LoadSourceSettings(element);
    const QStringList events = log.Take();
    EXPECT_TRUE(events.contains("name 2 ''>'Saved'")) << events.join(", ").toStdString();
    EXPECT_FALSE(events.contains("showunits 1")); // on already
    // The document names no default unit, which reads as 0; the source started at -1, so even a
    // missing attribute is announced as a change.
    EXPECT_TRUE(events.contains("unit -1>0 0")) << events.join(", ").toStdString();
}

TEST_F(ZDataSourcePersistenceTest, RelationshipsFollowDeletionAndUndeletion)
{
    TestSource owner;
    // Held by pointer so that the test can destroy it while the owner lives on.
    auto related = std::make_unique<TestSource>();
    const QUuid relatedId = related->ZDataSource::GetEUID();
    mServices.mLive.insert(relatedId, related.get());

    owner.AddRelationship(2, 1, relatedId);
    // Adding the same relationship twice keeps one record and one Deleted handler.
    owner.AddRelationship(2, 1, relatedId);
    EXPECT_EQ(owner.GetRelatedSourceIds(2, 1), QList<QUuid> { relatedId });
    EXPECT_EQ(related->Deleted.HandlerCount(), 1);

    mServices.Delete(*related, true);
    // While the relative is deleted its record is kept aside: the plain lookup and the saved
    // document omit it, and the lookup by type finds it when asked for deleted ones.
    EXPECT_TRUE(owner.GetRelatedSourceIds(2, 1).isEmpty());
    EXPECT_EQ(owner.GetRelatedSourceIdsByType(2, true), QList<QUuid> { relatedId });
    EXPECT_FALSE(SaveText(owner).contains("DataSourceRelationship"));

    mServices.Undelete(*related);
    EXPECT_EQ(owner.GetRelatedSourceIdsByType(2, false), QList<QUuid> { relatedId });
    EXPECT_TRUE(owner.GetRelatedSourceIdsByType(2, true).isEmpty());
    // Once the relative is back, the owner no longer waits for Undeleted.
    EXPECT_EQ(related->Undeleted.HandlerCount(), 0);
    EXPECT_TRUE(SaveText(owner).contains("DataSourceRelationship"));

    // Deleted for undo, then destroyed for good: the record goes too.
    mServices.Delete(*related, true);
    // The table entry is removed before the object is destroyed, so the fake services do not keep
    // an entry for a source that is gone.
    mServices.mDeleted.remove(relatedId);
    related.reset();
    EXPECT_TRUE(owner.GetRelatedSourceIdsByType(2, true).isEmpty());
    EXPECT_TRUE(owner.GetRelatedSourceIdsByType(2, false).isEmpty());
}

TEST_F(ZDataSourcePersistenceTest, ADestroyedSourceLeavesTheEventsOfDeletedRelatives)
{
    TestSource related;
    const QUuid relatedId = related.ZDataSource::GetEUID();
    mServices.mLive.insert(relatedId, &related);
    {
        // The inner scope destroys the owner while it is waiting for the relative's Undeleted
        // event. A handler left behind would call into a destroyed object when the event is
        // raised.
        TestSource owner;
        owner.AddRelationship(0, 0, relatedId);
        mServices.Delete(related, true);
        EXPECT_EQ(related.Undeleted.HandlerCount(), 1);
    }
    EXPECT_EQ(related.Deleted.HandlerCount(), 0);
    EXPECT_EQ(related.Undeleted.HandlerCount(), 0);
    // The relative is a local and dies before the fixture, so its entry must leave the table here.
    mServices.mDeleted.remove(relatedId);
}

TEST_F(ZDataSourcePersistenceTest, LoadedRelationshipsNeedAnIdentifier)
{
    QDomDocument document;
    const QUuid a = QUuid::createUuid();
    // Both %1 markers take the same id. The element without an id is dropped, Other is passed
    // over, and the last one, which lacks both types, is stored under (-1, -1).
    QDomElement element = Parse(document,
        QStringLiteral(R"(<S>
        <DataSourceRelationship RelationshipType="2" RelationshipDataSourceType="1" RelationshipDataSourceID="%1"/>
        <DataSourceRelationship RelationshipType="2" RelationshipDataSourceType="1"/>
        <Other/>
        <DataSourceRelationship RelationshipDataSourceID="%1"/>
      </S>)")
            .arg(a.toString()));
    TestSource loaded;
    loaded.LoadSourceSettings(element);
    EXPECT_EQ(loaded.GetRelatedSourceIds(2, 1), QList<QUuid> { a });
    EXPECT_EQ(loaded.GetRelatedSourceIds(-1, -1), QList<QUuid> { a });
}
} // namespace
