#include "CrossPlatform/calibration/CalibrationChooseMeasurementPage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizard.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/measurements/IMeasurement.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int ChooseMeasurementTitle = 11882;
constexpr int InstrumentMeasurementText = 11890;
constexpr int NothingText = 12727;
constexpr int CalibrateNamedText = 12759;
constexpr int ConstantsText = 12794;
constexpr int ConstantText = 12795;
constexpr int MenuApparatusSensorId = 4000;
const char* const MeasurementProperty = "measID";
const char* const SourceProperty = "srctID";
const char* const InstrumentProperty = "instID";
const char* const ApparatusProperty = "SSAID";

bool IsCuvetteInstrument(int sensorId)
{
    return sensorId == 2041 || sensorId == 2042 || sensorId == 2097;
}

QString ConstantsSourceText(int count, const QString& name)
{
    return ZResourceManager::GetString(count <= 1 ? ConstantText : ConstantsText).arg(name);
}

} // namespace

CalibrationChooseMeasurementPage::CalibrationChooseMeasurementPage(
    ZNonModalWizard* wizard, CalibrationHelper* helper)
    : CalibrationWizardPage(wizard, helper)
{
    setObjectName(QStringLiteral("CalibrationPage0"));
    SetTitleText(ZResourceManager::GetString(ChooseMeasurementTitle));
    mMenu = new QMenu;
    connect(mMenu, &QMenu::triggered, this, &CalibrationChooseMeasurementPage::OnMeasurementMenuTriggered);
    mButton = new QPushButton(this);
    mButton->setObjectName(QStringLiteral("CalibrationMeasurementButton"));
    mButton->setMenu(mMenu);
    SetContentWidget(mButton);
    if (ZDataRepository* repository = ZDataRepository::Instance()) {
        const ZTwoArgDelegate handler(this, &CalibrationChooseMeasurementPage::OnGenericTypeUnitChanged);
        repository->DataSourceGenericTypeUnitChanged.RemoveHandler(handler);
        repository->DataSourceGenericTypeUnitChanged.AddHandler(handler);
    }
}

CalibrationChooseMeasurementPage::~CalibrationChooseMeasurementPage()
{
    delete mMenu;
}

void CalibrationChooseMeasurementPage::OnGenericTypeUnitChanged(
    ZData::IRepository&, ZData::ZDataSourceGenericTypeUnitChangedArgs& arguments)
{
    if (!arguments.mSource)
        return;
    const int previous = arguments.mOldGenericType;
    const int current = arguments.mSource->GetGenericType();
    if (previous == current)
        return;
    const QUuid source = arguments.mSource->GetEUID();
    RefreshMenu(mHelper->mGenericMeasurementId);
    ZNonModalWizard* wizard = GetWizard();
    const int page = wizard ? wizard->GetCurrentId() : -1;
    const int chosen = mHelper->mGenericMeasurementId;
    if (page == 1 && (chosen == previous || chosen == current))
        wizard->restart();
    else if (page >= 2 && page <= 6 && mHelper->IsProbeMeasurement(source))
        wizard->restart();
}

