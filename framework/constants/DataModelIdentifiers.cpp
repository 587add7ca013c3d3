/*
 * Fixes the identifiers by which special measurements, data sets and parameters are recognised,
 * and keeps the built-in parameters' display names. Three arrays of eleven entries describe those
 * parameters by a shared index: id, name and text id. FillBuiltInParameterNames replaces the names
 * in place, while the ids stay constant.
 */
#include "framework/constants/DataModelIdentifiers.h"

namespace DataModelIdentifiers {
// QUuid reads the text at run time and gives a null id for malformed text without reporting it, so
// a typing slip would show only as a failed or false match.
const QUuid FrequencyMeasurementId(QStringLiteral("{c5afb57e-0eaf-42a5-b765-80343c225c82}"));
const QUuid IndexMeasurementId(QStringLiteral("{af301ef8-d96e-4f20-91b8-e0de8a42b7a4}"));
const QUuid RepositoryIndexMeasurementId(QStringLiteral("{da3ad186-f6ed-4e83-bd4e-51e095f10e7a}"));
const QUuid WavelengthMeasurementId(QStringLiteral("{e84ffdb8-b59b-4345-a43f-f3e60defb16a}"));
const QUuid AutoRunDataSetId(QStringLiteral("{dda94ba9-0a86-441f-bf48-b4db4dbf23e8}"));
const QUuid RunChoiceId(QStringLiteral("{547fbaf3-2633-4e9b-a32b-6fb9d184daae}"));
const QUuid VideoSnapshotInterfaceId(QStringLiteral("{7ccc2ef6-49bc-4761-8470-aa7c8aef7a14}"));
const QUuid ParameterTokenSourceId(QStringLiteral("{5c6e25b5-d97c-4272-a606-6f0d90ed0b9e}"));
const QUuid RunParameterGroup(QStringLiteral("{f88ead6d-7984-4edf-9f34-67fcfb3dfd1f}"));
const QUuid TrialParameterGroup(QStringLiteral("{00d9c033-7e90-47c6-b2e6-cd79881d2dc2}"));
}

namespace BuiltInParameters {
// An entry's position is its parameter index, so inserting one means inserting at the same place
// in the names and text ids.
const QUuid BuiltInParameterIds[BuiltInParameterCount] = {
    QUuid(QStringLiteral("{220b6554-b900-48d4-af7c-c26c715b1d8a}")),
    QUuid(QStringLiteral("{6146dbbd-4655-4ef2-8e97-41077f540fc8}")),
    QUuid(QStringLiteral("{41d3da07-5078-4629-9782-ff43029a85e3}")),
    QUuid(QStringLiteral("{ecbdf5bb-eb82-4582-8911-6c8a4dff66ad}")),
    QUuid(QStringLiteral("{149d498d-e8f6-4fb8-87d9-b758b638fc99}")),
    QUuid(QStringLiteral("{fb92178f-ac57-4584-85f8-6811bc7dde57}")),
    QUuid(QStringLiteral("{d40562c1-14e5-4e12-a093-f0bc8de69b67}")),
    QUuid(QStringLiteral("{cd5d1d79-9546-4f6f-81a8-0e634c61d264}")),
    QUuid(QStringLiteral("{ed54804f-c3e7-4f21-877a-094d5778bdb4}")),
    QUuid(QStringLiteral("{975395ad-82cf-40e4-8854-6dfa4e36ce14}")),
    QUuid(QStringLiteral("{e3fb4bb1-dfd8-4788-af33-fb8721665f9c}")),
};

// Names are not unique: "!Number!" stands at 0 and 9, "!Name!" at 1 and 10, with different ids and
// text ids. Identify a parameter by id or index, not by name.
QString BuiltInParameterNames[BuiltInParameterCount] = {
    QStringLiteral("!Number!"),
    QStringLiteral("!Name!"),
    QStringLiteral("!Start Time!"),
    QStringLiteral("!Stop Time!"),
    QStringLiteral("!Recording Start!"),
    QStringLiteral("!Rates!"),
    QStringLiteral("!Mode!"),
    QStringLiteral("!TrialID!"),
    QStringLiteral("!RunComment!"),
    QStringLiteral("!Number!"),
    QStringLiteral("!Name!"),
};

// Zero means that the entry has no text to look up; index 7 is the one such case.
const int BuiltInParameterTextIds[BuiltInParameterCount]
    = { 10031, 12149, 12150, 12151, 12152, 12153, 12154, 0, 13391, 13381, 13383 };

void FillBuiltInParameterNames(const TextLookup& lookup)
{
    for (int i = 0; i < BuiltInParameterCount; ++i) {
        // Skipping zero keeps "!TrialID!" as it stands. Other entries take the lookup's result
        // unchecked, so an empty text replaces the placeholder.
        if (BuiltInParameterTextIds[i] != 0)
            BuiltInParameterNames[i] = lookup(BuiltInParameterTextIds[i]);
    }
}
}
