// ZParameterGroup: the saved form of the run group and of the trial group.
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterGroup.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/RunParameterElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterValueCodec.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDateTime>
#include <QDebug>
#include <QDomDocument>

namespace RunNames = RunParameterElementNames;

// The names that tell the run group's element from the trial group's.
struct ZParameterGroupElementNames
{
    // These are references, so an instance copies no text. The tables below just bind to the name
    // constants, which is valid even before another source file's statics have been constructed.
    const QString& mDefinition;
    const QString& mDefinitionId;
    const QString& mAttributes;
    const QString& mName;
    const QString& mRow;
    const QString& mRowId;
};

namespace {
// In both tables one attribute name serves for a definition's id and for a row's id; the element
// that carries it tells which is meant.
const ZParameterGroupElementNames RunGroupElementNames { RunNames::RunParameterDefinition,
    RunNames::RunParameterID, RunNames::RunParameterAttributes, RunNames::RunParameterName,
    RunNames::RunParameterSet, RunNames::RunParameterID };
const ZParameterGroupElementNames TrialGroupElementNames { RunNames::DataParameterDefinition,
    RunNames::DataParameterID, RunNames::DataParameterAttributes, RunNames::DataParameterName,
    RunNames::DataParameterSet, RunNames::DataParameterID };

// The attribute that holds a run time; the time parameters of a run.
const QString* RunTimeAttribute(const QUuid& id)
{
    if (id == BuiltInParameterIds[RunStartTimeParameter])
        return &RunNames::RunStartTime;
    if (id == BuiltInParameterIds[RunStopTimeParameter])
        return &RunNames::RunStopTime;
    if (id == BuiltInParameterIds[RecordingStartParameter])
        return &RunNames::RecordingStartTime;
    // Null sends WriteValue and ReadValue on to their next kind of parameter, so the order of
    // their tests does not matter among the built-ins.
    return nullptr;
}

// The attribute that holds a built-in's value as text; null for the others.
const QString* BuiltInTextAttribute(const QUuid& id)
{
    if (id == BuiltInParameterIds[RunNameParameter])
        return &RunNames::RunName;
    if (id == BuiltInParameterIds[RunTrialParameter])
        return &RunNames::TrialID;
    if (id == BuiltInParameterIds[RunCommentParameter])
        return &RunNames::RunComment;
    if (id == BuiltInParameterIds[TrialNameParameter])
        return &RunNames::TrialName;
    return nullptr;
}

// The attribute that holds a number parameter's value.
const QString* NumberAttribute(const QUuid& id)
{
    if (id == BuiltInParameterIds[RunNumberParameter])
        return &RunNames::RunNumber;
    if (id == BuiltInParameterIds[TrialNumberParameter])
        return &RunNames::TrialNumber;
    return nullptr;
}

uint32_t ReadParameterNumber(const QDomElement& element, const QString& name)
{
    // Zero is the result whenever the helper leaves the number untouched.
    unsigned int number = 0;
    XmlReadUIntAttribute(element, name, number);
    return number;
}
} // namespace

QUuid ZParameterGroup::ReadIdAttribute(const QDomElement& element, const QString& name)
{
    const QString text = element.attribute(name);
    const QUuid id(text);
    // QUuid turns text it cannot parse into the null id, so the text decides whether that deserves
    // a log line. A missing attribute and the written form of the null id pass silently; "abc" is
    // logged, cut to 64 characters at most.
    if (id.isNull() && !text.isEmpty() && text != QUuid().toString())
        qWarning().noquote() << QStringLiteral(
            "ZParameterGroup::ReadIdAttribute : \"%1\" of \"%2\" is no identifier; "
            "the null identifier is used")
                                    .arg(text.left(64), name);
    return id;
}

void ZParameterGroup::Save(QDomElement& element)
{
    SaveGroup(element, RunGroupElementNames);
}

void ZParameterGroup::Load(QDomElement& element)
{
    // The scope spans the whole load, index rebuild included, so a value GetValue kept from before
    // the load is not given out afterwards. Saving changes nothing and needs no scope.
    const ChangeScope change(*this);
    LoadGroup(element, RunGroupElementNames);
}

void ZParameterGroup::SaveTrialGroup(QDomElement& element)
{
    SaveGroup(element, TrialGroupElementNames);
}

void ZParameterGroup::LoadTrialGroup(QDomElement& element)
{
    const ChangeScope change(*this);
    LoadGroup(element, TrialGroupElementNames);
}