CalibrationChooseMeasurementPage::Built CalibrationChooseMeasurementPage::BuildMenu(int wantedId)
{
    Built built;
    CalibrationHelper& h = *mHelper;
    QVector<int> ids;
    h.GetAllCalibratableGenericIds(ids);
    const int selectedId = h.mSelectedMeasurement ? h.mSelectedMeasurement->GetMeasType() : 0;
    for (int id : qAsConst(ids)) {
        QString name;
        h.GetGenericMeasurementName(id, name);
        QAction* action = mMenu->addAction(name);
        action->setProperty(MeasurementProperty, id);
        if (wantedId != 0 && id == wantedId) {
            built.mFound = true;
            mButton->setText(name);
        }
        // The selected measurement's quantity wins over the first.
        if (!built.mPreferred || (id == selectedId && selectedId != 0))
            built.mPreferred = action;
        mButton->setEnabled(true);
    }

    QVector<QUuid> sources;
    QList<QString> names;
    QVector<int> counts;
    if (h.GetConstantSources(sources, names, counts) && !sources.isEmpty()) {
        if (!mMenu->isEmpty())
            mMenu->addSeparator();
        for (int i = 0; i < sources.size(); ++i) {
            QAction* action = mMenu->addAction(ConstantsSourceText(counts.value(i), names.value(i)));
            action->setProperty(SourceProperty, sources.at(i).toString());
        }
        mButton->setEnabled(true);
    }

    bool apparatusListed = false;
    QVector<QUuid> instruments;
    if (h.GetInstrumentUuids(instruments) && !instruments.isEmpty()) {
        if (!mMenu->isEmpty())
            mMenu->addSeparator();
        for (const QUuid& instrument : qAsConst(instruments)) {
            QString name;
            h.GetInstrumentName(instrument, name);
            int sensorId = 0;
            h.GetSensorIdOf(instrument, sensorId);
            const bool cuvette = IsCuvetteInstrument(sensorId);
            if (!cuvette) {
                QVector<int> measurements;
                h.GetCalibratableGenericIds(instrument, measurements);
                for (int id : qAsConst(measurements)) {
                    QString measurementName;
                    h.GetGenericMeasurementName(id, measurementName);
                    QAction* action = mMenu->addAction(
                        ZResourceManager::GetString(InstrumentMeasurementText).arg(name, measurementName));
                    action->setProperty(InstrumentProperty, instrument.toString());
                    action->setProperty(MeasurementProperty, id);
                }
                if (sensorId == MenuApparatusSensorId)
                    apparatusListed = true;
            }
            QAction* own = mMenu->addAction(
                cuvette ? name : ZResourceManager::GetString(CalibrateNamedText).arg(name));
            own->setProperty(InstrumentProperty, instrument.toString());
            if (!built.mFirstInstrument)
                built.mFirstInstrument = own;
        }
        mButton->setEnabled(true);
    }

    QVector<QUuid> first;
    QVector<QUuid> second;
    if (!apparatusListed && h.GetConstituentCandidates(first, second)) {
        const QString name
            = ZHWResourceInfo::Instance().TranslateSensorString(QStringLiteral("StressStrainSensor"));
        QAction* action = mMenu->addAction(ZResourceManager::GetString(CalibrateNamedText).arg(name));
        action->setProperty(ApparatusProperty, name);
        mButton->setEnabled(true);
    }
    return built;
}

void CalibrationChooseMeasurementPage::InitializePage()
{
    mMenu->clear();
    mHelper->RefreshSensorLists();
    mHelper->mGenericMeasurementId = 0;
    const Built built = BuildMenu(0);
    if (built.mPreferred) {
        OnMeasurementMenuTriggered(built.mPreferred);
    } else if (built.mFirstInstrument) {
        mButton->setText(built.mFirstInstrument->text());
        OnMeasurementMenuTriggered(built.mFirstInstrument);
        mButton->setEnabled(true);
    } else {
        mButton->setText(ZResourceManager::GetString(NothingText));
        mButton->setEnabled(false);
    }
    emit completeChanged();
}

void CalibrationChooseMeasurementPage::RefreshMenu(int genericId)
{
    mMenu->clear();
    mHelper->RefreshSensorLists();
    mHelper->ClearConstituents();
    const Built built = BuildMenu(genericId);
    bool instrumentTriggered = false;
    if (!built.mPreferred) {
        if (built.mFirstInstrument) {
            mButton->setText(built.mFirstInstrument->text());
            OnMeasurementMenuTriggered(built.mFirstInstrument);
            mButton->setEnabled(true);
            instrumentTriggered = true;
        } else {
            mHelper->mGenericMeasurementId = 0;
            mButton->setText(ZResourceManager::GetString(NothingText));
            mButton->setEnabled(false);
        }
    }
    if (!built.mFound && GetWizard() && GetWizard()->GetCurrentId() == 0) {
        if (built.mPreferred) {
            mButton->setText(built.mPreferred->text());
            OnMeasurementMenuTriggered(built.mPreferred);
        } else if (!instrumentTriggered) {
            mButton->setText(QString());
        }
        emit completeChanged();
    }
}

