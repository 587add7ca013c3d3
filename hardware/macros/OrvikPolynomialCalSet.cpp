/*
 * Keeps calibration records in a map by id and corrects values with a copy of one record's
 * polynomial. Activate copies the coefficients and works out the unit factors; Apply uses only
 * those copies, so editing, replacing or removing a record changes no value until Activate runs
 * again. A coefficient count of 0 is the state in which nothing is corrected. Load ends by
 * activating the saved id, so the owner and reference macros must be set, with their measurements,
 * before it for the correction to take effect.
 */
#include "hardware/macros/OrvikPolynomialCalSet.h"

#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

namespace {

namespace CalNames = HardwareDatasheetNames;

// Two measurement units the catalog does not relate, whose records are kept in thousandths.
constexpr int32_t ThousandthDependentUnit = 2560;
// Activate checks this pair before it asks the catalog, and both units must match for the fixed
// factor to be used.
constexpr int32_t ThousandthOwnUnit = 1280;
constexpr double ThousandthFactor = 0.001;
constexpr int SavedDigits = 12;

// An integer attribute of a saved record; 0 when it is missing or does not read.
int32_t SavedInt(const QDomElement& element, const QString& name)
{
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

OrvikPolynomialCalSet::OrvikPolynomialCalSet() = default;

// A taken or negative id is replaced, never overwritten: with 10 and 11 in use, asking for 10
// answers 12. mNextId only moves forward and is tested against the map each time, so ids inserted
// by Set or Load are stepped over too.
int32_t OrvikPolynomialCalSet::Add(const OrvikPolynomialCalRecord& record, int32_t id)
{
    if (id < 0 || mRecords.contains(id)) {
        while (mRecords.contains(mNextId))
            ++mNextId;
        id = mNextId;
    }
    mRecords.insert(id, record);
    return id;
}

bool OrvikPolynomialCalSet::Set(int32_t id, const OrvikPolynomialCalRecord& record)
{
    mRecords.insert(id, record);
    return true;
}

bool OrvikPolynomialCalSet::Remove(int32_t id)
{
    return mRecords.remove(id) > 0;
}

const OrvikPolynomialCalRecord* OrvikPolynomialCalSet::Find(int32_t id) const
{
    const auto found = mRecords.constFind(id);
    return found == mRecords.cend() ? nullptr : &found.value();
}

// Changes made through this pointer reach the stored record but not the active polynomial, which
// needs a new Activate. The pointer must not be used after the record is removed or the set
// cleared.
OrvikPolynomialCalRecord* OrvikPolynomialCalSet::Find(int32_t id)
{
    const auto found = mRecords.find(id);
    return found == mRecords.end() ? nullptr : &found.value();
}

// A missing id is inserted as an empty record, without coefficients and with unit ids 0, so Find
// is the call for a mere lookup.
OrvikPolynomialCalRecord& OrvikPolynomialCalSet::GetOrCreate(int32_t id)
{
    return mRecords[id];
}

void OrvikPolynomialCalSet::Clear()
{
    mRecords.clear();
    // The active coefficients are copies, so emptying the map alone would leave Apply correcting
    // values.
    mCoefficientCount = 0;
}

bool OrvikPolynomialCalSet::Activate(int32_t id)
{
    const OrvikPolynomialCalRecord* record = Find(id);
    OrvikMeasurement* own = mOwnerMacro ? mOwnerMacro->GetMeasurement() : nullptr;
    OrvikMeasurement* reference = mReferenceMacro ? mReferenceMacro->GetMeasurement() : nullptr;
    // The measurements are needed for their units. This failure stops any earlier correction but
    // leaves mActiveId as it was, so the coefficient count, not the id, tells whether a polynomial
    // is in force.
    if (!record || !own || !reference) {
        mCoefficientCount = 0;
        return false;
    }
    qDebug("*************** Cal Coefficients ****************");
    mActiveId = id;
    // The full size is kept even when the loop below copies only the first eight, so that the
    // check against AppliedCoefficients sees the real length.
    mCoefficientCount = record->mCoefficients.size();
    for (int k = 0; k < record->mCoefficients.size() && k < StoredCoefficients; ++k) {
        mCoefficients[static_cast<std::size_t>(k)] = record->mCoefficients[k];
        qDebug("%c = %e", 'A' + k, record->mCoefficients[k]);
    }
    const int32_t referenceUnit = reference->GetUnitType();
    const int32_t ownUnit = own->GetUnitType();
    bool converts = true;
    if (record->mDepUnits == ThousandthDependentUnit && ownUnit == ThousandthOwnUnit) {
        mIndependentUnitFactor = 1.0;
        mDependentUnitFactor = ThousandthFactor;
    } else {
        const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
        double offset = 0.0;
        // When the first conversion fails the second is not tried and the dependent factor keeps
        // its old value. Setting the count to 0 keeps Apply from using such a mixed pair.
        converts = catalog.ConvertUnit(record->mIndUnits, referenceUnit, mIndependentUnitFactor, offset)
            && catalog.ConvertUnit(record->mDepUnits, ownUnit, mDependentUnitFactor, offset);
        if (!converts)
            mCoefficientCount = 0;
    }
    // More coefficients than Apply uses would leave every value unchanged while the record looks active.
    if (converts && mCoefficientCount > AppliedCoefficients) {
        qDebug("Calibration record %d has %d coefficients; at most %d are applied, so it corrects nothing",
            id, mCoefficientCount, AppliedCoefficients);
        // The count stays above seven here, and Apply's own check on it is what leaves the values
        // unchanged.
        return false;
    }
    return converts;
}

double OrvikPolynomialCalSet::Apply(double value, double reference) const
{
    if (mUseRawValues || mCoefficientCount < 1 || mCoefficientCount > AppliedCoefficients)
        return value;
    // The factors lead from record units to measurement units, so dividing brings the reference
    // back to the units in which the coefficients were determined.
    const double x = reference / mIndependentUnitFactor;
    double polynomial = 0.0;
    double power = 1.0;
    for (int k = 0; k < mCoefficientCount; ++k) {
        polynomial += mCoefficients[static_cast<std::size_t>(k)] * power;
        power *= x;
    }
    // The polynomial is subtracted in record units and the result scaled back. With A = 20 alone,
    // a dependent factor of 0.001 and a value of 0.5, this gives (500 - 20) * 0.001 = 0.48.
    return (value / mDependentUnitFactor - polynomial) * mDependentUnitFactor;
}

// Children are appended without removing earlier ones, so the element should arrive without
// calibration children.
void OrvikPolynomialCalSet::Save(QDomElement& element) const
{
    QDomDocument document = element.ownerDocument();
    for (auto record = mRecords.cbegin(); record != mRecords.cend(); ++record) {
        if (record.key() <= LastUnsavedId)
            continue;
        QDomElement child = document.createElement(CalNames::PolynomialCalElement);
        child.setAttribute(CalNames::Id, QString::number(record.key()));
        child.setAttribute(CalNames::Name, record->mName);
        child.setAttribute(CalNames::DateTimeKey, record->mDateTime.toString(Qt::ISODate));
        child.setAttribute(CalNames::DepUnitsKey, QString::number(record->mDepUnits));
        child.setAttribute(CalNames::IndUnitsKey, QString::number(record->mIndUnits));
        QStringList coefficients;
        // Coefficients past the eighth are not written. QString::number writes a decimal point
        // whatever the locale, so the comma can separate the values.
        for (int k = 0; k < record->mCoefficients.size() && k < StoredCoefficients; ++k)
            coefficients.append(QString::number(record->mCoefficients[k], 'g', SavedDigits));
        child.setAttribute(CalNames::CoefficientsKey, coefficients.join(QLatin1Char(',')));
        element.appendChild(child);
    }
    // The active id is written even when its record was skipped above. Loading then activates it
    // only if that record is already in the set.
    element.setAttribute(CalNames::ActivePolynomialCalIdKey, QString::number(mActiveId));
    XmlWriteBoolAttribute(element, CalNames::UseRawValuesKey, mUseRawValues);
}

void OrvikPolynomialCalSet::Load(const QDomElement& element)
{
    for (QDomElement child = element.firstChildElement(CalNames::PolynomialCalElement); !child.isNull();
         child = child.nextSiblingElement(CalNames::PolynomialCalElement)) {
        OrvikPolynomialCalRecord record;
        record.mName = child.attribute(CalNames::Name);
        record.mDateTime = QDateTime::fromString(child.attribute(CalNames::DateTimeKey), Qt::ISODate);
        record.mDepUnits = SavedInt(child, CalNames::DepUnitsKey);
        record.mIndUnits = SavedInt(child, CalNames::IndUnitsKey);
        const QStringList parts
            = child.attribute(CalNames::CoefficientsKey).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& part : parts)
            record.mCoefficients.append(part.toDouble());
        // Records already kept under other ids stay. For a repeated id the later child wins, and a
        // child without a readable id lands on 0.
        mRecords.insert(SavedInt(child, CalNames::Id), record);
    }
    // Activation has to follow the loop, since it looks the record up in the map. Without the
    // attribute the polynomial active before stays in force.
    if (element.hasAttribute(CalNames::ActivePolynomialCalIdKey))
        Activate(SavedInt(element, CalNames::ActivePolynomialCalIdKey));
    bool raw = false;
    if (XmlReadBoolAttribute(element, CalNames::UseRawValuesKey, raw))
        mUseRawValues = raw;
}