// Appends the definitions and then the live rows to what the element already contains. Rows and
// parameters removed for undo are not written, so they do not survive a save and load.
void ZParameterGroup::SaveGroup(QDomElement& element, const ZParameterGroupElementNames& names)
{
    if (element.isNull())
        return;
    QDomDocument document = element.ownerDocument();
    for (const Definition& definition : qAsConst(mDefinitions)) {
        QDomElement saved = document.createElement(names.mDefinition);
        saved.setAttribute(names.mDefinitionId, definition.mId.toString());
        // The flags are written as their unsigned bit pattern, because LoadDefinition reads an
        // unsigned number and casts it back: -1 is saved as 4294967295 and returns as -1.
        saved.setAttribute(names.mAttributes, QString::number(static_cast<uint32_t>(definition.mAttributes)));
        saved.setAttribute(names.mName, definition.mName);
        for (auto preset = definition.mPresets.cbegin(); preset != definition.mPresets.cend(); ++preset) {
            // An invalid preset would be written as empty text and come back as a valid, empty
            // value. Leaving it out keeps it unset.
            if (!preset.value().isValid())
                continue;
            QDomElement savedPreset = document.createElement(RunNames::ParameterPreset);
            savedPreset.setAttribute(RunNames::ID, preset.key().toString());
            // Presets skip the codec and are stored as plain text, so a preset of 5 is loaded as
            // the text "5".
            savedPreset.setAttribute(RunNames::Value, preset.value().toString());
            saved.appendChild(savedPreset);
        }
        element.appendChild(saved);
    }
    for (const auto& row : mRows) {
        QDomElement saved = document.createElement(names.mRow);
        saved.setAttribute(names.mRowId, row.first.toString());
        // The definitions decide what is written, not the row's own entries. A defined parameter
        // without a value in this row still gets an element, made from an invalid QVariant, and a
        // value without a definition is dropped.
        for (const QUuid& id : mDefinitions.keys()) {
            QDomElement value = document.createElement(RunNames::ParameterValue);
            value.setAttribute(RunNames::ID, id.toString());
            WriteValue(value, id, row.second->value(id));
            saved.appendChild(value);
        }
        element.appendChild(saved);
    }
}

void ZParameterGroup::WriteValue(QDomElement& value, const QUuid& id, const QVariant& stored) const
{
    // The user-defined test comes first, so a built-in's id flagged as user-defined goes through
    // the codec. ReadValue must choose the same form, which is why its built-in branches exclude
    // user-defined ids. An id that matches no branch leaves an element with just its id, which
    // reads back as invalid.
    if (IsUserDefined(id)) {
        value.setAttribute(RunNames::Value, ZParameterValueCodec::Encode(stored));
    } else if (const QString* number = NumberAttribute(id)) {
        // An unset number is written as 0 and comes back as a valid 0, unlike an unset time.
        value.setAttribute(*number, QString::number(stored.toUInt()));
    } else if (const QString* text = BuiltInTextAttribute(id)) {
        value.setAttribute(*text, stored.toString());
    } else if (const QString* time = RunTimeAttribute(id)) {
        // An unset time is left out, so that it stays unset when read back.
        const QDateTime dateTime = stored.toDateTime();
        // The saved form holds whole seconds since the epoch, so 12:00:00.750 returns as 12:00:00.
        if (dateTime.isValid())
            value.setAttribute(*time, QString::number(dateTime.toSecsSinceEpoch()));
    } else if (id == BuiltInParameterIds[SamplingRatesParameter]) {
        // The map goes from sensor id to period and becomes one child element per sensor. Unset
        // rates write no children, and ReadValue then returns an empty map, not an invalid value.
        const QVariantMap rates = stored.toMap();
        for (auto rate = rates.cbegin(); rate != rates.cend(); ++rate) {
            QDomElement sampleRate = value.ownerDocument().createElement(RunNames::SampleRates);
            sampleRate.setAttribute(RunNames::SensorID, rate.key());
            XmlWriteDoubleAttribute(sampleRate, RunNames::Period, rate.value().toDouble());
            value.appendChild(sampleRate);
        }
    } else if (id == BuiltInParameterIds[RecordingModeParameter]) {
        value.setAttribute(RunNames::SamplingMode, QString::number(stored.toInt()));
    }
}