void CalibrationChooseMeasurementPage::OnMeasurementMenuTriggered(QAction* action)
{
    if (!action)
        return;
    CalibrationHelper& h = *mHelper;
    const QVariant instrument = action->property(InstrumentProperty);
    const QVariant measurement = action->property(MeasurementProperty);
    const QVariant source = action->property(SourceProperty);
    const QVariant apparatus = action->property(ApparatusProperty);
    if (instrument.isValid() && measurement.isValid()) {
        h.ClearProbes();
        h.mInstrumentUuid = QUuid(instrument.toString());
        h.mGenericMeasurementId = measurement.toInt();
        h.mConstantsSensorUuid = QUuid();
        mButton->setText(action->text());
    } else if (instrument.isValid()) {
        const QUuid uuid(instrument.toString());
        if (uuid != h.mInstrumentUuid || h.mGenericMeasurementId != 0)
            SelectInstrument(uuid);
    } else if (source.isValid()) {
        h.ClearProbes();
        h.mConstantsSensorUuid = QUuid(source.toString());
        h.mInstrumentUuid = QUuid();
        h.mGenericMeasurementId = 0;
        QString name;
        h.GetConstantsSourceName(name);
        mButton->setText(ConstantsSourceText(h.GetConstantMeasurementCount(), name));
    } else if (measurement.isValid()) {
        if (measurement.toInt() != h.mGenericMeasurementId) {
            h.ClearProbes();
            h.mGenericMeasurementId = measurement.toInt();
            h.mInstrumentUuid = QUuid();
            h.mConstantsSensorUuid = QUuid();
        }
        mButton->setText(action->text());
    } else if (apparatus.isValid()) {
        h.ClearProbes();
        h.mInstrumentUuid = QUuid();
        h.mConstantsSensorUuid = QUuid();
        h.mGenericMeasurementId = 0;
        mButton->setText(ZResourceManager::GetString(CalibrateNamedText).arg(apparatus.toString()));
        h.mStressStrainChosen = true;
    }
    emit completeChanged();
}

bool CalibrationChooseMeasurementPage::SelectInstrument(const QUuid& instrument)
{
    CalibrationHelper& h = *mHelper;
    if (!h.IsInstrument(instrument))
        return false;
    int sensorId = 0;
    const bool cuvette = h.GetSensorIdOf(instrument, sensorId) && IsCuvetteInstrument(sensorId);
    h.ClearProbes();
    h.mGenericMeasurementId = 0;
    h.mInstrumentUuid = instrument;
    QString name;
    h.GetInstrumentName(instrument, name);
    mButton->setText(cuvette ? name : ZResourceManager::GetString(CalibrateNamedText).arg(name));
    return true;
}

bool CalibrationChooseMeasurementPage::IsComplete() const
{
    return !mMenu->isEmpty() || mHelper->mGenericMeasurementId != 0;
}

int CalibrationChooseMeasurementPage::NextId() const
{
    const CalibrationHelper& h = *mHelper;
    if (!h.mInstrumentUuid.isNull() && h.mGenericMeasurementId == 0) {
        const int sensorId = h.GetInstrumentSensorId();
        return IsCuvetteInstrument(sensorId) ? 24 : sensorId == MenuApparatusSensorId ? 16 : 8;
    }
    if (!h.mConstantsSensorUuid.isNull())
        return 7;
    return h.mStressStrainChosen ? 16 : 1;
}
