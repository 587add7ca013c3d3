/*
 * Writes a condition to the attributes of one XML element and reads it back. Lengths and the delay
 * are stored as bare numbers in seconds, threshold and offset as bare numbers without a unit. An
 * attribute that is absent leaves its setting unchanged, except for the delay, which then becomes
 * none. Loading ends with the data source, which may not exist yet; in that case the condition
 * waits for the repository to announce it.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionXml.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZCondition.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomElement>

// Save and Load share these names, so changing one makes the setting unreadable in files already
// saved.
const QString ZCondition::ActiveAttribute = QStringLiteral("Active");
const QString ZCondition::KeepPreDataAttribute = QStringLiteral("KeepPreData");
const QString ZCondition::PreDataLengthAttribute = QStringLiteral("PreDataLength");
const QString ZCondition::PostDataLengthAttribute = QStringLiteral("PostDataLength");
const QString ZCondition::OneShotAttribute = QStringLiteral("OneShot");
const QString ZCondition::ThresholdAttribute = QStringLiteral("Threshold");
const QString ZCondition::OffsetAttribute = QStringLiteral("Offset");
const QString ZCondition::BehaviorAttribute = QStringLiteral("Behavior");
const QString ZCondition::DataSourceAttribute = QStringLiteral("DataSource");
const QString ZCondition::DelayAttribute = QStringLiteral("Delay");

namespace {
// Any integer other than 0 counts as true, and without the attribute the flag keeps its value.
void ReadFlag(const QDomElement& element, const QString& name, bool& flag)
{
    QString text;
    if (ConditionXml::ReadAttribute(element, name, text))
        flag = ConditionXml::ReadInt(text) != 0;
}

// The file carries no unit, so the number is taken as seconds, which is what Save writes.
void ReadSeconds(const QDomElement& element, const QString& name, ZDuration& length)
{
    QString text;
    if (ConditionXml::ReadAttribute(element, name, text))
        length = ZDuration(ConditionXml::ReadValue(text), int32_t(SamplingRate::Seconds));
}

// The quantity gets unit 0, as no unit is saved with it.
void ReadQuantity(const QDomElement& element, const QString& name, ZPhysicalQuantity& quantity)
{
    QString text;
    if (ConditionXml::ReadAttribute(element, name, text))
        quantity = ZPhysicalQuantity(ConditionXml::ReadValue(text), 0);
}
} // namespace

// Not a pure read: the conversion to seconds changes the stored lengths themselves. The delay
// needs none, because SetDelay already keeps it in seconds.
void ZCondition::Save(QDomElement& element)
{
    // A saved condition keeps its lengths in seconds from now on.
    mPreDataLength.ConvertToUnit(SamplingRate::Seconds);
    mPostDataLength.ConvertToUnit(SamplingRate::Seconds);
    element.setAttribute(ActiveAttribute, ConditionXml::BoolText(mActive));
    element.setAttribute(KeepPreDataAttribute, ConditionXml::BoolText(mKeepPreData));
    element.setAttribute(PreDataLengthAttribute, ConditionXml::RealText(mPreDataLength.GetRealValue()));
    element.setAttribute(PostDataLengthAttribute, ConditionXml::RealText(mPostDataLength.GetRealValue()));
    element.setAttribute(OneShotAttribute, ConditionXml::BoolText(mOneShot));
    element.setAttribute(ThresholdAttribute, ConditionXml::RealText(mThreshold.GetRealValue()));
    element.setAttribute(OffsetAttribute, ConditionXml::RealText(mOffset.GetRealValue()));
    element.setAttribute(BehaviorAttribute, Conditions::ConditionBehaviorName(mBehavior));
    element.setAttribute(DataSourceAttribute, mDataSourceId.toString(QUuid::WithBraces));
    // Written only when there is one: files without a delay stay as they were.
    if (mHasDelay)
        element.setAttribute(DelayAttribute, ConditionXml::RealText(mDelay.GetRealValue()));
    else
        element.removeAttribute(DelayAttribute);
}

// A null element changes nothing. Most members are assigned directly, without ConditionChanged;
// only SetDelay may raise it.
void ZCondition::Load(QDomElement& element)
{
    if (element.isNull())
        return;
    ReadFlag(element, ActiveAttribute, mActive);
    ReadFlag(element, KeepPreDataAttribute, mKeepPreData);
    ReadSeconds(element, PreDataLengthAttribute, mPreDataLength);
    ReadSeconds(element, PostDataLengthAttribute, mPostDataLength);
    ReadFlag(element, OneShotAttribute, mOneShot);
    ReadQuantity(element, ThresholdAttribute, mThreshold);
    ReadQuantity(element, OffsetAttribute, mOffset);
    // Starts out empty, so a file without a delay also clears one that was set before.
    ZDuration delay;
    ReadSeconds(element, DelayAttribute, delay);
    SetDelay(delay);
    QString text;
    if (ConditionXml::ReadAttribute(element, BehaviorAttribute, text))
        mBehavior = Conditions::ConditionBehaviorFromText(text);
    if (!ConditionXml::ReadAttribute(element, DataSourceAttribute, text))
        return;
    // Text that is no valid id gives a null one, and the condition then has no source to follow.
    mDataSourceId = QUuid(text);
    if (mDataSourceId.isNull())
        return;
    if (ZData::IDataSource* source = FindDataSource(mDataSourceId)) {
        // A source of another type is not followed, though its id stays stored.
        if (IsMeasurementType(source->GetSourceType()))
            FollowSource(*source);
    } else if (ZData::IRepository* repository = Repository()) {
        // The repository's section is read after this one: the source may yet come.
        repository->DataSourceAdded.AddHandler(ZTwoArgDelegate(this, &ZCondition::OnDataSourceAdded));
    }
}