QVariant ZParameterGroup::ReadValue(const QDomElement& value, const QUuid& id) const
{
    if (const QString* number = NumberAttribute(id); number && !IsUserDefined(id))
        return ReadParameterNumber(value, *number);
    if (const QString* text = BuiltInTextAttribute(id); text && !IsUserDefined(id))
        return value.attribute(*text);
    if (const QString* time = RunTimeAttribute(id); time && !IsUserDefined(id)) {
        // Without this test a missing time would be read as number 0 and turn into the start of
        // the epoch.
        if (!value.hasAttribute(*time))
            return QVariant();
        // Epoch seconds name an instant, so a time stored in UTC comes back as the same instant
        // expressed in local time.
        return QDateTime::fromSecsSinceEpoch(ReadParameterNumber(value, *time), Qt::LocalTime);
    }
    if (id == BuiltInParameterIds[SamplingRatesParameter] && !IsUserDefined(id)) {
        QVariantMap rates;
        for (QDomElement rate = value.firstChildElement(RunNames::SampleRates); !rate.isNull();
             rate = rate.nextSiblingElement(RunNames::SampleRates)) {
            double period = 0.0;
            XmlReadDoubleAttribute(rate, RunNames::Period, period);
            // If a sensor id occurs twice, the later period replaces the earlier one.
            rates.insert(rate.attribute(RunNames::SensorID), period);
        }
        return rates;
    }
    if (id == BuiltInParameterIds[RecordingModeParameter] && !IsUserDefined(id)) {
        int mode = 0;
        XmlReadIntAttribute(value, RunNames::SamplingMode, mode);
        return mode;
    }
    // An absent value ends here as invalid. Passed on to Decode it would be an empty text, which
    // is logged as a value that ends early.
    if (!value.hasAttribute(RunNames::Value))
        return QVariant();
    return ZParameterValueCodec::Decode(value.attribute(RunNames::Value));
}

void ZParameterGroup::LoadDefinition(const QDomElement& definition, const ZParameterGroupElementNames& names)
{
    const QUuid id = ReadIdAttribute(definition, names.mDefinitionId);
    const int32_t attributes = static_cast<int32_t>(ReadParameterNumber(definition, names.mAttributes));
    const bool userDefined = attributes & DataParameterCodes::UserDefined;
    const auto defined = mDefinitions.find(id);
    // For a parameter the group already has, the file's attributes win, but a built-in keeps its
    // present name. A saved name is taken for user-defined parameters alone.
    if (defined != mDefinitions.end()) {
        defined->mAttributes = attributes;
        if (userDefined)
            defined->mName = definition.attribute(names.mName);
    } else {
        Definition added;
        added.mId = id;
        added.mAttributes = attributes;
        // A built-in that was not defined before gets its placeholder text, or an empty name when
        // there is no placeholder map or no entry in it.
        added.mName = userDefined ? definition.attribute(names.mName)
                                  : (mPlaceholders ? mPlaceholders->value(id) : QString());
        mDefinitions.insert(id, added);
    }
    // The entry exists by now in both cases, so the look-up creates nothing. Loaded presets are
    // merged in: an equal key is overwritten, other presets stay.
    QMap<QUuid, QVariant>& presets = mDefinitions[id].mPresets;
    for (QDomElement preset = definition.firstChildElement(RunNames::ParameterPreset); !preset.isNull();
         preset = preset.nextSiblingElement(RunNames::ParameterPreset))
        presets.insert(ReadIdAttribute(preset, RunNames::ID), preset.attribute(RunNames::Value));
}

// Loading adds to the group and clears nothing, so rows and definitions that the element does not
// mention remain. Definitions are read in a pass of their own before the rows, because reading a
// value depends on its parameter being defined.
void ZParameterGroup::LoadGroup(const QDomElement& element, const ZParameterGroupElementNames& names)
{
    for (QDomElement definition = element.firstChildElement(names.mDefinition); !definition.isNull();
         definition = definition.nextSiblingElement(names.mDefinition))
        LoadDefinition(definition, names);
    // With no definition at all, each value would be stored as invalid, so the rows are skipped
    // altogether.
    if (!mDefinitions.isEmpty()) {
        for (QDomElement row = element.firstChildElement(names.mRow); !row.isNull();
             row = row.nextSiblingElement(names.mRow)) {
            const QUuid rowId = ReadIdAttribute(row, names.mRowId);
            auto values = std::make_unique<ValueMap>();
            for (QDomElement value = row.firstChildElement(RunNames::ParameterValue); !value.isNull();
                 value = value.nextSiblingElement(RunNames::ParameterValue)) {
                const QUuid id = ReadIdAttribute(value, RunNames::ID);
                // A value whose parameter is not defined keeps its key in the row, but with an
                // invalid QVariant, since its type is unknown.
                values->insert(id, HasParameter(id) ? ReadValue(value, id) : QVariant());
            }
            // A row read again replaces the one read before it.
            mRows[rowId] = std::move(values);
        }
    }
    // The rows were put into mRows directly, past the number index, so the index is rebuilt once
    // at the end. The key parameter must be asked for after the definitions are in, as it depends
    // on whether the run number is defined.
    RebuildNumberIndex(KeyParameterId());
}
